#pragma once

#include "platform/db/Connection.h"

#include <QByteArrayView>
#include <QHash>
#include <QStringList>

#include <vector>

struct sqlite3_mutex;
struct sqlite3_stmt;
struct sqlite3_value;

namespace platform::db {

class TextPool;

// One query walked row by row as SQLite steps through it, without holding the rows: the bulk
// loaders read each field by column position straight into their records. Column names are
// found without regard to case, and a field reads as the same value a Recordset holds.
//
// While a cursor is open it holds the connection's lock, so that reading a row's fields needs
// no lock of its own: another thread using the same connection waits until the cursor ends.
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
    // How SQLite stores the field: SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or
    // SQLITE_NULL, whatever the column is declared as.
    int StorageType(int column) const;
    // Shortcuts for the common fields: a stored text, and a whole number that fits 32 bits in a
    // column not declared as a date; each reads as its value would.
    bool IsText(int column) const;
    QString Text(int column) const;
    // A stored text's UTF-8 bytes, valid until the next step; and the text shared through a
    // pool, for columns whose values repeat from row to row.
    QByteArrayView TextBytes(int column) const;
    QString Text(int column, TextPool& pool) const;
    bool IsInt32(int column) const;
    int Int32(int column) const;

private:
    // The connection's lock, taken for the cursor's whole life.
    class Hold {
    public:
        explicit Hold(sqlite3_mutex* mutex);
        ~Hold() { Release(); }
        void Release();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        sqlite3_mutex* m_mutex;
    };

    Connection& m_connection;
    Hold m_hold;
    sqlite3_stmt* m_stmt = nullptr;
    std::vector<sqlite3_value*> m_values;  // the current row's fields
    QStringList m_columns;
    QHash<QString, int> m_index;  // folded name → column
    std::vector<bool> m_isDate;
};

// Whether a column declared with this type (may be null) is read as a date: its numbers arrive
// as DATE values.
bool DeclaredAsDate(const char* declaredType);

// The error of a field name that is not a column of the query.
[[noreturn]] void ThrowMissingField(const QString& column);

}  // namespace platform::db
