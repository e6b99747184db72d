#include "platform/db/FileHold.h"

#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace platform::db {
namespace {

// SQLite's lock bytes in every database file (its pending byte, reserved byte and shared range).
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kReservedByte = kPendingByte + 1;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;
// A byte far from those (and from the page SQLite keeps free around them): only copies of this
// program lock it, so a lock found there is another copy's hold.
constexpr off_t kCopyMark = 0x60000000;

// The system call SQLite takes its own locks with: the real fcntl, unless replaced through the
// file system's xSetSystemCall (as a test does to stand for a folder that takes no locks), so
// that the hold and SQLite's locks always meet the same folder.
int lockCall(int fd, int command, struct flock* lock) {
    using Fcntl = int (*)(int, int, ...);
    static sqlite3_vfs* const vfs = sqlite3_vfs_find("unix");
    const auto call = vfs ? reinterpret_cast<Fcntl>(vfs->xGetSystemCall(vfs, "fcntl")) : nullptr;
    return call ? call(fd, command, lock) : ::fcntl(fd, command, lock);
}

// The type of a lock of another descriptor that keeps a lock of `type` on the range from being
// taken, F_UNLCK when none does.
short conflicting(int fd, short type, off_t start, off_t length) {
    struct flock probe {};
    probe.l_type = type;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    if (lockCall(fd, F_OFD_GETLK, &probe) != 0)
        return F_UNLCK;
    return probe.l_type;
}

// 0 when taken, else errno.
int lock(int fd, off_t start, off_t length) {
    struct flock hold {};
    hold.l_type = F_WRLCK;
    hold.l_whence = SEEK_SET;
    hold.l_start = start;
    hold.l_len = length;
    return lockCall(fd, F_OFD_SETLK, &hold) == 0 ? 0 : errno;
}

bool isConflict(int error) { return error == EAGAIN || error == EACCES; }

// Whether the file's header says it is kept in write-ahead-log mode (read and write versions 2).
bool inWalMode(int fd) {
    unsigned char versions[2] = {0, 0};
    return ::pread(fd, versions, 2, 18) == 2 && versions[0] == 2 && versions[1] == 2;
}

// Why SQLite's lock bytes cannot be taken: a writer keeps its reserved byte, its pending byte
// or the whole shared range; a reader (and every connection in write-ahead-log mode, for as
// long as it is open) keeps a read lock on the shared range. None at all: the lock went away
// in between.
HoldRefusal whoKeeps(int fd) {
    if (conflicting(fd, F_WRLCK, kReservedByte, 1) != F_UNLCK || conflicting(fd, F_RDLCK, kPendingByte, 1) != F_UNLCK ||
        conflicting(fd, F_RDLCK, kSharedFirst, kSharedSize) != F_UNLCK)
        return HoldRefusal::OtherWriter;
    if (conflicting(fd, F_WRLCK, kSharedFirst, kSharedSize) != F_UNLCK)
        return inWalMode(fd) ? HoldRefusal::OtherWalConnection : HoldRefusal::OtherReader;
    if (conflicting(fd, F_WRLCK, kPendingByte, 1) != F_UNLCK)
        return HoldRefusal::OtherReader;  // a reader on its way to its shared lock
    return HoldRefusal::None;
}

}  // namespace

FileHold::FileHold(FileHold&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FileHold& FileHold::operator=(FileHold&& other) noexcept {
    if (this != &other) {
        Release();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

HoldRefusal FileHold::TryTake(const QString& path) {
    Release();
    // Close-on-exec: a program started from here (the desktop's spreadsheet program) must not
    // keep the hold alive after this process is gone.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return HoldRefusal::NotWritable;
    HoldRefusal refusal = HoldRefusal::None;
    // A lock let go between the try and the look at who keeps it is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int mark = lock(fd, kCopyMark, 1);
        if (isConflict(mark)) {
            refusal = HoldRefusal::OtherCopy;
            break;
        }
        if (mark != 0) {
            refusal = HoldRefusal::NoLocking;
            break;
        }
        const int bytes = lock(fd, kPendingByte, 2 + kSharedSize);
        if (bytes == 0) {
            m_fd = fd;
            return HoldRefusal::None;
        }
        if (!isConflict(bytes)) {
            refusal = HoldRefusal::NoLocking;
            break;
        }
        refusal = whoKeeps(fd);
        if (refusal != HoldRefusal::None)
            break;
        refusal = HoldRefusal::OtherReader;
    }
    ::close(fd);  // lets go of the mark as well
    return refusal;
}

bool FileHold::InWalMode() const { return Held() && inWalMode(m_fd); }

void FileHold::Release() {
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
}

QString HoldRefusalText(HoldRefusal why) {
    switch (why) {
    case HoldRefusal::OtherCopy:
        return QStringLiteral("文件正由另一个排课程序打开着");
    case HoldRefusal::OtherReader:
        return QStringLiteral("文件正被另一个程序读取");
    case HoldRefusal::OtherWriter:
        return QStringLiteral("文件正被另一个程序写入");
    case HoldRefusal::OtherWalConnection:
        return QStringLiteral("文件正被另一个程序以预写日志方式打开着");
    case HoldRefusal::NoLocking:
        return QStringLiteral("文件所在的位置不支持文件锁定");
    case HoldRefusal::None:
    case HoldRefusal::NotWritable:
        break;
    }
    return QStringLiteral("文件不能锁定");
}

HoldRefusedError::HoldRefusedError(const QString& path, HoldRefusal why)
    : DbError(QStringLiteral("SQLite"),
              QStringLiteral("“%1”: %2%3").arg(path, HoldRefusalText(why),
                                                why == HoldRefusal::NoLocking ? QStringLiteral("。") : QStringLiteral("(已锁定)。")),
              why == HoldRefusal::NoLocking ? SQLITE_IOERR_LOCK : SQLITE_BUSY, HoldRefusalText(why)),
      m_why(why) {}

}  // namespace platform::db
