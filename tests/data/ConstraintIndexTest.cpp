/*
 * Tests the constraint indexes, which hold constraint records in sorted arrays. Array 0 is keyed
 * subject first, array 1 (the ByGradeID methods) grade first, and the teacher indexes teacher
 * first. The tests pin down descending key order, where a repeated key goes, and run searches over
 * a grade or a subject. They also check defaults for absent keys and bad positions, and that
 * Update and Contains ignore non-key fields. Finally they check that Load builds the same arrays
 * as successive Insert calls, and how loading from a course database fills or leaves the per-part
 * maxima.
 */
#include "data/ConstraintIndex.h"

#include "support/CourseFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

namespace {

// Sets only the key fields and QuantianMost; every other limit keeps its default.
tagSUBJECTRESMOST most(const QString& subject, const QString& grade, int xingqi, int quantian = 0) {
    tagSUBJECTRESMOST r;
    r.SubjectID = subject;
    r.GradeID = grade;
    r.Xingqi = xingqi;
    r.QuantianMost = quantian;
    return r;
}

// SplitTimeslice turns a slot code into the tagTIMESLICE the index keys on. Tag is payload, and
// the lookups below ignore it.
tagSUBJECTRESTIMESLICE subjectSlot(const QString& subject, const QString& grade, int code, int tag) {
    tagSUBJECTRESTIMESLICE r;
    r.SubjectID = subject;
    r.GradeID = grade;
    r.Timeslice = SplitTimeslice(code);
    r.Tag = tag;
    return r;
}

tagTEACHERRESTIMESLICE teacherSlot(const QString& teacher, int code, int tag) {
    tagTEACHERRESTIMESLICE r;
    r.TeacherID = teacher;
    r.Timeslice = SplitTimeslice(code);
    r.Tag = tag;
    return r;
}

// Renders each item as subject,grade,day, so a whole array order compares as one string list.
template <class Array>
QStringList mostKeys(const Array& array) {
    QStringList out;
    for (const auto& r : array.Items())
        out << QStringLiteral("%1,%2,%3").arg(r.SubjectID, r.GradeID).arg(r.Xingqi);
    return out;
}

}  // namespace

TEST(ConstraintIndex, SubjectLimitOrders) {
    // Any insertion order gives the same two arrays.
    const std::vector<tagSUBJECTRESMOST> rows = {most("002", "001", 0), most("002", "001", 3), most("001", "002", 1)};
    // next_permutation starts from the sorted 0, 1, 2 and visits all six insertion orders.
    std::vector<size_t> order = {0, 1, 2};
    do {
        CSubjectResMostIndex t;
        for (size_t i : order)
            t.Insert(rows[i]);
        // Array 0 runs subject descending, then day descending: subject 002 before 001, and within
        // 002 day 3 before day 0.
        EXPECT_EQ(mostKeys(t.Items0()), (QStringList{"002,001,3", "002,001,0", "001,002,1"}));
        // Array 1 runs grade descending first, so grade 002's row leads.
        EXPECT_EQ(mostKeys(t.Items1()), (QStringList{"001,002,1", "002,001,3", "002,001,0"}));
    } while (std::next_permutation(order.begin(), order.end()));

    CSubjectResMostIndex t;
    for (const auto& r : rows)
        t.Insert(r);
    // The whole-week row comes after the day rows; Find takes the grade first.
    EXPECT_EQ(t.Find("001", "002", 0), 1);
    // Grade 001, subject 002, day 3 is the first item of array 0.
    EXPECT_EQ(t.Find("001", "002", 3), 0);
    // Grade 002 with subject 001 is stored only for day 1, so day 0 misses.
    EXPECT_EQ(t.Find("002", "001", 0), -1);
    // The same key sits last in array 1, behind grade 002's row.
    EXPECT_EQ(t.FindByGradeID("001", "002", 0), 2);
    EXPECT_EQ(t.GetAtByGradeID(t.FindByGradeID("002", "001", 1)).Xingqi, 1);
}

TEST(ConstraintIndex, TeacherSlotOrder) {
    CTeacherResTimesliceIndex t;
    t.Insert(teacherSlot("005", 101, 4));
    t.Insert(teacherSlot("005", 211, 1));
    t.Insert(teacherSlot("006", 101, 2));
    t.Insert(teacherSlot("005", 133, 3));
    QStringList order;
    for (const auto& r : t.Items().Items())
        order << QStringLiteral("%1:%2").arg(r.TeacherID).arg(r.Timeslice.Code());
    // Teachers run descending, then slots descending: 006 leads, then teacher 005's slots 211, 133
    // and 101.
    EXPECT_EQ(order, (QStringList{"006:101", "005:211", "005:133", "005:101"}));
    EXPECT_EQ(t.Find("005", SplitTimeslice(133)), 2);
    EXPECT_EQ(t.GetByTeacherIDAndTimeslice("005", SplitTimeslice(101)).Tag, 4);
    // A known teacher at an unstored slot gives a default record, whose Tag is 0.
    EXPECT_EQ(t.GetByTeacherIDAndTimeslice("005", SplitTimeslice(102)).Tag, 0);
    EXPECT_EQ(t.GetByTeacherIDAndTimeslice("007", SplitTimeslice(101)), tagTEACHERRESTIMESLICE{});
    EXPECT_EQ(t.IndexOf(teacherSlot("006", 101, 0)), 0) << "the Tag is no key";
    // Contains answers 0 when the slot differs, even though teacher and Tag match.
    EXPECT_EQ(t.Contains(teacherSlot("006", 102, 2)), 0);
}

TEST(ConstraintIndex, RunsOfGradeAndSubject) {
    CSubjectResTimesliceIndex t;
    t.Insert(subjectSlot("003", "001", 111, 2));
    t.Insert(subjectSlot("003", "001", 112, 4));
    t.Insert(subjectSlot("004", "002", 111, 1));
    t.Insert(subjectSlot("002", "002", 211, 3));
    struct Case {
        const char* what;
        int got;
        int expected;
    };
    // Array 0 holds 004, 003/112, 003/111, 002. Array 1 holds grade 002's subjects 004 and 002,
    // then grade 001's 003/112 and 003/111. These orders give every expected position below, and
    // -1 wherever the grade or subject pair is absent.
    const Case cases[] = {
        // Grade 002 has no row of subject 003, grade 001 has.
        {"grade 002 subject 003 first", t.FindFirstByGradeIDAndSubjectID("002", "003"), -1},
        {"grade 002 subject 003 last", t.FindLastByGradeIDAndSubjectID("002", "003"), -1},
        {"subject 003 grade 002 first", t.FindFirstBySubjectIDAndGradeID("003", "002"), -1},
        {"grade 001 subject 003 first", t.FindFirstByGradeIDAndSubjectID("001", "003"), 2},
        {"grade 001 subject 003 last", t.FindLastByGradeIDAndSubjectID("001", "003"), 3},
        {"subject 003 grade 001 first", t.FindFirstBySubjectIDAndGradeID("003", "001"), 1},
        {"subject 003 grade 001 last", t.FindLastBySubjectIDAndGradeID("003", "001"), 2},
        {"grade 002 run first", t.FindFirstByGradeID("002"), 0},
        {"grade 002 run last", t.FindLastByGradeID("002"), 1},
        {"grade 003 run", t.FindFirstByGradeID("003"), -1},
        {"tag", t.GetTag("001", "003", SplitTimeslice(112)), 4},
        {"tag of an unstored slot", t.GetTag("001", "003", SplitTimeslice(113)), 0},
        {"get through array 0", t.Get(subjectSlot("003", "001", 111, 0)).Tag, 2},
        {"get through array 1", t.GetByGradeID(subjectSlot("002", "002", 211, 0)).Tag, 3},
        {"get of an absent key", t.Get(subjectSlot("002", "002", 212, 9)).Tag, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    // A grade's walk meets its subjects in descending ID order, each subject's slotStates descending.
    QStringList walk;
    // The loop relies on FindFirstByGradeID and FindLastByGradeID bounding one contiguous run in
    // array 1.
    for (int i = t.FindFirstByGradeID("001"); i <= t.FindLastByGradeID("001"); ++i)
        walk << QString::number(t.GetAtByGradeID(i).Timeslice.Code());
    EXPECT_EQ(walk, (QStringList{"112", "111"}));
}

TEST(ConstraintIndex, EmptyTablesAndOutOfRange) {
    // Every query on an empty index gives -1 or a default record, and position 0 reads no item.
    const CSubjectResTimesliceIndex slotStates;
    EXPECT_EQ(slotStates.Find("001", "001", SplitTimeslice(111)), -1);
    EXPECT_EQ(slotStates.FindByGradeID("001", "001", SplitTimeslice(111)), -1);
    EXPECT_EQ(slotStates.FindFirstByGradeID("001"), -1);
    EXPECT_EQ(slotStates.FindLastBySubjectIDAndGradeID("001", "001"), -1);
    EXPECT_EQ(slotStates.Get(subjectSlot("001", "001", 111, 3)).Tag, 0);
    EXPECT_EQ(slotStates.GetTag("001", "001", SplitTimeslice(111)), 0);
    EXPECT_EQ(slotStates.GetAtByGradeID(0), tagSUBJECTRESTIMESLICE{});

    const CTeacherResTimesliceIndex teacherSlots;
    EXPECT_EQ(teacherSlots.GetByTeacherIDAndTimeslice("001", SplitTimeslice(111)).Tag, 0);
    EXPECT_EQ(teacherSlots.Find("001", SplitTimeslice(111)), -1);

    CTeacherWubieMostIndex parts;
    EXPECT_EQ(parts.Get("001", 1), tagTEACHERWUBIEMOST{});
    EXPECT_EQ(parts.FindFirstByTeacherID("001"), -1);
    parts.Insert({"001", 1, 3, 0});
    // With one item stored, positions 1 and -1 both lie outside and give a default record.
    EXPECT_EQ(parts.GetAt(1), tagTEACHERWUBIEMOST{});
    EXPECT_EQ(parts.GetAt(-1), tagTEACHERWUBIEMOST{});
    EXPECT_EQ(parts.Get("001", 1).MostNum, 3);

    CTeacherTimesliceMostIndex periods;
    periods.Insert({"001", 1, 2, 1, 0});
    EXPECT_EQ(periods.Get("001", 1, 2).MostNum, 1);
    EXPECT_EQ(periods.Get("001", 2, 1), tagTEACHERTIMESLICEMOST{});

    CTeacherResMostIndex days;
    tagTEACHERRESMOST day;
    day.TeacherID = "001";
    day.Xingqi = 2;
    days.Insert(day);
    // Find misses day 3 and returns -1, which GetAt turns into a default record.
    EXPECT_EQ(days.GetAt(days.Find("001", 3)), tagTEACHERRESMOST{});
    EXPECT_EQ(days.GetAt(days.Find("001", 2)).Xingqi, 2);
}

TEST(ConstraintIndex, RepeatedKeyStandsBeforeAndUpdateReplacesInPlace) {
    CSubjectTimesliceMostIndex t;
    t.Insert({"003", "001", 1, 2, 5, 0});
    t.Insert({"003", "001", 1, 3, 4, 0});
    t.Insert({"003", "001", 1, 2, 6, 0});  // same key: before the stored one in both arrays
    // Key 1, 3 sorts first because the order is descending. The two key 1, 2 records follow, the
    // new maximum 6 ahead of the old 5.
    EXPECT_EQ(t.GetAt(1).MostNum, 6);
    EXPECT_EQ(t.GetAt(2).MostNum, 5);
    EXPECT_EQ(t.GetAtByGradeID(1).MostNum, 6);
    EXPECT_EQ(t.GetAtByGradeID(2).MostNum, 5);

    // Update finds the stored key 1, 3, replaces its record in both arrays and returns 1. The next
    // two checks read the new maxima back through each array.
    EXPECT_EQ(t.Update({"003", "001", 1, 3, 9, 1}), 1);
    EXPECT_EQ(t.GetAt(t.Find("001", "003", 1, 3)).MostNum, 9);
    EXPECT_EQ(t.GetAtByGradeID(t.FindByGradeID("001", "003", 1, 3)).LeastNum, 1);

    EXPECT_EQ(t.Update({"003", "001", 2, 3, 9, 1}), 0) << "an unstored key inserts nothing";
    // Neither array grew from the failed update.
    EXPECT_EQ(t.GetSize(), 3);
    EXPECT_EQ(t.Items1().GetSize(), 3);

    CTeacherResTimesliceIndex teacher;
    teacher.Insert(teacherSlot("001", 111, 1));
    EXPECT_EQ(teacher.Update(teacherSlot("001", 111, 4)), 1);
    EXPECT_EQ(teacher.GetAt(0).Tag, 4);
    EXPECT_EQ(teacher.Update(teacherSlot("001", 112, 4)), 0);
    EXPECT_EQ(teacher.GetSize(), 1);

    CSubjectWubieMostIndex parts;
    parts.Insert({"003", "001", 2, 4, 0});
    // Contains ignores the maxima: only subject, grade and part must match.
    EXPECT_EQ(parts.Contains({"003", "001", 2, 0, 0}), 1);
    EXPECT_EQ(parts.Contains({"003", "002", 2, 0, 0}), 0);
    EXPECT_EQ(parts.GetAtByGradeID(parts.FindByGradeID("001", "003", 2)).MostNum, 4);
}

TEST(ConstraintIndex, BulkLoadGivesTheArraysOfSuccessiveInserts) {
    // A fixed seed keeps the 300 records the same on every run. IDs take only three values, so
    // keys repeat often and tie order is exercised.
    std::mt19937 random(3);
    auto id = [&]() { return QString::asprintf("00%d", int(random() % 3u)); };
    std::vector<tagSUBJECTRESTIMESLICE> slotStates;
    std::vector<tagTEACHERRESTIMESLICE> teacherSlots;
    for (int i = 0; i < 300; ++i) {
        // The loop index goes into Tag, so records with equal keys stay distinguishable when
        // arrays are compared.
        slotStates.push_back(subjectSlot(id(), id(), 111 + int(random() % 3u), i));
        teacherSlots.push_back(teacherSlot(id(), 111 + int(random() % 3u), i));
    }
    CSubjectResTimesliceIndex s1, s2;
    CTeacherResTimesliceIndex t1, t2;
    for (size_t i = 0; i < slotStates.size(); ++i) {
        s1.Insert(slotStates[i]);
        t1.Insert(teacherSlots[i]);
    }
    // Load must leave the same arrays as one-by-one inserts, tie order included.
    s2.Load(slotStates);
    t2.Load(teacherSlots);
    EXPECT_EQ(s1.Items0().Items(), s2.Items0().Items());
    EXPECT_EQ(s1.Items1().Items(), s2.Items1().Items());
    EXPECT_EQ(t1.Items().Items(), t2.Items().Items());
}

TEST(ConstraintIndex, LoadFromTheCourse) {
    test_support::CourseFixture course;
    // The fixture writes one row into each constraint table of the course database that the Load
    // calls read.
    course.SubjectRes("001", "003", 111, 4)
        .TeacherRes("005", 211, 2)
        .Row("SubjectResMost", {{"GradeID", "001"}, {"SubjectID", "003"}, {"Xingqi", 0}, {"MorMostNum", 2},
                                {"AftMostNum", 1}, {"EveMostNum", 3}, {"QuantianMost", 4}, {"Tongshi", 2}})
        .Row("TeacherResMost", {{"TeacherID", "005"}, {"Xingqi", 1}, {"MorMostNum", 3}, {"EveMostNum", 1}})
        .Row("SubjectTimesliceMost",
             {{"GradeID", "001"}, {"SubjectID", "003"}, {"Wubie", 1}, {"Kejie", 2}, {"MostNum", 2}})
        .Row("SubjectWubieMost", {{"GradeID", "001"}, {"SubjectID", "003"}, {"Wubie", 2}, {"MostNum", 3}})
        .Row("TeacherTimesliceMost", {{"TeacherID", "005"}, {"Wubie", 1}, {"Kejie", 4}, {"MostNum", 1}})
        .Row("TeacherWubieMost", {{"TeacherID", "005"}, {"Wubie", 3}, {"MostNum", 2}});

    CSubjectResTimesliceIndex slotStates;
    slotStates.Load(course.Db());
    // GetTag takes grade, subject and slot, matching the row written for grade 001 and subject
    // 003.
    EXPECT_EQ(slotStates.GetTag("001", "003", SplitTimeslice(111)), 4);
    CTeacherResTimesliceIndex teacherSlots;
    teacherSlots.Load(course.Db());
    EXPECT_EQ(teacherSlots.GetByTeacherIDAndTimeslice("005", SplitTimeslice(211)).Tag, 2);

    // The constraint dialogs leave the per-part maxima 0; the scheduler's loading fills 1 to 3.
    CSubjectResMostIndex forDialog, forScheduler;
    forDialog.Load(course.Db(), data::MostByWubieFill::Leave);
    forScheduler.Load(course.Db(), data::MostByWubieFill::Fill);
    const tagSUBJECTRESMOST plain = forDialog.GetAtByGradeID(forDialog.FindByGradeID("001", "003", 0));
    const tagSUBJECTRESMOST filled = forScheduler.GetAtByGradeID(forScheduler.FindByGradeID("001", "003", 0));
    EXPECT_EQ(plain.MorMostNum, 2);
    EXPECT_EQ(plain.QuantianMost, 4);
    EXPECT_EQ(plain.Tongshi, 2);
    for (int w = 0; w < 4; ++w)
        EXPECT_EQ(plain.MostByWubie[w], 0) << w;
    EXPECT_EQ(filled.MostByWubie[0], 0);
    // With Fill, MostByWubie[1] to [3] take MorMostNum 2, AftMostNum 1 and EveMostNum 3, while [0]
    // stays 0.
    EXPECT_EQ(filled.MostByWubie[1], 2);
    EXPECT_EQ(filled.MostByWubie[2], 1);
    EXPECT_EQ(filled.MostByWubie[3], 3);

    CTeacherResMostIndex teacherDays;
    teacherDays.Load(course.Db(), data::MostByWubieFill::Fill);
    const tagTEACHERRESMOST monday = teacherDays.GetAt(teacherDays.Find("005", 1));
    // The teacher's MorMostNum 3 lands in [1] and EveMostNum 1 in [3] the same way.
    EXPECT_EQ(monday.MostByWubie[1], 3);
    EXPECT_EQ(monday.MostByWubie[3], 1);

    CSubjectTimesliceMostIndex periods;
    periods.Load(course.Db());
    // Find takes grade, subject, part and period, matching the row written with Wubie 1 and Kejie
    // 2.
    EXPECT_EQ(periods.GetAt(periods.Find("001", "003", 1, 2)).MostNum, 2);
    CSubjectWubieMostIndex parts;
    parts.Load(course.Db());
    EXPECT_EQ(parts.GetAt(parts.Find("001", "003", 2)).MostNum, 3);
    CTeacherTimesliceMostIndex teacherPeriods;
    teacherPeriods.Load(course.Db());
    // Get takes teacher, part and period, matching the row with Wubie 1 and Kejie 4.
    EXPECT_EQ(teacherPeriods.Get("005", 1, 4).MostNum, 1);
    CTeacherWubieMostIndex teacherParts;
    teacherParts.Load(course.Db());
    EXPECT_EQ(teacherParts.Get("005", 3).MostNum, 2);
}
