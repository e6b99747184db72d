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

void Connection::Open(const QString& path, OpenMode mode, Sharing sharing) {
    Close();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
    if (mode == OpenMode::CreateIfMissing)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const QByteArray file = path.toUtf8();
    const int rc = sqlite3_open_v2(file.constData(), &db, flags, nullptr);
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
    try {
        // A file that is not a database is only noticed at the first read; notice it now. A
        // file another program keeps even readers out of is noticed here too (SQLITE_BUSY).
        const int src = readSchema(m_db);
        if (src != SQLITE_ROW)
            ThrowLastError(src, path);
        if (sharing == Sharing::Held)
            m_held = takeHold();
    } catch (...) {
        Close();
        throw;
    }
}

// The hold is taken the way any writer takes the file, so that two programs opening it at the
// same moment settle it as two writers do (one waits, one wins), and kept by switching the
// connection to exclusive locking before that first write lock is let go. In WAL mode the lock
// on the file itself comes with the next write transaction; elsewhere that one changes nothing.
// None of it writes to the file.
bool Connection::takeHold() {
    if (sqlite3_db_readonly(m_db, "main") == 1)
        return false;  // nothing to protect: no program writes it through this connection
    if (sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Another program took the file while it opened here. When it keeps readers out too it
        // holds the file as this program would, and opening is refused as for a file held
        // before; one that lets readers in (a save in progress, a read-only file's reader)
        // leaves the file open here, shared, as any file is.
        const int src = readSchema(m_db);
        if (src != SQLITE_ROW)
            ThrowLastError(src, m_path);
        return false;
    }
    const bool held =
        sqlite3_exec(m_db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (held)
        return true;
    // Back to sharing: normal locking lets go of the file at the next read.
    if (sqlite3_get_autocommit(m_db) == 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, "PRAGMA locking_mode = NORMAL", nullptr, nullptr, nullptr);
    const int src = readSchema(m_db);
    if (src != SQLITE_ROW)
        ThrowLastError(src, m_path);
    return false;
}

void Connection::TakeOver(Connection& other) {
    if (&other == this)
        return;
    Close();
    m_db = std::exchange(other.m_db, nullptr);
    m_path = std::exchange(other.m_path, QString());
    m_held = std::exchange(other.m_held, false);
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
    m_path.clear();
    m_held = false;
}

void Connection::ThrowLastError(int code, const QString& context) const {
    throw SqliteError(code, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString(), context);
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
    const int rc = sqlite3_exec(m_db, text.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        ThrowLastError(rc, {});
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

}  // namespace platform::db
