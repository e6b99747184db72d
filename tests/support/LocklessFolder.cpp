/*
 * Makes files under one folder refuse locks taken through SQLite's unix VFS. The constructor swaps
 * the VFS's fcntl for locklessFcntl and keeps the real call in g_real; the destructor puts g_real
 * back. The folder prefix and the real call live at file scope, so the wrapper reads whatever the
 * living instance set.
 */
#include "support/LocklessFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace test_support {
namespace {

QByteArray g_folder;  // with a trailing separator
sqlite3_syscall_ptr g_real = nullptr;

// Resolves the descriptor's path through /proc/self/fd. readlink does not terminate the buffer, so
// only its n bytes are used. The trailing separator keeps /tmp/ab from matching folder /tmp/a. A
// failed readlink gives n = -1, and the call goes through.
bool inFolder(int fd) {
    char link[64];
    char target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 && QByteArray(target, int(n)).startsWith(g_folder);
}

int locklessFcntl(int fd, int command, ...) {
    va_list args;
    va_start(args, command);
    // Only one pointer-sized argument is read whatever the command, and that same argument is what
    // gets passed on to the real fcntl.
    void* argument = va_arg(args, void*);
    va_end(args);
    const bool lockCommand = command == F_SETLK || command == F_SETLKW || command == F_GETLK ||
                             command == F_OFD_SETLK || command == F_OFD_SETLKW || command == F_OFD_GETLK;
    if (lockCommand && inFolder(fd)) {
        const auto* lock = static_cast<const struct flock*>(argument);
        // Only a set command with F_UNLCK passes. Every GETLK fails, whatever its l_type, and the
        // failure sets errno and returns -1 the way fcntl itself reports it.
        const bool letGo = (command != F_GETLK && command != F_OFD_GETLK) && lock->l_type == F_UNLCK;
        if (!letGo) {
            errno = ENOLCK;
            return -1;
        }
    }
    return reinterpret_cast<int (*)(int, int, ...)>(g_real)(fd, command, argument);
}

sqlite3_vfs* unixVfs() {
    // Makes sure SQLite is initialized before the unix VFS is looked up by name.
    sqlite3_initialize();
    return sqlite3_vfs_find("unix");
}

}  // namespace

LocklessFolder::LocklessFolder(const QString& folder) {
    g_folder = QFile::encodeName(QDir(folder).canonicalPath()) + '/';
    sqlite3_vfs* vfs = unixVfs();
    g_real = vfs->xGetSystemCall(vfs, "fcntl");
    vfs->xSetSystemCall(vfs, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(&locklessFcntl));
}

LocklessFolder::~LocklessFolder() {
    sqlite3_vfs* vfs = unixVfs();
    vfs->xSetSystemCall(vfs, "fcntl", g_real);
}

}  // namespace test_support
