/*
 * Thin wrappers over the sorted user array; every lookup by name goes through FindUserByName's
 * halving search.
 */
#include "shell/UserList.h"

void InsertUserSorted(CUserList& list, const typ_USERINFO& user) { list.Insert(user); }

int FindUserByName(const CUserList& list, const QString& name) {
    return list.Find([&](const typ_USERINFO& u) { return data::CompareText(name, u.name); });
}

// Whatever RemoveAt reports is turned into the 1 or 0 of the header.
int RemoveUserByName(CUserList& list, const QString& name) { return list.RemoveAt(FindUserByName(list, name)) ? 1 : 0; }

typ_USERINFO GetUserByName(const CUserList& list, const QString& name) { return list.GetAt(FindUserByName(list, name)); }

typ_USERINFO GetUserAt(const CUserList& list, int index) { return list.GetAt(index); }
