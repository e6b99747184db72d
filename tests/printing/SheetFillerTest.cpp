/*
 * Checks how `FillClassSheet` and `FillTeacherSheet` write lessons from the course database into a
 * copy of a prepared sheet grid. The fixture loads the lesson, subject, teacher and class indexes,
 * the school record and its time slices once per test, and lays the grid out once. Each helper
 * copies that grid before filling, so tests never change the shared template. Cells are found by
 * their code and compared field by field against the expected kind and both halves' two lines.
 */
#include "PrintCourse.h"
#include "data/SchoolRecord.h"
#include "printing/sheet/SheetFiller.h"
#include "printing/sheet/SheetLayout.h"

#include <gtest/gtest.h>

namespace {

class SheetFillerTest : public testing::Test {
protected:
    // The grid is built from the loaded school record, so cell codes follow its time slices.
    void SetUp() override {
        printing_test::FillPrintCourse(course);
        courseAll.Load(course.Db());
        subjects.Load(course.Db());
        teachers.Load(course.Db());
        banji.Load(course.Db(), CInfoIndex::Table::BanjiInfo);
        school.Load(course.Db());
        timeslices = school.TimesliceList;
        BuildSheetGrid(sheet, school, {0, 0, 1000, 700}, SheetRatios{});
    }

    // When a code is missing it records a failure and returns a static empty cell, so callers
    // still get a valid reference.
    const COURSEBIAOKEJIE& Cell(const COURSEBIAO& s, int code) {
        for (const auto& c : s.cells)
            if (c.Code() == code)
                return c;
        static const COURSEBIAOKEJIE none;
        ADD_FAILURE() << "no cell " << code;
        return none;
    }
    COURSEBIAO ClassSheet(const QString& id, bool subjectOnly = false) {
        COURSEBIAO s = sheet;
        FillClassSheet(s, Sources(), banji.GetByID(id), subjectOnly);
        return s;
    }
    COURSEBIAO TeacherSheet(const QString& id, bool subjectOnly = false) {
        COURSEBIAO s = sheet;
        FillTeacherSheet(s, Sources(), teachers.GetByID(id), subjectOnly);
        return s;
    }
    // Built on each call so that tests which change `timeslices` or reload `courseAll` see the
    // change.
    SheetSources Sources() { return SheetSources{courseAll, subjects, teachers, banji, timeslices}; }

    test_support::CourseFixture course;
    CCourseAllIndex courseAll;
    CSubjectIndex subjects;
    CTeacherIndex teachers;
    CInfoIndex banji;
    CSchoolRecord school;
    std::vector<tagTIMESLICE> timeslices;
    COURSEBIAO sheet;
};

struct CellCase {
    int code;
    int kind;
    const char16_t* h1l1;
    const char16_t* h1l2;
    const char16_t* h2l1;
    const char16_t* h2l2;
};

// The `ASSERT_NE` only ends this helper, so a missing code stops the remaining cases of this call
// but not the calling test.
void ExpectCells(const COURSEBIAO& s, std::initializer_list<CellCase> cases) {
    for (const CellCase& c : cases) {
        const auto it = std::find_if(s.cells.begin(), s.cells.end(), [&](const auto& k) { return k.Code() == c.code; });
        ASSERT_NE(it, s.cells.end()) << c.code;
        SCOPED_TRACE(c.code);
        EXPECT_EQ(it->kind, c.kind);
        EXPECT_EQ(it->half1.line1, QString::fromUtf16(c.h1l1));
        EXPECT_EQ(it->half1.line2, QString::fromUtf16(c.h1l2));
        EXPECT_EQ(it->half2.line1, QString::fromUtf16(c.h2l1));
        EXPECT_EQ(it->half2.line2, QString::fromUtf16(c.h2l2));
    }
}

TEST_F(SheetFillerTest, ClassSheetCellsByLessonType) {
    const COURSEBIAO s = ClassSheet(QStringLiteral("00101"));
    ExpectCells(s, {
                       {101, 1, u"早读", u"王老师", u"", u""},
                       {111, 1, u"语文", u"王老师", u"", u""},
                       {121, 2, u"体育", u"李老师(合班)", u"", u""},
                       {131, 1, u"晚自习", u"李老师", u"", u""},
                       {211, 3, u"数学", u"张老师(单)", u"语文", u"王老师(双)"},
                       {231, 4, u"自习", u"", u"", u""},
                       {112, 0, u"", u"", u"", u""},
                       {421, 2, u"体育", u"李老师(合班)", u"", u""},
                   });
    // Seven periods are counted for this class, and class sheets leave the subjects line empty.
    EXPECT_EQ(s.head.totalPeriods, 7);
    EXPECT_EQ(s.head.nameLine, QStringLiteral("  班级: 高一(1)班"));
    EXPECT_TRUE(s.head.subjectsLine.isEmpty());
    // The grid, the title and the layout come from the copied sheet.
    EXPECT_EQ(s.title.text, sheet.title.text);
    EXPECT_EQ(s.cells.size(), sheet.cells.size());
}

// With subject only set, the combined-class and odd/even second lines keep just the marker text,
// while plain lessons keep the teacher.
TEST_F(SheetFillerTest, SubjectOnlyShortensCombinedAndOddEvenLines) {
    const COURSEBIAO s = ClassSheet(QStringLiteral("00101"), true);
    ExpectCells(s, {
                       {111, 1, u"语文", u"王老师", u"", u""},
                       {121, 2, u"体育", u"合班", u"", u""},
                       {211, 3, u"数学", u"单", u"语文", u"双"},
                   });
}

// Each case checks a teacher's name line, the subjects line with its trailing blank, the period
// total and a few cells.
TEST_F(SheetFillerTest, TeacherSheetCellsAndSubjectsTaught) {
    struct Case {
        const char* teacher;
        const char16_t* name;
        const char16_t* subjects;
        int total;
        std::vector<CellCase> cells;
    };
    const std::vector<Case> cases = {
        // Only the even side of the pair: the first half stays empty.
        {"001", u"  教师: 王老师", u"任教学科:数学 语文 ", 4,
         {{211, 3, u"", u"", u"语文", u"1班(双)"}, {101, 1, u"早读", u"1班", u"", u""}, {311, 1, u"数学", u"2班", u"", u""}}},
        // Combined lessons list at most five classes, in the lesson index's order (a lesson read
        // later stands before its equals); minor and evening subjects are not taught subjects.
        {"002", u"  教师: 李老师", u"任教学科:", 3,
         {{121, 2, u"体育", u"4班 2班 1班 ", u"", u""},
          {421, 2, u"体育", u"6班 5班 4班 3班 2班 ", u"", u""},
          {131, 1, u"晚自习", u"1班", u"", u""}}},
        {"003", u"  教师: 张老师", u"任教学科:数学 ", 1, {{211, 3, u"数学", u"1班(单)", u"", u""}}},
        {"004", u"  教师: 赵老师", u"任教学科:", 0, {{111, 0, u"", u"", u"", u""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.teacher);
        const COURSEBIAO s = TeacherSheet(QString::fromLatin1(c.teacher));
        EXPECT_EQ(s.head.nameLine, QString::fromUtf16(c.name));
        EXPECT_EQ(s.head.subjectsLine, QString::fromUtf16(c.subjects));
        EXPECT_EQ(s.head.totalPeriods, c.total);
        for (const CellCase& cell : c.cells)
            ExpectCells(s, {cell});
    }
}

// Filling the same sheet again for another class clears cells the first class used, such as 111
// and 211, instead of keeping old text; the total is recounted as 3.
TEST_F(SheetFillerTest, ARebuildRewritesEveryCell) {
    COURSEBIAO s = ClassSheet(QStringLiteral("00101"));
    FillClassSheet(s, Sources(), banji.GetByID(QStringLiteral("00102")), false);
    ExpectCells(s, {{111, 0, u"", u"", u"", u""}, {211, 0, u"", u"", u"", u""}, {311, 1, u"数学", u"王老师", u"", u""}});
    EXPECT_EQ(s.head.totalPeriods, 3);
}

TEST_F(SheetFillerTest, MissingSubjectsAndClassesGiveEmptyNames) {
    // One lesson names a subject and the other a class, neither of which is in the indexes.
    // `RemoveAll` before reloading stops the earlier lessons from being loaded twice.
    course.Lesson(test_support::MakeLesson("00100", "00103", "099", "002", 511, 2, "09"))
        .Lesson(test_support::MakeLesson("00101", "09999", "001", "003", 512));
    courseAll.RemoveAll();
    courseAll.Load(course.Db());
    ExpectCells(ClassSheet(QStringLiteral("00103")), {{511, 2, u"", u"李老师(合班)", u"", u""}});
    ExpectCells(TeacherSheet(QStringLiteral("003")), {{512, 1, u"语文", u"", u"", u""}});
}

// With no time slices no lesson is placed: every cell keeps kind 0 and the total is 0.
TEST_F(SheetFillerTest, AWeekWithoutSlicesFillsNothing) {
    timeslices.clear();
    const COURSEBIAO s = ClassSheet(QStringLiteral("00101"));
    EXPECT_EQ(s.head.totalPeriods, 0);
    for (const auto& c : s.cells)
        EXPECT_EQ(c.kind, 0);
}

}  // namespace
