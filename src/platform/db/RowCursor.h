#pragma once

#include "platform/db/Connection.h"

#include <QHash>
#include <QStringList>

#include <vector>

struct sqlite3_stmt;

namespace platform::db {

// One query walked row by row as SQLite steps through it, without holding the rows: the bulk
// loaders read each field by column position straight into their records. Column names are
// found without regard to case, and a field reads as the same value a Recordset holds.
class RowCursor {
public:
    RowCursor(Connection& connection, const QString& sql, const Params& params = {});
    ~RowCursor();
    RowCursor(const RowCursor&) = delete;
    RowCursor& operator=(const RowCursor&) = delete;

    // Steps to the next row; false once the rows are done. A failing step raises DbError.
    bool Next();

    const QStringList& Columns() const { return m_columns; }
    // The position of a column (-1 when there is none), and the same raising the missing-field
    // error for a name that is not a column.
    int ColumnIndex(const QString& column) const;
    int RequireColumn(const QString& column) const;

    // The field at a position of the current row, as a value.
    Variant Value(int column) const;
    // Shortcuts for the common fields: a stored text, and a whole number that fits 32 bits in a
    // column not declared as a date; each reads as its value would.
    bool IsText(int column) const;
    QString Text(int column) const;
    bool IsInt32(int column) const;
    int Int32(int column) const;

private:
    Connection& m_connection;
    sqlite3_stmt* m_stmt = nullptr;
    QStringList m_columns;
    QHash<QString, int> m_index;  // folded name → column
    std::vector<bool> m_isDate;
};

// The error of a field name that is not a column of the query.
[[noreturn]] void ThrowMissingField(const QString& column);

}  // namespace platform::db
