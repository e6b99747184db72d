#include "platform/db/Connection.h"

#include "platform/db/Command.h"
#include "platform/db/DbError.h"

#include <sqlite3.h>

namespace platform::db {

DbError::DbError(QString source, QString description, int code, QString systemText)
    : std::runtime_error((source + u' ' + description).toStdString()),
      m_source(std::move(source)),
      m_description(std::move(description)),
      m_code(code),
      m_systemText(std::move(systemText)) {}

Connection::~Connection() { Close(); }

void Connection::Open(const QString& path, OpenMode mode) {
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
        throw DbError(QStringLiteral("SQLite"),
                      QStringLiteral("无法打开数据库文件“%1”: %2").arg(path, message), rc,
                      QString::fromUtf8(sqlite3_errstr(rc)));
    }
    m_db = db;
    m_path = path;
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_FKEY, 0, nullptr);
    // A file that is not a database is only noticed at the first read; notice it now.
    try {
        sqlite3_stmt* probe = nullptr;
        const int prc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &probe,
                                           nullptr);
        const int src = prc == SQLITE_OK ? sqlite3_step(probe) : prc;
        sqlite3_finalize(probe);
        if (src != SQLITE_ROW)
            ThrowLastError(src, path);
    } catch (...) {
        Close();
        throw;
    }
}

void Connection::Close() {
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_path.clear();
}

void Connection::ThrowLastError(int code, const QString& context) const {
    QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
    if (message.isEmpty())
        message = QString::fromUtf8(sqlite3_errstr(code));
    if (!context.isEmpty())
        message += QStringLiteral(" (%1)").arg(context);
    throw DbError(QStringLiteral("SQLite"), message, code, QString::fromUtf8(sqlite3_errstr(code)));
}

int Connection::Execute(const QString& sql, const Params& params) {
    Command command(*this, sql);
    return command.Execute(params);
}

void Connection::ExecuteScript(const QString& sql) {
    if (!m_db)
        throw DbError(QStringLiteral("SQLite"), QStringLiteral("数据库未打开"), SQLITE_MISUSE,
                      QString::fromUtf8(sqlite3_errstr(SQLITE_MISUSE)));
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
