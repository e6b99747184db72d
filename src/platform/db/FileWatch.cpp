#include "platform/db/FileWatch.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::db {
namespace {

// The whole database header: page size, change counter, page count, schema cookie and the rest.
constexpr int kHeaderBytes = 100;

long long nanoseconds(const struct timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

}  // namespace

bool FileWatch::read(int fd, const struct ::stat& st, State& state) {
    state.device = st.st_dev;
    state.inode = st.st_ino;
    state.size = st.st_size;
    state.modified = nanoseconds(st.st_mtim);
    state.changed = nanoseconds(st.st_ctim);
    state.header.resize(kHeaderBytes);
    ssize_t got;
    do
        got = ::pread(fd, state.header.data(), kHeaderBytes, 0);
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return false;
    state.header.truncate(got);
    return true;
}

void FileWatch::Record(const QString& path, int fd) {
    // The path as it stands now: the process's working folder may change later.
    m_path = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    m_fd = fd;
    Renew();
}

void FileWatch::Renew() {
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !read(m_fd, st, m_state))
        m_state = State{};  // nothing the path can name matches it: the next write is refused
}

void FileWatch::Forget() {
    m_path.clear();
    m_fd = -1;
    m_state = State{};
}

bool FileWatch::Unchanged() const {
    if (m_fd < 0)
        return true;
    struct stat st {};
    if (::stat(m_path.constData(), &st) != 0)
        return false;  // renamed away or deleted: the course's path names no file now
    // The header is read through the held descriptor, which is on the file the path names as
    // long as device and inode match.
    if (st.st_dev != m_state.device || st.st_ino != m_state.inode)
        return false;
    State now;
    return read(m_fd, st, now) && now == m_state;
}

FileChangedError::FileChangedError(const QString& path)
    : DbError(QStringLiteral("数据库"),
              QStringLiteral("“%1”: 课程文件在打开期间被另一个程序修改或替换了,这次没有保存任何内容。").arg(path),
              SQLITE_ABORT, QStringLiteral("课程文件已被另一个程序修改或替换")),
      m_path(path) {}

}  // namespace platform::db
