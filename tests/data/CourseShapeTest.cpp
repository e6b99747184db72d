// How a course table is declared is judged by what SQLite makes of it: the kind of a declared
// type follows SQLite's own rules, so names that store alike are taken alike.
#include "data/SchoolRecordCheck.h"
#include "data/WeekAndClassFit.h"
#include "platform/db/DbError.h"
#include "support/CourseFixture.h"

#include <gtest/gtest.h>

#include <map>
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

// Whether the program's rows can be added to a table, changed and deleted, tried and rolled back.
bool TakesTheProgramsRows(platform::db::Connection& db, const QString& table) {
    static const std::map<QString, const char*> writes = {
        {"TeacherInfo", "INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, Num, JiaoyanID, GradeID) "
                        "VALUES ('009', '张', '', 0, '', ''); UPDATE TeacherInfo SET Quancheng = '李' WHERE ID = '009'; "
                        "DELETE FROM TeacherInfo WHERE ID = '009';"},
        {"CourseAll", "INSERT INTO CourseAll (ID, BanjiID, SubjectID, TeacherID, HebanID, DanshuangID, Timeslice, DS, "
                      "Type) VALUES ('00001', '00101', '001', '001', '', '', 311, 0, 1); "
                      "UPDATE CourseAll SET Timeslice = 312 WHERE ID = '00001'; DELETE FROM CourseAll WHERE ID = '00001';"},
        {"Zhuke_Zaodu", "INSERT INTO Zhuke_Zaodu (ZhukeID, ZaoduID) VALUES ('001', '002'); DELETE FROM Zhuke_Zaodu;"},
        {"HebankeB", "INSERT INTO HebankeB (ID, BanjiID) VALUES ('001', '00101'); DELETE FROM HebankeB;"},
    };
    try {
        db.ExecuteScript(QStringLiteral("BEGIN; %1 ROLLBACK;").arg(QString::fromUtf8(writes.at(table))));
        return true;
    } catch (const platform::db::DbError&) {
        db.ExecuteScript(QStringLiteral("ROLLBACK"));
        return false;
    }
}

}  // namespace

// Declarations of another program's are refused when the course opens exactly where the
// program's rows could not be saved into the table: a collation or function the program lacks
// in an index, a condition or a computed column; a condition the program's values may break.
// Each is named with its table.
TEST(CourseShape, DeclarationsAreRefusedExactlyWhereTheProgramsSavesWouldFail) {
    const char* teachers = "ID TEXT, Quancheng TEXT, Jiancheng TEXT, Num INTEGER, JiaoyanID TEXT, GradeID TEXT";
    const auto lessons = [](const char* slot, const char* more = "") {
        return QStringLiteral("ID TEXT, BanjiID TEXT, SubjectID TEXT, TeacherID TEXT, HebanID TEXT, DanshuangID TEXT, "
                              "Timeslice %1, DS INTEGER, Type INTEGER%2")
            .arg(QString::fromUtf8(slot), QString::fromUtf8(more));
    };
    struct Case {
        const char* table;  // the table the program writes
        QString columns;    // its columns declared anew, or nothing
        const char* script;
        const char* refusal;  // the words of the message, or nothing where the course opens
    } cases[] = {
        {"TeacherInfo", {}, "CREATE INDEX i1 ON TeacherInfo(Quancheng COLLATE zh)",
         "表 TeacherInfo 中 Quancheng 的声明是 索引 i1 COLLATE zh,本程序没有排序规则 zh"},
        {"CourseAll", {}, "CREATE INDEX i2 ON CourseAll(py(TeacherID))",
         "表 CourseAll 中 TeacherID 的声明是 索引 i2 (py(TeacherID)),本程序没有函数 py"},
        {"CourseAll", lessons("INTEGER", ", CHECK (py(TeacherID) <> '')"), "",
         "表 CourseAll 中 TeacherID 的声明是 CHECK (py(TeacherID) <> ''),本程序没有函数 py"},
        {"CourseAll", lessons("INTEGER CHECK (Timeslice < 300)"), "",
         "表 CourseAll 中 Timeslice 的声明是 CHECK (Timeslice < 300),程序不要求这一条件"},
        {"CourseAll", {}, "CREATE INDEX r ON CourseAll(ID) WHERE TeacherID REGEXP '^0'",
         "表 CourseAll 中 ID、TeacherID 的声明是 索引 r (ID) WHERE TeacherID REGEXP '^0',本程序没有函数 regexp"},
        // Columns of another program's, with an index, a condition or a computation of theirs.
        {"TeacherInfo", QString::fromUtf8(teachers) + ", Pinyin TEXT COLLATE zh", "CREATE INDEX p ON TeacherInfo(Pinyin)",
         "表 TeacherInfo 中 Pinyin 的声明是 索引 p COLLATE zh,本程序没有排序规则 zh"},
        {"TeacherInfo", QString::fromUtf8(teachers) + ", Gonghao TEXT COLLATE zh UNIQUE", "",
         "表 TeacherInfo 中 Gonghao 的声明是 UNIQUE COLLATE zh"},
        // Compared by a column's collation, found where the program's statements are made ready.
        {"TeacherInfo", QString::fromUtf8(teachers) + ", Pinyin TEXT COLLATE zh",
         "CREATE INDEX w ON TeacherInfo(ID) WHERE Pinyin > ''",
         "保存表 TeacherInfo 时 SQLite 报错(no such collation sequence: zh),程序要保存的行都存不进去。"},
        {"TeacherInfo", QString::fromUtf8(teachers) + ", Gonghao TEXT CHECK (Gonghao IS NOT NULL)", "",
         "表 TeacherInfo 中 Gonghao 的声明是 CHECK (Gonghao IS NOT NULL),程序不要求这一条件"},
        {"TeacherInfo", QString::fromUtf8(teachers) + ", Mingzi TEXT AS (py(Quancheng))", "",
         "表 TeacherInfo 中 Mingzi 的声明是 TEXT AS (py(Quancheng)),本程序没有函数 py"},
        {"TeacherInfo", QString::fromUtf8(teachers) + ", Mingzi TEXT AS (nullif(Jiancheng, '')) NOT NULL", "",
         "表 TeacherInfo 中 Mingzi 的声明是 TEXT AS (nullif(Jiancheng, '')) NOT NULL,"},
        // What the program's connection computes for every row takes the program's rows.
        {"TeacherInfo", {}, "CREATE INDEX t ON TeacherInfo(Quancheng)", nullptr},
        {"TeacherInfo", {}, "CREATE INDEX t ON TeacherInfo(Quancheng COLLATE NOCASE, Jiancheng COLLATE RTRIM DESC)", nullptr},
        {"TeacherInfo", {}, "CREATE INDEX t ON TeacherInfo(lower(Quancheng), substr(ID, 1, 3))", nullptr},
        {"CourseAll", {}, "CREATE INDEX c ON CourseAll(TeacherID) WHERE Type = 1 AND TeacherID <> ''", nullptr},
        {"TeacherInfo", QString::fromUtf8(teachers) + ", Gonghao TEXT CHECK (length(Gonghao) = 8)", "", nullptr},
        {"TeacherInfo", QString::fromUtf8(teachers) + ", \"Gong(hao\" TEXT /* 工号 ( */ -- )\n"
                        "CHECK (\"Gong(hao\" GLOB '[0-9]*' AND ',' <> ')'), Mingzi TEXT AS (Quancheng || '老师')",
         "", nullptr},
        {"Zhuke_Zaodu", {}, "DROP TABLE Zhuke_Zaodu; CREATE TABLE Zhuke_Zaodu (ZhukeID TEXT, ZaoduID TEXT, "
                            "PRIMARY KEY (ZhukeID, ZaoduID)) WITHOUT ROWID", nullptr},
        {"HebankeB", {}, "DROP TABLE HebankeB; CREATE TABLE HebankeB (ID TEXT, BanjiID TEXT) STRICT", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns.toStdString() + " " + c.script);
        test_support::CourseFixture course;
        {
            platform::db::Connection other;
            other.Open(course.Path());
            test_support::RegisterAnotherProgramsCollationAndFunction(other);
            if (!c.columns.isEmpty())
                test_support::RedeclareTable(other, QString::fromLatin1(c.table), c.columns);
            other.ExecuteScript(QString::fromUtf8(c.script));
        }
        const std::optional<QString> refusal = Refusal(course.Db());
        if (c.refusal) {
            ASSERT_TRUE(refusal);
            EXPECT_TRUE(refusal->startsWith("课程文件的表结构不合适,不能打开:")) << refusal->toStdString();
            EXPECT_TRUE(refusal->contains(QString::fromUtf8(c.refusal))) << refusal->toStdString();
        } else {
            EXPECT_FALSE(refusal) << refusal->toStdString();
        }
        EXPECT_EQ(TakesTheProgramsRows(course.Db(), QString::fromLatin1(c.table)), !c.refusal);
    }
}

// The program declares no condition on its tables and cannot tell which of the values it saves
// another program's condition would refuse: one on its columns is refused even where it lets
// every value through; one on another program's column that a default fills, too.
TEST(CourseShape, ConditionsOnTheProgramsColumnsOrOnFilledColumnsAreRefused) {
    for (const char* declaration : {", CONSTRAINT slot CHECK (Timeslice BETWEEN 101 AND 739)",
                                    ", Laiyuan TEXT DEFAULT '导入' CHECK (Laiyuan IN ('导入', '手工'))"}) {
        SCOPED_TRACE(declaration);
        test_support::CourseFixture course;
        test_support::RedeclareTable(course.Db(), "CourseAll",
                                     QStringLiteral("ID TEXT, BanjiID TEXT, SubjectID TEXT, TeacherID TEXT, HebanID TEXT, "
                                                    "DanshuangID TEXT, Timeslice INTEGER, DS INTEGER, Type INTEGER") +
                                         QString::fromUtf8(declaration));
        const std::optional<QString> refusal = Refusal(course.Db());
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(refusal->contains("程序不要求这一条件")) << refusal->toStdString();
    }
}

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
