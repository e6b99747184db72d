#pragma once

#include "platform/variant/Variant.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

struct sqlite3;

namespace platform::db {

using Params = std::vector<Variant>;

// One open database file. Opening never creates a file unless asked to, so a mistyped or
// deleted course path fails instead of leaving an empty database behind.
//
// Course files travel between machines, so every file is treated as outside input: triggers
// and views stored in it never run, the schema is not trusted to call functions, and SQLite's
// defensive mode keeps statements from damaging the file's structure.
class Connection {
public:
    enum class OpenMode { ExistingOnly, CreateIfMissing };
    // Whether the open file can take a save now.
    enum class WriteAccess { Writable, ReadOnly, Locked };

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Open(const QString& path, OpenMode mode = OpenMode::ExistingOnly);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    const QString& Path() const { return m_path; }

    // Runs one statement; every value travels as a bound parameter ("?" in the text).
    // Returns the number of rows changed.
    int Execute(const QString& sql, const Params& params = {});
    // Runs a script of statements without parameters (schema creation).
    void ExecuteScript(const QString& sql);

    bool TableExists(const QString& table) const;

    // Tries to take the write lock and lets it go at once, so a file that cannot be saved is
    // told when it is opened and not at the first save. A file whose folder takes no new files
    // counts as read-only: SQLite writes its journal beside the file.
    WriteAccess ProbeWriteAccess();

    // Test seams. Tests that inject save failures with triggers switch triggers on for every
    // open and later connection; the wait for another program's lock can be shortened.
    static void SetTriggersForTesting(bool enabled);
    static bool TriggersForTesting();
    static void SetBusyTimeoutForTesting(int milliseconds);

    // Told, on the thread that meets it, each time a statement starts to wait for a lock
    // another program holds on the file (a wait the timeout allows, not one refused at once), so
    // that the windows can show that they wait. Nothing says when the wait ends: the statement
    // returns or fails then. Null: nobody is told.
    using LockWaitObserver = void (*)();
    static void SetLockWaitObserver(LockWaitObserver observer);

    sqlite3* Handle() const { return m_db; }

    // Raises the layer's error from the connection's current state.
    [[noreturn]] void ThrowLastError(int code, const QString& context) const;

private:
    sqlite3* m_db = nullptr;
    QString m_path;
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
