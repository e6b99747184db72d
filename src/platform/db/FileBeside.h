#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <functional>

namespace platform::db {

// Writes a database file at target without ever leaving a half-written one there: a new file
// is made beside the target, filled through fill on a connection of its own, and then renamed
// over the target in one step. Until that step the old file at target stays whole; when the
// rename fails, the old file is kept and the new one removed. New files (and journals) that a
// killed writer left in the target's folder are removed first; those of a writer that still
// runs are left alone. Raises DbError.
void WriteDatabaseBeside(const QString& target, const std::function<void(Connection&)>& fill);

// Test seam: the rename that puts the new file in place (nullptr restores the real one).
using RenameFunction = bool (*)(const QString& from, const QString& to);
void SetRenameForTesting(RenameFunction rename);

}  // namespace platform::db
