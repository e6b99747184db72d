#pragma once

#include "platform/variant/Variant.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

struct sqlite3;

namespace platform::db {

using Params = std::vector<Variant>;

// One open database file. Opening never creates a file unless asked to, so a mistyped or
// deleted course path fails instead of leaving an empty database behind.
class Connection {
public:
    enum class OpenMode { ExistingOnly, CreateIfMissing };

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Open(const QString& path, OpenMode mode = OpenMode::ExistingOnly);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    const QString& Path() const { return m_path; }

    // Runs one statement; every value travels as a bound parameter ("?" in the text).
    // Returns the number of rows changed.
    int Execute(const QString& sql, const Params& params = {});
    // Runs a script of statements without parameters (schema creation).
    void ExecuteScript(const QString& sql);

    bool TableExists(const QString& table) const;

    sqlite3* Handle() const { return m_db; }

    // Raises the layer's error from the connection's current state.
    [[noreturn]] void ThrowLastError(int code, const QString& context) const;

private:
    sqlite3* m_db = nullptr;
    QString m_path;
};

}  // namespace platform::db
