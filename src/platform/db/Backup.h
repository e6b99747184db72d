#pragma once

#include "platform/db/Connection.h"

#include <QString>

namespace platform::db {

// Copies the open database to targetPath with SQLite's online backup, so the copy is consistent
// even while the program holds the database open. The copy is written beside the target and
// moved into place only when complete: a failed backup leaves an older file at the target
// untouched. Raises DbError.
void BackupDatabase(Connection& source, const QString& targetPath);

}  // namespace platform::db
