#pragma once

#include "platform/db/DbError.h"

#include <QString>

namespace platform::db {

// What a SQLite result code means, in the user's language. SQLite's own (English) message
// names the table, column or constraint, so it travels with the error as the technical detail.
QString SqliteCodeText(int code, const QString& sqliteMessage);

// The layer's error for a failed SQLite call: the Chinese meaning (with the file or statement
// it concerns, when given) as description, SQLite's own message as detail.
DbError SqliteError(int code, const QString& sqliteMessage, const QString& context = {});

}  // namespace platform::db
