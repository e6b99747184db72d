/*
 * Prepares one statement under the connection's mutex, binds its parameters and steps it row by
 * row, keeping only pointers to the current row's sqlite3_value fields. The field readers convert
 * those pointers in place: Value builds a Variant, while IsText, Text, TextBytes, IsInt32 and
 * Int32 read the same data without one. The mutex is taken in the member initializer, before
 * prepare, and held until the destructor, which releases it before finalizing. Next tells the
 * connection through afterStatement when stepping ends and raises a failed step through it.
 */
#include "platform/db/RowCursor.h"

#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/db/TextPool.h"

#include <sqlite3.h>

#include <limits>

namespace platform::db {
// Case-insensitive substring match, so DATETIME or any declared type containing DATE counts; a
// null declared type, as of an expression column, never does.
bool DeclaredAsDate(const char* decl) { return decl && QByteArray(decl).toUpper().contains("DATE"); }

namespace {

bool fitsInt32(sqlite3_int64 v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

void ThrowMissingField(const QString& column) {
    throw DbError(QStringLiteral("ADODB.Recordset"),
                  QStringLiteral("在对应所需名称或序数的集合中，未找到项目。(%1)").arg(column), SQLITE_ERROR,
                  QStringLiteral("未找到字段 %1").arg(column));
}

// SQLite's enter and leave do nothing on a null mutex, which covers a closed connection; Release
// nulls the pointer so the destructor's second Release leaves nothing again.
RowCursor::Hold::Hold(sqlite3_mutex* mutex) : m_mutex(mutex) { sqlite3_mutex_enter(m_mutex); }
void RowCursor::Hold::Release() {
    sqlite3_mutex_leave(m_mutex);
    m_mutex = nullptr;
}

RowCursor::RowCursor(Connection& connection, const QString& sql, const Params& params)
    : m_connection(connection), m_hold(connection.IsOpen() ? sqlite3_db_mutex(connection.Handle()) : nullptr) {
    if (!connection.IsOpen())
        throw DbError(QStringLiteral("SQLite"), QStringLiteral("数据库未打开"), SQLITE_MISUSE,
                      QString::fromUtf8(sqlite3_errstr(SQLITE_MISUSE)));
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(connection.Handle(), text.constData(), int(text.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The constructor throws here, so the destructor never runs and the statement is finalized
        // now; m_hold, already built, still releases the lock as the exception unwinds.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        connection.ThrowLastError(rc, {});
    }
    try {
        // A count mismatch is refused before any binding, so neither missing nor extra parameters
        // reach SQLite.
        if (int(params.size()) != sqlite3_bind_parameter_count(m_stmt))
            throw DbError(QStringLiteral("SQLite"), QStringLiteral("参数个数不符: %1").arg(sql), SQLITE_RANGE,
                          QString::fromUtf8(sqlite3_errstr(SQLITE_RANGE)));
        for (size_t i = 0; i < params.size(); ++i)
            BindValue(connection, m_stmt, int(i) + 1, params[i]);
        connection.beforeWrite(m_stmt);  // a query that writes passes the write gate as any statement
    } catch (...) {
        sqlite3_finalize(m_stmt);
        throw;
    }
    const int count = sqlite3_column_count(m_stmt);
    // Sized once per statement; Next refills m_values in place for each row.
    m_isDate.resize(size_t(count));
    m_values.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(m_stmt, i));
        m_columns << name;
        m_index.insert(name.toLower(), i);  // the first of two equal names wins
        m_isDate[size_t(i)] = DeclaredAsDate(sqlite3_column_decltype(m_stmt, i));
    }
}

RowCursor::~RowCursor() {
    // The lock goes first: finalizing the last statement of a connection closed meanwhile
    // frees the connection and its lock with it.
    m_hold.Release();
    sqlite3_finalize(m_stmt);
}

bool RowCursor::Next() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        // The fields as values: read under the lock this cursor holds, they need none of their own.
        for (size_t i = 0; i < m_values.size(); ++i)
            m_values[i] = sqlite3_column_value(m_stmt, int(i));
        return true;
    }
    // The message is taken before afterStatement runs, so it is the failed step's own.
    const QString message = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(m_connection.Handle()));
    m_connection.afterStatement();
    if (rc != SQLITE_DONE)
        m_connection.raise(rc, message, {});
    return false;
}

int RowCursor::ColumnIndex(const QString& column) const {
    const auto it = m_index.constFind(column.toLower());
    return it == m_index.constEnd() ? -1 : *it;
}

int RowCursor::RequireColumn(const QString& column) const {
    const int at = ColumnIndex(column);
    if (at < 0)
        ThrowMissingField(column);
    return at;
}

Variant RowCursor::Value(int i) const {
    const bool isDate = m_isDate[size_t(i)];
    sqlite3_value* v = m_values[size_t(i)];
    // Integers in a date column become DATE reals; others stay 32-bit when they fit, else 64-bit.
    // Example: 3000000000 fits no int32 and comes back as VT_I8.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 n = sqlite3_value_int64(v);
        if (isDate)
            return Variant::Real(VT_DATE, double(n));
        if (fitsInt32(n))
            return Variant(int(n));
        return Variant::Integer(VT_I8, n);
    }
    case SQLITE_FLOAT:
        return Variant::Real(isDate ? VT_DATE : VT_R8, sqlite3_value_double(v));
    case SQLITE_TEXT:
        return Variant(Text(i));
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
        // A zero-length blob gives a null pointer and size 0, which makes an empty QByteArray.
        return Variant::Blob(QByteArray(p, sqlite3_value_bytes(v)));
    }
    default:
        // SQLITE_NULL and any other type read as Null.
        return Variant::Null();
    }
}

int RowCursor::StorageType(int i) const { return sqlite3_value_type(m_values[size_t(i)]); }

bool RowCursor::IsText(int i) const { return sqlite3_value_type(m_values[size_t(i)]) == SQLITE_TEXT; }

QByteArrayView RowCursor::TextBytes(int i) const {
    sqlite3_value* v = m_values[size_t(i)];
    // sqlite3_value_text runs before sqlite3_value_bytes, so the size is the byte length of the
    // UTF-8 text just obtained.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QByteArrayView(p, sqlite3_value_bytes(v));
}

QString RowCursor::Text(int i) const { return QString::fromUtf8(TextBytes(i)); }

QString RowCursor::Text(int i, TextPool& pool) const { return pool.Get(TextBytes(i)); }

bool RowCursor::IsInt32(int i) const {
    sqlite3_value* v = m_values[size_t(i)];
    // True exactly when Value would return a plain int, so Int32 then gives the same number.
    return sqlite3_value_type(v) == SQLITE_INTEGER && !m_isDate[size_t(i)] && fitsInt32(sqlite3_value_int64(v));
}

// No check of its own: call it only once IsInt32 is true, or the 64-bit value is cut to int.
int RowCursor::Int32(int i) const { return int(sqlite3_value_int64(m_values[size_t(i)])); }

}  // namespace platform::db
