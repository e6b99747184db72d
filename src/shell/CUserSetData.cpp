/*
 * Keeps user management's edits in memory and writes them later in one transaction. It holds the
 * stored users, a working list, and pending insert, update and delete lists measured against the
 * stored ones. LoadStoredUsers must run first, so that AddUser and DeleteUsers can tell stored
 * names from new ones. SaveUsers then replays the pending lists and makes the working list the new
 * stored list.
 */
#include "shell/CUserSetData.h"

#include "shell/UserStore.h"

#include "platform/db/Command.h"
#include "platform/db/Transaction.h"

namespace {

// FindUserByName gives an index of 0 or more when the name is present.
bool contains(const CUserList& list, const QString& name) { return FindUserByName(list, name) >= 0; }

// Puts the user in the list, replacing the entry of the same name.
void putReplacing(CUserList& list, const typ_USERINFO& user) {
    RemoveUserByName(list, user.name);
    InsertUserSorted(list, user);
}

}  // namespace

// Reading into a local list first means a LoadUsers that throws leaves both member lists
// untouched.
void CUserSetData::LoadStoredUsers(platform::db::Connection& connection) {
    CUserList stored;
    LoadUsers(connection, stored);
    m_UserStored = stored;
    m_UserCurrent = stored;
}

// For a stored name "a", a new password goes to the update list and cancels any pending delete of
// "a", since the row must stay. For a new name "b", the user goes to the insert list, and adding
// "b" again only replaces that entry.
void CUserSetData::AddUser(const typ_USERINFO& user) {
    putReplacing(m_UserCurrent, user);
    if (contains(m_UserStored, user.name)) {
        putReplacing(m_UserUpdate, user);
        RemoveUserByName(m_UserDelete, user.name);
    } else {
        putReplacing(m_UserInsert, user);
    }
}

void CUserSetData::DeleteUsers(const QStringList& names) {
    for (const QString& name : names) {
        // The user is copied before being removed from the working list, because the delete entry
        // is made from this copy.
        const typ_USERINFO user = GetUserByName(m_UserCurrent, name);
        RemoveUserByName(m_UserCurrent, name);
        // A stored name is queued for deletion once, and its pending update is dropped. A name
        // never stored only loses its pending insert, so nothing about it reaches the database.
        if (contains(m_UserStored, name)) {
            if (!contains(m_UserDelete, name))
                InsertUserSorted(m_UserDelete, user);
            RemoveUserByName(m_UserUpdate, name);
        } else {
            RemoveUserByName(m_UserInsert, name);
        }
    }
}

bool CUserSetData::HasPendingChanges() const {
    return !m_UserInsert.IsEmpty() || !m_UserUpdate.IsEmpty() || !m_UserDelete.IsEmpty();
}

bool CUserSetData::LeavesNoAdministrator() const {
    // An empty working list is allowed. A non-empty one needs at least one user of type 1.
    if (m_UserCurrent.IsEmpty())
        return false;
    for (const auto& user : m_UserCurrent.Items())
        if (user.type == 1)
            return false;
    return true;
}

// The inner block ends the transaction before the lists are touched. If any Execute throws, Commit
// is skipped and the pending lists stay as they were for another try. They are cleared only after
// Commit returns.
void CUserSetData::SaveUsers(platform::db::Connection& connection) {
    {
        platform::db::Transaction transaction(connection);
        platform::db::Command remove(connection, QStringLiteral("DELETE FROM UserInfo WHERE name = ?"));
        for (const auto& user : m_UserDelete.Items())
            remove.Execute({user.name}, platform::db::Expect::StoredRecord);
        platform::db::Command insert(connection,
                                     QStringLiteral("INSERT INTO UserInfo (name, mima, type) VALUES (?, ?, ?)"));
        for (const auto& user : m_UserInsert.Items())
            insert.Execute({user.name, user.mima, user.type});
        platform::db::Command update(connection,
                                     QStringLiteral("UPDATE UserInfo SET mima = ?, type = ? WHERE name = ?"));
        for (const auto& user : m_UserUpdate.Items())
            update.Execute({user.mima, user.type, user.name}, platform::db::Expect::StoredRecord);
        transaction.Commit();
    }
    m_UserStored = m_UserCurrent;
    m_UserInsert.RemoveAll();
    m_UserUpdate.RemoveAll();
    m_UserDelete.RemoveAll();
}
