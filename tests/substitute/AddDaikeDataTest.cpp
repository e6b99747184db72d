/*
 * Tests CAddDaikeData, which loads a school timetable and then supports recording a substitute
 * teacher for lessons. The School helper builds a small timetable, and Load reads it into the
 * week, its slots, teachers and lessons. FillFor finds a teacher's lesson in a slot and its cell
 * texts. FilterCandidates and CheckSubstitute then choose or vet the substitute teacher, and
 * BuildRecord turns a lesson into the record to store. Slots are written as three-digit codes:
 * weekday in the hundreds, the third tagTIMESLICE field in the tens and the period in the units.
 */
#include "SubstituteFixture.h"

#include "substitute/CAddDaikeData.h"
#include "substitute/CDaikeIndex.h"

#include <gtest/gtest.h>

using namespace substitute_test;
using test_support::CourseFixture;
using test_support::MakeLesson;

namespace {

// 张三 teaches 语文 in 1班 on Monday period 2, a combined 语文 of both classes on Tuesday
// period 2 and an odd/even pair on Wednesday period 1; 李四 has 数学 in 2班 on Monday period 3;
// 王五 has a lesson on Wednesday period 2 and may not teach on Monday period 2.
struct School {
    // The fixture database the lessons, teacher restrictions and class assignments are added to
    // before Load reads it.
    CourseFixture course;
    CAddDaikeData data;
    School() {
        SmallSchool(course);
        // Code 112 decodes as weekday 1, tens digit 1 and period 2, the form lessonAt splits back
        // out.
        course.Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 112));
        course.Lesson(MakeLesson(S("00002"), S("00101"), S("001"), S("001"), 212, 2, S("H1")));
        course.Lesson(MakeLesson(S("00003"), S("00102"), S("001"), S("001"), 212, 2, S("H1")));
        course.Lesson(MakeLesson(S("00004"), S("00101"), S("001"), S("001"), 311, 3, {}, S("D1"), 1));
        course.Lesson(MakeLesson(S("00005"), S("00102"), S("002"), S("001"), 311, 3, {}, S("D1"), 2));
        course.Lesson(MakeLesson(S("00006"), S("00102"), S("002"), S("002"), 113));
        course.Lesson(MakeLesson(S("00007"), S("00101"), S("002"), S("003"), 312));
        // This restriction on teacher 003 at slot 112 is what the kepai flag and CheckSubstitute's
        // last argument test below.
        course.TeacherRes(S("003"), 112, 4);
        course.Assign(S("002"), S("001"), S("00101"), 4);
        course.Assign(S("003"), S("002"), S("00101"), 4).Assign(S("003"), S("002"), S("00102"), 4);
        course.Assign(S("004"), S("002"), S("00102"), 4);
        // Load must run after every lesson and assignment is in place, because it reads the
        // database once.
        data.Load(course.Db());
    }
    tagCOURSEALL lessonAt(int code) const {
        // The order is weekday, units digit, tens digit. For example, 311 becomes {3, 1, 1} and
        // 212 becomes {2, 2, 1}.
        return data.FillFor(S("001"), tagTIMESLICE{code / 100, code % 10, (code % 100) / 10}).lesson;
    }
    // Turns a teacher ID into its position in m_Teacher, the form FilterCandidates and
    // CheckSubstitute take.
    int pos(const char* id) const { return data.m_Teacher.FindByID(S(id)); }
};

QStringList ids(const std::vector<QString>& v) { return QStringList(v.begin(), v.end()); }

}  // namespace

// Weeks run Monday to Sunday. For example, picking Sunday 3 March 2024 with day 1 goes back to
// Monday 26 February, and picking 1 January 2026 gives 29 December 2025. Any time of day is
// dropped.
TEST(AddDaikeData, LessonDateIsTheWeekdayInTheMondayToSundayWeekOfThePickedDay) {
    struct Case {
        COleDateTime picked;
        int xingqi;
        COleDateTime expected;
    } cases[] = {
        {Day(2024, 1, 1), 7, Day(2024, 1, 7)},     {Day(2024, 3, 3), 1, Day(2024, 2, 26)},
        {Day(2024, 2, 28), 5, Day(2024, 3, 1)},    {Day(2024, 12, 31), 7, Day(2025, 1, 5)},
        {Day(2026, 1, 1), 1, Day(2025, 12, 29)},   {Day(2000, 3, 1), 1, Day(2000, 2, 28)},
        {Day(2024, 3, 3), 7, Day(2024, 3, 3)},     {COleDateTime(2024, 3, 6, 17, 45, 0), 3, Day(2024, 3, 6)},
    };
    for (const Case& c : cases) {
        // Formatting with seconds also checks that the 17:45 time is cut to midnight.
        const COleDateTime got = CAddDaikeData::LessonDate(c.picked, c.xingqi);
        EXPECT_EQ(got.Format(S("%Y-%m-%d %H:%M:%S")), c.expected.Format(S("%Y-%m-%d %H:%M:%S")))
            << c.picked.Format(S("%Y-%m-%d")).toStdString() << " day " << c.xingqi;
    }
}

TEST(AddDaikeData, LoadsTheWeekAndItsSlots) {
    School s;
    EXPECT_EQ(s.data.m_School.XingqiList, (std::vector<int>{1, 2, 3, 4, 5}));
    // Five school days of eight slots each. Index 7 ends Monday at code 123, and index 8 starts
    // Tuesday at 201.
    ASSERT_EQ(s.data.m_Timeslices.size(), 5u * 8u);
    EXPECT_EQ(s.data.m_Timeslices[0].Code(), 101);
    EXPECT_EQ(s.data.m_Timeslices[1].Code(), 111);
    EXPECT_EQ(s.data.m_Timeslices[7].Code(), 223 - 100);
    EXPECT_EQ(s.data.m_Timeslices[8].Code(), 201);
}

// Kind 1 is a single lesson, kind 2 a combined lesson and kind 3 an odd/even pair split into two
// halves. An empty slot gives kind 0 and blank texts.
TEST(AddDaikeData, CellTextsByLessonType) {
    School s;
    struct Case {
        int code;
        int kind;
        QString h1l1, h1l2, h2l1, h2l2;
        QString lessonID;
    } cases[] = {
        {112, 1, S("语文"), S("1班"), {}, {}, S("00001")},
        {212, 2, S("语文"), S("2班 1班 "), {}, {}, S("00002")},
        {311, 3, S("语文"), S("1班(单)"), S("数学"), S("2班(双)"), {}},
        {111, 0, {}, {}, {}, {}, {}},
    };
    // The combined lesson lists its classes as "2班 1班 ", with the later class first and a trailing
    // space.
    for (const Case& c : cases) {
        const auto fill = s.data.FillFor(S("001"), tagTIMESLICE{c.code / 100, c.code % 10, (c.code % 100) / 10});
        EXPECT_EQ(fill.kind, c.kind) << c.code;
        EXPECT_EQ(fill.text.half1.line1, c.h1l1) << c.code;
        EXPECT_EQ(fill.text.half1.line2, c.h1l2) << c.code;
        EXPECT_EQ(fill.text.half2.line1, c.h2l1) << c.code;
        EXPECT_EQ(fill.text.half2.line2, c.h2l2) << c.code;
        if (!c.lessonID.isEmpty()) {
            EXPECT_EQ(fill.lesson.ID, c.lessonID);
        }
    }
    // An empty slot yields a lesson of Type 0, and a combined one keeps Type 2.
    EXPECT_EQ(s.lessonAt(111).Type, 0);
    EXPECT_EQ(s.lessonAt(212).Type, 2);
}

// With no flags, every teacher except 张三 himself is offered. kepai drops 王五, who is restricted at
// 112; 同班级 (tongBanji) drops 004, who is not assigned to 1班; 同教研组 (tongJiaoyanzu) keeps only 002.
TEST(AddDaikeData, CandidatesByTheFlags) {
    School s;
    const std::vector<tagCOURSEALL> monday{s.lessonAt(112)};
    const COleDateTime picked = Day(2024, 3, 6);
    CDaikeIndex none;
    struct Case {
        CAddDaikeData::FilterFlags flags;
        QStringList expected;
    } cases[] = {
        {{0, 0, 0}, {S("002"), S("003"), S("004")}},
        {{0, 0, 1}, {S("002"), S("004")}},
        {{0, 1, 0}, {S("002"), S("003")}},
        {{1, 0, 0}, {S("002")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(s.data.FilterCandidates(s.pos("001"), monday, c.flags, none, picked, 1)), c.expected)
            << c.flags.tongJiaoyanzu << c.flags.tongBanji << c.flags.kepai;
    // Two lessons: a teacher with a lesson at either slot is out (李四 at 113 is not touched here).
    const std::vector<tagCOURSEALL> two{s.lessonAt(112), s.lessonAt(311)};
    // 李四 is busy at 113 and 王五 at 312, so neither clashes with slots 112 or 311 and all three
    // remain.
    EXPECT_EQ(ids(s.data.FilterCandidates(s.pos("001"), two, {}, none, picked, 1)), QStringList({S("002"), S("003"), S("004")}));
    // 同班级 over classes 1班 and 2班: only 王五 is assigned to both.
    tagCOURSEALL other = s.lessonAt(112);
    other.BanjiID = S("00102");
    other.Timeslice = tagTIMESLICE{1, 4, 1};
    const std::vector<tagCOURSEALL> both{s.lessonAt(112), other};
    // A copy of the lesson is moved to class 00102 at slot 114. Only 王五 is assigned to both
    // classes.
    EXPECT_EQ(ids(s.data.FilterCandidates(s.pos("001"), both, {0, 1, 0}, none, picked, 1)), QStringList({S("003")}));
}

TEST(AddDaikeData, ACandidateWhoAlreadyCoversThatLessonIsLeftOut) {
    School s;
    CDaikeIndex working;
    // 李四 already covers someone on Monday 4 March, period 2 (not saved yet or saved: the same).
    working.Insert(Record("赵六", "李四", 112, Day(2024, 3, 4)));
    const std::vector<tagCOURSEALL> monday{s.lessonAt(112)};
    EXPECT_EQ(ids(s.data.FilterCandidates(s.pos("001"), monday, {}, working, Day(2024, 3, 6), 1)),
              QStringList({S("003"), S("004")}));
    // In another week he is free again.
    EXPECT_EQ(ids(s.data.FilterCandidates(s.pos("001"), monday, {}, working, Day(2024, 3, 13), 1)),
              QStringList({S("002"), S("003"), S("004")}));
}

TEST(AddDaikeData, SubstituteChecksNameTheFirstLessonThatFails) {
    School s;
    // The second copy is moved to 113, where 李四 has his own lesson.
    std::vector<tagCOURSEALL> withBusy{s.lessonAt(112), s.lessonAt(112)};
    withBusy[1].Timeslice = tagTIMESLICE{1, 3, 1};
    // The message names 李四 and the first failing slot, 113, shown as Monday morning period 3.
    EXPECT_EQ(s.data.CheckSubstitute(s.pos("002"), withBusy, 0), S("李四老师 星期一上午第3节 已有课!\r\n\t请选择其他老师"));
    // With the last argument 1, 王五's restriction at 112 refuses him. With 0 it is ignored, and the
    // empty string means accepted.
    EXPECT_EQ(s.data.CheckSubstitute(s.pos("003"), {s.lessonAt(112)}, 1),
              S("王五老师 星期一上午第2节 不可排!\r\n\t请选择其他老师"));
    EXPECT_EQ(s.data.CheckSubstitute(s.pos("003"), {s.lessonAt(112)}, 0), QString());
}

TEST(AddDaikeData, RecordOfALessonTakesTheSideOfTheWeek) {
    School s;
    tagDAIKE prepared;
    prepared.YTeacher = S("张三");
    prepared.MTeacher = S("李四");
    prepared.Xingzhi = S("01");
    prepared.Zhouci = 3;
    prepared.Yuanyin = S("出差");
    struct Case {
        int week;
        QString banji, subject;
    } cases[] = {{3, S("1班"), S("语文")}, {4, S("2班"), S("数学")}, {0, S("2班"), S("数学")}};
    // Lesson 311 is the odd/even pair. Week 3 takes the odd side (1班 语文); weeks 4 and 0, both
    // even, take the even side (2班 数学).
    for (const Case& c : cases) {
        const tagDAIKE r = s.data.BuildRecord(s.lessonAt(311), prepared, Day(2024, 3, 6), c.week);
        EXPECT_EQ(r.Banji, c.banji) << c.week;
        EXPECT_EQ(r.Subject, c.subject) << c.week;
        EXPECT_EQ(r.Timeslice.Code(), 311);
        EXPECT_EQ(r.Riqi.Format(S("%Y-%m-%d")), S("2024-03-06"));
        EXPECT_EQ(r.Yuanyin, S("出差"));
        EXPECT_EQ(r.Xingzhi, S("01"));
    }
    // A class or subject that is not in its table gives an empty name.
    tagCOURSEALL stray = s.lessonAt(112);
    stray.BanjiID = S("09999");
    stray.SubjectID = S("999");
    // The record date is the lesson's weekday in the picked week: picked Wednesday 6 March, lesson
    // on Monday, so 4 March.
    const tagDAIKE r = s.data.BuildRecord(stray, prepared, Day(2024, 3, 6), 1);
    EXPECT_TRUE(r.Banji.isEmpty());
    EXPECT_TRUE(r.Subject.isEmpty());
    EXPECT_EQ(r.Riqi.Format(S("%Y-%m-%d")), S("2024-03-04"));
}
