#include "platform/db/Transaction.h"

namespace platform::db {

Transaction::Transaction(Connection& connection) : m_connection(connection) {
    m_connection.ExecuteScript(QStringLiteral("BEGIN IMMEDIATE"));
    m_open = true;
}

Transaction::~Transaction() {
    if (m_open) {
        try {
            m_connection.ExecuteScript(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // A failed rollback leaves SQLite to roll back itself when the connection closes.
        }
    }
}

void Transaction::Commit() {
    m_connection.ExecuteScript(QStringLiteral("COMMIT"));
    m_open = false;
}

}  // namespace platform::db
