#pragma once

#include "shell/UserList.h"

#include "platform/db/Connection.h"

#include <QString>

// The user database below the program folder, shared by every course.
QString UserDatabasePath();  // g_strAppDir + "/Source/User.db"

// Reads table UserInfo into the list (each row inserted in turn). Raises DbError.
void LoadUsers(platform::db::Connection& connection, CUserList& list);
// Replaces a user's stored password value (the row that holds the old value).
void StorePassword(platform::db::Connection& connection, const QString& name, const QString& oldMima,
                   const QString& mima);
