/*
 * Tests for CTeacherSubjectData against a course database that a CourseFixture fills and Load
 * reads: self-study entries, open periods, the summary texts, the class view, and how adds and
 * deletes fill the insert, update and delete tables. WritePending then writes those tables, and
 * the tests read the result back with SQL. Each test builds its own Loaded, adds rows through the
 * fixture, and calls load() before any view, edit or write. Before each add or delete, the tests
 * build the view of the teacher it concerns.
 */
#include "SelectionFixture.h"

#include "data/FieldReaders.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "selection/CTeacherSubjectData.h"

#include <gtest/gtest.h>

using namespace selection_test;
using test_support::CourseFixture;
using test_support::MakeLesson;

namespace {

// Lists a table in its byTeacherID order as "teacher/subject/class=periods", so that whole tables
// compare as string lists.
QStringList keys(const CTeacherSubjectIndex& table) {
    QStringList out;
    for (const auto& r : table.byTeacherID().Items())
        out << r.TeacherID + "/" + r.SubjectID + "/" + r.BanjiID + "=" + QString::number(r.Num);
    return out;
}

// Runs the query and joins the named fields of each row with "/", one string per row, in the
// query's order.
QStringList column(CourseFixture& course, const char* sql, const QStringList& fields) {
    QStringList out;
    platform::db::Recordset rs(course.Db(), S(sql));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        QStringList parts;
        for (const QString& f : fields)
            parts << VariantToString(rs.GetCollect(f));
        out << parts.join("/");
    }
    return out;
}

// The stored TeacherSubject rows as "teacher/subject/class/periods", sorted so that the order does
// not depend on insertion.
QStringList storedAssignments(CourseFixture& course) {
    return column(course, "SELECT * FROM TeacherSubject ORDER BY TeacherID, SubjectID, BanjiID",
                  {S("TeacherID"), S("SubjectID"), S("BanjiID"), S("Num")});
}

QStringList lessonIDs(CourseFixture& course) { return column(course, "SELECT * FROM CourseAll ORDER BY ID", {S("ID")}); }

// Grade 001 gives 语文 5 and 数学 4 periods and 自习 3; grade 002 gives 语文 6.
struct Loaded {
    CourseFixture course;
    CTeacherSubjectData data;
    // SmallSchool comes first; the grade rows written after it are the quotas that the open-period
    // and self-study figures below are checked against.
    Loaded() {
        SmallSchool(course);
        course.GradeSubject(S("001"), S("001"), 5).GradeSubject(S("001"), S("002"), 4).GradeSubject(S("001"), S("006"), 3)
            .GradeSubject(S("002"), S("001"), 6);
    }
    // Must follow every fixture change a test wants to see, since data reads the database only
    // here.
    void load() { data.Load(course.Db()); }
};

// Parameters come in the same teacher, subject, class order that keys() prints, while the braces
// follow the record's field order, with the class before the subject.
tagTEACHERSUBJECT A(const char* teacher, const char* subject, const char* banji, int num) {
    return {S(teacher), S(banji), S(subject), num};
}

}  // namespace

// Grade 003 is given 10 classes and 2 self-study periods, and grade 001's two classes get 3 each.
// That makes 2 + 10 = 12 entries and a school total of 6 + 20 = 26.
TEST(TeacherSubjectData, SelfStudyEntriesComeFromTheGradesClassCount) {
    Loaded l;
    l.course.Grade(S("003"), S("高三"), 10).GradeSubject(S("003"), S("006"), 2).GradeSubject(S("004"), S("006"), 1);
    l.load();
    QStringList entries;
    for (const auto& e : l.data.m_Zixike.Items().Items())
        entries << e.BanjiID + "/" + e.SubjectID + "=" + QString::number(e.Num);
    // Grade 004 does not exist and gives nothing; grade 003's classes are numbered without
    // looking at BanjiInfo.
    EXPECT_EQ(entries.size(), 12);
    // Class IDs are built from the grade ID and a two-digit number, as 00309 and 00310 show for
    // grade 003.
    EXPECT_TRUE(entries.contains(S("00101/006=3")));
    EXPECT_TRUE(entries.contains(S("00102/006=3")));
    EXPECT_TRUE(entries.contains(S("00309/006=2")));
    EXPECT_TRUE(entries.contains(S("00310/006=2")));
    EXPECT_EQ(l.data.SchoolTotal(), 3 * 2 + 2 * 10);
}

TEST(TeacherSubjectData, OpenPeriodsAndTheSubjectsStillOffered) {
    Loaded l;
    l.course.Assign(S("002"), S("001"), S("00101"), 3).Assign(S("003"), S("002"), S("00101"), 4);
    l.load();
    // For 00101: 语文 is 5 given minus 3 assigned = 2, 数学 is 4 minus 4 = 0, and 003 is not given by
    // grade 001 at all, so it is 0.
    EXPECT_EQ(l.data.OpenPeriods(S("00101"), S("001")), 2);
    EXPECT_EQ(l.data.OpenPeriods(S("00101"), S("002")), 0);
    EXPECT_EQ(l.data.OpenPeriods(S("00102"), S("002")), 4);
    EXPECT_EQ(l.data.OpenPeriods(S("00101"), S("003")), 0);
    auto names = [&](const QString& banji) {
        QStringList out;
        // OpenSubjects yields positions in m_Subject, so they are mapped back to subject IDs here.
        for (int at : l.data.OpenSubjects(banji))
            out << l.data.m_Subject.GetAt(at).ID;
        return out;
    };
    // Fully given subjects and self-study are never offered; descending subject ID.
    EXPECT_EQ(names(S("00101")), QStringList({S("001")}));
    EXPECT_EQ(names(S("00102")), QStringList({S("002"), S("001")}));
    // No class 00301 was set up, so nothing is offered for it.
    EXPECT_EQ(names(S("00301")), QStringList());
    // Freeing a period brings the subject back.
    l.data.BuildTeacherView(S("003"));
    // Deleting 003's 4 periods of 数学 makes 数学 open again for 00101.
    l.data.DeleteAssignments({A("003", "002", "00101", 4)});
    EXPECT_EQ(names(S("00101")), QStringList({S("002"), S("001")}));
}

// One scenario: a sequence of '+' (add) or '-' (delete) steps, followed by the expected contents
// of the three pending tables.
struct TeacherPendingCase {
    const char* name;
    std::vector<std::pair<char, tagTEACHERSUBJECT>> steps;
    QStringList inserts, updates, deletes;
};

// Every case starts from a fresh course holding the stored assignment 001/001/00101=3. A stored
// row that is deleted is queued with its stored periods, even though the step passes 0. Deleting
// it and adding it back gives an update, and adding a new row and deleting it again leaves
// nothing. Adding a row that is already there, or a row with an empty teacher, class or subject,
// queues nothing.
TEST(TeacherSubjectPending, AddingAndDeletingFeedThePendingTables) {
    const std::vector<TeacherPendingCase> cases = {
        {"new", {{'+', A("001", "002", "00101", 2)}}, {S("001/002/00101=2")}, {}, {}},
        {"new and deleted", {{'+', A("001", "002", "00101", 2)}, {'-', A("001", "002", "00101", 2)}}, {}, {}, {}},
        {"stored deleted", {{'-', A("001", "001", "00101", 0)}}, {}, {}, {S("001/001/00101=3")}},
        {"stored deleted and added with other periods",
         {{'-', A("001", "001", "00101", 0)}, {'+', A("001", "001", "00101", 4)}}, {}, {S("001/001/00101=4")}, {}},
        {"the same teacher, class and subject twice", {{'+', A("001", "001", "00101", 1)}}, {}, {}, {}},
        {"a second teacher for the class and subject", {{'+', A("002", "001", "00101", 2)}}, {S("002/001/00101=2")}, {}, {}},
        {"no teacher", {{'+', A("", "001", "00102", 2)}}, {}, {}, {}},
        {"no class", {{'+', A("001", "001", "", 2)}}, {}, {}, {}},
        {"no subject", {{'+', A("001", "", "00102", 2)}}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        Loaded l;
        l.course.Assign(S("001"), S("001"), S("00101"), 3);
        l.load();
        for (const auto& [op, rec] : c.steps) {
            l.data.BuildTeacherView(rec.TeacherID);
            if (op == '+')
                l.data.AddAssignment(rec);
            else
                l.data.DeleteAssignments({rec});
        }
        EXPECT_EQ(keys(l.data.m_TeacherSubjectInsert), c.inserts) << c.name;
        EXPECT_EQ(keys(l.data.m_TeacherSubjectUpdate), c.updates) << c.name;
        EXPECT_EQ(keys(l.data.m_TeacherSubjectDelete), c.deletes) << c.name;
    }
}

// Teacher 001 has 3 + 2 = 5 periods. Class 00101 has 3 + 4 assigned plus 3 self-study = 10. The
// school has 9 assigned plus 3 self-study in each of grade 001's two classes, which makes 15.
TEST(TeacherSubjectData, TheTotalsTexts) {
    Loaded l;
    l.course.Assign(S("001"), S("001"), S("00101"), 3).Assign(S("001"), S("001"), S("00201"), 2)
        .Assign(S("002"), S("002"), S("00101"), 4);
    l.load();
    l.data.BuildClassView(S("00101"));
    const QString teacher = S("001");
    const QString banji = S("00101");
    // The school: 9 assigned and 3 self-study periods in each of grade 001's two classes.
    EXPECT_EQ(l.data.ClassViewSummary(banji, &teacher), S("张老师已选课:5 节\t    高一(1)班已选课:10 节\r\n全校已选课:15 节"));
    EXPECT_EQ(l.data.ClassViewSummary(banji, nullptr), S("高一(1)班已选课:10 节\r\n全校已选课:15 节"));
    EXPECT_EQ(l.data.TeacherViewSummary(teacher, &banji), S("张老师已选课:5 节\t    高一(1)班已选课:10 节\r\n全校已选课:15 节"));
    EXPECT_EQ(l.data.TeacherViewSummary(teacher, nullptr), S("张老师已选:5 节\r\n全校教师已选:15 节"));
    EXPECT_EQ(l.data.AfterAddSummary(teacher, banji), S("张老师已选:5 节\t高一(1)班已选课:10 节\r\n全校已选课:15 节"));
    // Here the class figure is 7, the sum of its assigned periods alone, where the other texts
    // show 10.
    EXPECT_EQ(l.data.AfterDeleteSummary(teacher, banji), S("张老师已选:5 节\t高一(1)班已选课:7 节\r\n全校已选课:15 节"));
    const QString nobody = S("009");
    // An unknown teacher gets no name in front of the text and counts 0 periods.
    EXPECT_EQ(l.data.TeacherViewSummary(nobody, nullptr), S("已选:0 节\r\n全校教师已选:15 节"));
}

TEST(TeacherSubjectData, TheClassViewHoldsTheAssignmentsAndTheSelfStudyWithoutTeacher) {
    Loaded l;
    l.course.Assign(S("002"), S("001"), S("00101"), 3).Assign(S("001"), S("002"), S("00101"), 4)
        .Assign(S("001"), S("001"), S("00102"), 1);
    l.load();
    l.data.BuildClassView(S("00101"));
    // The 00102 row is left out. Rows run by descending teacher ID, and the self-study row with an
    // empty teacher comes last.
    EXPECT_EQ(keys(l.data.m_TeacherSubjectBanji),
              QStringList({S("002/001/00101=3"), S("001/002/00101=4"), S("/006/00101=3")}));
}

TEST(TeacherSubjectSave, AdditionsAndChangedPeriodsAreWrittenWithoutDeletingAnything) {
    Loaded l;
    l.course.Assign(S("001"), S("001"), S("00101"), 3);
    l.course.Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111));
    l.load();
    l.data.BuildTeacherView(S("001"));
    l.data.DeleteAssignments({A("001", "001", "00101", 3)});
    // Re-adding the deleted stored row with 4 periods turns the deletion into an update, so the
    // save deletes nothing and lesson 00001 stays.
    l.data.AddAssignment(A("001", "001", "00101", 4));
    l.data.AddAssignment(A("001", "002", "00102", 2));
    EXPECT_FALSE(l.data.HasDeletions());
    l.data.WritePending(l.course.Db());
    EXPECT_EQ(storedAssignments(l.course), QStringList({S("001/001/00101/4"), S("001/002/00102/2")}));
    EXPECT_EQ(lessonIDs(l.course), QStringList({S("00001")}));
    // After a successful write the saved table matches the working set and no pending rows remain.
    EXPECT_EQ(keys(l.data.m_TeacherSubjectSaved), keys(l.data.m_TeacherSubjectAll));
    EXPECT_FALSE(l.data.HasPending());
}

// Deleting 001/001/00101 removes every group and pair that involves it together with all of their
// lessons, even lessons of other classes or of the other teacher. Groups and pairs that do not
// involve it are kept, with their rows.
TEST(TeacherSubjectSave, ADeletedAssignmentTakesItsLessonsAndItsGroupsWhole) {
    Loaded l;
    auto& c = l.course;
    c.Banji(S("00103"), S("高一(3)班"));
    c.Assign(S("001"), S("001"), S("00101"), 3).Assign(S("001"), S("001"), S("00102"), 3)
        .Assign(S("001"), S("001"), S("00103"), 3).Assign(S("002"), S("002"), S("00101"), 2)
        .Assign(S("001"), S("002"), S("00101"), 1);
    // A group of 001/001 over all three classes: goes whole. A group of 001/001 without 00101: stays.
    c.Heban(S("000"), S("001"), S("001"), 1, {S("00101"), S("00102"), S("00103")});
    c.Heban(S("001"), S("001"), S("001"), 1, {S("00102"), S("00103")});
    // A pair of 00101 whose odd side is 001/001 and even side another teacher: goes whole.
    c.Danshuang(S("000"), S("00101"), 1, S("001"), S("001"), S("002"), S("002"));
    // A pair of 00101 whose sides are teacher 001 in another subject: stays.
    c.Danshuang(S("001"), S("00101"), 1, S("001"), S("002"), S("002"), S("002"));
    c.Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111));
    c.Lesson(MakeLesson(S("00002"), S("00102"), S("001"), S("001"), 111));
    // One lesson of group 000 per class, with the IDs 10101, 10102 and 10103.
    for (const char* b : {"00101", "00102", "00103"})
        c.Lesson(MakeLesson(S("1") + S(b).right(4), S(b), S("001"), S("001"), 112, 2, S("000")));
    c.Lesson(MakeLesson(S("00003"), S("00101"), S("001"), S("001"), 113, 3, {}, S("000"), 1));
    c.Lesson(MakeLesson(S("00004"), S("00101"), S("002"), S("002"), 113, 3, {}, S("000"), 2));
    c.Lesson(MakeLesson(S("00005"), S("00101"), S("002"), S("001"), 114, 3, {}, S("001"), 1));
    c.Lesson(MakeLesson(S("00006"), S("00102"), S("001"), S("001"), 115, 2, S("001")));
    l.load();
    l.data.BuildTeacherView(S("001"));
    l.data.DeleteAssignments({A("001", "001", "00101", 3)});
    l.data.WritePending(c.Db());
    EXPECT_EQ(storedAssignments(c), QStringList({S("001/001/00102/3"), S("001/001/00103/3"), S("001/002/00101/1"),
                                                 S("002/002/00101/2")}));
    EXPECT_EQ(column(c, "SELECT * FROM HebankeTS", {S("ID")}), QStringList({S("001")}));
    // These are the two class rows of the group 001 that is kept.
    EXPECT_EQ(c.Count(S("HebankeB")), 2);
    EXPECT_EQ(column(c, "SELECT * FROM DanshuangkeB", {S("ID")}), QStringList({S("001")}));
    EXPECT_EQ(c.Count(S("DanshuangkeTS")), 2);
    // 00002 is in another class, 00005 belongs to the kept pair, and 00006 belongs to the kept
    // group. All the others went with the deletion.
    EXPECT_EQ(lessonIDs(c), QStringList({S("00002"), S("00005"), S("00006")}));
}

TEST(TeacherSubjectSave, TwoAssignmentsOfOneGroupDeletedInOneSave) {
    Loaded l;
    auto& c = l.course;
    c.Assign(S("001"), S("001"), S("00101"), 3).Assign(S("001"), S("001"), S("00102"), 3);
    c.Heban(S("000"), S("001"), S("001"), 1, {S("00101"), S("00102")});
    c.Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 112, 2, S("000")));
    l.load();
    l.data.BuildTeacherView(S("001"));
    // Both members of group 000 are deleted in a single save. Every table ends empty, the group's
    // tables included.
    l.data.DeleteAssignments({A("001", "001", "00101", 3), A("001", "001", "00102", 3)});
    l.data.WritePending(c.Db());
    EXPECT_EQ(c.Count(S("TeacherSubject")), 0);
    EXPECT_EQ(c.Count(S("HebankeTS")), 0);
    EXPECT_EQ(c.Count(S("HebankeB")), 0);
    EXPECT_EQ(c.Count(S("CourseAll")), 0);
}

TEST(TeacherSubjectSave, AFailureRollsBackAndAWriteLaterWritesEachRowOnce) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    Loaded l;
    auto& c = l.course;
    c.Assign(S("001"), S("001"), S("00101"), 3);
    c.Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111));
    l.load();
    l.data.BuildTeacherView(S("001"));
    l.data.DeleteAssignments({A("001", "001", "00101", 3)});
    l.data.AddAssignment(A("001", "002", "00101", 2));
    l.data.AddAssignment(A("001", "001", "00102", 2));
    // The trigger refuses only the insert for class 00102, so the save fails partway through the
    // pending rows.
    c.Db().ExecuteScript(S("CREATE TRIGGER refuse BEFORE INSERT ON TeacherSubject WHEN NEW.BanjiID='00102' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    EXPECT_THROW(l.data.WritePending(c.Db()), platform::db::DbError);
    // The database keeps its earlier state, and the memory keeps the saved table along with all
    // three pending rows, so the save can be run again.
    EXPECT_EQ(storedAssignments(c), QStringList({S("001/001/00101/3")}));
    EXPECT_EQ(lessonIDs(c), QStringList({S("00001")}));
    EXPECT_EQ(keys(l.data.m_TeacherSubjectSaved), QStringList({S("001/001/00101=3")}));
    EXPECT_EQ(l.data.m_TeacherSubjectInsert.GetSize(), 2);
    EXPECT_EQ(l.data.m_TeacherSubjectDelete.GetSize(), 1);
    c.Db().ExecuteScript(S("DROP TRIGGER refuse;"));
    // With the trigger dropped, the same pending rows are written. The stored rows come out
    // without duplicates, and the deleted assignment's lesson is gone.
    l.data.WritePending(c.Db());
    EXPECT_EQ(storedAssignments(c), QStringList({S("001/001/00102/2"), S("001/002/00101/2")}));
    EXPECT_EQ(c.Count(S("CourseAll")), 0);
}
