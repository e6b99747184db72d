// How a course table is declared is judged by what SQLite makes of it: the kind of a declared
// type follows SQLite's own rules, so names that store alike are taken alike.
#include "data/SchoolRecordCheck.h"
#include "data/SqlTokens.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "data/WeekAndClassFit.h"
#include "platform/db/DbError.h"
#include "support/CourseFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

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

// A small school as the program's windows leave it.
constexpr const char* kSchool =
    "UPDATE SchoolInfo SET zaonum = 1, Mornum = 4, Aftnum = 3, Evenum = 1, Tianshu = 5;"
    "INSERT INTO SchoolXingqi (Xingqi) VALUES (1), (2), (3), (4), (5);"
    "INSERT INTO GradeInfo (ID, Quancheng, Jiancheng, Banjishu, Tianshu) VALUES ('001', '高一', '', 1, 5);"
    "INSERT INTO BanjiInfo (ID, Quancheng, Jiancheng) VALUES ('00101', '高一(1)班', '(1)');"
    "INSERT INTO SubjectInfo (ID, Quancheng, Jiancheng, Type) VALUES ('000', '语文', '', 1), ('001', '数学', '', 1);"
    "INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, Num, JiaoyanID, GradeID) VALUES "
    "('000', '张', '', 6, '', ''), ('001', '李', '', 4, '', '');"
    "INSERT INTO TeacherSubject (TeacherID, SubjectID, BanjiID, Num) VALUES ('000', '000', '00101', 6), "
    "('001', '001', '00101', 4);";

// One save of every kind the program makes into the tables the cases declare anew, in the
// program's own statements: a teacher added and two teachers' names swapped, lessons placed and
// moved, an odd/even-week pair, a slot state set and changed, a limit, a substitution without a
// date and one with.
void SaveOfEveryKind(platform::db::Connection& db) {
    using platform::Variant;
    platform::db::Transaction transaction(db);
    const QString teacher = "INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, Num, JiaoyanID, GradeID) VALUES (?, ?, ?, ?, ?, ?)";
    db.Execute(teacher, {QString("002"), QString("王"), QString(), 0, QString(), QString()});
    db.Execute("UPDATE TeacherInfo SET Quancheng = ? WHERE ID = ?", {QString("李"), QString("000")});
    db.Execute("UPDATE TeacherInfo SET Quancheng = ? WHERE ID = ?", {QString("张"), QString("001")});
    const QString lesson = "INSERT INTO CourseAll (ID, BanjiID, SubjectID, TeacherID, HebanID, DanshuangID, Timeslice, DS, "
                           "Type) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    db.Execute(lesson, {QString("00001"), QString("00101"), QString("000"), QString("000"), QString(), QString(), 111, 0, 1});
    db.Execute(lesson, {QString("00002"), QString("00101"), QString("001"), QString("001"), QString(), QString(), 112, 0, 1});
    db.Execute("UPDATE CourseAll SET BanjiID=?,SubjectID=?,TeacherID=?,HebanID=?,DanshuangID=?,Timeslice=?,DS=?,Type=? "
               "WHERE ID=?",
               {QString("00101"), QString("001"), QString("001"), QString(), QString(), 113, 0, 1, QString("00002")});
    db.Execute("INSERT INTO DanshuangkeB(ID,BanjiID,Jieshu) VALUES(?,?,?)", {QString("000"), QString("00101"), 1});
    db.Execute("INSERT INTO DanshuangkeTS(ID,TeacherID,SubjectID,DS) VALUES(?,?,?,?)",
               {QString("000"), QString("000"), QString("000"), 1});
    db.Execute("INSERT INTO DanshuangkeTS(ID,TeacherID,SubjectID,DS) VALUES(?,?,?,?)",
               {QString("000"), QString("001"), QString("001"), 2});
    db.Execute("INSERT INTO SubjectResTimeslice(GradeID,SubjectID,Timeslice,tag) VALUES(?,?,?,?)",
               {QString("001"), QString("000"), 111, 1});
    db.Execute("UPDATE SubjectResTimeslice SET Tag=? WHERE GradeID=? AND SubjectID=? AND Timeslice=?",
               {2, QString("001"), QString("000"), 111});
    db.Execute("INSERT INTO TeacherWubieMost(TeacherID,Wubie,MostNum,leastnum) VALUES(?,?,?,?)", {QString("000"), 1, 3, 0});
    db.Execute("UPDATE TeacherWubieMost SET MostNum=?,LeastNum=? WHERE TeacherID=? AND Wubie=?", {2, 0, QString("000"), 1});
    const QString substitution = "INSERT INTO Daike (YTeacher, MTeacher, Subject, Banji, Yuanyin, Beizhu, Xingzhi, "
                                 "Timeslice, Zhouci, Riqi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    db.Execute(substitution, {QString("张"), QString("李"), QString("语文"), QString("(1)"), QString(), QString(), QString(),
                              111, 5, Variant()});
    db.Execute(substitution, {QString("李"), QString("张"), QString("数学"), QString("(1)"), QString("病"), QString(),
                              QString(), 112, 5, 46021.5});
    transaction.Commit();
}

// What the saves left, read from the course opened anew.
void ExpectSaved(platform::db::Connection& db) {
    const auto text = [&](const char* sql) {
        platform::db::Recordset rows(db, QString::fromUtf8(sql));
        return rows.IsEOF() ? QString("(none)") : rows.GetCollectAt(0).text();
    };
    EXPECT_EQ(text("SELECT group_concat(ID || Quancheng, ',') FROM (SELECT ID, Quancheng FROM TeacherInfo ORDER BY ID)"),
              "000李,001张,002王");
    EXPECT_EQ(text("SELECT group_concat(ID || ':' || Timeslice, ',') FROM (SELECT * FROM CourseAll ORDER BY ID)"),
              "00001:111,00002:113");
    EXPECT_EQ(text("SELECT group_concat(TeacherID || DS, ',') FROM (SELECT * FROM DanshuangkeTS ORDER BY DS)"), "0001,0012");
    EXPECT_EQ(text("SELECT Tag || '' FROM SubjectResTimeslice"), "2");
    EXPECT_EQ(text("SELECT MostNum || '' FROM TeacherWubieMost"), "2");
    EXPECT_EQ(text("SELECT group_concat(coalesce(Riqi, '无日期'), ',') FROM (SELECT Riqi FROM Daike ORDER BY Timeslice)"),
              "无日期,46021.5");
}

// Changes the list of tables of a course as a program may that writes into it behind SQLite's back.
void ChangeBehindSQLitesBack(const QString& path, const char* change) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const QByteArray script = "PRAGMA writable_schema = ON;" + QByteArray(change) + "PRAGMA writable_schema = OFF;";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, script.constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    // Other connections learn of the changed list.
    sqlite3_exec(raw, "PRAGMA schema_version = 1000", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

// A second declaration of TeacherInfo that SQLite skips, for it says IF NOT EXISTS.
#define SKIPPED_TEACHERS(condition)                                                                            \
    "INSERT INTO sqlite_master VALUES ('table', 'TeacherInfo', 'TeacherInfo', 0, 'CREATE TABLE IF NOT EXISTS " \
    "TeacherInfo(ID TEXT, Quancheng TEXT, Jiancheng TEXT, Num INTEGER, JiaoyanID TEXT, GradeID TEXT" condition ")');"

}  // namespace

// The check accepts what is known to take every save and refuses the rest, naming table and
// declaration: the program's columns with their types (NOT NULL only on the columns its saves find
// rows by); columns of another program's that may stay empty or have a constant default; indexes
// of columns compared by SQLite's own collations, without a condition; UNIQUE only over the
// columns the saves find rows by. Every accepted course takes a save of every kind and opens
// again with what was saved.
TEST(CourseShape, OnlyDeclarationsKnownToBeHarmlessOpen) {
    const QString teachers = "ID TEXT, Quancheng TEXT, Jiancheng TEXT, Num INTEGER, JiaoyanID TEXT, GradeID TEXT";
    const QString lessons = "ID TEXT, BanjiID TEXT, SubjectID TEXT, TeacherID TEXT, HebanID TEXT, DanshuangID TEXT, "
                            "Timeslice INTEGER, DS INTEGER, Type INTEGER";
    const QString substitutions = "YTeacher TEXT, MTeacher TEXT, Subject TEXT, Banji TEXT, Yuanyin TEXT, Beizhu TEXT, "
                                  "Xingzhi TEXT, Timeslice INTEGER, Zhouci INTEGER";
    // Constant defaults: every row the program adds stores them, so they may be 1024 bytes long
    // (a quote written twice stores once); a longer one is refused as a long constant, also where
    // it is far longer than a pattern over the text can follow.
    const QString longest = "'''" + QString(1023, 'a') + "'";
    const QString longestBlob = "x'" + QString(2048, 'f') + "'";
    const auto tooLong = [](const char* where, const QString& shownStart, int bytes) {
        return (QString::fromUtf8(where) + shownStart + QStringLiteral("…,默认值是长达 %1 字节的常量").arg(bytes))
            .toStdString();
    };
    const std::string longText =
        tooLong("“教师信息”中 Beizhu 的声明是 TEXT DEFAULT ", "'" + QString(59, 'a'), 40000);
    const std::string longChinese =
        tooLong("“总课表”中 Beizhu 的声明是 TEXT DEFAULT ", "'" + QString(59, QChar(0x5BFC)), 1026);
    const std::string longBlob = tooLong("“代课”中 Zhaopian 的声明是 BLOB DEFAULT ", "x'" + QString(58, 'f'), 1025);
    const std::string longDoubleQuoted =
        tooLong("“代课”中 Laiyuan 的声明是 TEXT DEFAULT ", "\"" + QString(59, 'b'), 1025);
    // Each constant within its bound, but every new row costing more than any course's: many of
    // them, or one listed 1,999 times in each of a few indexes; the program's own column listed
    // so, too.
    QString manyConstants;
    for (int i = 1; i <= 5; ++i)
        manyConstants += QStringLiteral(", Laiyuan%1 TEXT DEFAULT '%2'").arg(i).arg(QString(1000, 'c'));
    const auto listedOver = [](const char* column) {
        const QString listed = QStringList(1999, QString::fromLatin1(column)).join(u',');
        QString script;
        for (int i = 1; i <= 3; ++i)
            script += QStringLiteral("CREATE INDEX chong%1 ON Daike(%2);").arg(i).arg(listed);
        return script.toStdString();
    };
    const std::string listedConstant = listedOver("Laiyuan");
    const std::string listedOwn = listedOver("YTeacher");
    struct Case {
        const char* table;  // the table the program writes
        QString columns;    // its columns declared anew, or nothing
        const char* script;
        const char* refusal;  // the words of the message, or nothing where the course opens
    } cases[] = {
        // What opens: the program's own shape and what another program may add beside it.
        {"TeacherInfo", {}, "", nullptr},
        {"TeacherInfo", {}, "CREATE INDEX t ON TeacherInfo(Quancheng)", nullptr},
        {"TeacherInfo", {}, "CREATE INDEX t ON TeacherInfo(Quancheng COLLATE NOCASE, Jiancheng COLLATE RTRIM DESC)", nullptr},
        {"TeacherInfo",
         teachers + ", Gonghao TEXT, Laiyuan TEXT NOT NULL DEFAULT '导入', Xuhao INTEGER DEFAULT -1, "
                    "Beizhu TEXT COLLATE NOCASE DEFAULT NULL, Zhaopian BLOB DEFAULT x'00ff', Jilu TEXT DEFAULT CURRENT_TIMESTAMP",
         "CREATE INDEX g ON TeacherInfo(Gonghao, Beizhu)", nullptr},
        {"TeacherInfo", "ID TEXT UNIQUE, Quancheng TEXT, Jiancheng TEXT, Num INTEGER, JiaoyanID TEXT, GradeID TEXT", "",
         nullptr},
        {"TeacherInfo", teachers + ", Beizhu TEXT DEFAULT " + longest + ", Zhaopian BLOB DEFAULT " + longestBlob, "",
         nullptr},
        {"TeacherInfo", teachers + ", Beizhu TEXT DEFAULT " + longest + ", Zhaopian BLOB DEFAULT " + longestBlob, "CREATE INDEX b ON TeacherInfo(Beizhu)",
         nullptr},
        // A name between double quotes after DEFAULT is to SQLite the text it spells, whatever
        // the connection makes of double quotes elsewhere.
        {"TeacherInfo", teachers + ", Laiyuan TEXT NOT NULL DEFAULT \"导入\", Beizhu TEXT DEFAULT \"他说\"\"好\"\"\", "
                                   "Xuhao INTEGER DEFAULT \"0\", Kong TEXT DEFAULT \"\"",
         "CREATE INDEX l ON TeacherInfo(Laiyuan)", nullptr},
        {"TeacherInfo", "ID TEXT NOT NULL PRIMARY KEY, Quancheng TEXT, Jiancheng TEXT, Num INTEGER, JiaoyanID TEXT, "
                        "GradeID TEXT",
         "", nullptr},
        // Words of a condition inside a quoted name, a string or a comment are no condition.
        {"TeacherInfo", teachers + ", \"check (x)\" TEXT DEFAULT 'CHECK (1) ON CONFLICT REPLACE' /* CHECK */ -- ON CONFLICT\n",
         "", nullptr},
        {"CourseAll", lessons + ", Laiyuan TEXT NOT NULL DEFAULT '导入', CONSTRAINT zhujian PRIMARY KEY (ID)", "", nullptr},
        {"CourseAll", QString(lessons).replace("TeacherID TEXT", "TeacherID TEXT REFERENCES TeacherInfo(ID) ON DELETE CASCADE"), "",
         nullptr},
        {"DanshuangkeTS", {}, "DROP TABLE DanshuangkeTS; CREATE TABLE DanshuangkeTS (ID TEXT, TeacherID TEXT, "
                              "SubjectID TEXT, DS INTEGER, Beizhu TEXT, Xuhao INT DEFAULT 0, UNIQUE (ID, DS)) STRICT",
         nullptr},
        {"SubjectResTimeslice", "GradeID TEXT, SubjectID TEXT, Timeslice INTEGER, Tag INTEGER, "
                                "UNIQUE (GradeID, SubjectID, Timeslice)", "", nullptr},
        {"TeacherWubieMost", {}, "DROP TABLE TeacherWubieMost; CREATE TABLE TeacherWubieMost (TeacherID TEXT, "
                                 "Wubie INTEGER, MostNum INTEGER, LeastNum INTEGER, PRIMARY KEY (TeacherID, Wubie)) "
                                 "WITHOUT ROWID", nullptr},
        {"TeacherSubject", {}, "CREATE UNIQUE INDEX s_key ON TeacherSubject(BanjiID, SubjectID, TeacherID)", nullptr},
        {"SchoolXingqi", "Xingqi INTEGER PRIMARY KEY", "", nullptr},
        {"Daike", substitutions + ", Riqi DATE DEFAULT NULL, Laiyuan TEXT", "CREATE INDEX d ON Daike(Riqi, Laiyuan)", nullptr},

        // A condition of the file, whatever it tests, and however it is written.
        {"TeacherInfo", teachers + ", CHECK (length(hex(zeroblob(300000000))) > 0)", "",
         "“教师信息”中 (表达式) 的声明是 CHECK (length(hex(zeroblob(300000000))) > 0),程序不要求这一条件"},
        {"Daike", substitutions + ", Riqi DATETIME, CHECK (julianday('now') > 0)", "",
         "“代课”中 (表达式) 的声明是 CHECK (julianday('now') > 0),程序不要求这一条件"},
        {"TeacherInfo", QString(teachers).replace("Quancheng TEXT", "Quancheng TEXT CONSTRAINT xin CHECK (Quancheng <> '新老师')"), "",
         "“教师信息”中 Quancheng 的声明是 CHECK (Quancheng <> '新老师'),程序不要求这一条件"},
        {"TeacherInfo", teachers + ", Gonghao TEXT CHECK (Gonghao IS NULL OR length(Gonghao) = 8)", "",
         "“教师信息”中 Gonghao 的声明是 CHECK (Gonghao IS NULL OR length(Gonghao) = 8)"},
        // Expressions of the file in an index, a computed column or a default.
        {"Daike", {}, "CREATE INDEX l ON Daike(like('a', 'a', Yuanyin))",
         "“代课”中 Yuanyin 的声明是 索引 l (like('a', 'a', Yuanyin)),程序每次保存都要计算这个表达式"},
        {"Daike", {}, "CREATE INDEX r ON Daike(Riqi) WHERE Riqi > 45000",
         "“代课”中 Riqi 的声明是 索引 r (Riqi) WHERE Riqi > 45000,索引带有条件(WHERE)"},
        {"CourseAll", {}, "CREATE INDEX z ON CourseAll(zeroblob(Timeslice * 10000000))",
         "“总课表”中 Timeslice 的声明是 索引 z (zeroblob(Timeslice * 10000000)),"},
        {"TeacherInfo", teachers + ", Mingzi TEXT AS (Quancheng || '老师')", "CREATE INDEX m ON TeacherInfo(Mingzi)",
         "“教师信息”中 Mingzi 的声明是 TEXT GENERATED ALWAYS,程序每次保存都要计算这个表达式"},
        {"TeacherInfo", teachers + ", Kong BLOB DEFAULT (zeroblob(300000000))", "",
         "“教师信息”中 Kong 的声明是 BLOB DEFAULT zeroblob(300000000),默认值是要计算的表达式"},
        {"CourseAll", lessons + ", z INTEGER DEFAULT (abs(-9223372036854775807 - 1))", "",
         "“总课表”中 z 的声明是 INTEGER DEFAULT abs(-9223372036854775807 - 1),默认值是要计算的表达式"},
        {"TeacherInfo", teachers + ", Beizhu TEXT DEFAULT '" + QString(40000, 'a') + "'", "", longText.c_str()},
        {"CourseAll", lessons + ", Beizhu TEXT DEFAULT '" + QString(342, QChar(0x5BFC)) + "'", "", longChinese.c_str()},
        {"Daike", substitutions + ", Zhaopian BLOB DEFAULT x'" + QString(2050, 'f') + "'", "", longBlob.c_str()},
        {"Daike", substitutions + ", Laiyuan TEXT DEFAULT \"" + QString(1024, 'b') + "\"\"\"", "", longDoubleQuoted.c_str()},
        {"Daike", substitutions + ", Riqi DATETIME" + manyConstants, "",
         "“代课”中 Laiyuan1、Laiyuan2、Laiyuan3 等 5 列 的声明是 15 列(其中 5 列带常量默认值)和 0 个索引(共列出 0 列次),"
         "程序新增的每一行在这些列和索引中要存入约 5015 字节"},
        {"Daike", substitutions + ", Riqi DATETIME, Laiyuan TEXT DEFAULT '" + QString(1000, 'c') + "'",
         listedConstant.c_str(),
         "“代课”中 Laiyuan 的声明是 11 列(其中 1 列带常量默认值)和 3 个索引(共列出 5997 列次),"
         "程序新增的每一行在这些列和索引中要存入约 6004011 字节,几次保存就可能让课程文件增大许多倍,打开它也会很慢;"
         "每一新行在这里至多只能存入 4096 字节"},
        {"Daike", {}, listedOwn.c_str(),
         "“代课”中 YTeacher 的声明是 10 列(其中 3 列带常量默认值)和 3 个索引(共列出 5997 列次),"
         "程序新增的每一行在这些列和索引中要存入约 6013 字节"},
        // A column that numbers the rows the program adds: once its numbers run out, no row goes in.
        {"TeacherInfo", "Bianhao INTEGER PRIMARY KEY AUTOINCREMENT, " + teachers, "",
         "“教师信息”中 Bianhao 的声明是 INTEGER PRIMARY KEY AUTOINCREMENT,这一列给每一行编号"},
        {"Daike", substitutions + ", Riqi DATETIME, Xuhao INTEGER PRIMARY KEY", "",
         "“代课”中 Xuhao 的声明是 INTEGER PRIMARY KEY,这一列给每一行编号"},
        // NOT NULL where the program leaves a column empty; how conflicts are settled.
        {"Daike", substitutions + ", Riqi DATETIME NOT NULL", "",
         "“代课”中 Riqi 的声明是 DATETIME NOT NULL,程序不保证这一列有值"},
        {"Daike", substitutions + ", Riqi DATETIME NOT NULL ON CONFLICT IGNORE", "", "“代课”中 Riqi 的声明是 DATETIME NOT NULL"},
        {"Daike", substitutions + ", Riqi DATETIME NOT NULL ON CONFLICT REPLACE DEFAULT 45000", "",
         "“代课”中 Riqi 的声明是 DATETIME NOT NULL DEFAULT 45000,程序不保证这一列有值"},
        {"CourseAll", "ID TEXT PRIMARY KEY ON CONFLICT REPLACE" + lessons.mid(lessons.indexOf(',')), "",
         "“总课表”中 ID 的声明是 ID TEXT PRIMARY KEY ON CONFLICT REPLACE,它让 SQLite 在保存时按自己的办法处理冲突"},
        {"TeacherInfo", teachers + ", UNIQUE (ID) ON CONFLICT IGNORE", "",
         "“教师信息”中 ID 的声明是 UNIQUE (ID) ON CONFLICT IGNORE,它让 SQLite"},
        {"TeacherInfo", teachers + ", Laiyuan TEXT NOT NULL", "",
         "“教师信息”中 Laiyuan 的声明是 TEXT NOT NULL,程序不写这一列"},
        // UNIQUE over another column than those the saves find rows by.
        {"TeacherInfo", {}, "ALTER TABLE TeacherInfo ADD COLUMN Year TEXT; UPDATE TeacherInfo SET Year = '2024'; "
                            "CREATE UNIQUE INDEX uq ON TeacherInfo(Quancheng, Year)",
         "“教师信息”中 Quancheng、Year 的声明是 唯一索引 uq,程序只要求 ID 不重复"},
        {"TeacherInfo", teachers + ", Gonghao TEXT UNIQUE", "", "“教师信息”中 Gonghao 的声明是 UNIQUE,程序只要求 ID 不重复"},
        {"TeacherInfo", {}, "ALTER TABLE TeacherInfo ADD COLUMN Year TEXT; CREATE UNIQUE INDEX uq ON TeacherInfo(ID, Year)",
         "“教师信息”中 ID、Year 的声明是 唯一索引 uq,程序只要求 ID 不重复"},
        {"TeacherWubieMost", "TeacherID TEXT, Wubie INTEGER PRIMARY KEY, MostNum INTEGER, LeastNum INTEGER", "",
         "“教师约束设置(整星期午别节数限制)”中 Wubie 的声明是 PRIMARY KEY,程序只要求 TeacherID、Wubie 不重复"},
        {"Daike", {}, "CREATE UNIQUE INDEX d ON Daike(YTeacher, Timeslice, Zhouci)",
         "“代课”中 YTeacher、Timeslice、Zhouci 的声明是 唯一索引 d,程序允许这个表中有相同的行"},
        // A collation of another program's; a default of another kind than the column stores.
        {"TeacherInfo", {}, "CREATE INDEX i1 ON TeacherInfo(Quancheng COLLATE zh)",
         "“教师信息”中 Quancheng 的声明是 索引 i1 COLLATE zh,本程序没有排序规则 zh"},
        {"TeacherInfo", teachers + ", Pinyin TEXT COLLATE zh", "",
         "“教师信息”中 Pinyin 的声明是 TEXT COLLATE zh,本程序没有排序规则 zh"},
        {"CourseAll", QString(lessons).replace("Type INTEGER", "Type INTEGER DEFAULT 'x'"), "",
         "“总课表”中 Type 的声明是 INTEGER DEFAULT 'x',默认值不是这一列存放的那类值"},
        {"CourseAll", QString(lessons).replace("Type INTEGER", "Type INTEGER DEFAULT \"1\""), "",
         "“总课表”中 Type 的声明是 INTEGER DEFAULT \"1\",默认值不是这一列存放的那类值"},
        // Another program's table: its indexes and computed columns open, being never computed;
        // a computed column that checking the file's pages would compute (required, or in a
        // STRICT table) is refused.
        {"TeacherInfo", {}, "CREATE TABLE Beizhu (ID TEXT, Neirong TEXT, Changdu AS (length(Neirong))); "
                            "CREATE INDEX bz ON Beizhu(length(Neirong)) WHERE Neirong > ''", nullptr},
        {"TeacherInfo", {}, "CREATE TABLE Beizhu (ID TEXT, Neirong TEXT, Changdu INTEGER AS (length(hex(zeroblob(100000000)))) NOT NULL)",
         "表“Beizhu”中 Changdu 的声明是 INTEGER GENERATED ALWAYS NOT NULL,打开课程时要检查文件中的数据是否相互一致"},
        {"TeacherInfo", {}, "CREATE TABLE Beizhu (ID TEXT, Changdu INTEGER AS (length(hex(zeroblob(100000000))))) STRICT",
         "表“Beizhu”中 Changdu 的声明是 INTEGER GENERATED ALWAYS,打开课程时"},
        {"DanshuangkeTS", {}, "DROP TABLE DanshuangkeTS; CREATE TABLE DanshuangkeTS (ID TEXT, TeacherID TEXT, "
                              "SubjectID TEXT, DS INTEGER, Xuhao INT DEFAULT 'abc') STRICT",
         "“单双周课设置(单周和双周的课)”中 Xuhao 的声明是 INT DEFAULT 'abc',默认值不是这一列存放的那类值"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ShownShort(c.columns + " " + QString::fromUtf8(c.script)).toStdString());
        test_support::CourseFixture course;
        // Refused declarations are made on empty tables: some would never let a row in.
        if (!c.refusal)
            course.Db().ExecuteScript(QString::fromUtf8(kSchool));
        {
            platform::db::Connection other;
            other.Open(course.Path());
            test_support::RegisterAnotherProgramsCollationAndFunction(other);
            if (!c.columns.isEmpty())
                test_support::RedeclareTable(other, QString::fromLatin1(c.table), c.columns);
            other.ExecuteScript(QString::fromUtf8(c.script));
        }
        platform::db::Connection opened;
        opened.Open(course.Path());
        const std::optional<QString> refusal = Refusal(opened);
        if (c.refusal) {
            ASSERT_TRUE(refusal);
            EXPECT_TRUE(refusal->startsWith("课程文件的表结构不合适,不能打开:")) << refusal->toStdString();
            EXPECT_TRUE(refusal->contains(QString::fromUtf8(c.refusal))) << refusal->toStdString();
            continue;
        }
        ASSERT_FALSE(refusal) << refusal->toStdString();
        ASSERT_NO_THROW(SaveOfEveryKind(opened));
        opened.Close();
        platform::db::Connection reopened;
        reopened.Open(course.Path());
        const std::optional<QString> again = Refusal(reopened);
        EXPECT_FALSE(again) << again->toStdString();
        ExpectSaved(reopened);
    }
}

// A name between double quotes after DEFAULT is the text it spells: a teacher the program adds
// through its own connection (double-quoted texts off) stores it, as it would 'text'.
TEST(CourseShape, ADoubleQuotedDefaultStoresTheTextItSpells) {
    test_support::CourseFixture course;
    test_support::RedeclareTable(course.Db(), "TeacherInfo",
                                 "ID TEXT, Quancheng TEXT, Jiancheng TEXT, Num INTEGER, JiaoyanID TEXT, GradeID TEXT, "
                                 "Laiyuan TEXT DEFAULT \"导入\", Beizhu TEXT DEFAULT \"他说\"\"好\"\"\", Xuhao DEFAULT \"12\", "
                                 "Fenshu INTEGER DEFAULT \"12\"");
    platform::db::Connection opened;
    opened.Open(course.Path());
    const std::optional<QString> refusal = Refusal(opened);
    ASSERT_FALSE(refusal) << refusal->toStdString();
    opened.Execute("INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, Num, JiaoyanID, GradeID) VALUES (?, ?, ?, ?, ?, ?)",
                   {QString("000"), QString("王"), QString(), 0, QString(), QString()});
    platform::db::Recordset row(opened, "SELECT Laiyuan, Beizhu, quote(Xuhao), quote(Fenshu) FROM TeacherInfo");
    ASSERT_FALSE(row.IsEOF());
    EXPECT_EQ(row.GetCollectAt(0).text(), "导入");
    EXPECT_EQ(row.GetCollectAt(1).text(), "他说\"好\"");
    EXPECT_EQ(row.GetCollectAt(2).text(), "'12'");  // a text, as '12' would be
    EXPECT_EQ(row.GetCollectAt(3).text(), "12");    // made a number by the column, as '12' would be
}

// A list of tables changed behind SQLite's back may show one declaration and have SQLite build
// the table from another: SQLite takes a row of type 'TABLE' as a table, and skips a second
// text under the same name that says IF NOT EXISTS. Such a list is refused as damaged, without
// reading (let alone computing) the declaration SQLite skipped or the one it built from.
TEST(CourseShape, AListOfTablesChangedBehindSQLitesBackIsRefusedAsDamaged) {
    const QString plain = "ID TEXT, Quancheng TEXT, Jiancheng TEXT, Num INTEGER, JiaoyanID TEXT, GradeID TEXT";
    struct Case {
        QString teachers;  // TeacherInfo as SQLite builds it
        const char* change;
        const char* refusal;
    } cases[] = {
        // A condition hidden from a reader of the rows of type 'table'.
        {plain + ", CHECK (Quancheng <> '新老师')",
         "UPDATE sqlite_master SET type = 'TABLE' WHERE name = 'TeacherInfo';" SKIPPED_TEACHERS(""),
         "TeacherInfo 的类型是“TABLE”"},
        // A decoy that would count forever were it ever computed.
        {plain,
         "UPDATE sqlite_master SET type = 'TABLE' WHERE name = 'TeacherInfo';" SKIPPED_TEACHERS(
             ", CHECK ((WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT count(*) FROM c) > 0)"),
         "TeacherInfo 的类型是“TABLE”"},
        {plain, SKIPPED_TEACHERS(", CHECK (length(hex(zeroblob(300000000))) > 0)"), "名为 TeacherInfo 的对象不止一行"},
        {plain, "UPDATE sqlite_master SET type = 'Index' WHERE name = 'CourseAll_Banji';", "CourseAll_Banji 的类型是“Index”"},
        {plain, "UPDATE sqlite_master SET sql = 'CREATE  INDEX  IF NOT EXISTS CourseAll_Banji ON CourseAll(BanjiID)' "
                "WHERE name = 'CourseAll_Banji';",
         "CourseAll_Banji 的声明不是它自己的"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        test_support::CourseFixture course;
        test_support::RedeclareTable(course.Db(), "TeacherInfo", c.teachers);
        ChangeBehindSQLitesBack(course.Path(), c.change);
        platform::db::Connection opened;
        opened.Open(course.Path());
        const std::optional<QString> refusal = Refusal(opened);
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(refusal->startsWith("课程文件的表结构已损坏,不能打开:表结构的记录中"))
            << refusal->toStdString();
        EXPECT_TRUE(refusal->contains(QString::fromUtf8(c.refusal))) << refusal->toStdString();
    }
}

// Nothing a file declares is computed to judge it: a condition that counts forever or builds a
// 600 MB text, a default or an index of a 300 MB blob, is refused having run no more of SQLite
// than reading a small course takes. The bound is in SQLite's steps and bytes, not in time; the
// check is stopped there rather than left to run should it ever compute the declaration.
TEST(CourseShape, DeclarationsThatWouldRunForeverOrFillMemoryAreRefusedWithoutRunningThem) {
    const QString teachers = "ID TEXT, Quancheng TEXT, Jiancheng TEXT, Num INTEGER, JiaoyanID TEXT, GradeID TEXT";
    struct Case {
        QString declaration;  // TeacherInfo declared anew
        const char* change;   // then changed behind SQLite's back
    } heavy[] = {
        {teachers, SKIPPED_TEACHERS(
                       ", CHECK ((WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c) SELECT count(*) FROM c) > 0)")},
        {teachers, SKIPPED_TEACHERS(", CHECK (length(hex(zeroblob(300000000))) > 0)")},
        {teachers + ", CHECK (length(hex(zeroblob(300000000))) > 0)", ""},
        {teachers + ", Gonghao TEXT CHECK (Gonghao IS NULL OR length(hex(zeroblob(300000000))) > 0)", ""},
        {teachers + ", Kong BLOB DEFAULT (zeroblob(300000000))", ""},
        {teachers + ", Kong BLOB AS (zeroblob(300000000))", ""},
        {teachers, "UPDATE sqlite_master SET sql = 'CREATE INDEX CourseAll_Banji ON CourseAll(length(hex(zeroblob(300000000))))' "
                   "WHERE name = 'CourseAll_Banji';"},
    };
    constexpr int kStepsPerCall = 1000;
    constexpr long kMostSteps = 2'000'000;  // far beyond the check of a small course, far below any of the above
    for (const Case& c : heavy) {
        SCOPED_TRACE(c.declaration.toStdString() + c.change);
        test_support::CourseFixture course;
        test_support::RedeclareTable(course.Db(), "TeacherInfo", c.declaration);
        if (*c.change)
            ChangeBehindSQLitesBack(course.Path(), c.change);
        platform::db::Connection opened;
        opened.Open(course.Path());
        long steps = 0;
        sqlite3_progress_handler(
            opened.Handle(), kStepsPerCall,
            [](void* counted) { return ++*static_cast<long*>(counted) * kStepsPerCall > kMostSteps ? 1 : 0; }, &steps);
        sqlite3_memory_highwater(1);
        const sqlite3_int64 before = sqlite3_memory_used();
        const std::optional<QString> refusal = Refusal(opened);
        const sqlite3_int64 most = sqlite3_memory_highwater(0) - before;
        sqlite3_progress_handler(opened.Handle(), 0, nullptr, nullptr);
        ASSERT_TRUE(refusal);
        EXPECT_LT(steps * kStepsPerCall, kMostSteps);
        EXPECT_LT(most, 16 << 20) << "bytes SQLite held beyond the open course";
    }

    // A course with thousands of tables, views and triggers of another program's beside the
    // program's, and tables of SQLite's own modules, opens within the same bound.
    test_support::CourseFixture course;
    course.Db().ExecuteScript(QString::fromUtf8(kSchool));
    QString many = "BEGIN;";
    for (int i = 0; i < 3000; ++i)
        many += QStringLiteral("CREATE TABLE \"别家 %1\" (a TEXT CHECK (a <> ''), b AS (a || 'x')); "
                               "CREATE INDEX i%1 ON \"别家 %1\"(lower(a)) WHERE a > '';")
                    .arg(i);
    many += "CREATE VIEW v AS SELECT * FROM TeacherInfo; CREATE TRIGGER t AFTER INSERT ON TeacherInfo BEGIN SELECT 1; END;"
            "CREATE VIRTUAL TABLE suoyin USING rtree(id, x0, x1); COMMIT; ANALYZE;";
    course.Db().ExecuteScript(many);
    platform::db::Connection opened;
    opened.Open(course.Path());
    long steps = 0;
    sqlite3_progress_handler(
        opened.Handle(), kStepsPerCall,
        [](void* counted) { return ++*static_cast<long*>(counted) * kStepsPerCall > kMostSteps ? 1 : 0; }, &steps);
    const std::optional<QString> refusal = Refusal(opened);
    sqlite3_progress_handler(opened.Handle(), 0, nullptr, nullptr);
    EXPECT_FALSE(refusal) << refusal->toStdString();
    EXPECT_LT(steps * kStepsPerCall, kMostSteps);
}

// The program declares no condition on its tables and cannot tell which of the values it saves
// another program's would refuse: one on its columns is refused even where it lets every value
// through; one on another program's column that a default fills, too.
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
        if (refusal) {
            EXPECT_TRUE(refusal->startsWith("课程文件的表结构不合适,不能打开:“年级信息”中 ")) << refusal->toStdString();
        }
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
