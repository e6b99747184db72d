/*
 * Exercises CGradeInfoTables directly on a fixture course. The lowered-count question is replaced
 * by a callback that records the grade ID and returns the test's answer. Each test loads the
 * stored grades and the cascade tables, makes pending changes and calls SaveChanges. It then
 * compares the course, taken as a snapshot of rows from week_grade_test's Rows, against the rows
 * expected to be gone or the classes a grade now has. The cases cover new and raised class counts,
 * lowered counts and deletions with their cascade, write order, and a failing statement that must
 * leave both the course and the pending state untouched.
 */
#include "EntryFixture.h"
#include "WeekGradeRows.h"

#include "entry/GradeInfoTables.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

using namespace week_grade_test;
using test_support::MakeLesson;

namespace {

// Grades 000 初一 (3 classes), 001 初二 (5 classes) and 002 初三 (2 classes) with their class rows.
// Classes 00104 and 00105 of 初二 carry an assignment each, a combined class with 00101, a pair
// and lessons; 初三 has constraints and selections in every table; a teacher belongs to 初三.
class GradeSave : public ::testing::Test {
protected:
    test_support::CourseFixture course;
    CGradeInfoTables tables;
    std::vector<QString> questions;  // grades asked about a lowered class count
    // Returned by the callback; a test sets it to false to answer 否.
    bool answer = true;

    void SetUp() override {
        Populate(course);
        for (const tagGRADEINFO& rec : tables.ReadStored(course.Db()))
            tables.LoadStored(rec);
        tables.LoadCascadeTables(course.Db());
        // Replaces the dialog's question so a save can run without a box; a lowered count calls it
        // with the grade's record.
        tables.m_ConfirmLoweredCount = [this](const tagGRADEINFO& grade) {
            questions.push_back(grade.ID);
            return answer;
        };
    }

    static void Populate(test_support::CourseFixture& course) {
        course.Grade("000", "初一", 3, 5).Grade("001", "初二", 5, 5).Grade("002", "初三", 2, 6);
        // Numbers each grade's classes from 1, with full name 全称(k)班 and short name 全称(k), the
        // same pattern the save uses for new classes.
        for (auto [grade, name, count] : {std::tuple{"000", "初一", 3}, {"001", "初二", 5}, {"002", "初三", 2}})
            for (int k = 1; k <= count; ++k)
                course.Banji(BanjiIDOfGrade(grade, k), QString("%1(%2)班").arg(name).arg(k), QString("%1(%2)").arg(name).arg(k));
        // L3 and L4 belong to combined class H1, L5 and L6 are the two sides of pair P1, and L7 is
        // grade 002's only lesson.
        course.Teacher("000", "张", {}, "002").Teacher("001", "李")
            .Assign("000", "000", "00101", 2)
            .Assign("000", "000", "00104", 2)
            .Assign("001", "001", "00105", 2)
            .Heban("H1", "000", "000", 1, {"00101", "00104"})
            .Danshuang("P1", "00105", 1, "001", "001", "000", "000")
            .Lesson(MakeLesson("L1", "00104", "000", "000", 111))
            .Lesson(MakeLesson("L2", "00101", "000", "000", 112))
            .Lesson(MakeLesson("L3", "00101", "000", "000", 113, 2, "H1"))
            .Lesson(MakeLesson("L4", "00104", "000", "000", 113, 2, "H1"))
            .Lesson(MakeLesson("L5", "00105", "001", "001", 114, 3, {}, "P1", 1))
            .Lesson(MakeLesson("L6", "00105", "000", "000", 114, 3, {}, "P1", 2))
            .Lesson(MakeLesson("L7", "00201", "000", "000", 115))
            .SubjectRes("002", "000", 111, 4)
            .SubjectRes("001", "000", 111, 4)
            .GradeSubject("002", "000", 5)
            .GradeSubject("001", "000", 5)
            .Row("SubjectResMost", {{"GradeID", "002"}, {"SubjectID", "000"}, {"Xingqi", 1}})
            .Row("SubjectTimesliceMost", {{"GradeID", "002"}, {"SubjectID", "000"}, {"Wubie", 1}, {"Kejie", 1}})
            .Row("SubjectWubieMost", {{"GradeID", "002"}, {"SubjectID", "000"}, {"Wubie", 1}});
    }

    // Reads the working table, so the result reflects pending modifications.
    tagGRADEINFO Grade(const QString& id) const { return tables.m_GradeAll.GetByID(id); }
    static tagGRADEINFO With(tagGRADEINFO rec, int banjishu) {
        rec.Banjishu = banjishu;
        return rec;
    }
    QStringList Classes(const QString& grade) { return ClassesIn(course.Db(), grade); }
    static QStringList ClassesIn(platform::db::Connection& db, const QString& grade) {
        QStringList rows;
        for (platform::db::Recordset rs(db, "SELECT * FROM BanjiInfo WHERE substr(ID, 1, 3)=? ORDER BY ID",
                                        {grade});
             !rs.IsEOF(); rs.MoveNext())
            rows << rs.GetCollect("ID").text() + "|" + rs.GetCollect("Quancheng").text() + "|" +
                        rs.GetCollect("Jiancheng").text();
        return rows;
    }
    // Lists rows that were present before and are missing now. CourseAll rows are cut down to
    // their table and lesson ID, and the list is sorted so the order of removal does not matter.
    QStringList Gone(const std::multiset<QString>& before) {
        QStringList gone;
        for (const QString& row : Missing(before, Rows(course.Db())))
            gone << (row.startsWith("CourseAll:") ? row.section(',', 0, 0) : row);
        gone.sort();
        return gone;
    }
    static QStringList Sorted(QStringList rows) {
        rows.sort();
        return rows;
    }
};

}  // namespace

// Counts 0, 2 and 12 each give classes numbered from 00301 with a two-digit class number; a count
// of 0 creates none.
TEST_F(GradeSave, ANewGradeGetsItsClassesNumberedFromOne) {
    const struct {
        int count;
        QStringList ids;
    } cases[] = {
        {0, {}},
        {2, {"00301", "00302"}},
        {12, {"00301", "00302", "00303", "00304", "00305", "00306", "00307", "00308", "00309", "00310", "00311",
              "00312"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // Clears any classes of 003 left by the previous case.
        course.Db().Execute("DELETE FROM BanjiInfo WHERE substr(ID, 1, 3)='003'");
        CGradeInfoTables fresh;
        for (const tagGRADEINFO& rec : fresh.ReadStored(course.Db()))
            fresh.LoadStored(rec);
        ASSERT_EQ(fresh.NewID(), "003");
        fresh.AddRecord({"003", "高一", "高1", c.count, 5});
        ASSERT_TRUE(fresh.SaveChanges(course.Db()));
        QStringList ids;
        for (const QString& row : Classes("003"))
            ids << row.section('|', 0, 0);
        EXPECT_EQ(ids, c.ids);
        if (c.count >= 2) {
            EXPECT_EQ(Classes("003")[1], "00302|高一(2)班|高1(2)");
        }
        // Undo for the next case, outside the dialog's tables.
        course.Db().Execute("DELETE FROM GradeInfo WHERE ID='003'");
    }
}

TEST_F(GradeSave, ARaisedCountAddsClassesUnderTheGradesCurrentNames) {
    // Raising 000 from 3 classes to 5 adds 00004 and 00005 under the new names, keeps the old
    // names on the existing three, and asks nothing.
    tables.ModifyRecord({"000", "七年级", "七", 5, 5});
    ASSERT_TRUE(tables.SaveChanges(course.Db()));
    EXPECT_EQ(Classes("000"), (QStringList{"00001|初一(1)班|初一(1)", "00002|初一(2)班|初一(2)", "00003|初一(3)班|初一(3)",
                                           "00004|七年级(4)班|七(4)", "00005|七年级(5)班|七(5)"}));
    EXPECT_TRUE(questions.empty());
    platform::db::Recordset grade(course.Db(), "SELECT * FROM GradeInfo WHERE ID='000'");
    EXPECT_EQ(grade.GetCollect("Quancheng").text(), "七年级");
    EXPECT_EQ(grade.GetCollect("Banjishu").intBits(), 5);
}

TEST_F(GradeSave, ALoweredCountAsksThenDeletesTheClassesAboveWithTheirCascade) {
    // Lowering 初二 from 5 to 3 removes 00104 and 00105 with their assignments and lessons. It also
    // removes combined class H1 with all its member rows and lessons, 00101's included, and both
    // sides of pair P1.
    tables.ModifyRecord(With(Grade("001"), 3));
    const auto before = Rows(course.Db());
    ASSERT_TRUE(tables.SaveChanges(course.Db()));
    EXPECT_EQ(questions, std::vector<QString>{"001"});
    const QStringList expected = {
        "GradeInfo:001,初二,初二,5,5",  // rewritten with the count 3
        "BanjiInfo:00104,初二(4)班,初二(4)", "BanjiInfo:00105,初二(5)班,初二(5)",
        "TeacherSubject:000,000,00104,2", "TeacherSubject:001,001,00105,2",
        "CourseAll:L1", "CourseAll:L3", "CourseAll:L4", "CourseAll:L5", "CourseAll:L6",
        "HebankeTS:H1,000,000,1", "HebankeB:H1,00101", "HebankeB:H1,00104",
        "DanshuangkeB:P1,00105,1", "DanshuangkeTS:P1,001,001,1", "DanshuangkeTS:P1,000,000,2",
    };
    EXPECT_EQ(Gone(before), Sorted(expected));
    // The saved copy takes the new count only once the save succeeds.
    EXPECT_EQ(tables.m_GradeSaved.GetByID("001").Banjishu, 3);
    EXPECT_FALSE(tables.HasPendingChanges());
}

TEST_F(GradeSave, NoToALoweredCountWritesNothingAndKeepsEveryPendingChange) {
    tables.AddRecord({"003", "高一", "高一", 2, 5});
    tables.DeleteRecord("002");
    tables.ModifyRecord(With(Grade("001"), 3));
    // 否 stops the save before anything is written. All three changes stay pending and the saved
    // count stays 5, and the later save with 是 writes them once.
    answer = false;
    const auto before = Rows(course.Db());
    EXPECT_FALSE(tables.SaveChanges(course.Db()));
    EXPECT_EQ(questions, std::vector<QString>{"001"});
    EXPECT_EQ(Rows(course.Db()), before);
    EXPECT_EQ(tables.m_GradeInsert.GetSize(), 1);
    EXPECT_EQ(tables.m_GradeDelete.GetSize(), 1);
    EXPECT_EQ(tables.m_GradeUpdate.GetSize(), 1);
    EXPECT_EQ(tables.m_GradeSaved.GetByID("001").Banjishu, 5);

    // Saving again with 是 writes each row once.
    answer = true;
    ASSERT_TRUE(tables.SaveChanges(course.Db()));
    EXPECT_EQ(Classes("003").size(), 2);
    EXPECT_EQ(course.Count("GradeInfo"), 3);
}

TEST_F(GradeSave, ADeletedGradeTakesItsRowsConstraintsSelectionsAndClasses) {
    // The count was lowered before the deletion: the stored second class still goes.
    tables.ModifyRecord(With(Grade("002"), 1));
    tables.DeleteRecord("002");
    // The deletion set keeps the modified record with count 1, and no question is asked for a
    // grade that is being deleted.
    ASSERT_EQ(tables.m_GradeDelete.GetByID("002").Banjishu, 1);
    const auto before = Rows(course.Db());
    ASSERT_TRUE(tables.SaveChanges(course.Db()));
    EXPECT_TRUE(questions.empty());
    const QStringList expected = {
        "GradeInfo:002,初三,初三,2,6",
        "SubjectResTimeslice:002,000,111,4",
        "SubjectResMost:002,000,1,0,0,0,0,0,0,0,0",
        "SubjectTimesliceMost:002,000,1,1,0,0",
        "SubjectWubieMost:002,000,1,0,0",
        "GradeSubject:002,000,5",
        "BanjiInfo:00201,初三(1)班,初三(1)", "BanjiInfo:00202,初三(2)班,初三(2)",
        "CourseAll:L7",
    };
    EXPECT_EQ(Gone(before), Sorted(expected));
    platform::db::Recordset teacher(course.Db(), "SELECT * FROM TeacherInfo WHERE ID='000'");
    EXPECT_EQ(teacher.GetCollect("GradeID").text(), "002") << "teachers keep the grade they name";
}

// The order is insertions 004 then 003, then updates 002 then 000. The fifth write is the one
// class row of grade 003; grade 004, with zero classes, adds none.
TEST_F(GradeSave, InsertionsAreWrittenBeforeUpdatesEachInDescendingIDOrder) {
    tables.ModifyRecord({"000", "初一", "一", 3, 5});
    tables.ModifyRecord({"002", "初三", "三", 2, 6});
    tables.AddRecord({"003", "高一", "高一", 1, 5});
    tables.AddRecord({"004", "高二", "高二", 0, 5});
    entry_test::StatementLog log(course.Db());
    ASSERT_TRUE(tables.SaveChanges(course.Db()));
    QStringList gradeWrites;
    for (const QString& s : log.Writes())
        if (s.contains("GradeInfo"))
            gradeWrites << s.section(' ', 0, 0) + " " + s.section('\'', -2, -2);
    // A name-only change is one update and nothing else.
    EXPECT_EQ(gradeWrites, (QStringList{"INSERT 高二", "INSERT 高一", "UPDATE 002", "UPDATE 000"}));
    EXPECT_EQ(log.Writes().size(), 5) << log.Writes().join("\n").toStdString();
    EXPECT_TRUE(questions.empty());
}

TEST_F(GradeSave, AFailedStatementAnywhereLeavesTheCourseAndThePendingChangesAsTheyWere) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    const struct {
        const char* name;
        const char* refusal;  // a trigger body's event and table
    } cases[] = {
        {"a new class row", "INSERT ON BanjiInfo WHEN NEW.ID='00302'"},
        {"a lesson of a deleted class", "DELETE ON CourseAll WHEN OLD.BanjiID='00201'"},
        {"a combined class of a cut-off class", "DELETE ON HebankeTS"},
        {"a grade update", "UPDATE ON GradeInfo"},
    };
    // Each case refuses one kind of statement by trigger in a freshly populated course. It then
    // checks that the thrown DbError leaves every row and every pending set as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::CourseFixture fresh;
        Populate(fresh);
        platform::db::Connection& db = fresh.Db();
        // RAISE(ABORT) in a BEFORE trigger fails only that statement, so undoing the earlier
        // writes of the save falls to SaveChanges.
        db.Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                       .arg(QLatin1String(c.refusal)));
        CGradeInfoTables pending;
        for (const tagGRADEINFO& rec : pending.ReadStored(db))
            pending.LoadStored(rec);
        pending.LoadCascadeTables(db);
        pending.DeleteRecord("002");
        pending.AddRecord({"003", "高一", "高一", 2, 5});
        pending.ModifyRecord(With(pending.m_GradeAll.GetByID("001"), 3));
        const auto before = Rows(db);
        EXPECT_THROW(pending.SaveChanges(db), platform::db::DbError);
        EXPECT_EQ(Rows(db), before);
        // All three changes remain pending and the saved class count of 001 is still 5.
        EXPECT_EQ(pending.m_GradeDelete.GetSize() + pending.m_GradeInsert.GetSize() + pending.m_GradeUpdate.GetSize(), 3);
        EXPECT_EQ(pending.m_GradeSaved.GetByID("001").Banjishu, 5);

        // The same tables save once the course accepts the writes, each row written once.
        db.Execute("DROP TRIGGER refuse");
        // Once the trigger is dropped the same pending sets save: 003 gets two classes, 002 keeps
        // none, 001 keeps three, and H1 is gone.
        ASSERT_TRUE(pending.SaveChanges(db));
        EXPECT_EQ(ClassesIn(db, "003"), (QStringList{"00301|高一(1)班|高一(1)", "00302|高一(2)班|高一(2)"}));
        EXPECT_EQ(ClassesIn(db, "002"), QStringList());
        EXPECT_EQ(ClassesIn(db, "001").size(), 3);
        EXPECT_EQ(fresh.Count("HebankeTS"), 0);
    }
}
