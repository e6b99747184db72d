#pragma once

#include "platform/db/Connection.h"

#include <QByteArray>
#include <QHash>
#include <QLatin1StringView>
#include <QStringList>

#include <vector>

namespace platform::db {

// The rows of one query, read completely when it runs and walked from the first row to the
// end. Fields are found by column name without regard to case, since the program spells the
// same column in several ways.
class Recordset {
public:
    Recordset(Connection& connection, const QString& sql, const Params& params = {});

    bool IsEOF() const { return m_row >= qsizetype(m_rows.size()); }
    void MoveNext() { ++m_row; }
    void MoveFirst() { m_row = 0; }
    qsizetype RecordCount() const { return qsizetype(m_rows.size()); }

    // The field of the current row; a name that is not a column raises DbError.
    const Variant& GetCollect(const QString& column) const;
    // The same for a name spelled in Latin-1, as the record readers name their columns: each
    // spelling is looked up once per query, the rows after the first find it at once.
    const Variant& GetCollect(QLatin1StringView column) const;
    bool HasField(const QString& column) const;
    // The same by column position, for readers that look each name up once per query: the
    // position of a name (-1 when it is not a column), and the field at a position.
    int ColumnIndex(const QString& column) const { return indexOf(column); }
    const Variant& GetCollectAt(int column) const;
    const QStringList& Columns() const { return m_columns; }

private:
    int indexOf(const QString& column) const;

    QStringList m_columns;
    QHash<QString, int> m_index;  // folded name → column
    // Latin-1 spellings already looked up, with their column (-1 for none).
    struct Spelling {
        QByteArray name;
        int column;
    };
    mutable std::vector<Spelling> m_spellings;
    std::vector<std::vector<Variant>> m_rows;
    qsizetype m_row = 0;
};

}  // namespace platform::db
