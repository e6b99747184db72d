/*
 * Checks two group tables. The combined-class index keeps head rows (ID, teacher, subject, Jieshu)
 * and member rows (ID, class). The odd/even-week index keeps pair rows (ID, class, Jieshu) and
 * side rows (ID, teacher, subject, DS). Each row kind sits in two sorted arrays. The tests read
 * those arrays through keys() and compare them as strings. They then probe the Find/Get lookups,
 * which give -1 or a default record on a miss, the sums, and the removals that must change both
 * arrays of each row kind. Bulk Load is checked against row-by-row inserts.
 */
#include "data/DanshuangkeIndex.h"
#include "data/HebankeIndex.h"

#include "support/CourseFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

namespace {

// Renders every item of a sorted array, in stored order, through key, so a whole ordering can be
// compared as one QStringList.
template <class Array, class F>
QStringList keys(const Array& array, F key) {
    QStringList out;
    for (const auto& r : array.Items())
        out << key(r);
    return out;
}

// headKey shows ID and Jieshu because the tests tell apart heads with the same teacher by their
// lesson count; the other keys join the fields each ordering sorts on.
QString headKey(const tagHEBANKETS& h) { return h.ID + ":" + QString::number(h.Jieshu); }
QString memberKey(const tagHEBANKEBANJIE& m) { return m.ID + "," + m.BanjiID; }
QString pairKey(const tagDANSHUANGKEB& b) { return b.ID + "," + b.BanjiID + ":" + QString::number(b.Jieshu); }
QString sideKey(const tagDANSHUANGKETS& s) { return s.ID + "," + s.TeacherID + "," + s.SubjectID; }

// Inserts the head first, then one member row per class; an empty list leaves a head without
// members, which RemoveByID then refuses to drop.
void addGroup(CHebankeIndex& t, const QString& id, const QString& teacher, const QString& subject, int jieshu,
              const QStringList& members) {
    t.InsertTS({id, teacher, subject, jieshu});
    for (const QString& b : members)
        t.InsertB({id, b});
}

// Every pair gets one B row and two sides, DS 1 for the odd week and DS 2 for the even week; the
// sides repeat only the pair's ID, while the class and Jieshu live on the B row alone.
void addPair(CDanshuangkeIndex& t, const QString& id, const QString& banji, int jieshu, const QString& oddTeacher,
             const QString& oddSubject, const QString& evenTeacher, const QString& evenSubject) {
    t.InsertB({id, banji, jieshu});
    t.InsertTS({id, oddTeacher, oddSubject, 1});
    t.InsertTS({id, evenTeacher, evenSubject, 2});
}

}  // namespace

TEST(HebankeIndex, OrdersOfHeadsAndMembers) {
    CHebankeIndex t;
    addGroup(t, "001", "005", "003", 2, {"00101", "00102"});
    addGroup(t, "002", "005", "003", 1, {"00101"});
    // Arrays come out in descending key order: both heads share teacher 005 and subject 003, so
    // the ID breaks the tie and 002 precedes 001; members by ID hold 002 first, then 001 with
    // class 00102 before 00101.
    EXPECT_EQ(keys(t.TSByTeacherID(), headKey), (QStringList{"002:1", "001:2"}));
    EXPECT_EQ(keys(t.TSByID(), headKey), (QStringList{"002:1", "001:2"}));
    EXPECT_EQ(keys(t.BByID(), memberKey), (QStringList{"002,00101", "001,00102", "001,00101"}));
    EXPECT_EQ(keys(t.BByBanjiID(), memberKey), (QStringList{"001,00102", "002,00101", "001,00101"}));

    // Indexes are positions in the sorted arrays: in BByID the rows of 001 sit at 1 and 2, and
    // FindTS returns 1, the slot of 001 in TSByTeacherID.
    EXPECT_EQ(t.FindFirstBByID("001"), 1);
    EXPECT_EQ(t.FindLastBByID("001"), 2);
    EXPECT_EQ(t.FindB("001", "00101"), 2);
    EXPECT_EQ(t.FindB("002", "00102"), -1);
    EXPECT_EQ(t.FindFirstTSByTeacherIDAndSubjectID("005", "003"), 0);
    EXPECT_EQ(t.FindLastTSByTeacherIDAndSubjectID("005", "003"), 1);
    EXPECT_EQ(t.FindTS("005", "003", "001"), 1);
    EXPECT_EQ(t.GetTSByID("001").Jieshu, 2);
    // ContainsID answers with 1 or 0 rather than a bool.
    EXPECT_EQ(t.ContainsID("002"), 1);
    EXPECT_EQ(t.ContainsID("003"), 0);
}

TEST(HebankeIndex, EmptyTableAndOutOfRange) {
    CHebankeIndex t;
    // On an empty table every search yields -1 and every getter a default-constructed record, even
    // for index 0 or -1; sums, removal and subtraction report 0.
    EXPECT_EQ(t.FindTSByID("001"), -1);
    EXPECT_EQ(t.FindFirstTSByTeacherID("001"), -1);
    EXPECT_EQ(t.FindLastBByBanjiID("00101"), -1);
    EXPECT_EQ(t.GetTSByID("001"), tagHEBANKETS{});
    EXPECT_EQ(t.GetTSAtByID(0), tagHEBANKETS{});
    EXPECT_EQ(t.GetBAtByID(-1), tagHEBANKEBANJIE{});
    EXPECT_EQ(t.SumJieshu("001", "001", "00101"), 0);
    EXPECT_EQ(t.TotalBanjiLessons(), 0);
    EXPECT_EQ(t.RemoveByID("001"), 0);
    EXPECT_EQ(t.SubtractJieshu("001", 1), 0);
}

TEST(HebankeIndex, SumsOverGroups) {
    CHebankeIndex t;
    addGroup(t, "001", "005", "003", 2, {"00101", "00102"});
    addGroup(t, "002", "005", "003", 3, {"00103", "00104", "00105"});
    addGroup(t, "003", "006", "003", 1, {"00103", "00106"});
    addGroup(t, "004", "006", "004", 7, {});
    struct Case {
        const char* teacher;
        const char* subject;
        const char* banji;
        int expected;
    };
    // Worked case: teacher 005 with subject 003 covers groups 001 (Jieshu 2, classes 00101 and
    // 00102) and 002 (Jieshu 3, classes 00103 to 00105), so class 00104 sums to 3 and 00109, in
    // neither, to 0; teacher 006 finds only group 003.
    const Case cases[] = {
        {"005", "003", "00104", 3},
        {"005", "003", "00101", 2},
        {"005", "003", "00109", 0},
        {"006", "003", "00103", 1},
        {"005", "004", "00103", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.SumJieshu(c.teacher, c.subject, c.banji), c.expected) << c.teacher << c.subject << c.banji;
    // 2×2 + 3×3 + 1×2, the group without members adds nothing.
    EXPECT_EQ(t.TotalBanjiLessons(), 15);
}

TEST(HebankeIndex, SubtractJieshuLowersThenRemovesTheWholeGroup) {
    CHebankeIndex t;
    addGroup(t, "001", "005", "003", 2, {"00101", "00102"});
    addGroup(t, "002", "005", "003", 1, {"00101"});

    // A count above the amount is lowered in place and must read the same through the ID order and
    // the teacher order, hence both lookups.
    EXPECT_EQ(t.SubtractJieshu("001", 1), 1);
    EXPECT_EQ(t.GetTSAtByID(t.FindTSByID("001")).Jieshu, 1);
    EXPECT_EQ(t.GetTSAtByTeacherID(t.FindTS("005", "003", "001")).Jieshu, 1);

    // Reaching zero drops the head and every member row of 001 from all four arrays; the return is
    // still 1, and only a missing ID gives 0.
    EXPECT_EQ(t.SubtractJieshu("001", 1), 1);
    EXPECT_EQ(keys(t.TSByID(), headKey), (QStringList{"002:1"}));
    EXPECT_EQ(keys(t.TSByTeacherID(), headKey), (QStringList{"002:1"}));
    EXPECT_EQ(keys(t.BByID(), memberKey), (QStringList{"002,00101"}));
    EXPECT_EQ(keys(t.BByBanjiID(), memberKey), (QStringList{"002,00101"}));

    EXPECT_EQ(t.SubtractJieshu("001", 1), 0);
}

TEST(HebankeIndex, RemoveByIdNeedsHeadAndMembers) {
    CHebankeIndex t;
    addGroup(t, "001", "005", "003", 2, {"00101", "00102"});
    addGroup(t, "002", "005", "003", 1, {});
    addGroup(t, "003", "004", "003", 1, {"00102"});

    // RemoveByID needs the head and at least one member row; group 002 has none, so it stays and
    // the result is 0, the same as for an ID that does not exist.
    EXPECT_EQ(t.RemoveByID("002"), 0) << "a head without member rows stays";
    EXPECT_EQ(t.ContainsID("002"), 1);
    EXPECT_EQ(t.RemoveByID("009"), 0);

    EXPECT_EQ(t.RemoveByID("001"), 1);
    // The survivors keep their descending orders: by ID 003 before 002, by teacher 005 (group 002)
    // before 004 (group 003).
    EXPECT_EQ(keys(t.TSByID(), headKey), (QStringList{"003:1", "002:1"}));
    EXPECT_EQ(keys(t.TSByTeacherID(), headKey), (QStringList{"002:1", "003:1"}));
    EXPECT_EQ(keys(t.BByID(), memberKey), (QStringList{"003,00102"}));
    EXPECT_EQ(keys(t.BByBanjiID(), memberKey), (QStringList{"003,00102"}));
}

TEST(DanshuangkeIndex, OrdersSearchesAndSums) {
    CDanshuangkeIndex t;
    addPair(t, "001", "00101", 2, "005", "003", "006", "004");
    addPair(t, "002", "00101", 1, "007", "004", "005", "003");
    addPair(t, "003", "00102", 3, "005", "003", "008", "002");
    // Pair rows order by class descending, then ID descending, so both orders agree here. Sides by
    // ID put the higher subject first within one ID, e.g. 003 before 002 for pair 003. Sides by
    // teacher run 008, 007, 006, then the three sides of teacher 005 by descending ID.
    EXPECT_EQ(keys(t.BByBanjiID(), pairKey), (QStringList{"003,00102:3", "002,00101:1", "001,00101:2"}));
    EXPECT_EQ(keys(t.BByID(), pairKey), (QStringList{"003,00102:3", "002,00101:1", "001,00101:2"}));
    EXPECT_EQ(keys(t.TSByID(), sideKey), (QStringList{"003,005,003", "003,008,002", "002,007,004", "002,005,003",
                                                      "001,006,004", "001,005,003"}));
    EXPECT_EQ(keys(t.TSByTeacherID(), sideKey), (QStringList{"003,008,002", "002,007,004", "001,006,004",
                                                             "003,005,003", "002,005,003", "001,005,003"}));

    // Positions in those orders: the 00101 pairs at 1 and 2, the sides of 002 at 2 and 3, and
    // teacher 005 at 3 to 5.
    EXPECT_EQ(t.FindFirstBByBanjiID("00101"), 1);
    EXPECT_EQ(t.FindLastBByBanjiID("00101"), 2);
    EXPECT_EQ(t.FindFirstTSByID("002"), 2);
    EXPECT_EQ(t.FindLastTSByID("002"), 3);
    EXPECT_EQ(t.FindFirstTSByTeacherID("005"), 3);
    EXPECT_EQ(t.FindLastTSByTeacherID("005"), 5);
    EXPECT_EQ(t.FindTS("002", "005", "003"), 4);
    EXPECT_EQ(t.FindTS("002", "006", "004"), -1);
    EXPECT_EQ(t.GetBByID("003").Jieshu, 3);
    EXPECT_EQ(t.GetBByID("004"), tagDANSHUANGKEB{});
    EXPECT_EQ(t.GetTSAtByID(6), tagDANSHUANGKETS{});

    // Odd-week side of 001 and even-week side of 002 both count.
    EXPECT_EQ(t.SumJieshu("00101", "003", "005"), 3);
    // Arguments run class, subject, teacher, unlike the combined-class SumJieshu (teacher,
    // subject, class); subject 004 with teacher 006 matches only pair 001's even side, giving its
    // Jieshu 2.
    EXPECT_EQ(t.SumJieshu("00101", "004", "006"), 2);
    EXPECT_EQ(t.SumJieshu("00102", "004", "006"), 0);
    EXPECT_EQ(t.SumJieshu("00109", "003", "005"), 0);
}

TEST(DanshuangkeIndex, RemoveByIdTakesExactlyOnePair) {
    CDanshuangkeIndex t;
    addPair(t, "001", "00101", 2, "005", "003", "006", "004");
    addPair(t, "002", "00101", 1, "005", "004", "006", "003");
    t.InsertB({"003", "00101", 1});  // a pair row without sides

    // Removing 001 must take its one B row and both its sides, leaving pair 002's sides and the
    // side-less 003 row untouched.
    EXPECT_EQ(t.RemoveByID("003"), 0) << "sides missing: nothing changes";
    EXPECT_EQ(t.GetBSize(), 3);
    EXPECT_EQ(t.RemoveByID("009"), 0);

    EXPECT_EQ(t.RemoveByID("001"), 1);
    EXPECT_EQ(keys(t.BByID(), pairKey), (QStringList{"003,00101:1", "002,00101:1"}));
    EXPECT_EQ(keys(t.BByBanjiID(), pairKey), (QStringList{"003,00101:1", "002,00101:1"}));
    EXPECT_EQ(keys(t.TSByID(), sideKey), (QStringList{"002,005,004", "002,006,003"}));
    EXPECT_EQ(keys(t.TSByTeacherID(), sideKey), (QStringList{"002,006,003", "002,005,004"}));
}

TEST(DanshuangkeIndex, SubtractJieshu) {
    CDanshuangkeIndex t;
    addPair(t, "001", "00101", 2, "005", "003", "006", "004");
    addPair(t, "002", "00101", 4, "007", "003", "008", "004");
    t.InsertB({"003", "00102", 1});  // sides missing

    struct Step {
        const char* id;
        int n;
        int result;
        int pairs;
        int sides;
    };
    // Each step gives the result and the sizes afterwards: 1 means lowered, 0 means the pair
    // reached zero and left with its sides (3 to 2 pairs, 4 to 2 sides), -1 means the ID is gone;
    // unlike the combined-class table, removal returns 0 here.
    const Step steps[] = {
        {"001", 1, 1, 3, 4},
        {"001", 1, 0, 2, 2},
        {"001", 1, -1, 2, 2},
        {"002", 3, 1, 2, 2},
        // A used-up pair leaves the table also when its sides are missing.
        {"003", 1, 0, 1, 2},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(t.SubtractJieshu(s.id, s.n), s.result) << s.id;
        EXPECT_EQ(t.BByID().GetSize(), s.pairs) << s.id;
        EXPECT_EQ(t.BByBanjiID().GetSize(), s.pairs) << s.id;
        EXPECT_EQ(t.TSByID().GetSize(), s.sides) << s.id;
        EXPECT_EQ(t.TSByTeacherID().GetSize(), s.sides) << s.id;
    }
    // The only 00101 pair left is 002, now at Jieshu 1, and both lookups must see the same lowered
    // count.
    EXPECT_EQ(t.GetBAtByBanjiID(t.FindFirstBByBanjiID("00101")).Jieshu, 1);
    EXPECT_EQ(t.GetBByID("002").Jieshu, 1);
}

TEST(GroupTables, BulkLoadGivesTheArraysOfSuccessiveInserts) {
    // A fixed seed keeps the run repeatable; id(n) draws from n small IDs, so the 200 rows share
    // keys often, and the distinct Jieshu i on heads, pairs and sides lets equal-keyed rows be
    // told apart, testing that Load orders ties as inserts do.
    std::mt19937 random(99);
    auto id = [&](int n) { return QString::asprintf("00%d", int(random() % unsigned(n))); };
    std::vector<tagHEBANKETS> heads;
    std::vector<tagHEBANKEBANJIE> members;
    std::vector<tagDANSHUANGKEB> pairs;
    std::vector<tagDANSHUANGKETS> sides;
    for (int i = 0; i < 200; ++i) {
        heads.push_back({id(3), id(3), id(2), i});
        members.push_back({id(3), id(2)});
        pairs.push_back({id(4), id(2), i});
        sides.push_back({id(3), id(2), id(2), i});
    }
    CHebankeIndex h1, h2;
    CDanshuangkeIndex d1, d2;
    for (size_t i = 0; i < heads.size(); ++i) {
        h1.InsertTS(heads[i]);
        h1.InsertB(members[i]);
        d1.InsertB(pairs[i]);
        d1.InsertTS(sides[i]);
    }
    h2.Load(heads, members);
    d2.Load(pairs, sides);
    // Items() arrays are compared whole, so order as well as content must match.
    EXPECT_EQ(h1.TSByTeacherID().Items(), h2.TSByTeacherID().Items());
    EXPECT_EQ(h1.TSByID().Items(), h2.TSByID().Items());
    EXPECT_EQ(h1.BByBanjiID().Items(), h2.BByBanjiID().Items());
    EXPECT_EQ(h1.BByID().Items(), h2.BByID().Items());
    EXPECT_EQ(d1.BByBanjiID().Items(), d2.BByBanjiID().Items());
    EXPECT_EQ(d1.BByID().Items(), d2.BByID().Items());
    EXPECT_EQ(d1.TSByTeacherID().Items(), d2.TSByTeacherID().Items());
    EXPECT_EQ(d1.TSByID().Items(), d2.TSByID().Items());
}

TEST(GroupTables, LoadFromTheCourse) {
    test_support::CourseFixture course;
    course.Heban("001", "005", "003", 2, {"00101", "00102", "00103"})
        .Heban("002", "006", "004", 1, {"00101", "00102"})
        .Danshuang("001", "00101", 1, "007", "005", "008", "006");

    CHebankeIndex heban;
    heban.Load(course.Db());
    // Counts from the fixture: 3 + 2 member rows, and 2×3 + 1×2 = 8 class-lessons.
    EXPECT_EQ(heban.GetTSSize(), 2);
    EXPECT_EQ(heban.GetBSize(), 5);
    EXPECT_EQ(heban.TotalBanjiLessons(), 8);
    EXPECT_EQ(heban.SumJieshu("005", "003", "00103"), 2);

    CDanshuangkeIndex danshuang;
    danshuang.Load(course.Db());
    // By ID order the side with subject 006 sorts first, so index 1 is teacher 007's odd-week side
    // with DS 1; class 00101, subject 006 and teacher 008 sum that pair's Jieshu, 1.
    EXPECT_EQ(danshuang.GetBByID("001"), (tagDANSHUANGKEB{"001", "00101", 1}));
    EXPECT_EQ(keys(danshuang.TSByID(), sideKey), (QStringList{"001,008,006", "001,007,005"}));
    EXPECT_EQ(danshuang.GetTSAtByID(1).DS, 1);
    EXPECT_EQ(danshuang.SumJieshu("00101", "006", "008"), 1);
}
