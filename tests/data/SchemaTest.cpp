/*
 * Checks that a newly created course database matches the table list in `schema::CourseTables()`:
 * every table and declared column type, text identifiers, and a single seeded `SchoolInfo` row
 * with every other table empty. Further tests cover how `Recordset` reads stored rows: column
 * names in any letter case, IDs ordered as text, and class lookup by grade prefix. File creation
 * is checked to replace an existing file, to throw `DbError` in a missing folder, and to build the
 * user database. A query against a table the file lacks must throw.
 */
#include "data/FieldReaders.h"
#include "data/Schema.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/CourseFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::db;

namespace {

QString declaredType(Connection& db, const QString& table, const QString& column) {
    Recordset rs(db, QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?"), {table, column});
    return rs.IsEOF() ? QString() : VariantToString(rs.GetCollect("type"));
}

}  // namespace

TEST(Schema, NewCourseHasEveryTableAndColumnWithItsType) {
    test_support::CourseFixture course;
    // The table count is pinned, so adding or dropping a table in the schema list must change this
    // number too.
    ASSERT_EQ(schema::CourseTables().size(), 26u);
    for (const auto& table : schema::CourseTables()) {
        EXPECT_TRUE(course.Db().TableExists(table.name)) << table.name;
        for (const auto& column : table.columns) {
            const QString type = declaredType(course.Db(), table.name, column.name);
            EXPECT_EQ(type, QString::fromLatin1(column.type)) << table.name << '.' << column.name;
            // The match is case-sensitive, so it covers names such as `GradeID` and `ID` but not a
            // name ending in lower-case `id`.
            if (QString::fromLatin1(column.name).endsWith("ID")) {
                EXPECT_EQ(type, "TEXT") << "identifiers are text: " << table.name << '.' << column.name;
            }
        }
    }
    // These spot checks do not go through `CourseTables()`, so they still fail if a wrong type
    // appears both in the list and in the created file.
    EXPECT_EQ(declaredType(course.Db(), "CourseAll", "ID"), "TEXT");
    EXPECT_EQ(declaredType(course.Db(), "Daike", "Riqi"), "DATETIME");
}

TEST(Schema, NewCourseHasOneSchoolRowAndEmptyTables) {
    test_support::CourseFixture course(QStringLiteral("第一中学"));
    Recordset rs(course.Db(), "SELECT * FROM SchoolInfo");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(VariantToString(rs.GetCollect("Quancheng")), "第一中学");
    // The short name must come back as a string variant holding empty text, not as some other
    // variant type.
    EXPECT_EQ(rs.GetCollect("Jiancheng").vt(), platform::VT_BSTR);
    EXPECT_EQ(VariantToString(rs.GetCollect("Jiancheng")), "");
    for (const char* c : {"zaonum", "Mornum", "Aftnum", "Evenum", "Tianshu", "Gradenum"})
        EXPECT_EQ(VariantToInt(rs.GetCollect(c)), 0) << c;
    for (const auto& table : schema::CourseTables())
        if (QString::fromLatin1(table.name) != "SchoolInfo") {
            EXPECT_EQ(course.Count(table.name), 0) << table.name;
        }
}

// Columns are written under one spelling and read under another (`Xingqi`/`xingqi`,
// `MostNum`/`Mostnum`, `ID`/`id`), so `GetCollect` must match names regardless of letter case.
TEST(Schema, SpellingsOfColumnsReadTheSameColumn) {
    test_support::CourseFixture course;
    course.Row("SubjectResMost", {{"GradeID", u"001"_qs}, {"SubjectID", u"002"_qs}, {"Xingqi", 0},
                                  {"MorMostNum", 2}});
    course.Row("SubjectWubieMost", {{"GradeID", u"001"_qs}, {"SubjectID", u"002"_qs}, {"Wubie", 1},
                                    {"MostNum", 3}, {"leastnum", 1}});
    course.Lesson(test_support::MakeLesson("0001", "00101", "001", "001", 111));
    course.Lesson(test_support::MakeLesson("00002", "00101", "001", "001", 112, 3, {}, "001", 2));
    Recordset most(course.Db(), "SELECT * FROM SubjectResMost");
    EXPECT_EQ(VariantToInt(most.GetCollect("xingqi")), 0);
    Recordset wubie(course.Db(), "SELECT * FROM SubjectWubieMost");
    EXPECT_EQ(VariantToInt(wubie.GetCollect("Mostnum")), 3);
    EXPECT_EQ(VariantToInt(wubie.GetCollect("Leastnum")), 1);
    Recordset lessons(course.Db(), "SELECT * FROM CourseAll ORDER BY ID");
    // As text, "00002" sorts before "0001" because the fourth characters compare '0' < '1'. As
    // numbers the order would be reversed (2 > 1).
    EXPECT_EQ(VariantToString(lessons.GetCollect("id")), "00002") << "IDs compare as text";
    EXPECT_EQ(VariantToInt(lessons.GetCollect("ds")), 2);
    lessons.MoveNext();
    EXPECT_EQ(VariantToString(lessons.GetCollect("ID")), "0001");
}

TEST(Schema, ClassesOfAGradeByPrefixWithEscapedPattern) {
    test_support::CourseFixture course;
    course.Banji("00101", "一班").Banji("00102", "二班").Banji("00201", "三班");
    // Compares a literal prefix of length(?1) instead of using LIKE, so no character of the grade
    // ID acts as a wildcard. "001" matches 00101 and 00102 but not 00201, giving 2.
    Recordset rs(course.Db(), "SELECT * FROM BanjiInfo WHERE substr(ID, 1, length(?1)) = ?1", {u"001"_qs});
    EXPECT_EQ(rs.RecordCount(), 2);
}

TEST(Schema, CreatingOverAnExistingFileReplacesIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("course.db");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old contents");
    f.close();
    schema::CreateCourseFile(path, "学校");
    Connection db;
    db.Open(path);
    EXPECT_TRUE(db.TableExists("CourseAll"));
    // Counts hidden files as well, so any side file left next to the database after the
    // replacement makes this fail.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary left behind";
}

TEST(Schema, CreatingInAMissingFolderFailsCleanly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("no/such/folder/course.db");
    // Besides throwing, the creation must not leave a file at the requested path.
    EXPECT_THROW(schema::CreateCourseFile(path, "学校"), DbError);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Schema, UserDatabaseHasItsTable) {
    QTemporaryDir dir;
    const QString path = dir.filePath("User.db");
    schema::CreateUserFile(path);
    Connection db;
    db.Open(path);
    // The empty password is bound as an empty string and must read back as empty text.
    db.Execute("INSERT INTO Userinfo (name, mima, type) VALUES (?, ?, ?)", {u"admin"_qs, u""_qs, 1});
    Recordset rs(db, "SELECT * FROM Userinfo");
    EXPECT_EQ(VariantToString(rs.GetCollect("Name")), "admin");
    EXPECT_EQ(VariantToInt(rs.GetCollect("Type")), 1);
    EXPECT_EQ(VariantToString(rs.GetCollect("Mima")), "");
}

TEST(Schema, MissingTableRaises) {
    QTemporaryDir dir;
    const QString path = dir.filePath("User.db");
    schema::CreateUserFile(path);
    Connection db;
    db.Open(path);
    // The `Recordset` constructor itself throws when the query names a table the file does not
    // have.
    EXPECT_THROW(Recordset(db, "SELECT * FROM CourseAll"), DbError) << "a file that is not a course";
}
