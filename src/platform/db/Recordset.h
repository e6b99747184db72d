#pragma once

#include "platform/db/Connection.h"

#include <QHash>
#include <QStringList>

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
    bool HasField(const QString& column) const;
    const QStringList& Columns() const { return m_columns; }

private:
    int indexOf(const QString& column) const;

    QStringList m_columns;
    QHash<QString, int> m_index;  // folded name → column
    std::vector<std::vector<Variant>> m_rows;
    qsizetype m_row = 0;
};

}  // namespace platform::db
