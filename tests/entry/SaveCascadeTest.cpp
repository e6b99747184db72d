/*
 * Checks that saving the subject and teacher entry tables deletes exactly the dependants of
 * deleted records, stores updates and insertions as typed values, and undoes the whole save when
 * any statement fails. Each case builds a fresh CascadeCourse and opens the tables as a dialog
 * would: stored records first, then the tables the cascade reads. It then queues deletions,
 * modifications or additions and takes course.Rows() before SaveChanges. Removed(before, after)
 * lists the rows that went. Expected rows are written as "Table:fields" strings built from shared
 * group and constraint lists, then passed through Sorted so that overlaps between lists count
 * once.
 */
#include "CascadeCourse.h"

#include "entry/SubjectInfoTables.h"
#include "entry/TeacherInfoTables.h"

#include "data/DanshuangkeIndex.h"
#include "data/HebankeIndex.h"
#include "data/SelectionIndex.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

using entry_test::CascadeCourse;
using entry_test::Removed;

namespace {

// The tables of a subject or teacher dialog that opened on the course.
CSubjectInfoTables* OpenSubjects(platform::db::Connection& db, CSubjectInfoTables& t) {
    // Each stored record is read and then fed to LoadStored one at a time. The cascade tables are
    // loaded only after that, so the tables hold both the subjects and the pairs, groups and
    // assignments that name them.
    for (const auto& rec : t.ReadStored(db))
        t.LoadStored(rec);
    t.LoadCascadeTables(db);
    return &t;
}
// The teacher tables have no single cascade loader, so the three tables a teacher deletion reaches
// are loaded one by one.
CTeacherInfoTables* OpenTeachers(platform::db::Connection& db, CTeacherInfoTables& t) {
    for (const auto& rec : t.ReadStored(db))
        t.LoadStored(rec);
    t.m_Hebanke.Load(db);
    t.m_Danshuangke.Load(db);
    t.m_TeacherSubject.Load(db);
    return &t;
}

// These are the rows of pair P1 and combined classes H1 to H3 in the course. A TS row reads group,
// teacher, subject; for example, H3,002,000 is teacher 002 teaching subject 000. A group goes
// whole when any subject or teacher it names is deleted, so these lists are added to several
// expected sets.
const QStringList kPair = {"DanshuangkeB:P1,00101", "DanshuangkeTS:P1,000,000", "DanshuangkeTS:P1,001,001"};
const QStringList kH1 = {"HebankeB:H1,00102", "HebankeB:H1,00103", "HebankeTS:H1,000,000"};
const QStringList kH2 = {"HebankeB:H2,00101", "HebankeB:H2,00102", "HebankeTS:H2,001,001"};
const QStringList kH3 = {"HebankeB:H3,00103", "HebankeTS:H3,002,000"};

// A row named by two deleted records is removed once. For example, s + s2 both hold kPair, L10 and
// L11. Removing duplicates and sorting puts the expectation in the same form as Removed's result.
QStringList Sorted(QStringList list) {
    list.removeDuplicates();
    list.sort();
    return list;
}

// The subject constraint rows are keyed by grade 001 and the subject, five tables in all. Teacher
// constraints below are keyed by the teacher alone.
QStringList SubjectConstraints(const QString& s) {
    return {"SubjectResTimeslice:001," + s, "SubjectResMost:001," + s, "SubjectTimesliceMost:001," + s,
            "SubjectWubieMost:001," + s, "GradeSubject:001," + s};
}
QStringList TeacherConstraints(const QString& t) {
    return {"TeacherResTimeslice:" + t, "TeacherResMost:" + t, "TeacherTimesliceMost:" + t, "TeacherWubieMost:" + t};
}

// Full and short name are both set to `name`, so the stored row reads "SubjectInfo:id,name,name".
tagSUBJECTINFO SubjectRec(const QString& id, const QString& name, int type) { return {id, name, name, type}; }
tagTEACHERINFO TeacherRec(const QString& id, const QString& name, int num = 0) { return {id, name, name, {}, {}, num}; }

}  // namespace

// Deleting subjects removes exactly their own rows and the pairs and combined classes that
// name them, nothing else.
TEST(SubjectSaveCascade, DeletingSubjectsRemovesExactlyTheirDependants) {
    // Expected rows are those of subject 000 (语文), which also takes its pair and the combined
    // classes H1 and H3.
    const QStringList s = QStringList{"SubjectInfo:000,语文,语文", "TeacherSubject:000,000,00101",
                                      "TeacherSubject:000,000,00102", "TeacherSubject:000,000,00103",
                                      "Zhuke_Zaodu:000,002", "CourseAll:L01", "CourseAll:L02", "CourseAll:L03",
                                      "CourseAll:L10", "CourseAll:L11", "CourseAll:L20", "CourseAll:L21",
                                      // H3 is of the subject although no assignment leads to it: it
                                      // cannot stand without its subject and goes whole.
                                      "CourseAll:L24"} +
                          SubjectConstraints("000") + kPair + kH1 + kH3;
    const QStringList s2 = QStringList{"SubjectInfo:001,数学,数学", "TeacherSubject:001,001,00101",
                                       "TeacherSubject:001,001,00102", "Zhuke_Zaodu:001,002", "CourseAll:L04",
                                       "CourseAll:L05", "CourseAll:L10", "CourseAll:L11", "CourseAll:L22",
                                       "CourseAll:L23"} +
                           SubjectConstraints("001") + kPair + kH2;
    // 早读 (002) has no assignments. Only its own row, its lesson and the 主课/早读 links naming it as
    // second field go.
    const QStringList zaodu = {"SubjectInfo:002,早读,早读", "CourseAll:L07", "Zhuke_Zaodu:000,002",
                               "Zhuke_Zaodu:001,002"};
    // In the two-subject case the IDs are queued in reverse order, and the expectation is the
    // deduplicated union of both sets.
    struct Case {
        const char* name;
        QStringList deleted;
        QStringList removed;
    } cases[] = {
        {"main subject with pair and combined class", {"000"}, s},
        {"the pair's other side", {"001"}, s2},
        {"morning reading without assignments", {"002"}, zaodu},
        {"two subjects sharing a pair", {"001", "000"}, s + s2},
            };
    // Every case starts from a freshly built course, so one case's deletions cannot hide
    // another's.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CascadeCourse course;
        CSubjectInfoTables tables;
        OpenSubjects(course.Db(), tables);
        for (const QString& id : c.deleted)
            tables.DeleteRecord(id);
        const auto before = course.Rows();
        ASSERT_TRUE(tables.SaveChanges(course.Db()));
        EXPECT_EQ(Removed(before, course.Rows()), Sorted(c.removed));
        EXPECT_FALSE(tables.HasPendingChanges());
        // Four subjects are stored at opening. The saved set shrinks by the deletions, so two
        // deletions leave 2.
        EXPECT_EQ(tables.m_SubjectSaved.GetSize(), 4 - c.deleted.size());
    }
}

TEST(TeacherSaveCascade, DeletingTeachersRemovesExactlyTheirDependants) {
    const QStringList t = QStringList{"TeacherInfo:000,张,张,,", "TeacherSubject:000,000,00101",
                                      "TeacherSubject:000,000,00102", "TeacherSubject:000,000,00103",
                                      "CourseAll:L01", "CourseAll:L02", "CourseAll:L03", "CourseAll:L10",
                                      "CourseAll:L11", "CourseAll:L20", "CourseAll:L21"} +
                          TeacherConstraints("000") + kPair + kH1;
    const QStringList t2 = QStringList{"TeacherInfo:001,李,李,,", "TeacherSubject:001,001,00101",
                                       "TeacherSubject:001,001,00102", "CourseAll:L04", "CourseAll:L05",
                                       "CourseAll:L10", "CourseAll:L11", "CourseAll:L22", "CourseAll:L23"} +
                           TeacherConstraints("001") + kPair + kH2;
    // T3 teaches in H3 without an assignment of its subject there: the group cannot stand
    // without its teacher and goes whole with its lesson.
    const QStringList t3 = QStringList{"TeacherInfo:002,王,王,,", "TeacherSubject:002,003,00101", "CourseAll:L06",
                                       "CourseAll:L24"} +
                           kH3;
    struct Case {
        const char* name;
        QStringList deleted;
        QStringList removed;
    } cases[] = {
        {"teacher with pair and combined class", {"000"}, t},
        {"the pair's other side", {"001"}, t2},
        {"teacher of a group without assignment", {"002"}, t3},
        {"both sides of one pair", {"000", "001"}, t + t2},
            };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CascadeCourse course;
        CTeacherInfoTables tables;
        OpenTeachers(course.Db(), tables);
        for (const QString& id : c.deleted)
            tables.DeleteRecord(id);
        const auto before = course.Rows();
        ASSERT_TRUE(tables.SaveChanges(course.Db()));
        EXPECT_EQ(Removed(before, course.Rows()), Sorted(c.removed));
        EXPECT_FALSE(tables.HasPendingChanges());
        // Three teachers are stored at opening, so deleting both sides of the pair leaves one.
        EXPECT_EQ(tables.m_TeacherSaved.GetSize(), 3 - c.deleted.size());
    }
}

// A type change is a plain update: the subject's lessons, assignments and constraints stay.
// Names travel as values, so quotes and SQL in them are stored as typed.
TEST(SubjectSaveCascade, UpdatesAndInsertionsTouchOnlyTheSubjectTable) {
    CascadeCourse course;
    CSubjectInfoTables tables;
    OpenSubjects(course.Db(), tables);
    // A new name, and a type whose rules the subject's assignment and lesson keep: nothing else
    // changes (a type that cannot keep them takes them, SubjectTypeChangeTest).
    tables.ModifyRecord(SubjectRec("000", "语\"文", 1));
    tables.ModifyRecord(SubjectRec("003", "英语", 2));
    tables.AddRecord(SubjectRec(tables.NewID(), "物理'); DROP TABLE CourseAll;--", 1));
    const auto before = course.Rows();
    ASSERT_TRUE(tables.SaveChanges(course.Db()));
    // An update shows as the old row gone and the new row present. Removed with its arguments
    // swapped lists the rows that appeared. The new subject takes ID 004, after the four stored
    // ones.
    EXPECT_EQ(Removed(before, course.Rows()), QStringList{"SubjectInfo:000,语文,语文"});
    EXPECT_EQ(Removed(course.Rows(), before),
              (QStringList{"SubjectInfo:000,语\"文,语\"文",
                           "SubjectInfo:004,物理'); DROP TABLE CourseAll;--,物理'); DROP TABLE CourseAll;--"}));
    // The row strings carry no type, so 003's change to type 2 is read back directly.
    platform::db::Recordset rs(course.Db(), "SELECT Type FROM SubjectInfo WHERE ID='003'");
    EXPECT_EQ(rs.GetCollect("Type").intBits(), 2);
}

TEST(TeacherSaveCascade, UpdatesAndInsertionsStoreEveryField) {
    CascadeCourse course;
    CTeacherInfoTables tables;
    OpenTeachers(course.Db(), tables);
    // 001 is rewritten in every field, and the new teacher takes ID 003 after the three stored
    // ones.
    tables.ModifyRecord({"001", "李\"四", "李", "01", "001", 3});
    tables.AddRecord({tables.NewID(), "赵", "", "", "", 12});
    ASSERT_TRUE(tables.SaveChanges(course.Db()));
    // ORDER BY ID puts 001 first and the new 003 second.
    platform::db::Recordset rs(course.Db(), "SELECT * FROM TeacherInfo WHERE ID IN ('001','003') ORDER BY ID");
    EXPECT_EQ(rs.GetCollect("Quancheng").text(), "李\"四");
    EXPECT_EQ(rs.GetCollect("JiaoyanID").text(), "01");
    EXPECT_EQ(rs.GetCollect("GradeID").text(), "001");
    EXPECT_EQ(rs.GetCollect("Num").intBits(), 3);
    rs.MoveNext();
    EXPECT_EQ(rs.GetCollect("ID").text(), "003");
    EXPECT_EQ(rs.GetCollect("Num").intBits(), 12);
    // An empty group stays an empty text, never a null.
    EXPECT_EQ(rs.GetCollect("JiaoyanID").vt(), platform::VT_BSTR);
    // Four teachers remain, and CourseAll still holds 14 rows, so no lesson left with the update.
    EXPECT_EQ(course.Count("TeacherInfo"), 4);
    EXPECT_EQ(course.Count("CourseAll"), 14);
}

// A save that fails at any statement leaves the file exactly as it was, the deletions already
// run included, and keeps every pending change; once the fault is gone the next save writes
// each row once.
TEST(SaveCascade, AFailingStatementLeavesTheFileAndThePendingSetsUntouched) {
    // The first two triggers name %1 and so fire on the dialog's own table. The third has no %1
    // and is left as written, so it fires when the deletion of 000 cascades into HebankeTS (H1
    // names 000).
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    struct Case {
        const char* name;
        const char* trigger;
    } cases[] = {
        {"at the insertion", "CREATE TRIGGER f BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END"},
        {"at the update", "CREATE TRIGGER f BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END"},
        {"inside the group cascade", "CREATE TRIGGER f BEFORE DELETE ON HebankeTS BEGIN SELECT RAISE(ABORT, 'refused'); END"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            CascadeCourse course;
            CSubjectInfoTables tables;
            OpenSubjects(course.Db(), tables);
            course.Db().Execute(QString::fromLatin1(c.trigger).replace("%1", "SubjectInfo"));
            tables.DeleteRecord("000");
            tables.ModifyRecord(SubjectRec("001", "算术", 1));
            tables.AddRecord(SubjectRec(tables.NewID(), "物理", 1));
            const auto before = course.Rows();
            // The deletion of 000 is queued too, so every failure comes with deletions that must
            // also be undone. The equal row snapshot below checks this.
            EXPECT_THROW(tables.SaveChanges(course.Db()), platform::db::DbError);
            EXPECT_EQ(course.Rows(), before);
            EXPECT_EQ(tables.m_SubjectDelete.GetSize(), 1);
            EXPECT_EQ(tables.m_SubjectUpdate.GetSize(), 1);
            EXPECT_EQ(tables.m_SubjectInsert.GetSize(), 1);
            // The stored set still holds all four subjects, because nothing was committed.
            EXPECT_EQ(tables.m_SubjectSaved.GetSize(), 4);
            course.Db().Execute("DROP TRIGGER f");
            // Once the trigger is dropped, the same pending sets save. 4 − 1 deleted + 1 added
            // leaves 4 rows, so no record was written twice.
            ASSERT_TRUE(tables.SaveChanges(course.Db()));
            EXPECT_EQ(course.Count("SubjectInfo"), 4);
        }
        {
            CascadeCourse course;
            CTeacherInfoTables tables;
            OpenTeachers(course.Db(), tables);
            course.Db().Execute(QString::fromLatin1(c.trigger).replace("%1", "TeacherInfo"));
            tables.DeleteRecord("000");
            tables.ModifyRecord(TeacherRec("001", "李四"));
            tables.AddRecord(TeacherRec(tables.NewID(), "赵"));
            const auto before = course.Rows();
            EXPECT_THROW(tables.SaveChanges(course.Db()), platform::db::DbError);
            EXPECT_EQ(course.Rows(), before);
            EXPECT_EQ(tables.m_TeacherDelete.GetSize(), 1);
            EXPECT_EQ(tables.m_TeacherUpdate.GetSize(), 1);
            EXPECT_EQ(tables.m_TeacherInsert.GetSize(), 1);
            course.Db().Execute("DROP TRIGGER f");
            ASSERT_TRUE(tables.SaveChanges(course.Db()));
            // 3 − 1 deleted + 1 added leaves 3 teachers.
            EXPECT_EQ(course.Count("TeacherInfo"), 3);
        }
    }
}
