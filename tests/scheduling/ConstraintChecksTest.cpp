/*
 * Tests the engine's constraint checks directly on a school built by hand, with no database.
 * week() fills the calendar, classes and subjects, and lessons() writes placed lessons into
 * m_CourseAll. Each test then inserts limit or state rows and asks one check about one slot. Every
 * check answers 1 when the slot may be used and 0 when it is refused; IsSubjectAvailable is the
 * one exception. Slot codes read as day, part of the day, period: 312 is day 3, part 1 (the
 * morning), period 2, and part 0 is the morning reading.
 */
#include "EngineFixture.h"

#include <gtest/gtest.h>

using paike_test::Slot;
using test_support::MakeLesson;

namespace {

const QString T1 = QStringLiteral("T1");
const QString T2 = QStringLiteral("T2");
// Classes 00101 and 00102 share grade 001, whose limit and state rows reach them; 00201 gets none
// of those rows.
const QString C1 = QStringLiteral("00101");
const QString C2 = QStringLiteral("00102");
const QString C3 = QStringLiteral("00201");  // another grade
const QString MAIN = QStringLiteral("001");
const QString READING = QStringLiteral("004");
const QString EVENING = QStringLiteral("005");

// Days 1 to 5; 1 morning-reading, 4 morning, 3 afternoon and 2 evening periods.
void week(CPaikeEngine& e) {
    // XingqiList holds the school days and WubieJieshu the period count of parts 0 to 3, giving 1
    // + 4 + 3 + 2 = 10 slots a day.
    e.m_School.XingqiList = {1, 2, 3, 4, 5};
    e.m_School.WubieJieshu[0] = 1;
    e.m_School.WubieJieshu[1] = 4;
    e.m_School.WubieJieshu[2] = 3;
    e.m_School.WubieJieshu[3] = 2;
    // BuildTimeslices derives the slot list from the two settings above, so it must run after
    // them; the engine's own m_Timeslices then gets a copy of that list.
    e.m_School.BuildTimeslices();
    e.m_Timeslices = e.m_School.TimesliceList;
    // Each class uses its ID for all three fields of its record.
    for (const QString& id : {C1, C2, C3})
        e.m_Classes.Insert(tagBANJIINFO{id, id, id});
    // The last field gives the subject type: 1 for MAIN, 3 for READING and 4 for EVENING, which
    // the whole-day tests below treat apart.
    e.m_Subjects.Insert(tagSUBJECTINFO{MAIN, QStringLiteral("语文"), {}, 1});
    e.m_Subjects.Insert(tagSUBJECTINFO{READING, QStringLiteral("早读"), {}, 3});
    e.m_Subjects.Insert(tagSUBJECTINFO{EVENING, QStringLiteral("晚自习"), {}, 4});
}

void lessons(CPaikeEngine& e, const QString& teacher, const QString& banji, const QString& subject,
             const std::vector<int>& codes) {
    for (const int code : codes)
        e.m_CourseAll.Insert(MakeLesson(e.NextLessonID(), banji, subject, teacher, code));
}

// Builds T1's row for one day. The part maxima go both into the named fields and into MostByWubie
// at indexes 1 to 3, leaving index 0, the morning reading, at its default. In the cases below a
// maximum of 0 refuses nothing.
tagTEACHERRESMOST teacherDay(int xingqi, int mor, int aft, int eve, int quantian) {
    tagTEACHERRESMOST row;
    row.TeacherID = T1;
    row.Xingqi = xingqi;
    row.MorMostNum = mor;
    row.AftMostNum = aft;
    row.EveMostNum = eve;
    row.MostByWubie[1] = mor;
    row.MostByWubie[2] = aft;
    row.MostByWubie[3] = eve;
    row.QuantianMost = quantian;
    return row;
}

// One case of the table test: the teacher's maxima for day 1, the lessons already held, the slot
// asked about, the two counting options and the three expected answers.
struct TeacherDailyCase {
    const char* name;
    int mor, aft, eve, quantian;
    std::vector<int> held;  // T1's lessons on day 1
    int slot;
    int countMorningReading, countEveningStudy;
    int daily;     // CheckTeacherDaily with the whole-day test
    int partOnly;  // CheckTeacherDaily without it
    int dayTotal;  // CheckTeacherDayTotal
};

}  // namespace

// Worked case "morning max 2, reading counted": T1 holds 101 and 111. With reading counted, the
// morning already has 2 lessons, so both daily calls refuse 112, while the day total allows it
// because there is no whole-day maximum. In "evening max 2 reached" the evening part maximum
// refuses 131 even though evening study is not counted toward the day.
TEST(ConstraintChecks, TeacherDailyMaximumWithTheTwoCountingOptions) {
    const TeacherDailyCase cases[] = {
        {"morning max 2, reading not counted", 2, 0, 0, 0, {101, 111}, 112, 0, 0, 1, 1, 1},
        {"morning max 2, reading counted", 2, 0, 0, 0, {101, 111}, 112, 1, 0, 0, 0, 1},
        {"reading counted only toward the morning", 0, 1, 0, 0, {101}, 121, 1, 0, 1, 1, 1},
        {"day max 3 full: evening slot, evening not counted", 0, 0, 0, 3, {111, 112, 121}, 131, 0, 0, 1, 1, 1},
        {"day max 3 full: evening slot, evening counted", 0, 0, 0, 3, {111, 112, 121}, 131, 0, 1, 0, 1, 0},
        {"day max 3 full: reading slot, reading not counted", 0, 0, 0, 3, {111, 112, 121}, 101, 0, 0, 1, 1, 1},
        {"day max 3 full: reading slot, reading counted", 0, 0, 0, 3, {111, 112, 121}, 101, 1, 0, 0, 1, 0},
        {"evening lessons count toward the day when asked", 0, 0, 0, 3, {131, 132, 111}, 121, 0, 1, 0, 1, 0},
        {"evening lessons ignored otherwise", 0, 0, 0, 3, {131, 132, 111}, 121, 0, 0, 1, 1, 1},
        {"reading lessons count toward the day when asked", 0, 0, 0, 2, {101, 111}, 121, 1, 1, 0, 1, 0},
        {"afternoon max 1 reached", 0, 1, 0, 0, {121}, 122, 1, 1, 0, 0, 1},
        {"afternoon max does not touch the morning", 0, 1, 0, 0, {121}, 111, 1, 1, 1, 1, 1},
        {"evening max 2 reached", 0, 0, 2, 0, {131, 132}, 131, 0, 0, 0, 0, 1},
        {"no maximum at morning reading", 1, 1, 1, 0, {111, 121, 131}, 101, 1, 1, 1, 1, 1},
        {"another day is not counted", 1, 0, 0, 1, {211, 212}, 111, 1, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        // A fresh engine per case, with no database, so no rows or lessons carry over from one
        // case to the next.
        CPaikeEngine e(nullptr);
        week(e);
        e.m_TeacherResMost.Insert(teacherDay(1, c.mor, c.aft, c.eve, c.quantian));
        lessons(e, T1, C1, MAIN, c.held);
        // The two options change only which held lessons count; each case pair keeps the same
        // maxima row.
        e.m_CountMorningReading = c.countMorningReading;
        e.m_CountEveningStudy = c.countEveningStudy;
        EXPECT_EQ(e.CheckTeacherDaily(T1, Slot(c.slot), 1), c.daily) << c.name;
        EXPECT_EQ(e.CheckTeacherDaily(T1, Slot(c.slot), 0), c.partOnly) << c.name;
        EXPECT_EQ(e.CheckTeacherDayTotal(T1, Slot(c.slot)), c.dayTotal) << c.name;
    }
}

// Only a row whose Xingqi matches the slot's day is used. A teacher without rows (T2) and weekly
// checks with no weekly rows all answer 1, so a missing limit never refuses.
TEST(ConstraintChecks, TeacherRowsForOtherDaysAndMissingRowsNeverApply) {
    CPaikeEngine e(nullptr);
    week(e);
    e.m_TeacherResMost.Insert(teacherDay(0, 1, 1, 1, 1));  // 全周: not read by the checks
    lessons(e, T1, C1, MAIN, {111, 121});
    EXPECT_EQ(e.CheckTeacherDaily(T1, Slot(112), 1), 1);
    EXPECT_EQ(e.CheckTeacherDaily(T2, Slot(112), 1), 1);
    EXPECT_EQ(e.CheckTeacherPeriodWeekly(T1, Slot(211)), 1);
    EXPECT_EQ(e.CheckTeacherPartWeekly(T1, Slot(211)), 1);
}

TEST(ConstraintChecks, TeacherSlotStateAndWeeklyMaxima) {
    CPaikeEngine e(nullptr);
    week(e);
    for (int tag = 0; tag <= 4; ++tag)
        e.m_TeacherResTimeslice.Insert(tagTEACHERRESTIMESLICE{T1, Slot(111 + tag), tag});
    // State tags 0 to 3 all leave the teacher available; only tag 4 refuses the slot.
    for (int tag = 0; tag <= 4; ++tag)
        EXPECT_EQ(e.IsTeacherAvailable(T1, Slot(111 + tag)), tag == 4 ? 0 : 1) << tag;

    // A weekly maximum of 2 lessons in morning period 1. The lessons at 111 and 211 fill it, so
    // 311 is refused while 312, in period 2, stays open.
    tagTEACHERTIMESLICEMOST period;
    period.TeacherID = T1;
    period.Wubie = 1;
    period.Kejie = 1;
    period.MostNum = 2;
    e.m_TeacherTimesliceMost.Insert(period);
    // At most 3 afternoon lessons a week for T1.
    tagTEACHERWUBIEMOST part;
    part.TeacherID = T1;
    part.Wubie = 2;
    part.MostNum = 3;
    e.m_TeacherWubieMost.Insert(part);
    lessons(e, T1, C1, MAIN, {111, 211, 121, 222});
    EXPECT_EQ(e.CheckTeacherPeriodWeekly(T1, Slot(311)), 0);  // period 1 of the morning on 2 days
    EXPECT_EQ(e.CheckTeacherPeriodWeekly(T1, Slot(312)), 1);
    EXPECT_EQ(e.CheckTeacherPartWeekly(T1, Slot(323)), 1);    // 2 afternoon lessons of 3
    // This third afternoon lesson is in another class, and it still fills the maximum: the weekly
    // part count is per teacher, across classes.
    lessons(e, T1, C2, MAIN, {423});
    EXPECT_EQ(e.CheckTeacherPartWeekly(T1, Slot(323)), 0);
    EXPECT_EQ(e.CheckTeacherPartWeekly(T1, Slot(311)), 1);    // the morning has no maximum
}

TEST(ConstraintChecks, SubjectChecks) {
    CPaikeEngine e(nullptr);
    week(e);
    const QString grade = QStringLiteral("001");
    // Subject state rows are keyed by subject and grade, one row for each tag from 0 to 4 on slots
    // 411 to 415.
    for (int tag = 0; tag <= 4; ++tag) {
        tagSUBJECTRESTIMESLICE state;
        state.SubjectID = MAIN;
        state.GradeID = grade;
        state.Timeslice = Slot(411 + tag);
        state.Tag = tag;
        e.m_SubjectResTimeslice.Insert(state);
    }
    for (int tag = 0; tag <= 4; ++tag)
        EXPECT_EQ(e.IsSubjectAvailable(MAIN, C1, Slot(411 + tag)), tag == 4 ? 0 : tag + 1) << tag;
    EXPECT_EQ(e.IsSubjectAvailable(MAIN, C1, Slot(111)), 1);
    EXPECT_EQ(e.IsSubjectAvailable(MAIN, C3, Slot(415)), 1);  // another grade's state

    // Day-1 limits for MAIN: at most 2 classes at once (Tongshi), 2 morning lessons per class and
    // 3 in the whole day.
    tagSUBJECTRESMOST day;
    day.SubjectID = MAIN;
    day.GradeID = grade;
    day.Xingqi = 1;
    day.Tongshi = 2;
    day.MorMostNum = day.MostByWubie[1] = 2;
    day.QuantianMost = 3;
    e.m_SubjectResMost.Insert(day);

    // 同时: two classes of the school (of any grade) at the slot fill the limit of 2
    lessons(e, T2, C2, MAIN, {113});
    EXPECT_EQ(e.CheckSubjectSimultaneous(MAIN, C1, Slot(113)), 1);
    lessons(e, T2, C3, MAIN, {113});
    EXPECT_EQ(e.CheckSubjectSimultaneous(MAIN, C1, Slot(113)), 0);
    EXPECT_EQ(e.CheckSubjectSimultaneous(MAIN, C1, Slot(213)), 1);  // no row for day 2

    // per part and whole day on day 1 for class 00101
    lessons(e, T1, C1, MAIN, {111, 121});
    EXPECT_EQ(e.CheckSubjectDaily(MAIN, C1, Slot(112), 1), 1);  // morning 1 of 2, day 2 of 3
    lessons(e, T1, C1, MAIN, {122});
    EXPECT_EQ(e.CheckSubjectDaily(MAIN, C1, Slot(112), 1), 0);  // day total 3 reached
    EXPECT_EQ(e.CheckSubjectDaily(MAIN, C1, Slot(112), 0), 1);
    EXPECT_EQ(e.CheckSubjectDayTotal(MAIN, C1, Slot(131)), 0);  // evening slot of a main subject
    lessons(e, T1, C1, MAIN, {112});
    EXPECT_EQ(e.CheckSubjectDaily(MAIN, C1, Slot(114), 0), 0);  // morning 2 of 2
    EXPECT_EQ(e.CheckSubjectDaily(MAIN, C2, Slot(114), 1), 1);  // counted per class

    // morning-reading and evening subjects have no whole-day maximum
    for (const QString& subject : {READING, EVENING}) {
        // Copies the day-1 row for the reading and evening subjects, drops the morning maximum and
        // sets a whole-day maximum of 1. The lessons at 111 and 121 would already exceed that for
        // an ordinary subject, yet 131 is allowed.
        tagSUBJECTRESMOST row = day;
        row.SubjectID = subject;
        row.QuantianMost = 1;
        row.MorMostNum = row.MostByWubie[1] = 0;
        e.m_SubjectResMost.Insert(row);
        lessons(e, T1, C2, subject, {111, 121});
        EXPECT_EQ(e.CheckSubjectDayTotal(subject, C2, Slot(131)), 1);
    }

    // A weekly maximum of 1 lesson of MAIN per class in morning period 1, which C1's lesson at 111
    // already fills.
    tagSUBJECTTIMESLICEMOST period;
    period.SubjectID = MAIN;
    period.GradeID = grade;
    period.Wubie = 1;
    period.Kejie = 1;
    period.MostNum = 1;
    e.m_SubjectTimesliceMost.Insert(period);
    EXPECT_EQ(e.CheckSubjectPeriodWeekly(MAIN, C1, Slot(211)), 0);  // 111 already
    EXPECT_EQ(e.CheckSubjectPeriodWeekly(MAIN, C1, Slot(212)), 1);

    // At most 3 afternoon lessons of MAIN a week per class. C1 holds 121 and 122, so 221 would be
    // the third and is allowed until 321 is added.
    tagSUBJECTWUBIEMOST part;
    part.SubjectID = MAIN;
    part.GradeID = grade;
    part.Wubie = 2;
    part.MostNum = 3;
    e.m_SubjectWubieMost.Insert(part);
    EXPECT_EQ(e.CheckSubjectPartWeekly(MAIN, C1, Slot(221)), 1);  // 121, 122
    lessons(e, T1, C1, MAIN, {321});
    EXPECT_EQ(e.CheckSubjectPartWeekly(MAIN, C1, Slot(221)), 0);
    EXPECT_EQ(e.CheckSubjectPartWeekly(MAIN, C2, Slot(221)), 1);
}

// CheckLessonSlot combines the clash tests. T1 already teaches 00102 at 111, and 00101 already has
// T2 at 112. A tag-4 state on T1 then closes 113, which was otherwise free.
TEST(ConstraintChecks, CheckLessonSlotRefusesClashes) {
    CPaikeEngine e(nullptr);
    week(e);
    lessons(e, T1, C2, MAIN, {111});
    lessons(e, T2, C1, MAIN, {112});
    const tagTEACHERSUBJECT a{T1, C1, MAIN, 3};
    EXPECT_EQ(e.CheckLessonSlot(Slot(111), a), 0);  // teacher busy
    EXPECT_EQ(e.CheckLessonSlot(Slot(112), a), 0);  // class busy
    EXPECT_EQ(e.CheckLessonSlot(Slot(113), a), 1);
    e.m_TeacherResTimeslice.Insert(tagTEACHERRESTIMESLICE{T1, Slot(113), 4});
    EXPECT_EQ(e.CheckLessonSlot(Slot(113), a), 0);
}
