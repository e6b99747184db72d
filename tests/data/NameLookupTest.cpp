/*
 * Tests the teacher name lookup and the row-name tally. NameLookup is built from a teacher index
 * and answers Find with an outcome and an id: Unique comes with the record's id, while Shared and
 * None come with an empty id. NamedRows counts rows and lists the distinct names it was given.
 */
#include "data/NameLookup.h"

#include "data/EntityIndex.h"

#include <gtest/gtest.h>

// Names compare without their blanks on both sides; a name two records bear finds neither.
TEST(NameLookup, FindsOneRecordOrRefusesToGuess) {
    CTeacherIndex teachers;
    teachers.Insert({"001", "马军", "", "", "", 0});
    teachers.Insert({"002", "马 军", "", "", "", 0});
    teachers.Insert({"003", "欧阳 修", "", "", "", 0});
    teachers.Insert({"004", "李四", "", "", "", 0});
    // The lookup reads the names at construction; records 001 and 002 differ only by a blank, so
    // they fall together and that name is Shared.
    const NameLookup lookup(teachers);
    struct Case {
        const char* name;
        NameLookup::Outcome outcome;
        const char* id;
    };
    const Case cases[] = {
        {"欧阳修", NameLookup::Outcome::Unique, "003"},
        {"欧阳 修", NameLookup::Outcome::Unique, "003"},
        {" 李 四 ", NameLookup::Outcome::Unique, "004"},
        {"马军", NameLookup::Outcome::Shared, ""},
        {"马 军", NameLookup::Outcome::Shared, ""},
        {"王五", NameLookup::Outcome::None, ""},
        {"", NameLookup::Outcome::None, ""},
        // Every kind of blank is set aside, wherever it stands.
        {"李\u3000四", NameLookup::Outcome::Unique, "004"},
        {"\u00A0李四", NameLookup::Outcome::Unique, "004"},
        {"李四\t", NameLookup::Outcome::Unique, "004"},
        {"李四\r\n", NameLookup::Outcome::Unique, "004"},
        {"\u200B欧阳\u2002修\uFEFF", NameLookup::Outcome::Unique, "003"},
        {"\u3000\t", NameLookup::Outcome::None, ""},
        // A joiner is no blank.
        {"李\u200D四", NameLookup::Outcome::None, ""},
    };
    for (const Case& c : cases) {
        // Both the name and the expected id are UTF-8 literals converted with fromUtf8 before
        // comparing.
        const NameLookup::Match match = lookup.Find(QString::fromUtf8(c.name));
        EXPECT_EQ(match.outcome, c.outcome) << c.name;
        EXPECT_EQ(match.id, QString::fromUtf8(c.id)) << c.name;
    }
    // One record added again stays one; another record of the name makes it shared.
    NameLookup growing(teachers);
    // Adding a name with the id it already holds keeps it Unique, so Add compares ids rather than
    // counting entries; a spaced spelling with a new id collides after blanks are removed.
    growing.Add("李四", "004");
    EXPECT_EQ(growing.Find("李四").outcome, NameLookup::Outcome::Unique);
    growing.Add("李 四", "005");
    EXPECT_EQ(growing.Find("李四").outcome, NameLookup::Outcome::Shared);
}

TEST(NameLookup, NamedRowsAreCountedAndNamedOnce) {
    NamedRows none;
    // An empty tally gives 0 rows and a null QString.
    EXPECT_EQ(none.Rows(), 0);
    EXPECT_EQ(none.List(), QString());
    NamedRows some;
    some.Count("马军");
    some.Count("数学组");
    some.Count("马军");
    EXPECT_EQ(some.Rows(), 3);
    // Repeats count as rows but are listed once, in first-seen order, joined by 、.
    EXPECT_EQ(some.List(), QString("马军、数学组"));
    NamedRows many;
    for (int i = 0; i < 30; ++i)
        many.Count(QString("师%1").arg(i % 15));
    EXPECT_EQ(many.Rows(), 30);
    // Of 15 distinct names only the first ten are listed, followed by 等, while Rows still counts
    // all 30.
    EXPECT_EQ(many.List(), QString("师0、师1、师2、师3、师4、师5、师6、师7、师8、师9等"));
}
