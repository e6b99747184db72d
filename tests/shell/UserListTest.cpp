/*
 * Checks the sorted user list helpers and the password functions without any dialog or database.
 * The list tests build a CUserList through InsertUserSorted and then read it back by name, by
 * position and by removal. The password test hashes, verifies, and also feeds older clear stored
 * values through VerifyPassword.
 */
#include "shell/Password.h"
#include "shell/UserList.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

typ_USERINFO user(const QString& name, const QString& mima = {}, int type = 0) { return {name, mima, type}; }

QStringList names(const CUserList& list) {
    QStringList out;
    for (const auto& u : list.Items())
        out << u.name;
    return out;
}

}  // namespace

// The expected order is descending by UTF-16 code unit. The CJK name sorts above all ASCII, and
// lowercase 'b' (0x62) comes before 'a' (0x61), which comes before 'A' (0x41).
TEST(UserList, DescendingByCodeUnitWithEqualNamesInFront) {
    CUserList list;
    for (const char* n : {"bob", "Alice", "张三", "alice", "bob"})
        InsertUserSorted(list, user(QString::fromUtf8(n), QString::number(list.GetSize())));
    EXPECT_EQ(names(list), (QStringList{"张三", "bob", "bob", "alice", "Alice"}));
    // The later "bob" stands in front of the earlier one.
    EXPECT_EQ(list[1].mima, "4");
    EXPECT_EQ(list[2].mima, "0");
}

TEST(UserList, SearchesRemovalAndMisses) {
    CUserList list;
    for (const char* n : {"a", "b", "c", "d", "e"})
        InsertUserSorted(list, user(n, {}, 1));
    EXPECT_EQ(GetUserByName(list, "c").name, "c");
    // A miss by name or by position yields a default-constructed typ_USERINFO rather than an
    // error.
    EXPECT_EQ(GetUserByName(list, "C"), typ_USERINFO{});  // case matters
    EXPECT_EQ(GetUserByName(list, "c "), typ_USERINFO{});  // so do trailing blanks
    EXPECT_EQ(GetUserAt(list, 5), typ_USERINFO{});
    EXPECT_EQ(GetUserAt(list, -1), typ_USERINFO{});
    // RemoveUserByName returns 0 for an absent name and 1 after removing one.
    EXPECT_EQ(RemoveUserByName(list, "x"), 0);
    EXPECT_EQ(RemoveUserByName(list, "a"), 1);
    EXPECT_EQ(names(list), (QStringList{"e", "d", "c", "b"}));
}

TEST(Password, HashFormAndLegacyClearValues) {
    const QString hash = HashPassword("秘密1");
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_NE(HashPassword("秘密1"), hash) << "every hash has a fresh salt";
    EXPECT_TRUE(VerifyPassword("秘密1", hash));
    EXPECT_FALSE(VerifyPassword("秘密2", hash));
    EXPECT_FALSE(VerifyPassword(hash, hash)) << "the stored text is not the password";
    // Clear values stored before hashing was used.
    struct Case {
        const char *typed, *stored;
        bool match;
    } cases[] = {{"abc", "abc", true}, {"abc", "abd", false}, {"abc", "ABC", false}, {"", "", true},
                 {"x", "", false},     {"", "x", false},      {"$argon2id$v=19$x", "$argon2id$v=19$x", true}};
    // Clear values match only on exact, case-sensitive equality. The last case shows that a stored
    // text shaped like a hash prefix is still compared as clear text.
    for (const Case& c : cases)
        EXPECT_EQ(VerifyPassword(QString::fromUtf8(c.typed), QString::fromUtf8(c.stored)), c.match)
            << c.typed << " / " << c.stored;
    EXPECT_TRUE(VerifyPassword("", HashPassword("")));
}
