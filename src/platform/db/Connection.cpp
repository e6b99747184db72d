#include "platform/db/Connection.h"

#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/db/SqliteErrorText.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <utility>

namespace platform::db {
namespace {

constexpr int kBusyTimeoutMs = 5000;

struct TestSeams {
    std::mutex mutex;
    std::set<sqlite3*> open;  // every open handle, so a switch reaches them all
    bool triggers = false;
    std::atomic<int> busyTimeoutMs = kBusyTimeoutMs;
};

std::atomic<Connection::LockWaitObserver> g_lockWaitObserver{nullptr};

// Never destroyed: a connection that outlives the statics of this file (a global one closed
// while the process ends) still finds the set it is registered in.
TestSeams& seams() {
    static TestSeams* const s = new TestSeams;
    return *s;
}

// Settings for a file that comes from outside: nothing stored in it runs.
void harden(sqlite3* db, bool triggers) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, triggers ? 1 : 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
}

// An empty file is no database; SQLite would open it as a new one and delete the rollback
// journal or write-ahead log found beside it as belonging to nothing. Those may be all that is
// left of a course, so such a file is refused as no database without touching either.
void refuseEmptyFileWithJournal(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists() || file.size() != 0)
        return;
    for (const char* suffix : {"-journal", "-wal"})
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            throw SqliteError(SQLITE_NOTADB, {}, path);
}

// Reads the schema once: SQLITE_ROW when the file is a database this connection may read now.
int readSchema(sqlite3* db) {
    sqlite3_stmt* probe = nullptr;
    const int prc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    const int src = prc == SQLITE_OK ? sqlite3_step(probe) : prc;
    sqlite3_finalize(probe);
    return src;
}

// SQLite's own busy timeout, with a word to the observer when a wait begins: sleeps of growing
// length between tries until the timeout is spent, then the statement fails as busy.
int waitForLock(void*, int tries) {
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int kTotals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int kSteps = int(sizeof kDelays / sizeof kDelays[0]);
    const int timeout = seams().busyTimeoutMs.load();
    int delay = 0, waited = 0;
    if (tries < kSteps) {
        delay = kDelays[tries];
        waited = kTotals[tries];
    } else {
        delay = kDelays[kSteps - 1];
        waited = kTotals[kSteps - 1] + (tries - (kSteps - 1)) * delay;
    }
    if (waited >= timeout)
        return 0;
    delay = std::min(delay, timeout - waited);
    if (tries == 0)
        if (const Connection::LockWaitObserver observer = g_lockWaitObserver.load())
            observer();
    sqlite3_sleep(delay);
    return 1;
}

}  // namespace

DbError::DbError(QString source, QString description, int code, QString systemText)
    : std::runtime_error((source + u' ' + description).toStdString()),
      m_source(std::move(source)),
      m_description(std::move(description)),
      m_code(code),
      m_systemText(std::move(systemText)) {}

Connection::~Connection() { Close(); }

void Connection::Open(const QString& path, OpenMode mode, Sharing sharing, WriterWait wait) {
    Close();
    FileHold hold;
    if (sharing == Sharing::Held) {
        // Another program's write passes in a moment: waited for, as a statement waits for it.
        HoldRefusal refusal = HoldRefusal::None;
        for (int tries = 0;; ++tries) {
            refusal = hold.TryTake(path);
            if (refusal != HoldRefusal::OtherWriter || wait == WriterWait::DontWait || !waitForLock(nullptr, tries))
                break;
        }
        if (refusal != HoldRefusal::None && refusal != HoldRefusal::NotWritable)
            throw HoldRefusedError(path, refusal);
    }
    if (mode == OpenMode::ExistingOnly)
        refuseEmptyFileWithJournal(path);
    // The hold covers SQLite's own lock bytes, so this connection takes no locks of its own:
    // nobody else reads or writes the file while it is held.
    openFile(path, mode, hold.Held() ? "unix-none" : nullptr, hold.Held() && hold.InWalMode());
    if (!hold.Held())
        return;
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        // Nothing to protect: no program writes it through this connection, and others may read
        // it as well.
        Close();
        hold.Release();
        openFile(path, mode, nullptr, false);
        return;
    }
    m_hold = std::move(hold);
    // Noted once SQLite has read the file, so after it rolled back a journal a killed save left.
    m_watch.Record(path, m_hold.Descriptor());
}

void Connection::openFile(const QString& path, OpenMode mode, const char* vfs, bool exclusive) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
    if (mode == OpenMode::CreateIfMissing)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &db, flags, vfs);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db))
                                   : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw SqliteError(rc, message, path);
    }
    m_db = db;
    m_path = path;
    sqlite3_extended_result_codes(m_db, 1);
    {
        TestSeams& s = seams();
        const std::lock_guard lock(s.mutex);
        s.open.insert(m_db);
        sqlite3_busy_handler(m_db, waitForLock, nullptr);
        harden(m_db, s.triggers);
    }
    sqlite3_commit_hook(m_db, onCommit, this);
    try {
        // Without locks, a file in write-ahead-log mode keeps its log index in this process's
        // memory, which only the exclusive locking mode allows (it changes nothing in the file).
        // Every other file stays in the normal mode: at the start of each transaction SQLite then
        // compares the file's change counter with what it cached and reads again what changed,
        // so a file copied over the open one is never written from a stale cache.
        if (exclusive && sqlite3_exec(m_db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
            ThrowLastError(sqlite3_errcode(m_db), path);
        // A file that is not a database is only noticed at the first read; notice it now. A
        // file another program keeps even readers out of is noticed here too (SQLITE_BUSY).
        const int src = readSchema(m_db);
        if (src != SQLITE_ROW)
            ThrowLastError(src, path);
        // A transaction's pages stay in memory until its commit, whatever their number: none
        // reaches the file before the commit hook has checked that it is still this one.
        if (sqlite3_exec(m_db, "PRAGMA cache_spill = OFF", nullptr, nullptr, nullptr) != SQLITE_OK)
            ThrowLastError(sqlite3_errcode(m_db), path);
    } catch (...) {
        Close();
        throw;
    }
}

void Connection::TakeOver(Connection& other) {
    if (&other == this)
        return;
    Close();
    m_db = std::exchange(other.m_db, nullptr);
    m_path = std::exchange(other.m_path, QString());
    m_hold = std::move(other.m_hold);
    m_watch = std::exchange(other.m_watch, FileWatch());
    m_fileChanged = std::exchange(other.m_fileChanged, false);
    m_transactionChecked = std::exchange(other.m_transactionChecked, false);
    m_committed = std::exchange(other.m_committed, false);
    if (m_db)
        sqlite3_commit_hook(m_db, onCommit, this);
}

void Connection::Close() {
    if (m_db) {
        {
            TestSeams& s = seams();
            const std::lock_guard lock(s.mutex);
            s.open.erase(m_db);
        }
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    // Let go only once the connection has finished with the file.
    m_hold.Release();
    m_path.clear();
    m_watch.Forget();
    m_fileChanged = m_transactionChecked = m_committed = false;
}

void Connection::ThrowLastError(int code, const QString& context) const {
    raise(code, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString(), context);
}

void Connection::raise(int code, const QString& message, const QString& context) const {
    if (code == SQLITE_CONSTRAINT_COMMITHOOK && m_fileChanged)
        throw FileChangedError(m_path);
    throw SqliteError(code, message, context);
}

namespace {

// The connection's own lock (recursive), so that the gate's notes change with the statements
// they are about, whichever thread runs them.
class HandleLock {
public:
    explicit HandleLock(sqlite3* db) : m_mutex(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(m_mutex); }
    ~HandleLock() { sqlite3_mutex_leave(m_mutex); }
    HandleLock(const HandleLock&) = delete;
    HandleLock& operator=(const HandleLock&) = delete;

private:
    sqlite3_mutex* m_mutex;
};

}  // namespace

void Connection::EnsureFileUnchanged() {
    if (!m_db || !m_watch.Recording())
        return;
    const HandleLock lock(m_db);
    if (!m_fileChanged && m_watch.Unchanged())
        return;
    m_fileChanged = true;
    throw FileChangedError(m_path);
}

void Connection::beforeWrite(sqlite3_stmt* statement) {
    if (!m_watch.Recording() || sqlite3_stmt_readonly(statement))
        return;
    const HandleLock lock(m_db);
    const bool inTransaction = !sqlite3_get_autocommit(m_db);
    if (inTransaction && m_transactionChecked)
        return;  // checked at its first write; the commit checks again
    EnsureFileUnchanged();
    m_transactionChecked = inTransaction;
}

void Connection::afterStatement() {
    if (!m_db)
        return;
    const HandleLock lock(m_db);
    const bool ended = sqlite3_get_autocommit(m_db);
    if (ended)
        m_transactionChecked = false;
    if (!m_committed)
        return;
    // This connection's commit wrote the file (or failed and put back what it wrote, or will be
    // rolled back yet, which writes again): what it is now is what the next write must find.
    m_watch.Renew();
    m_committed = !ended;
}

int Connection::onCommit(void* self) {
    auto* connection = static_cast<Connection*>(self);
    if (!connection->m_watch.Recording())
        return 0;
    if (connection->m_fileChanged || !connection->m_watch.Unchanged()) {
        connection->m_fileChanged = true;
        return 1;
    }
    connection->m_committed = true;
    return 0;
}

Connection::WriteAccess Connection::ProbeWriteAccess() {
    if (!m_db || sqlite3_db_readonly(m_db, "main") == 1)
        return WriteAccess::ReadOnly;
    const QFileInfo file(m_path);
    if (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable())
        return WriteAccess::ReadOnly;
    const int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return WriteAccess::Writable;
    }
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return WriteAccess::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return WriteAccess::ReadOnly;
    default:
        // Whatever else went wrong shows itself, in words, at the save that meets it.
        return WriteAccess::Writable;
    }
}

void Connection::SetTriggersForTesting(bool enabled) {
    TestSeams& s = seams();
    const std::lock_guard lock(s.mutex);
    s.triggers = enabled;
    for (sqlite3* db : s.open)
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, enabled ? 1 : 0, nullptr);
}

bool Connection::TriggersForTesting() {
    TestSeams& s = seams();
    const std::lock_guard lock(s.mutex);
    return s.triggers;
}

void Connection::SetBusyTimeoutForTesting(int milliseconds) { seams().busyTimeoutMs = milliseconds; }

void Connection::SetLockWaitObserver(LockWaitObserver observer) { g_lockWaitObserver = observer; }

int Connection::Execute(const QString& sql, const Params& params, Expect expect) {
    Command command(*this, sql);
    return command.Execute(params, expect);
}

void Connection::ExecuteScript(const QString& sql) {
    if (!m_db)
        throw SqliteError(SQLITE_MISUSE, {});
    const QByteArray text = sql.toUtf8();
    // One statement after another, each through the write gate.
    const char* next = text.constData();
    while (next && *next) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(m_db, next, -1, &statement, &next);
        if (rc != SQLITE_OK)
            ThrowLastError(rc, {});
        if (!statement)
            continue;  // blanks or a comment
        try {
            beforeWrite(statement);
        } catch (...) {
            sqlite3_finalize(statement);
            throw;
        }
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        const QString message = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(statement);
        afterStatement();
        if (rc != SQLITE_DONE)
            raise(rc, message, {});
    }
}

bool Connection::TableExists(const QString& table) const {
    if (!m_db)
        return false;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE",
                           -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

QString Connection::IntegrityFault(const QStringList& indexedTables) {
    if (!m_db)
        throw SqliteError(SQLITE_MISUSE, {});
    // The check looks at pages, not at what the file declares: conditions are not computed, and
    // no value it makes may grow past what a course ever stores. The pages of every table, the
    // free-page list and the pages no table uses are checked whole (quick_check); whether each
    // index holds what its table holds is checked only for the tables named, whose indexes the
    // caller has judged: that check computes every indexed expression and index condition.
    constexpr int kLongestValue = 16 << 20;
    sqlite3_exec(m_db, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
    const int longest = sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, kLongestValue);
    QString fault;
    int rc = SQLITE_ROW;
    QString message;
    const auto firstRow = [&](const char* sql, const QString& table) {
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(m_db, sql, -1, &check, nullptr);
        const QByteArray name = table.toUtf8();
        if (rc == SQLITE_OK && !table.isNull())
            rc = sqlite3_bind_text(check, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(check);
        if (rc == SQLITE_ROW)
            fault = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
        else
            message = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(check);
        return rc == SQLITE_ROW && fault == QLatin1String("ok");
    };
    if (firstRow("SELECT * FROM pragma_quick_check(1)", QString()))
        for (const QString& table : indexedTables)
            if (!firstRow("SELECT * FROM pragma_integrity_check(?1)", table))
                break;
    sqlite3_limit(m_db, SQLITE_LIMIT_LENGTH, longest);
    sqlite3_exec(m_db, "PRAGMA ignore_check_constraints = OFF", nullptr, nullptr, nullptr);
    if (rc != SQLITE_ROW)
        throw SqliteError(rc, message, m_path);
    return fault == QLatin1String("ok") ? QString() : fault;
}

}  // namespace platform::db
