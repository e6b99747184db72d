/*
 * Runs the query once, at construction, through a RowCursor and copies every row's values into
 * memory; fields of the current row are then served by name or by position. Name lookups fold case
 * through m_index. The Latin-1 overload also remembers each spelling with its resolved column in
 * m_spellings, so repeated calls for the same name skip folding and hashing.
 */
#include "platform/db/Recordset.h"

#include "platform/db/DbError.h"
#include "platform/db/RowCursor.h"

#include <sqlite3.h>

#include <algorithm>

namespace platform::db {

Recordset::Recordset(Connection& connection, const QString& sql, const Params& params) {
    RowCursor rows(connection, sql, params);
    m_columns = rows.Columns();
    const int count = int(m_columns.size());
    for (int i = 0; i < count; ++i)
        m_index.insert(m_columns[i].toLower(), rows.ColumnIndex(m_columns[i]));
    while (rows.Next()) {
        std::vector<Variant> row;
        row.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            row.push_back(rows.Value(i));
        m_rows.push_back(std::move(row));
    }
}

int Recordset::indexOf(const QString& column) const {
    const auto it = m_index.constFind(column.toLower());
    return it == m_index.constEnd() ? -1 : *it;
}

bool Recordset::HasField(const QString& column) const { return indexOf(column) >= 0; }

const Variant& Recordset::GetCollect(const QString& column) const {
    const int i = indexOf(column);
    if (i < 0)
        ThrowMissingField(column);
    return GetCollectAt(i);
}

const Variant& Recordset::GetCollect(QLatin1StringView column) const {
    // Linear scan, comparing length and then bytes; a cached -1 goes through the QString overload
    // so the missing-field error carries the name.
    for (const Spelling& known : m_spellings) {
        if (known.name.size() == column.size() &&
            std::equal(column.begin(), column.end(), known.name.constData()))
            return known.column < 0 ? GetCollect(QString(column)) : GetCollectAt(known.column);
    }
    const int i = indexOf(QString(column));
    // Cached before the check, so a missing name is remembered too; the vector is mutable because
    // lookups are const.
    m_spellings.push_back(Spelling{QByteArray(column.data(), column.size()), i});
    if (i < 0)
        ThrowMissingField(QString(column));
    return GetCollectAt(i);
}

const Variant& Recordset::GetCollectAt(int i) const {
    // The position is checked before the row, so a bad position on an empty result reports the
    // position error, not the end of rows.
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
