#pragma once

#include "shell/UserList.h"

#include "platform/db/Connection.h"

#include <QStringList>

// What user management edits, without its window: the users as stored, the working list shown,
// and the pending insertions, updates and deletions that 保存 writes.
class CUserSetData {
public:
    CUserSetData() = default;

    CUserList m_UserStored;
    CUserList m_UserInsert;
    CUserList m_UserUpdate;
    CUserList m_UserDelete;
    CUserList m_UserCurrent;

    // Reads the stored users into m_UserStored and m_UserCurrent. Raises DbError.
    void LoadStoredUsers(platform::db::Connection& connection);
    // Adds a user, or replaces the user of that name (the way to change a password or type).
    void AddUser(const typ_USERINFO& user);
    // Removes users by name from the working list and records what must be deleted.
    void DeleteUsers(const QStringList& names);
    bool HasPendingChanges() const;
    // True when the working list still holds users but none of them is an administrator: saving
    // it would leave nobody able to manage users, as an empty list no longer starts without login.
    bool LeavesNoAdministrator() const;
    // Writes deletions, insertions and updates in one transaction. On success the stored list
    // becomes the working list and the pending lists are emptied; on failure (DbError) the
    // database and the pending lists stay as they were.
    void SaveUsers(platform::db::Connection& connection);
};
