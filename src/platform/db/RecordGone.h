#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QString>

namespace platform::db {

// The error of a save whose UPDATE or DELETE of one stored record changed no row: the record
// was deleted since it was read (by another window, or by another program), so the save would
// pass while it wrote nothing. The description names what the statement meant to do, the table
// and the record's key (the columns and values of its condition), in the user's language.
DbError RecordGoneError(const QString& sql, const Params& params);

}  // namespace platform::db
