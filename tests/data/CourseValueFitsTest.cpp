// One value about to be stored is judged by the rules the opening check applies, and a slot
// also by the school's week: what an import takes can never keep the course from opening.
#include "data/CourseTableTitles.h"
#include "data/FieldReaders.h"
#include "data/SchoolRecord.h"
#include "data/SchoolRecordCheck.h"
#include "support/CourseFixture.h"

#include <gtest/gtest.h>

using platform::Variant;

namespace {

// Monday to Friday; one morning reading, four morning and three afternoon periods, no evening.
CSchoolRecord SmallWeek() {
    CSchoolRecord week;
    week.XingqiList = {1, 2, 3, 4, 5};
    week.WubieJieshu[0] = 1;
    week.WubieJieshu[1] = 4;
    week.WubieJieshu[2] = 3;
    return week;
}

}  // namespace

TEST(CourseValueFits, SlotsMustBeWellFormedAndInTheWeekWhenOneIsGiven) {
    const CSchoolRecord week = SmallWeek();
    struct Case {
        Variant code;
        bool wellFormed;
        bool inWeek;
    };
    const Case cases[] = {
        {112, true, true},           // Monday, second morning period
        {101, true, true},           // Monday's morning reading
        {523, true, true},           // Friday, last afternoon period
        {QString("213"), true, true},  // a code read from text
        {213.0, true, true},         // a code read from a number cell
        {811, false, false},         // no eighth day of the week
        {145, false, false},         // no fifth part of the day
        {9999, false, false},
        {0, false, false},
        {-112, false, false},
        {110, false, false},         // no period 0
        {611, true, false},          // Saturday: not a school day
        {711, true, false},          // Sunday
        {135, true, false},          // evening study: the school has none
        {124, true, false},          // the afternoon has three periods
        {102, true, false},          // one morning reading only
        {1e12, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(VariantToString(c.code).toStdString());
        for (const char* table : {"Daike", "CourseAll", "SubjectResTimeslice", "TeacherResTimeslice"}) {
            SCOPED_TRACE(table);
            EXPECT_EQ(CourseValueFits(table, "Timeslice", c.code), c.wellFormed);
            EXPECT_EQ(CourseValueFits(table, "Timeslice", c.code, &week), c.inWeek);
        }
    }
}

TEST(CourseValueFits, CountsAndLimitsKeepTheirRanges) {
    struct Case {
        const char* table;
        const char* column;
        Variant value;
        bool fits;
    };
    const Case cases[] = {
        {"TeacherInfo", "Num", 0, true},
        {"TeacherInfo", "Num", 252, true},
        {"TeacherInfo", "Num", 253, false},
        {"TeacherInfo", "Num", -1, false},
        {"TeacherInfo", "Num", 9999, false},
        {"GradeSubject", "Num", 5, true},
        {"GradeSubject", "Num", 9999, false},
        {"TeacherSubject", "Num", 252, true},
        {"TeacherSubject", "Num", 1000, false},
        {"SchoolXingqi", "Xingqi", 7, true},
        {"SchoolXingqi", "Xingqi", 8, false},
        {"TeacherTimesliceMost", "Kejie", 0, false},
        // Names as the course file spells them in any case.
        {"teacherinfo", "NUM", 9999, false},
        {"gradesubject", "num", 5, true},
        // Columns and tables without rules take any value.
        {"TeacherInfo", "Quancheng", QString("张三"), true},
        {"Daike", "Zhouci", 9999, true},
        {"NoSuchTable", "Num", 9999, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(CourseValueFits(c.table, c.column, c.value), c.fits);
    }
    EXPECT_TRUE(CourseRowFits("GradeSubject", {{"GradeID", QString("001")}, {"SubjectID", QString("002")}, {"Num", 5}}));
    EXPECT_FALSE(CourseRowFits("GradeSubject", {{"GradeID", QString("001")}, {"Num", 5}, {"Num", 300}}));
}

// The one-value check and the whole-course check are one table of rules: a value stored in an
// otherwise sound course is refused at opening, naming its column, exactly when the one-value
// check refuses it (for a lesson's slot, given the course's week).
TEST(CourseValueFits, AgreesWithTheOpeningCheck) {
    struct Column {
        const char* table;
        const char* column;
        const char* where;
    };
    const Column columns[] = {{"Daike", "Timeslice", ""},
                              {"CourseAll", "Timeslice", "ID='L1'"},
                              {"TeacherInfo", "Num", "ID='001'"},
                              {"GradeSubject", "Num", "GradeID='001'"},
                              {"TeacherSubject", "Num", "TeacherID='001'"}};
    const int values[] = {-1, 0, 1, 9, 101, 112, 145, 252, 253, 611, 811, 9999};
    for (const Column& c : columns) {
        test_support::CourseFixture course;
        course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 0)
            .Grade("001", "高一", 1)
            .Banji("00101", "高一(1)班", "1班")
            .Subject("001", "语文", 1)
            .Teacher("001", "张三")
            .Teacher("002", "李四")
            .GradeSubject("001", "001", 252)
            .Assign("001", "001", "00101", 5)
            .Lesson(test_support::MakeLesson("L1", "00101", "001", "001", 112));
        course.Row("Daike", {{"YTeacher", QString("张三")}, {"MTeacher", QString("李四")}, {"Timeslice", 112},
                             {"Riqi", 45000.0}, {"Zhouci", 3}});
        const QString where = *c.where ? QString(" WHERE ") + c.where : QString();
        for (const int value : values) {
            SCOPED_TRACE(std::string(c.table) + "." + c.column + " = " + std::to_string(value));
            course.Db().Execute(QString("UPDATE %1 SET %2=?").arg(c.table, c.column) + where, {Variant(value)});
            bool refused = false;
            try {
                CheckCourseValues(course.Db());
            } catch (const CourseValueError& e) {
                refused = e.Description().contains(QString("%1中 %2 的值").arg(ShownCourseTable(c.table), c.column));
                EXPECT_TRUE(refused) << e.Description().toStdString();
            }
            // A lesson must lie in the week of its course, other slots be well formed only.
            CSchoolRecord week;
            week.Load(course.Db());
            const bool lesson = QString(c.table) == "CourseAll";
            EXPECT_EQ(CourseValueFits(c.table, c.column, value, lesson ? &week : nullptr), !refused);
        }
    }
}
