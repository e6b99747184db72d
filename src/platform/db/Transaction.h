#pragma once

#include "platform/db/Connection.h"

namespace platform::db {

// BEGIN IMMEDIATE … COMMIT; a transaction that is not committed rolls back when it goes
// out of scope, so a failed save leaves the file as it was.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Connection& m_connection;
    bool m_open = false;
};

}  // namespace platform::db
