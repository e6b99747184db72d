#pragma once

#include "platform/db/DbError.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace platform::db {

// What tells a database file this program holds from another file put at its path, or from the
// same file after another program wrote it: the device and inode the path names, the size, the
// times of the last change of content and of status (to the nanosecond; no copy tool can set the
// status time back) and the file's header, whose change counter SQLite raises with every commit.
// Recorded from the program's own descriptor on the file, so that a file already put in its place
// is never taken for the one it opened; compared with what the path names now.
class FileWatch {
public:
    // Notes the file open on `fd` as the one `path` must keep naming, as it stands now.
    void Record(const QString& path, int fd);
    // Notes the recorded file again as it stands now, after the program's own write.
    void Renew();
    void Forget();
    bool Recording() const { return m_fd >= 0; }
    // Whether `path` still names the recorded file, unchanged since Record. True when nothing is
    // recorded.
    bool Unchanged() const;

private:
    struct State {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modified = 0;  // nanoseconds
        long long changed = 0;   // status change, nanoseconds
        QByteArray header;
        bool operator==(const State&) const = default;
    };
    static bool read(int fd, const struct ::stat& st, State& state);

    QByteArray m_path;
    int m_fd = -1;
    State m_state;
};

// A write refused because another program changed or replaced the held file since this program
// last read or wrote it: nothing was written, and nothing is until the file is opened again.
class FileChangedError : public DbError {
public:
    explicit FileChangedError(const QString& path);
    const QString& Path() const { return m_path; }

private:
    QString m_path;
};

}  // namespace platform::db
