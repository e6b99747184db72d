#pragma once

#include "data/Records.h"
#include "data/SortedArray.h"

#include <QString>

// The program's users in descending order of name (ordinal comparison); a user inserted with
// a name already present goes in front of it.
struct UserByName {
    static int Compare(const typ_USERINFO& a, const typ_USERINFO& b) { return data::CompareText(a.name, b.name); }
};
using CUserList = data::SortedArray<typ_USERINFO, UserByName, data::Direction::Descending, data::Ties::BeforeEqual>;

void InsertUserSorted(CUserList& list, const typ_USERINFO& user);
// 1 when the name was found (by halving search) and removed, 0 when absent.
int RemoveUserByName(CUserList& list, const QString& name);
// A copy of the user with the name, an empty record when absent.
typ_USERINFO GetUserByName(const CUserList& list, const QString& name);
// A copy of the user at the index, an empty record outside the list.
typ_USERINFO GetUserAt(const CUserList& list, int index);
// The index the halving search meets for the name, -1 when absent.
int FindUserByName(const CUserList& list, const QString& name);
