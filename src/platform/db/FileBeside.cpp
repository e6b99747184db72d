#include "platform/db/FileBeside.h"

#include "platform/db/SqliteErrorText.h"
#include "platform/sys/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::db {
namespace {

RenameFunction g_rename = nullptr;

// rename(2) replaces an existing target atomically: a reader sees the old file or the new one.
bool renameOver(const QString& from, const QString& to) {
    if (g_rename)
        return g_rename(from, to);
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The new files are named ".tolvari-new-XXXXXX.db"; SQLite puts its journal beside them.
const QRegularExpression& newFileName() {
    static const QRegularExpression name(QStringLiteral("^\\.tolvari-new-[A-Za-z0-9]{6}\\.db$"));
    return name;
}
constexpr const char* kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

bool isSameFile(int fd, const QByteArray& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

void removeJournals(const QByteArray& path) {
    for (const char* suffix : kJournalSuffixes)
        ::unlink((path + suffix).constData());
}

void removeWithJournals(const QByteArray& path) {
    ::unlink(path.constData());
    removeJournals(path);
}

// The target's folder takes no locks: nothing written there could be kept from other programs
// while it is written, nor a course opened there held. Said at once, naming the clerk's file.
DbError noLockingError(const QString& target) {
    return DbError(QStringLiteral("数据库"),
                   QStringLiteral("“%1”所在的文件夹不支持文件锁定,无法保证写入时没有别的程序同时使用这个文件,所以没有写入。"
                                  "\r\n请另选一个文件夹(例如本机上的文件夹)。")
                       .arg(target),
                   SQLITE_IOERR_LOCK, HoldRefusalText(HoldRefusal::NoLocking));
}

// A new file beside the target. The process that writes it holds an exclusive lock on it from
// the moment it is made until it is in place or removed; the lock ends with the process, also
// when the process is killed. So a new file whose lock can be taken is left over from a writer
// that is gone, and one whose lock cannot be taken is being written right now.
class LockedNewFile {
public:
    LockedNewFile(const QDir& folder, const QString& target) {
        // A file made here can be taken by another process's clean-up before it is locked; that
        // one removes it, and another name is tried.
        for (int attempt = 0; attempt < 100; ++attempt) {
            QByteArray name = QFile::encodeName(folder.filePath(QStringLiteral(".tolvari-new-XXXXXX.db")));
            const int fd = ::mkostemps(name.data(), 3, O_CLOEXEC);
            if (fd < 0) {
                // The folder cannot take a new file: why, in a sentence, is the whole story.
                const int error = errno;
                throw DbError(QStringLiteral("SQLite"), platform::sys::SystemErrorSentence(error), SQLITE_CANTOPEN,
                              platform::sys::SystemErrorMessage(error));
            }
            const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            const int error = locked ? 0 : errno;
            if (locked && isSameFile(fd, name)) {
                m_fd = fd;
                m_name = name;
                return;
            }
            ::close(fd);
            if (!locked && error != EWOULDBLOCK) {
                // Not taken by a clean-up but refused by the folder: trying again changes nothing.
                ::unlink(name.constData());
                throw noLockingError(target);
            }
        }
        throw SqliteError(SQLITE_CANTOPEN, {}, target);
    }
    ~LockedNewFile() {
        if (!m_kept)
            removeWithJournals(m_name);
        ::close(m_fd);
    }
    LockedNewFile(const LockedNewFile&) = delete;
    LockedNewFile& operator=(const LockedNewFile&) = delete;

    QString Path() const { return QFile::decodeName(m_name); }
    void Keep() { m_kept = true; }

private:
    int m_fd = -1;
    QByteArray m_name;
    bool m_kept = false;
};

// Removes what writers that are gone left in folder: their new files with their journals, and
// journals whose new file is gone. A new file whose writer still runs is left alone.
void removeStaleNewFiles(const QDir& folder) {
    const QStringList names = folder.entryList({QStringLiteral(".tolvari-new-*")},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        if (newFileName().match(name).hasMatch()) {
            const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (fd < 0)
                continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && isSameFile(fd, path))
                removeWithJournals(path);
            ::close(fd);
            continue;
        }
        // A writer's journal exists only while its new file does (the file is renamed after the
        // journal is gone).
        for (const char* suffix : kJournalSuffixes)
            if (name.endsWith(QLatin1String(suffix))) {
                const QString base = name.left(name.size() - qsizetype(std::strlen(suffix)));
                if (newFileName().match(base).hasMatch() && !QFileInfo::exists(folder.filePath(base)))
                    ::unlink(path.constData());
            }
    }
}

}  // namespace

void SetRenameForTesting(RenameFunction rename) { g_rename = rename; }

void WriteDatabaseBeside(const QString& target, const std::function<void(Connection&)>& fill) {
    const QDir folder = QFileInfo(target).absoluteDir();
    // A writer that was killed could not remove its new file; the next write here does.
    removeStaleNewFiles(folder);
    LockedNewFile temp(folder, target);
    // SQLite's locks on the new file would fail as if another program had it (and be waited
    // for): a folder that takes none is told before any of them is tried.
    if (FileHold().TryTake(temp.Path()) == HoldRefusal::NoLocking)
        throw noLockingError(target);
    {
        Connection connection;
        connection.Open(temp.Path(), Connection::OpenMode::CreateIfMissing);
        fill(connection);
    }
    // A file another program holds open (another copy of this program on its course) is not
    // replaced under it: what that program saves later would go to a file that is gone. Held
    // here, it stays out of other hands until the new file is in its place.
    Connection replaced;
    if (QFileInfo::exists(target)) {
        try {
            replaced.Open(target, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
        } catch (const DbError& e) {
            if ((e.Code() & 0xff) == SQLITE_BUSY)
                throw DbError(e.Source(),
                              QStringLiteral("“%1”正被另一个程序打开着(已锁定),不能替换它,原有的文件保持不变。").arg(target),
                              e.Code(), e.ErrorMessage());
            // A file that is no database is nobody's course: it is replaced as before. A journal
            // or log left beside it (a refused empty file keeps them) would be taken for the new
            // file's and played back into it: they go with the file they belong to.
            removeJournals(QFile::encodeName(target));
        }
    }
    errno = 0;
    if (!renameOver(temp.Path(), target)) {
        const int error = errno;
        const QString kept = QStringLiteral("无法把新文件放到“%1”,原有的文件保持不变。").arg(target);
        throw DbError(QStringLiteral("SQLite"), error ? platform::sys::SystemErrorSentence(error) + kept : kept,
                      SQLITE_CANTOPEN,
                      error ? platform::sys::SystemErrorMessage(error) : QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN)));
    }
    temp.Keep();
}

}  // namespace platform::db
