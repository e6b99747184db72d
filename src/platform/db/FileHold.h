#pragma once

#include "platform/db/DbError.h"

#include <QString>

namespace platform::db {

// Who keeps a database file from being held, as far as the file's locks tell.
enum class HoldRefusal {
    None,
    OtherCopy,           // another copy of this program holds it
    OtherReader,         // another program reads it right now (a read transaction)
    OtherWriter,         // another program writes it right now (or keeps it locked for writing)
    OtherWalConnection,  // another program has it open in write-ahead-log mode
    NoLocking,           // the file's place takes no locks (nothing can be held there)
    NotWritable,         // the file cannot be opened for writing: nothing to protect
};

// A database file held by this process through open-file-description locks: one on a byte no
// database program locks (the mark another copy of this program looks for), and one over the
// bytes SQLite locks (so that no other program reads or writes the file meanwhile). Unlike the
// record locks SQLite takes itself, these belong to the one descriptor kept here: closing any
// other descriptor of the file in this process (a file dialog looking into the files it lists,
// a reader of a chosen file) leaves them in place. The system drops them when the descriptor
// closes, so also when the process ends, however it ends; on a shared folder the file server
// keeps them as record locks.
//
// While the hold lasts, this process's own connection to the file must take no locks of its
// own (they would conflict with the hold): it opens the file without locking.
class FileHold {
public:
    FileHold() = default;
    ~FileHold() { Release(); }
    FileHold(FileHold&& other) noexcept;
    FileHold& operator=(FileHold&& other) noexcept;
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

    // Takes the hold at once or says who keeps it from being taken; never waits, never writes.
    HoldRefusal TryTake(const QString& path);
    void Release();
    bool Held() const { return m_fd >= 0; }
    // The held descriptor (-1 when nothing is held): the file this process opened, whatever its
    // path names later.
    int Descriptor() const { return m_fd; }
    // Whether the held file's header says it is kept in write-ahead-log mode.
    bool InWalMode() const;

private:
    int m_fd = -1;
};

// Who keeps the file from being held, in a few Chinese words ("文件正被另一个程序读取").
QString HoldRefusalText(HoldRefusal why);

// Opening a file to hold it was refused: the file is held elsewhere or in use, as Why() says.
class HoldRefusedError : public DbError {
public:
    HoldRefusedError(const QString& path, HoldRefusal why);
    HoldRefusal Why() const { return m_why; }

private:
    HoldRefusal m_why;
};

}  // namespace platform::db
