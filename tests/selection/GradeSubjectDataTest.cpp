/*
 * Tests the in-memory model of each grade's subjects: it loads the stored GradeSubject rows,
 * records additions and deletions in separate insert, update and delete tables, reports totals,
 * discards edits and writes them back. Every test builds a fresh Loaded, which seeds a small
 * school with 001/001=5, 001/002=4 and 002/001=6. It then calls load, SelectGrade, the edits and
 * finally WritePending, in that order. The keys and gradeSubjectRows helpers print in-memory
 * tables and stored rows in the same "grade/subject=num" form, so the two can be compared
 * directly. The save tests also check that deleting a subject removes its assignments, combined
 * and paired groups and lessons, and that a failed write leaves no trace.
 */
#include "SelectionFixture.h"

#include "data/FieldReaders.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "selection/CGradeSubjectData.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace selection_test;
using test_support::CourseFixture;
using test_support::MakeLesson;

namespace {

// Prints each row in the order the byGradeID view yields, not sorted by subject. That is why
// expectations such as the discard test list 001/002 before 001/001.
QStringList keys(const CGradeSubjectIndex& table) {
    QStringList out;
    for (const auto& r : table.byGradeID().Items())
        out << r.GradeID + "/" + r.SubjectID + "=" + QString::number(r.Num);
    return out;
}

// Reads the stored table sorted by grade and then subject, and prints it in the keys() format so
// stored and in-memory rows can be compared.
QStringList gradeSubjectRows(CourseFixture& course) {
    QStringList out;
    platform::db::Recordset rs(course.Db(), S("SELECT * FROM GradeSubject ORDER BY GradeID, SubjectID"));
    for (; !rs.IsEOF(); rs.MoveNext())
        out << VariantToString(rs.GetCollect("GradeID")) + "/" + VariantToString(rs.GetCollect("SubjectID")) + "=" +
                   QString::number(VariantToInt(rs.GetCollect("Num")));
    return out;
}

// Tests that need assignments, groups or lessons add them to the fixture between construction and
// load(), so the data object reads them in.
struct Loaded {
    CourseFixture course;
    CGradeSubjectData data;
    Loaded() {
        SmallSchool(course);
        course.GradeSubject(S("001"), S("001"), 5).GradeSubject(S("001"), S("002"), 4).GradeSubject(S("002"), S("001"), 6);
    }
    // Grades and subjects are loaded before the selections, which are read against them.
    void load() {
        data.LoadGradesAndSubjects(course.Db());
        data.LoadSelections(course.Db());
    }
};

}  // namespace

// Each case is a sequence of additions (+subject=num) and deletions (-subject) in grade 001,
// whose stored rows are 001=5 and 002=4; the pending tables that result.
struct PendingCase {
    const char* name;
    // An op of '+' or '-', then a subject and a count; the count is ignored for deletions.
    std::vector<std::pair<char, std::pair<const char*, int>>> steps;
    // Expected keys() output of the three pending tables after the steps.
    QStringList inserts, updates, deletes;
};

// Worked cases: deleting stored 002=4 and adding it back turns into an update, even with the same
// count 4. An addition followed by its deletion cancels out. Adding back and deleting again
// restores the delete with the stored count 4, not 7. Adding a subject the grade already has, or
// deleting one it lacks, records nothing.
TEST(GradeSubjectPending, AddingAndDeletingFeedThePendingTables) {
    const std::vector<PendingCase> cases = {
        {"new row", {{'+', {"003", 2}}}, {S("001/003=2")}, {}, {}},
        {"new row deleted again", {{'+', {"003", 2}}, {'-', {"003", 0}}}, {}, {}, {}},
        {"stored row deleted", {{'-', {"002", 0}}}, {}, {}, {S("001/002=4")}},
        {"stored row deleted and added back", {{'-', {"002", 0}}, {'+', {"002", 7}}}, {}, {S("001/002=7")}, {}},
        {"added back with the stored count", {{'-', {"002", 0}}, {'+', {"002", 4}}}, {}, {S("001/002=4")}, {}},
        {"added back and deleted again", {{'-', {"002", 0}}, {'+', {"002", 7}}, {'-', {"002", 0}}}, {}, {}, {S("001/002=4")}},
        {"adding a subject the grade has", {{'+', {"001", 9}}}, {}, {}, {}},
        {"deleting a subject the grade lacks", {{'-', {"004", 0}}}, {}, {}, {}},
    };
    for (const PendingCase& c : cases) {
        // A new fixture per case, so pending state never carries over from one case to the next.
        Loaded l;
        l.load();
        l.data.SelectGrade(S("001"));
        for (const auto& [op, arg] : c.steps) {
            if (op == '+')
                l.data.Add({S("001"), QString::fromUtf8(arg.first), arg.second});
            else
                l.data.Delete(S("001"), QString::fromUtf8(arg.first));
        }
        EXPECT_EQ(keys(l.data.m_GradeSubjectInsert), c.inserts) << c.name;
        EXPECT_EQ(keys(l.data.m_GradeSubjectUpdate), c.updates) << c.name;
        EXPECT_EQ(keys(l.data.m_GradeSubjectDelete), c.deletes) << c.name;
        // HasPending is expected to be true exactly when any of the three tables is non-empty.
        EXPECT_EQ(l.data.HasPending(), !(c.inserts.isEmpty() && c.updates.isEmpty() && c.deletes.isEmpty())) << c.name;
    }
}

// The stored total for grade 001 is 5+4=9. Adding 003=2 and deleting 001 (5) gives 4+2=6. Grade
// 009 does not exist, so its text has no grade name and shows 0.
TEST(GradeSubjectPending, TotalCountsTheWorkingRowsAndDiscardRestoresTheStoredOnes) {
    Loaded l;
    l.load();
    l.data.SelectGrade(S("001"));
    EXPECT_EQ(l.data.TotalText(S("001")), S("高一已选课总节数:9 节"));
    l.data.Add({S("001"), S("003"), 2});
    l.data.Delete(S("001"), S("001"));
    EXPECT_EQ(l.data.TotalText(S("001")), S("高一已选课总节数:6 节"));
    EXPECT_EQ(l.data.TotalText(S("009")), S("已选课总节数:0 节"));
    l.data.Discard(S("001"));
    EXPECT_FALSE(l.data.HasPending());
    // Discard puts the stored rows back into the grade's working table and empties the pending
    // tables.
    EXPECT_EQ(keys(l.data.m_GradeSubjectGrade), QStringList({S("001/002=4"), S("001/001=5")}));
    EXPECT_EQ(l.data.TotalText(S("001")), S("高一已选课总节数:9 节"));
}

// In grade 001, 003=2 is an insert, and deleting 002 then adding 002=3 is an update. Grade 002
// gets an insert of 005=1. The result is five stored rows. After the save the saved table matches
// the working one, so a second save writes nothing and the count stays 5.
TEST(GradeSubjectSave, WritesExactlyThePendingChanges) {
    Loaded l;
    l.load();
    l.data.SelectGrade(S("001"));
    l.data.Add({S("001"), S("003"), 2});
    l.data.Delete(S("001"), S("002"));
    l.data.Add({S("001"), S("002"), 3});
    l.data.SelectGrade(S("002"));
    l.data.Add({S("002"), S("005"), 1});
    l.data.WritePending(l.course.Db());
    EXPECT_EQ(gradeSubjectRows(l.course),
              QStringList({S("001/001=5"), S("001/002=3"), S("001/003=2"), S("002/001=6"), S("002/005=1")}));
    EXPECT_FALSE(l.data.HasPending());
    EXPECT_EQ(keys(l.data.m_GradeSubjectSaved), keys(l.data.m_GradeSubjectAll));
    // A second save has nothing to write.
    l.data.WritePending(l.course.Db());
    EXPECT_EQ(l.course.Count(S("GradeSubject")), 5);
}

// Subject 001 is deleted from grade 001. The two surviving TeacherSubject rows print as
// teacher+subject+class: the grade-002 class 00201 assignment and the subject-002 assignment.
TEST(GradeSubjectSave, DeletingASubjectTakesTheGradesAssignmentsWithTheirLessonsAndGroups) {
    Loaded l;
    auto& c = l.course;
    // Subject 001 in grade 001: three teachers, both classes; in grade 002 it stays.
    c.Assign(S("001"), S("001"), S("00101"), 3).Assign(S("002"), S("001"), S("00102"), 3)
        .Assign(S("003"), S("001"), S("00101"), 2).Assign(S("001"), S("001"), S("00201"), 5)
        .Assign(S("001"), S("002"), S("00101"), 4);
    // A combined class of 001/001 over 00101 and a class of the other grade: deleted whole.
    c.Heban(S("000"), S("001"), S("001"), 2, {S("00101"), S("00201")});
    // A combined class of subject 002: stays.
    c.Heban(S("001"), S("001"), S("002"), 1, {S("00101"), S("00102")});
    // A pair of 00102 with a side of 002/001: deleted; a pair of 00101 of subject 002 only: stays.
    c.Danshuang(S("000"), S("00102"), 1, S("002"), S("001"), S("001"), S("002"));
    c.Danshuang(S("001"), S("00101"), 1, S("001"), S("002"), S("002"), S("002"));
    c.Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111));
    c.Lesson(MakeLesson(S("00002"), S("00101"), S("001"), S("001"), 112, 2, S("000")));
    c.Lesson(MakeLesson(S("00003"), S("00201"), S("001"), S("001"), 112, 2, S("000")));
    c.Lesson(MakeLesson(S("00004"), S("00102"), S("001"), S("002"), 113, 3, {}, S("000"), 1));
    c.Lesson(MakeLesson(S("00005"), S("00102"), S("002"), S("001"), 113, 3, {}, S("000"), 2));
    c.Lesson(MakeLesson(S("00006"), S("00101"), S("002"), S("001"), 114, 3, {}, S("001"), 1));
    c.Lesson(MakeLesson(S("00007"), S("00101"), S("002"), S("001"), 115, 2, S("001")));
    c.Lesson(MakeLesson(S("00008"), S("00201"), S("001"), S("001"), 121));  // the other grade's
    l.load();
    l.data.SelectGrade(S("001"));
    ASSERT_TRUE(l.data.Delete(S("001"), S("001")));
    l.data.WritePending(c.Db());

    EXPECT_EQ(gradeSubjectRows(c), QStringList({S("001/002=4"), S("002/001=6")}));
    QStringList left;
    platform::db::Recordset ts(c.Db(), S("SELECT * FROM TeacherSubject ORDER BY TeacherID, SubjectID, BanjiID"));
    for (; !ts.IsEOF(); ts.MoveNext())
        left << VariantToString(ts.GetCollect("TeacherID")) + VariantToString(ts.GetCollect("SubjectID")) + VariantToString(ts.GetCollect("BanjiID"));
    EXPECT_EQ(left, QStringList({S("00100100201"), S("00100200101")}));
    EXPECT_EQ(l.data.m_TeacherSubject.GetSize(), 3);
    // Only the combined class of subject 002 and the 00101 pair remain, together with their member
    // rows.
    EXPECT_EQ(c.Count(S("HebankeTS")), 1);
    EXPECT_EQ(c.Count(S("HebankeB")), 2);
    EXPECT_EQ(c.Count(S("DanshuangkeB")), 1);
    EXPECT_EQ(c.Count(S("DanshuangkeTS")), 2);
    QStringList lessons;
    platform::db::Recordset ca(c.Db(), S("SELECT * FROM CourseAll ORDER BY ID"));
    for (; !ca.IsEOF(); ca.MoveNext())
        lessons << VariantToString(ca.GetCollect("ID"));
    // The deleted assignment's ordinary lesson goes, so do the deleted groups' lessons; those of
    // the kept groups stay.
    EXPECT_EQ(lessons, QStringList({S("00006"), S("00007"), S("00008")}));
}

// Deletions are written before the insertion, so the refused insert proves that the deletions and
// their TeacherSubject cascade were rolled back. The pending tables and the saved snapshot are
// expected unchanged, so the same WritePending can be retried.
TEST(GradeSubjectSave, AFailureRollsEverythingBackAndKeepsThePendingChanges) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    Loaded l;
    auto& c = l.course;
    c.Assign(S("001"), S("001"), S("00101"), 3);
    l.load();
    l.data.SelectGrade(S("001"));
    l.data.Delete(S("001"), S("001"));
    l.data.Add({S("001"), S("006"), 2});
    // The insertion, which runs after the deletions, is refused.
    c.Db().ExecuteScript(S("CREATE TRIGGER refuse BEFORE INSERT ON GradeSubject BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    EXPECT_THROW(l.data.WritePending(c.Db()), platform::db::DbError);
    EXPECT_EQ(gradeSubjectRows(c), QStringList({S("001/001=5"), S("001/002=4"), S("002/001=6")}));
    EXPECT_EQ(c.Count(S("TeacherSubject")), 1);
    EXPECT_EQ(keys(l.data.m_GradeSubjectDelete), QStringList({S("001/001=5")}));
    EXPECT_EQ(keys(l.data.m_GradeSubjectInsert), QStringList({S("001/006=2")}));
    EXPECT_EQ(keys(l.data.m_GradeSubjectSaved), QStringList({S("002/001=6"), S("001/002=4"), S("001/001=5")}));
    // Once the obstacle is gone the same save writes each row once.
    c.Db().ExecuteScript(S("DROP TRIGGER refuse;"));
    l.data.WritePending(c.Db());
    // On the retry, 001/001 is deleted exactly once, 006 is inserted once, and the lone assignment
    // goes with it.
    EXPECT_EQ(gradeSubjectRows(c), QStringList({S("001/002=4"), S("001/006=2"), S("002/001=6")}));
    EXPECT_EQ(c.Count(S("TeacherSubject")), 0);
}

// A GradeSubject row with an empty grade ID is deleted (four rows become three). The assignment of
// class 00101 survives, so an empty grade ID is not treated as matching every class.
TEST(GradeSubjectSave, AnEmptyGradeIDNeverReachesTheAssignmentsOfEveryClass) {
    Loaded l;
    auto& c = l.course;
    c.GradeSubject(QString(), S("001"), 1).Assign(S("001"), S("001"), S("00101"), 3);
    l.load();
    l.data.SelectGrade(QString());
    ASSERT_TRUE(l.data.Delete(QString(), S("001")));
    l.data.WritePending(c.Db());
    EXPECT_EQ(c.Count(S("TeacherSubject")), 1);
    EXPECT_EQ(c.Count(S("GradeSubject")), 3);
}
