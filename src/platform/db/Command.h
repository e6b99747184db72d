#pragma once

#include "platform/db/Connection.h"

struct sqlite3_stmt;

namespace platform::db {

// A prepared statement that can run many times with different bound values,
// which is how the savers write one row after another.
class Command {
public:
    Command(Connection& connection, const QString& sql);
    ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Binds the values to the parameters in order, runs the statement and resets it. Returns
    // the number of rows changed; with Expect::StoredRecord none raises (RecordGoneError).
    int Execute(const Params& params, Expect expect = Expect::AnyRows);

private:
    Connection& m_connection;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
};

// Binds one value to parameter index (from 1); shared by Command and Recordset.
void BindValue(const Connection& connection, sqlite3_stmt* stmt, int index, const Variant& value);

}  // namespace platform::db
