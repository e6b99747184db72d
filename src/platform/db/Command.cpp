/*
 * Prepares an SQL statement once on an open connection and runs it many times with bound values.
 * Each run starts fresh, binds each value by its variant type, passes the connection's write gate,
 * steps to the end and discards any rows. It then resets the statement and notifies the
 * connection, on failure as well as success.
 */
#include "platform/db/Command.h"

#include "platform/db/DbError.h"
#include "platform/db/RecordGone.h"

#include <sqlite3.h>

namespace platform::db {

void BindValue(const Connection& connection, sqlite3_stmt* stmt, int index, const Variant& value) {
    int rc = SQLITE_OK;
    switch (value.vt()) {
    case VT_EMPTY:
    case VT_NULL:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_DECIMAL:
    case VT_CY:
        rc = sqlite3_bind_double(stmt, index, value.realValue());
        break;
    case VT_BSTR:
    case VT_LPSTR:
    case VT_LPWSTR: {
        // An empty text is stored as an empty text, never as NULL.
        const QByteArray utf8 = value.text().toUtf8();
        rc = sqlite3_bind_text(stmt, index, utf8.isEmpty() ? "" : utf8.constData(),
                               int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case VT_BLOB:
    case VT_BLOB_OBJECT:
        rc = sqlite3_bind_blob(stmt, index, value.blob().constData(), int(value.blob().size()),
                               SQLITE_TRANSIENT);
        break;
    // Any other variant type binds the 64-bit integer that intBits gives.
    default:
        rc = sqlite3_bind_int64(stmt, index, value.intBits());
        break;
    }
    if (rc != SQLITE_OK)
        connection.ThrowLastError(rc, {});
}

Command::Command(Connection& connection, const QString& sql) : m_connection(connection), m_sql(sql) {
    if (!connection.IsOpen())
        throw DbError(QStringLiteral("SQLite"), QStringLiteral("数据库未打开"), SQLITE_MISUSE,
                      QString::fromUtf8(sqlite3_errstr(SQLITE_MISUSE)));
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(connection.Handle(), text.constData(), int(text.size()),
                                      &m_stmt, nullptr);
    // The statement is finalized and left null, so the destructor has nothing left to finalize.
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        connection.ThrowLastError(rc, {});
    }
}

Command::~Command() { sqlite3_finalize(m_stmt); }

int Command::Execute(const Params& params, Expect expect) {
    // SQL holding only blanks or a comment prepares to no statement; running it changes nothing
    // and returns 0.
    if (!m_stmt)
        return 0;
    // Reset and cleared bindings keep values from an earlier run out of this one.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    // The count must match exactly: an INSERT with two parameters given one or three values raises
    // SQLITE_RANGE naming the SQL.
    if (int(params.size()) != sqlite3_bind_parameter_count(m_stmt))
        throw DbError(QStringLiteral("SQLite"),
                      QStringLiteral("参数个数不符: %1").arg(m_sql), SQLITE_RANGE,
                      QString::fromUtf8(sqlite3_errstr(SQLITE_RANGE)));
    for (size_t i = 0; i < params.size(); ++i)
        BindValue(m_connection, m_stmt, int(i) + 1, params[i]);
    // The write gate may throw FileChangedError here, before anything is written.
    m_connection.beforeWrite(m_stmt);
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        // The message is taken before the reset, and afterStatement still runs so the connection's
        // transaction notes follow a failed statement too.
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_connection.Handle()));
        sqlite3_reset(m_stmt);
        m_connection.afterStatement();
        m_connection.raise(rc, message, {});
    }
    const int changed = sqlite3_changes(m_connection.Handle());
    sqlite3_reset(m_stmt);
    m_connection.afterStatement();
    // With Expect::StoredRecord, zero changed rows raises RecordGoneError carrying the SQL and its
    // values.
    if (changed == 0 && expect == Expect::StoredRecord)
        throw RecordGoneError(m_sql, params);
    return changed;
}

}  // namespace platform::db
