#pragma once

#include "platform/db/FileHold.h"
#include "platform/db/FileWatch.h"
#include "platform/variant/Variant.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {

using Params = std::vector<Variant>;

// What a statement is meant to change. A save's UPDATE or DELETE of the one stored record the
// clerk changed must find that record: when it is gone (deleted by another window or program
// since it was read) the save raises instead of passing while it wrote nothing.
enum class Expect { AnyRows, StoredRecord };

// One open database file. Opening never creates a file unless asked to, so a mistyped or
// deleted course path fails instead of leaving an empty database behind.
//
// Course files travel between machines, so every file is treated as outside input: triggers
// and views stored in it never run, the schema is not trusted to call functions, and SQLite's
// defensive mode keeps statements from damaging the file's structure.
//
// A held file is written only while it is the file this connection opened, as this connection
// left it: before the first write of each transaction (or of a statement on its own) and again
// at its commit, before SQLite writes a page, the file at the path is compared with what was
// noted when it was opened and after each of this connection's commits (FileWatch). When another
// program changed or replaced it meanwhile (a backup copied over it, another file renamed into
// its place), the write is refused with FileChangedError, the file is left as that program left
// it, and every later write is refused the same way until the file is opened again: what the
// windows read before would otherwise be written into another version of the course. Every
// statement, however it is run, passes this gate: the commit's check is SQLite's own commit hook,
// and dirty pages never reach the file before the commit (no cache spill).
class Connection {
public:
    enum class OpenMode { ExistingOnly, CreateIfMissing };
    // Whether the open file can take a save now.
    enum class WriteAccess { Writable, ReadOnly, Locked };
    // Whether other connections may use the file while this one has it open. A held file is
    // this connection's alone, readers and writers alike, until it is closed or the process
    // ends, however it ends (see FileHold: nothing else the process does with the file lets it
    // go, and on a shared folder the file server keeps it). So a second program on the same file
    // is kept out instead of writing over what this one writes.
    enum class Sharing { Shared, Held };
    // Whether opening a file Held waits a few seconds (the busy timeout) for another program
    // that writes it right now to finish.
    enum class WriterWait { Wait, DontWait };

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // A file opened Held that is held or in use elsewhere is not opened: HoldRefusedError says
    // by whom, at once for another copy, another program's read or its connection in
    // write-ahead-log mode, after the wait for a writer. A file that cannot take a write
    // (read-only) opens shared, as any other file: there is nothing to protect. Opening a file
    // takes no write, held or not: a file refused after opening is left as it was.
    void Open(const QString& path, OpenMode mode = OpenMode::ExistingOnly, Sharing sharing = Sharing::Shared,
              WriterWait wait = WriterWait::Wait);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    const QString& Path() const { return m_path; }
    // Whether this connection holds its file for itself (see Sharing).
    bool HoldsFile() const { return m_hold.Held(); }
    // Takes over other's open file (closing this one's first), so that every window holding
    // this object works on the file that other opened and checked, without letting it go.
    void TakeOver(Connection& other);

    // Runs one statement; every value travels as a bound parameter ("?" in the text).
    // Returns the number of rows changed; with Expect::StoredRecord a statement that changes
    // none raises DbError (RecordGoneError).
    int Execute(const QString& sql, const Params& params = {}, Expect expect = Expect::AnyRows);
    // Runs a script of statements without parameters (schema creation).
    void ExecuteScript(const QString& sql);

    bool TableExists(const QString& table) const;

    // The first fault SQLite's integrity check finds in the file's pages (SQLite's own words),
    // empty when there is none: every page, and the indexes of `indexedTables` against their
    // tables. Reads the whole file and writes nothing. A file too damaged to be checked raises
    // DbError (SQLITE_CORRUPT).
    QString IntegrityFault(const QStringList& indexedTables);

    // Raises FileChangedError when the file is held and another program changed or replaced it
    // since this connection opened it or last committed to it; does nothing otherwise. The write
    // gate runs it; so does a backup, which copies the course from this connection.
    void EnsureFileUnchanged();
    // Whether a write was refused because another program changed or replaced the held file.
    bool FileChangedElsewhere() const { return m_fileChanged; }

    // Tries to take the write lock and lets it go at once, so a file that cannot be saved is
    // told when it is opened and not at the first save. A file whose folder takes no new files
    // counts as read-only: SQLite writes its journal beside the file.
    WriteAccess ProbeWriteAccess();

    // Test seams. Tests that inject save failures with triggers switch triggers on for every
    // open and later connection; the wait for another program's lock can be shortened.
    static void SetTriggersForTesting(bool enabled);
    static bool TriggersForTesting();
    static void SetBusyTimeoutForTesting(int milliseconds);

    // Told, on the thread that meets it, each time a statement (or the opening of a held file)
    // starts to wait for a lock another program holds on the file (a wait the timeout allows,
    // not one refused at once), so
    // that the windows can show that they wait. Nothing says when the wait ends: the statement
    // returns or fails then. Null: nobody is told.
    using LockWaitObserver = void (*)();
    static void SetLockWaitObserver(LockWaitObserver observer);

    sqlite3* Handle() const { return m_db; }

    // Raises the layer's error from the connection's current state.
    [[noreturn]] void ThrowLastError(int code, const QString& context) const;

private:
    friend class Command;
    friend class RowCursor;

    // The write gate, around each statement: before one that writes, the check (once per
    // transaction); after each, the file noted again when a commit of this connection wrote it.
    void beforeWrite(sqlite3_stmt* statement);
    void afterStatement();
    // SQLite's commit hook: the last check, before any page is written; non-zero turns the
    // commit into a rollback.
    static int onCommit(void* self);
    // Raises the layer's error for a failed statement, FileChangedError for a commit the gate
    // turned back.
    [[noreturn]] void raise(int code, const QString& message, const QString& context) const;

    // Opens the file through the given SQLite file system (the default one when null), in the
    // exclusive locking mode when asked, and reads its schema once.
    void openFile(const QString& path, OpenMode mode, const char* vfs, bool exclusive);

    sqlite3* m_db = nullptr;
    FileHold m_hold;
    QString m_path;
    FileWatch m_watch;                  // the held file as opened or last committed
    bool m_fileChanged = false;         // a write was refused: every later one is
    bool m_transactionChecked = false;  // the open transaction passed the check
    bool m_committed = false;           // a commit passed the hook since the file was last noted
};

// Triggers run while this lives (tests only).
class ScopedTriggersForTesting {
public:
    ScopedTriggersForTesting() : m_previous(Connection::TriggersForTesting()) { Connection::SetTriggersForTesting(true); }
    ~ScopedTriggersForTesting() { Connection::SetTriggersForTesting(m_previous); }
    ScopedTriggersForTesting(const ScopedTriggersForTesting&) = delete;
    ScopedTriggersForTesting& operator=(const ScopedTriggersForTesting&) = delete;

private:
    bool m_previous;
};

}  // namespace platform::db
