/*
 * Checks BuildLessonCell, which turns the lessons found in one timetable slot into a cell's
 * two-half, two-line text, its kind and the lesson the cell keeps. A table of cases runs against
 * fixed subject, teacher and class indexes for both timetable kinds. A second test covers the
 * lesson types for which the function returns no value, and the call with null indexes.
 */
#include "controls/LessonCellRule.h"
#include "data/EntityIndex.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace controls;

namespace {

// Class short names (third field) are what teacher timetables show, so class 00101 appears there
// as 一1.
struct Tables {
    CSubjectIndex subjects;
    CTeacherIndex teachers;
    CInfoIndex classes;
    Tables() {
        subjects.Insert({QStringLiteral("001"), QStringLiteral("语文"), QStringLiteral("语"), 1});
        subjects.Insert({QStringLiteral("002"), QStringLiteral("英语"), QStringLiteral("英"), 1});
        subjects.Insert({QStringLiteral("009"), QStringLiteral("自习"), QStringLiteral("自"), 5});
        teachers.Insert({QStringLiteral("101"), QStringLiteral("张三"), {}, {}, {}, 0});
        teachers.Insert({QStringLiteral("102"), QStringLiteral("李四"), {}, {}, {}, 0});
        classes.Insert({QStringLiteral("00101"), QStringLiteral("高一(1)班"), QStringLiteral("一1")});
        classes.Insert({QStringLiteral("00102"), QStringLiteral("高一(2)班"), QStringLiteral("一2")});
    }
};

// Builds a lesson with only the fields the rule reads. DS stays 0 unless given; the odd/even cases
// pass 1 for the (单) side and 2 for the (双) side.
tagCOURSEALL L(const char* id, const char* banji, const char* subject, const char* teacher, int type, int ds = 0) {
    tagCOURSEALL c;
    c.ID = QString::fromLatin1(id);
    c.BanjiID = QString::fromLatin1(banji);
    c.SubjectID = QString::fromLatin1(subject);
    c.TeacherID = QString::fromLatin1(teacher);
    c.Type = type;
    c.DS = ds;
    return c;
}

}  // namespace

TEST(LessonCellRule, TextsKindAndLessonByTypeAndTimetable) {
    const Tables t;
    struct Case {
        const char* name;
        TimetableKind timetable;
        std::vector<tagCOURSEALL> lessons;
        QStringList lines;  // half1.line1, half1.line2, half2.line1, half2.line2
        int kind;
        QString lessonID;
    };
    const TimetableKind C = TimetableKind::Class, T = TimetableKind::Teacher;
    // Type picks the rule. 0 gives an empty cell, 1 shows the subject and the teacher or class,
    // and 2 marks a class cell (合班) and lists every class in a teacher cell, each followed by a
    // space. 3 fills the half matching DS, and 4 shows only the subject. When several lessons
    // share a slot, the cell keeps the last one, as IDs 6 and 8 show.
    const Case cases[] = {
        {"empty slot", C, {}, {"", "", "", ""}, 0, ""},
        {"stored lesson of Type 0", T, {L("4", "00101", "001", "101", 0)}, {"", "", "", ""}, 0, ""},
        {"ordinary, class", C, {L("1", "00101", "001", "101", 1)}, {"语文", "张三", "", ""}, 1, "1"},
        {"ordinary, teacher", T, {L("1", "00101", "001", "101", 1)}, {"语文", "一1", "", ""}, 1, "1"},
        {"combined, class", C, {L("5", "00101", "002", "102", 2)}, {"英语", "李四(合班)", "", ""}, 2, "5"},
        {"combined, teacher",
         T,
         {L("5", "00101", "002", "102", 2), L("6", "00102", "002", "102", 2)},
         {"英语", "一1 一2 ", "", ""},
         2,
         "6"},
        {"odd and even, class",
         C,
         {L("7", "00101", "001", "101", 3, 1), L("8", "00101", "002", "102", 3, 2)},
         {"语文", "张三(单)", "英语", "李四(双)"},
         3,
         "8"},
        {"even side only, class", C, {L("8", "00101", "002", "102", 3, 2)}, {"", "", "英语", "李四(双)"}, 3, "8"},
        {"odd side, teacher", T, {L("7", "00101", "001", "101", 3, 1)}, {"语文", "一1(单)", "", ""}, 3, "7"},
        {"self-study, class", C, {L("9", "00101", "009", "", 4)}, {"自习", "", "", ""}, 4, "9"},
        {"unknown names", C, {L("3", "00199", "077", "999", 1)}, {"", "", "", ""}, 1, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cell = BuildLessonCell(c.timetable, c.lessons, &t.subjects, &t.teachers, &t.classes);
        // Each type from 0 to 4 used here yields a cell. Even type 0 and the empty slot do, with
        // kind 0 and an empty lesson ID.
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ((QStringList{cell->text.half1.line1, cell->text.half1.line2, cell->text.half2.line1,
                               cell->text.half2.line2}),
                  c.lines);
        EXPECT_EQ(cell->kind, c.kind);
        EXPECT_EQ(cell->course.ID, c.lessonID);
    }
}

// Teacher timetables have no rule for type 4, and neither kind has one for type 5 or a negative
// type, so these calls return no value. The refill test in the timetable windows shows the old
// cell content then stays.
TEST(LessonCellRule, TypesWithoutARuleLeaveTheCellAlone) {
    const Tables t;
    EXPECT_FALSE(BuildLessonCell(TimetableKind::Teacher, {L("9", "00101", "009", "101", 4)}, &t.subjects, &t.teachers,
                                 &t.classes));
    for (TimetableKind k : {TimetableKind::Class, TimetableKind::Teacher}) {
        EXPECT_FALSE(BuildLessonCell(k, {L("9", "00101", "001", "101", 5)}, &t.subjects, &t.teachers, &t.classes));
        EXPECT_FALSE(BuildLessonCell(k, {L("9", "00101", "001", "101", -1)}, &t.subjects, &t.teachers, &t.classes));
    }
    // Without tables the names are empty.
    const auto bare = BuildLessonCell(TimetableKind::Class, {L("1", "00101", "001", "101", 1)}, nullptr, nullptr, nullptr);
    // Null indexes are accepted: the kind still follows the type, and only the names come out
    // blank.
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->text.half1.line1.isEmpty());
    EXPECT_EQ(bare->kind, 1);
}
