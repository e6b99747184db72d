// How a course table is declared is judged by what SQLite makes of it: the kind of a declared
// type follows SQLite's own rules, so names that store alike are taken alike.
#include "data/SchoolRecordCheck.h"
#include "data/WeekAndClassFit.h"
#include "support/CourseFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The message of the opening check, or nothing when the course opens.
std::optional<QString> Refusal(platform::db::Connection& db) {
    try {
        CheckCourseValues(db);
    } catch (const CourseValueError& e) {
        return e.Description();
    }
    return std::nullopt;
}

}  // namespace

TEST(CourseShape, DeclaredTypesAreJudgedByTheKindSQLiteGivesThem) {
    struct Case {
        const char* id;     // GradeInfo.ID, a text
        const char* count;  // GradeInfo.Banjishu, an integer
        bool opens;
    } cases[] = {
        {"TEXT", "INTEGER", true},
        {"VARCHAR(3)", "INT", true},
        {"NATIONAL VARYING CHARACTER(3)", "BIGINT", true},
        {"CLOB", "LONG", true},           // LONG stores numbers as INTEGER does
        {"nvarchar", "NUMERIC", true},
        {"STRING", "INTEGER", false},     // no text type to SQLite: '001' becomes 1
        {"CHARINT", "INTEGER", false},    // INT wins
        {"", "INTEGER", false},
        {"BLOB", "INTEGER", false},
        {"TEXT", "REAL", false},
        {"TEXT", "FLOATING POINT", true},  // INT inside POINT: to SQLite an integer type
        {"TEXT", "DOUBLE", false},
        {"TEXT", "TEXT", false},
        {"TEXT", "DATETIME", false},      // read as a date
        {"TEXT COLLATE RTRIM", "INTEGER", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " / " + c.count);
        test_support::CourseFixture course;
        course.Grade("001", "高一", 0);
        test_support::RedeclareTable(course.Db(), "GradeInfo",
                                     QString("ID %1, Quancheng TEXT, Jiancheng TEXT, Banjishu %2, Tianshu INTEGER")
                                         .arg(QString::fromLatin1(c.id), QString::fromLatin1(c.count)));
        const std::optional<QString> refusal = Refusal(course.Db());
        EXPECT_EQ(!refusal, c.opens) << (refusal ? refusal->toStdString() : std::string());
        if (refusal)
            EXPECT_TRUE(refusal->startsWith("课程文件的表结构不合适,不能打开:表 GradeInfo 中 ")) << refusal->toStdString();
    }
}

TEST(CourseShape, ClassesAreTheirGradesNumberedClasses) {
    const auto classesOf = [](const QString& grade) -> std::optional<int> {
        if (grade == "001")
            return 12;
        if (grade == "002")
            return 100;
        return std::nullopt;
    };
    for (const char* id : {"00101", "00109", "00110", "00112", "00201", "00299", "002100"})
        EXPECT_FALSE(ClassNotOfItsGrade(QString::fromLatin1(id), classesOf)) << id;
    for (const char* id : {"00113", "00100", "0011", "001010", "001+1", "001 1", "00301", "01", "002101"})
        EXPECT_TRUE(ClassNotOfItsGrade(QString::fromLatin1(id), classesOf)) << id;
}

TEST(CourseShape, ALessonLiesInTheWeekOrIsToldWhereItLies) {
    TaughtWeek week;
    week.days = (1u << 1) | (1u << 3);
    week.periods[0] = 1;
    week.periods[1] = 4;
    week.periods[2] = 0;
    week.periods[3] = 2;
    for (const int code : {101, 114, 131, 132, 301})
        EXPECT_FALSE(SlotOutsideWeek(week, code)) << code;
    const std::pair<int, const char*> outside[] = {
        {211, "这节课排在星期二上午第1节,而这一天不是学校的上课日"},
        {102, "这节课排在星期一早读第2节,而学校每天早读只有 1 节"},
        {121, "这节课排在星期一下午第1节,而学校每天没有下午"},
        {333, "这节课排在星期三晚上第3节,而学校每天晚自习只有 2 节"},
    };
    for (const auto& [code, text] : outside)
        EXPECT_EQ(SlotOutsideWeek(week, code).value_or(QString()), QString::fromUtf8(text)) << code;
}
