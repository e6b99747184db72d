#pragma once

#include "platform/db/DbError.h"

#include <QString>

namespace platform::db {

// What a SQLite result code means, in the user's language. SQLite's own (English) message
// names the table, column or constraint, so it travels with the error as the technical detail.
QString SqliteCodeText(int code, const QString& sqliteMessage);

// For a code whose meaning the clerk can act on without the library's words (a lock, a
// read-only or damaged file, a full disk, a file that is no database): the detail in Chinese,
// naming the code. Empty for any other code.
QString SqliteCodeDetail(int code);

// The layer's error for a failed SQLite call: the Chinese meaning (with the file or statement
// it concerns, when given) as description; as detail the Chinese one of SqliteCodeDetail, or
// else SQLite's own message (it names the table, column or constraint).
DbError SqliteError(int code, const QString& sqliteMessage, const QString& context = {});

}  // namespace platform::db
