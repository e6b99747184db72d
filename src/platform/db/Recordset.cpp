#include "platform/db/Recordset.h"

#include "platform/db/Command.h"
#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <limits>
#include <memory>

namespace platform::db {
namespace {

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

bool declaredAsDate(const char* decl) {
    return decl && QByteArray(decl).toUpper().contains("DATE");
}

Variant readColumn(sqlite3_stmt* stmt, int i, bool isDate) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, i);
        if (isDate)
            return Variant::Real(VT_DATE, double(v));
        if (v >= std::numeric_limits<std::int32_t>::min() &&
            v <= std::numeric_limits<std::int32_t>::max())
            return Variant(int(v));
        return Variant::Integer(VT_I8, v);
    }
    case SQLITE_FLOAT:
        return Variant::Real(isDate ? VT_DATE : VT_R8, sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return Variant(QString::fromUtf8(p, sqlite3_column_bytes(stmt, i)));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        return Variant::Blob(QByteArray(p, sqlite3_column_bytes(stmt, i)));
    }
    default:
        return Variant::Null();
    }
}

}  // namespace

Recordset::Recordset(Connection& connection, const QString& sql, const Params& params) {
    if (!connection.IsOpen())
        throw DbError(QStringLiteral("SQLite"), QStringLiteral("数据库未打开"), SQLITE_MISUSE,
                      QString::fromUtf8(sqlite3_errstr(SQLITE_MISUSE)));
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(connection.Handle(), text.constData(), int(text.size()), &raw,
                                nullptr);
    std::unique_ptr<sqlite3_stmt, StmtDeleter> stmt(raw);
    if (rc != SQLITE_OK)
        connection.ThrowLastError(rc, {});
    if (int(params.size()) != sqlite3_bind_parameter_count(raw))
        throw DbError(QStringLiteral("SQLite"), QStringLiteral("参数个数不符: %1").arg(sql),
                      SQLITE_RANGE, QString::fromUtf8(sqlite3_errstr(SQLITE_RANGE)));
    for (size_t i = 0; i < params.size(); ++i)
        BindValue(connection, raw, int(i) + 1, params[i]);

    const int count = sqlite3_column_count(raw);
    std::vector<bool> isDate(count);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(raw, i));
        m_columns << name;
        m_index.insert(name.toLower(), i);  // the first of two equal names wins
        isDate[i] = declaredAsDate(sqlite3_column_decltype(raw, i));
    }
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::vector<Variant> row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row.push_back(readColumn(raw, i, isDate[i]));
        m_rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        connection.ThrowLastError(rc, {});
}

int Recordset::indexOf(const QString& column) const {
    const auto it = m_index.constFind(column.toLower());
    return it == m_index.constEnd() ? -1 : *it;
}

bool Recordset::HasField(const QString& column) const { return indexOf(column) >= 0; }

const Variant& Recordset::GetCollect(const QString& column) const {
    const int i = indexOf(column);
    if (i < 0)
        throw DbError(QStringLiteral("ADODB.Recordset"),
                      QStringLiteral("在对应所需名称或序数的集合中，未找到项目。(%1)").arg(column),
                      SQLITE_ERROR, QStringLiteral("未找到字段 %1").arg(column));
    return GetCollectAt(i);
}

const Variant& Recordset::GetCollectAt(int i) const {
    if (i < 0 || i >= m_columns.size())
        throw DbError(QStringLiteral("ADODB.Recordset"),
                      QStringLiteral("在对应所需名称或序数的集合中，未找到项目。(%1)").arg(i),
                      SQLITE_ERROR, QStringLiteral("未找到字段 %1").arg(i));
    if (IsEOF())
        throw DbError(QStringLiteral("ADODB.Recordset"),
                      QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除。"),
                      SQLITE_ERROR, QStringLiteral("没有当前记录"));
    return m_rows[size_t(m_row)][size_t(i)];
}

}  // namespace platform::db
