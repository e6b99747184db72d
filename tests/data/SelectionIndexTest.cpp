/*
 * Checks the selection indexes: grade–subject counts, teacher–class–subject assignments and
 * class–subject pair counts. Each keeps its records in one or two arrays sorted in descending key
 * order, and a record with equal keys is inserted before the stored one. The tests trace lookups,
 * including first and last positions of a key's run, sums, updates, subtraction and removal that
 * keep both arrays the same size, and default records for out-of-range positions. Bulk loading
 * must equal successive inserts, and loading from a course fixture must give the expected rows.
 */
#include "data/SelectionIndex.h"

#include "support/CourseFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

namespace {

// Maps every item of a sorted array through the key function, giving the array's order as a list
// of texts.
template <class Array, class F>
QStringList keys(const Array& array, F key) {
    QStringList out;
    for (const auto& r : array.Items())
        out << key(r);
    return out;
}

// Each of these helpers joins the key fields in the order that one array sorts by. The expected
// lists therefore read as descending text, and `tsb`/`bst` append the count after a colon.
QString gs(const tagGRADESUBJECT& r) { return r.GradeID + "," + r.SubjectID; }
QString sg(const tagGRADESUBJECT& r) { return r.SubjectID + "," + r.GradeID; }
QString tsb(const tagTEACHERSUBJECT& r) { return r.TeacherID + "," + r.SubjectID + "," + r.BanjiID + ":" + QString::number(r.Num); }
QString bst(const tagTEACHERSUBJECT& r) { return r.BanjiID + "," + r.SubjectID + "," + r.TeacherID + ":" + QString::number(r.Num); }

}  // namespace

TEST(GradeSubjectIndex, OrdersOfTheTwoArrays) {
    CGradeSubjectIndex t;
    t.Insert({"001", "003", 1});
    t.Insert({"002", "010", 2});
    t.Insert({"001", "010", 3});
    t.Insert({"002", "003", 4});
    // Both orders are descending by their first key and then by the second. In grade order this
    // puts 002,010 before 002,003.
    EXPECT_EQ(keys(t.byGradeID(), gs), (QStringList{"002,010", "002,003", "001,010", "001,003"}));
    EXPECT_EQ(keys(t.bySubjectID(), sg), (QStringList{"010,002", "010,001", "003,002", "003,001"}));

    // A second row with stored keys goes directly before the stored one, in both arrays.
    EXPECT_EQ(t.Insert({"002", "003", 9}), 1);
    EXPECT_EQ(t.GetAt(1).Num, 9);
    EXPECT_EQ(t.GetAt(2).Num, 4);
    EXPECT_EQ(t.GetAtBySubjectID(2).Num, 9);
    EXPECT_EQ(t.GetAtBySubjectID(3).Num, 4);
}

TEST(GradeSubjectIndex, SearchesSumsAndBoundaries) {
    CGradeSubjectIndex t;
    // On an empty index every search returns -1, sums return 0 and `GetAt` returns a default
    // record.
    EXPECT_EQ(t.FindFirstByGradeID("001"), -1);
    EXPECT_EQ(t.FindLastBySubjectID("001"), -1);
    EXPECT_EQ(t.SumNumByGradeID("001"), 0);
    EXPECT_EQ(t.GetAt(0), tagGRADESUBJECT{});
    t.Insert({"001", "003", 5});
    t.Insert({"001", "004", 2});
    t.Insert({"002", "003", 4});

    struct Case {
        const char* what;
        int got;
        int expected;
    };
    // Grade order is 002/003, 001/004, 001/003, so grade 001 runs from 1 to 2. Subject order is
    // 004/001, 003/002, 003/001. The pair lookup in subject order also takes the grade first,
    // finding 001/003 at 2. Position 3 equals the size and reads as a default record.
    const Case cases[] = {
        {"first of grade 001", t.FindFirstByGradeID("001"), 1},
        {"last of grade 001", t.FindLastByGradeID("001"), 2},
        {"absent grade", t.FindLastByGradeID("003"), -1},
        {"first of subject 003", t.FindFirstBySubjectID("003"), 1},
        {"last of subject 003", t.FindLastBySubjectID("003"), 2},
        {"pair in grade order", t.FindByGradeIDAndSubjectID("001", "003"), 2},
        {"pair in subject order", t.FindBySubjectIDAndGradeID("001", "003"), 2},
        {"pair absent from its grade", t.FindByGradeIDAndSubjectID("002", "004"), -1},
        {"sum of grade 001", t.SumNumByGradeID("001"), 7},
        {"sum of absent grade", t.SumNumByGradeID("009"), 0},
        {"count GetAt", t.GetAt(3).Num, 0},
        {"GetAt -1", t.GetAt(-1).Num, 0},
        {"GetAtBySubjectID count", t.GetAtBySubjectID(3).Num, 0},
        {"by keys", t.GetByGradeIDAndSubjectID("002", "003").Num, 4},
        {"by absent keys", t.GetByGradeIDAndSubjectID("002", "004").Num, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_TRUE(t.ContainsGradeIDAndSubjectID("001", "004"));
    EXPECT_FALSE(t.Contains({"002", "004", 0}));
}

// `Update` looks the record up by its keys and changes `Num` in both arrays, returning false when
// the keys are absent. Removal by keys reports true even when nothing matched. `RemoveAt` rejects
// -1 and the size.
TEST(GradeSubjectIndex, UpdateAndRemovalKeepBothArraysAlike) {
    CGradeSubjectIndex t;
    t.Insert({"001", "003", 5});
    t.Insert({"002", "003", 4});
    EXPECT_TRUE(t.Update({"001", "003", 6}));
    EXPECT_EQ(t.GetByGradeIDAndSubjectID("001", "003").Num, 6);
    EXPECT_EQ(t.GetAtBySubjectID(t.FindBySubjectIDAndGradeID("001", "003")).Num, 6);
    EXPECT_FALSE(t.Update({"003", "003", 1}));

    EXPECT_TRUE(t.RemoveByGradeIDAndSubjectID("009", "009")) << "true also when nothing was stored";
    EXPECT_EQ(t.GetSize(), 2);
    EXPECT_FALSE(t.RemoveAt(2));
    EXPECT_FALSE(t.RemoveAt(-1));
    EXPECT_TRUE(t.Remove({"001", "003", 0}));
    EXPECT_EQ(keys(t.byGradeID(), gs), (QStringList{"002,003"}));
    EXPECT_EQ(keys(t.bySubjectID(), sg), (QStringList{"003,002"}));
}

// Records are built as teacher, class, subject, count. Teacher order sorts by teacher, subject and
// class. Class order sorts by class, subject and teacher, all descending. `Find` and `Get` take
// teacher, subject, class. `FindByBanjiID` takes class, subject, teacher, and `GetNum` takes
// teacher, class, subject.
TEST(TeacherSubjectIndex, OrdersAndRuns) {
    CTeacherSubjectIndex t;
    t.Insert({"005", "00101", "003", 4});
    t.Insert({"005", "00102", "003", 4});
    t.Insert({"004", "00101", "003", 2});
    t.Insert({"005", "00101", "001", 5});
    EXPECT_EQ(keys(t.byTeacherID(), tsb),
              (QStringList{"005,003,00102:4", "005,003,00101:4", "005,001,00101:5", "004,003,00101:2"}));
    EXPECT_EQ(keys(t.byBanjiID(), bst),
              (QStringList{"00102,003,005:4", "00101,003,005:4", "00101,003,004:2", "00101,001,005:5"}));

    struct Case {
        const char* what;
        int got;
        int expected;
    };
    // Class order is 00102/003/005, 00101/003/005, 00101/003/004, 00101/001/005, so class 00101
    // runs from 1 to 3. Its subject-003 run is 1 to 2, with 4 + 2 = 6. The class total is 4 + 2 +
    // 5 = 11, teacher 005 has 4 + 4 + 5 = 13, and the whole sum is 15.
    const Case cases[] = {
        {"teacher run first", t.FindFirstByTeacherID("005"), 0},
        {"teacher run last", t.FindLastByTeacherID("005"), 2},
        {"class run first", t.FindFirstByBanjiID("00101"), 1},
        {"class run last", t.FindLastByBanjiID("00101"), 3},
        {"class and subject first: greatest teacher", t.FindFirstByBanjiIDAndSubjectID("00101", "003"), 1},
        {"class and subject last", t.FindLastByBanjiIDAndSubjectID("00101", "003"), 2},
        {"class and absent subject", t.FindFirstByBanjiIDAndSubjectID("00102", "001"), -1},
        {"find", t.Find("005", "001", "00101"), 2},
        {"find by class", t.FindByBanjiID("00101", "003", "004"), 2},
        {"find absent", t.Find("004", "001", "00101"), -1},
        {"contains", t.Contains({"004", "00101", "003", 0}), 1},
        {"contains absent", t.Contains({"004", "00102", "003", 0}), 0},
        {"GetNum in field order", t.GetNum("005", "00101", "001"), 5},
        {"GetNum absent", t.GetNum("005", "00102", "001"), 0},
        {"sum", t.SumNum(), 15},
        {"sum by teacher", t.SumNumByTeacherID("005"), 13},
        {"sum by class", t.SumNumByBanjiID("00101"), 11},
        {"sum by class and subject", t.SumNumByBanjiIDAndSubjectID("00101", "003"), 6},
        {"sum by absent class", t.SumNumByBanjiID("00199"), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    // `Lookup` matches on keys only, so the probe's 99 is ignored and the stored 5 comes back.
    EXPECT_EQ(t.Lookup({"005", "00101", "001", 99}).Num, 5);
    EXPECT_EQ(t.Get("005", "001", "00101"), (tagTEACHERSUBJECT{"005", "00101", "001", 5}));
    EXPECT_EQ(t.Get("009", "001", "00101"), tagTEACHERSUBJECT{});
    EXPECT_EQ(t.GetAt(4), tagTEACHERSUBJECT{});
    EXPECT_EQ(t.GetAtByBanjiID(-1), tagTEACHERSUBJECT{});
}

TEST(TeacherSubjectIndex, SubtractNum) {
    struct Case {
        int stored;
        int n;
        int result;
        bool stays;
    };
    // Each case is stored count, amount subtracted, result and whether the entry stays. A result
    // of zero or below removes the entry and returns 0, so 3 − 5 gives 0. Subtracting 0 from 3
    // keeps the entry. A stored 0 minus 0 also removes it.
    const Case cases[] = {
        {3, 1, 2, true}, {3, 3, 0, false}, {3, 5, 0, false}, {3, 0, 3, true}, {0, 0, 0, false},
    };
    for (const Case& c : cases) {
        CTeacherSubjectIndex t;
        t.Insert({"001", "00102", "002", 7});
        t.Insert({"001", "00101", "002", c.stored});
        EXPECT_EQ(t.SubtractNum("001", "002", "00101", c.n), c.result) << c.stored << "-" << c.n;
        EXPECT_EQ(t.Contains({"001", "00101", "002", 0}), c.stays ? 1 : 0);
        EXPECT_EQ(t.GetSize(), c.stays ? 2 : 1);
        // Both arrays must shrink together when an entry goes.
        EXPECT_EQ(t.byBanjiID().GetSize(), t.GetSize());
        if (c.stays) {
            EXPECT_EQ(t.GetAt(t.Find("001", "002", "00101")).Num, c.result);
            EXPECT_EQ(t.GetAtByBanjiID(t.FindByBanjiID("00101", "002", "001")).Num, c.result);
        }
        EXPECT_EQ(t.GetNum("001", "00102", "002"), 7) << "the neighbour is untouched";
    }
    CTeacherSubjectIndex t;
    t.Insert({"001", "00101", "002", 3});
    // Subtracting from an absent key returns -1 and changes nothing.
    EXPECT_EQ(t.SubtractNum("001", "002", "00109", 1), -1);
    EXPECT_EQ(t.SubtractNum(tagTEACHERSUBJECT{"001", "00101", "002", 99}, 1), 2) << "the key's Num is not read";
    EXPECT_EQ(t.SumNum(), 2);
}

// With two records under the same keys, `UpdateNum` and `Remove` act on one record only: the one
// standing first, which is the later insert. Each returns how many records it changed.
TEST(TeacherSubjectIndex, UpdateAndRemoveWithRepeatedKeys) {
    CTeacherSubjectIndex t;
    t.Insert({"001", "00101", "002", 3});
    t.Insert({"001", "00101", "002", 4});  // stands before the first in both arrays
    EXPECT_EQ(t.GetAt(0).Num, 4);
    EXPECT_EQ(t.GetAtByBanjiID(0).Num, 4);

    EXPECT_EQ(t.UpdateNum({"001", "00101", "002", 6}), 1);
    EXPECT_EQ(t.GetAt(0).Num, 6);
    EXPECT_EQ(t.GetAtByBanjiID(0).Num, 6);
    EXPECT_EQ(t.GetAtByBanjiID(1).Num, 3);
    EXPECT_EQ(t.UpdateNum({"009", "00101", "002", 6}), 0);

    EXPECT_EQ(t.Remove({"001", "00101", "002", 0}), 1);
    EXPECT_EQ(keys(t.byTeacherID(), tsb), (QStringList{"001,002,00101:3"}));
    EXPECT_EQ(keys(t.byBanjiID(), bst), (QStringList{"00101,002,001:3"}));
    EXPECT_EQ(t.RemoveByKey("001", "002", "00101"), 1);
    EXPECT_EQ(t.RemoveByKey("001", "002", "00101"), 0);
    EXPECT_EQ(t.GetSize(), 0);
    EXPECT_EQ(t.byBanjiID().GetSize(), 0);
}

// Entries are class, subject, count in descending order: 00102/009, 00101/009, 00101/008. Class
// 00101 therefore occupies positions 1 to 2.
TEST(PairCountList, SubtractNumAndSums) {
    CPairCountList list;
    list.Insert({"00101", "009", 2});
    list.Insert({"00102", "009", 3});
    list.Insert({"00101", "008", 1});
    EXPECT_EQ(list.FindFirstByBanjiID("00101"), 1);
    EXPECT_EQ(list.FindLastByBanjiID("00101"), 2);
    EXPECT_EQ(list.Find("00101", "008"), 2);
    EXPECT_EQ(list.SumNumByBanjiID("00101"), 3);
    EXPECT_EQ(list.SumNum(), 6);

    struct Step {
        int n;
        int numAfter;  // 0: entry gone
        int size;
    };
    // Each step is the amount subtracted, the count read back and the size. 2 − 1 leaves 1. The
    // next 1 − 1 removes the entry, leaving 2 entries. A third subtraction finds nothing and
    // changes nothing.
    const Step steps[] = {{1, 1, 3}, {1, 0, 2}, {1, 0, 2}};
    for (const Step& s : steps) {
        list.SubtractNum("00101", "009", s.n);
        EXPECT_EQ(list.Get("00101", "009").Num, s.numAfter);
        EXPECT_EQ(list.GetSize(), s.size);
    }
    // An absent entry is left alone, whatever the count.
    list.SubtractNum("00109", "009", -3);
    EXPECT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.Get("00109", "009"), tagZixike{});
    EXPECT_EQ(list.GetAt(2), tagZixike{});

    list.RemoveEntry({"00102", "009", 0});
    list.Remove("00199", "001");
    EXPECT_EQ(list.GetSize(), 1);
    // Only 00101/008 with count 1 remains after the removals. Removing an absent pair changes
    // nothing.
    EXPECT_EQ(list.SumNum(), 1);
}

TEST(SelectionTables, BulkLoadGivesTheArraysOfSuccessiveInserts) {
    std::mt19937 random(7);
    // IDs come from two or three values only, so keys repeat often. `Num` = i tells equal-key
    // records apart, which lets the comparisons below check that `Load` places ties exactly as
    // successive inserts do. The fixed seed keeps the data reproducible.
    auto id = [&](int n) { return QString::asprintf("00%d", int(random() % unsigned(n))); };
    std::vector<tagTEACHERSUBJECT> assignments;
    std::vector<tagGRADESUBJECT> selections;
    std::vector<tagZixike> entries;
    for (int i = 0; i < 300; ++i) {
        assignments.push_back({id(3), id(3), id(3), i});
        selections.push_back({id(3), id(3), i});
        entries.push_back({id(3), id(2), i});
    }
    CTeacherSubjectIndex ts1, ts2;
    CGradeSubjectIndex gs1, gs2;
    CPairCountList pc1, pc2;
    for (int i = 0; i < 300; ++i) {
        ts1.Insert(assignments[size_t(i)]);
        gs1.Insert(selections[size_t(i)]);
        pc1.Insert(entries[size_t(i)]);
    }
    ts2.Load(assignments);
    gs2.Load(selections);
    pc2.Load(entries);
    EXPECT_EQ(ts1.byTeacherID().Items(), ts2.byTeacherID().Items());
    EXPECT_EQ(ts1.byBanjiID().Items(), ts2.byBanjiID().Items());
    EXPECT_EQ(gs1.byGradeID().Items(), gs2.byGradeID().Items());
    EXPECT_EQ(gs1.bySubjectID().Items(), gs2.bySubjectID().Items());
    EXPECT_EQ(pc1.Items().Items(), pc2.Items().Items());
}

TEST(SelectionTables, LoadFromTheCourse) {
    test_support::CourseFixture course;
    // The third argument of `Grade` is the class count here. Grade 001 has 11 classes (00101 to
    // 00111) and grade 002 has 2, which accounts for the 13 self-study entries.
    course.Grade("001", "高一", 11)
        .Grade("002", "高二", 2)
        .Subject("001", "语文", 1)
        .Subject("009", "自习", 5)
        .GradeSubject("001", "001", 5)
        .GradeSubject("001", "009", 2)
        .GradeSubject("002", "009", 3)
        .Assign("005", "001", "00101", 5)
        .Assign("006", "001", "00102", 4);

    CGradeSubjectIndex selections;
    selections.Load(course.Db());
    EXPECT_EQ(keys(selections.byGradeID(), gs), (QStringList{"002,009", "001,009", "001,001"}));
    EXPECT_EQ(selections.SumNumByGradeID("001"), 7);

    CTeacherSubjectIndex assignments;
    assignments.Load(course.Db());
    EXPECT_EQ(keys(assignments.byTeacherID(), tsb), (QStringList{"006,001,00102:4", "005,001,00101:5"}));

    CPairCountList selfStudy;
    selfStudy.Load(course.Db());
    // One entry is made per class of each grade for each self-study subject it selected, with the
    // grade's count. That gives 11 × 2 + 2 × 3 = 28. There is no 00203 and no entry for subject
    // 001.
    EXPECT_EQ(selfStudy.GetSize(), 13);
    EXPECT_EQ(selfStudy.Get("00111", "009").Num, 2) << "class 11 of grade 001";
    EXPECT_EQ(selfStudy.Get("00109", "009").Num, 2);
    EXPECT_EQ(selfStudy.Get("00202", "009").Num, 3);
    EXPECT_EQ(selfStudy.Find("00203", "009"), -1);
    EXPECT_EQ(selfStudy.Find("00101", "001"), -1) << "only self-study subjects";
    EXPECT_EQ(selfStudy.SumNum(), 11 * 2 + 2 * 3);
}
