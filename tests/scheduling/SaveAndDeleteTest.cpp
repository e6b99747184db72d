/*
 * Checks that saving a run writes only its pending deletions, insertions and updates to CourseAll,
 * all or nothing, and that deleting the ticked classes' lessons removes combined-class lessons
 * only with their whole group. Each test builds a small school with CourseFixture, opens an engine
 * and ticks classes. It then changes lessons through LoadSchedulingInput, RecordLesson,
 * UnrecordLesson or DeleteCheckedClassLessons, saves with SaveSchedulingResult and compares the
 * stored rows. Failures come from SQL triggers that abort one chosen insert or delete; the tests
 * then expect unchanged rows, unchanged pending sets and exactly one call of m_ReportDbError.
 */
#include "EngineFixture.h"

#include "data/FieldReaders.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

using namespace paike_test;
using test_support::CourseFixture;
using test_support::MakeLesson;

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

// Every row of CourseAll as one line of text, ordered by ID.
QStringList storedRows(CourseFixture& course) {
    // Ordering by ID keeps the compared lists stable whatever order the database returns rows in.
    platform::db::Recordset rows(course.Db(), QStringLiteral("SELECT * FROM CourseAll ORDER BY ID"));
    QStringList out;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        QStringList fields;
        // This field order fixes the text of a row: an ordinary stored lesson comes out as
        // "00001|00101|001|001|111|||0|1", where the two empty fields are HebanID and DanshuangID.
        for (const char* c : {"ID", "BanjiID", "SubjectID", "TeacherID", "Timeslice", "HebanID", "DanshuangID", "DS",
                              "Type"})
            fields << VariantToString(rows.GetCollect(QString::fromLatin1(c)));
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

// prepend reverses the order ByID yields, and the expected lists in these tests are written in
// ascending ID order.
QStringList idsOf(const CCourseAllIndex& index) {
    QStringList out;
    for (const tagCOURSEALL& l : index.ByID())
        out.prepend(l.ID);
    return out;
}

// Three stored lessons: 00001 and 00002 in class 00101, 00003 in class 00102, at slots 111, 112
// and 112.
void storedSchool(CourseFixture& course) {
    SmallSchool(course);
    course.Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111))
        .Lesson(MakeLesson(S("00002"), S("00101"), S("002"), S("002"), 112))
        .Lesson(MakeLesson(S("00003"), S("00102"), S("001"), S("001"), 112));
}

}  // namespace

TEST(SaveSchedulingResult, WritesExactlyThePendingChangesOnce) {
    CourseFixture course;
    storedSchool(course);
    auto e = OpenEngine(course);
    Tick(*e, {S("00101"), S("00102")});
    ASSERT_TRUE(e->LoadSchedulingInput());

    // Unrecording a stored lesson queues its deletion rather than removing the row at once.
    e->UnrecordLesson(e->m_CourseAll.GetAt(e->m_CourseAll.FindByID(S("00002"))));
    tagCOURSEALL moved = MakeLesson({}, S("00101"), S("002"), S("002"), 213);
    // New lessons get the next free IDs after the stored 00003, so 00004 and then 00005.
    EXPECT_EQ(e->RecordLesson(moved), S("00004"));
    // A self-study lesson has no teacher and type 4, so its stored row has an empty TeacherID
    // field.
    tagCOURSEALL zixi = MakeLesson({}, S("00102"), S("006"), {}, 101, 4);
    EXPECT_EQ(e->RecordLesson(zixi), S("00005"));
    tagCOURSEALL changed = e->m_CourseSaved.GetAt(e->m_CourseSaved.FindByID(S("00003")));
    changed.Timeslice = Slot(314);
    // The update is put straight into m_CourseUpdate, so saving must write updates as well as
    // insertions and deletions.
    e->m_CourseUpdate.Insert(changed);

    ASSERT_TRUE(e->SaveSchedulingResult());
    EXPECT_EQ(storedRows(course), QStringList({S("00001|00101|001|001|111|||0|1"), S("00003|00102|001|001|314|||0|1"),
                                               S("00004|00101|002|002|213|||0|1"), S("00005|00102|006||101|||0|4")}));
    // After a successful save the pending sets are empty, and m_CourseSaved reflects the database,
    // including 00003's new slot.
    EXPECT_FALSE(e->HasPendingChanges());
    EXPECT_EQ(idsOf(e->m_CourseSaved), QStringList({S("00001"), S("00003"), S("00004"), S("00005")}));
    EXPECT_EQ(e->m_CourseSaved.GetAt(e->m_CourseSaved.FindByID(S("00003"))).Timeslice.Code(), 314);

    ASSERT_TRUE(e->SaveSchedulingResult());  // nothing pending: nothing written
    EXPECT_EQ(course.Count(S("CourseAll")), 4);
}

TEST(SaveSchedulingResult, AFailingStatementLeavesDatabaseAndPendingSetsUntouched) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    CourseFixture course;
    storedSchool(course);
    auto e = OpenEngine(course);
    int errors = 0;
    e->m_ReportDbError = [&](const platform::db::DbError&) { ++errors; };
    Tick(*e, {S("00101")});
    ASSERT_TRUE(e->LoadSchedulingInput());
    e->UnrecordLesson(e->m_CourseAll.GetAt(e->m_CourseAll.FindByID(S("00001"))));
    e->RecordLesson(MakeLesson({}, S("00101"), S("001"), S("001"), 211));  // 00004
    e->RecordLesson(MakeLesson({}, S("00101"), S("001"), S("001"), 311));  // 00005
    // The second insertion fails, after the deletion and the first insertion ran.
    course.Db().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON CourseAll WHEN NEW.ID='00004' BEGIN SELECT RAISE(ABORT,'full'); END;"));
    // The snapshot is taken after the trigger is created, so it holds the untouched three stored
    // rows.
    const QStringList before = storedRows(course);

    EXPECT_FALSE(e->SaveSchedulingResult());
    EXPECT_EQ(errors, 1);
    // Equal rows mean the deletion of 00001, which ran before the refused insert, was rolled back
    // too.
    EXPECT_EQ(storedRows(course), before);
    EXPECT_EQ(idsOf(e->m_CourseInsert), QStringList({S("00004"), S("00005")}));
    EXPECT_EQ(idsOf(e->m_CourseDelete), QStringList({S("00001")}));
    EXPECT_EQ(idsOf(e->m_CourseSaved), QStringList({S("00001"), S("00002"), S("00003")}));

    course.Db().ExecuteScript(QStringLiteral("DROP TRIGGER refuse;"));
    // The pending sets kept after the failure are enough to retry: the same save now succeeds.
    ASSERT_TRUE(e->SaveSchedulingResult());
    EXPECT_EQ(storedRows(course),
              QStringList({S("00002|00101|002|002|112|||0|1"), S("00003|00102|001|001|112|||0|1"),
                           S("00004|00101|001|001|211|||0|1"), S("00005|00101|001|001|311|||0|1")}));
}

TEST(DeleteCheckedClassLessons, CombinedLessonsGoOnlyWithTheirWholeGroup) {
    CourseFixture course;
    SmallSchool(course);
    course.Heban(S("H12"), S("003"), S("003"), 1, {S("00101"), S("00102")})
        .Heban(S("H13"), S("003"), S("003"), 1, {S("00101"), S("00103")})
        .Lesson(MakeLesson(S("00001"), S("00101"), S("001"), S("001"), 111))
        .Lesson(MakeLesson(S("00002"), S("00101"), S("003"), S("003"), 112, 2, S("H12")))
        .Lesson(MakeLesson(S("00003"), S("00102"), S("003"), S("003"), 112, 2, S("H12")))
        .Lesson(MakeLesson(S("00004"), S("00101"), S("003"), S("003"), 113, 2, S("H13")))
        .Lesson(MakeLesson(S("00005"), S("00103"), S("003"), S("003"), 113, 2, S("H13")))
        .Lesson(MakeLesson(S("00006"), S("00101"), S("003"), S("003"), 114, 2, S("GONE")))
        .Lesson(MakeLesson(S("00007"), S("00101"), S("001"), S("002"), 121, 3, {}, S("D1"), 1))
        .Lesson(MakeLesson(S("00008"), S("00101"), S("002"), S("001"), 121, 3, {}, S("D1"), 2))
        .Lesson(MakeLesson(S("00009"), S("00102"), S("001"), S("001"), 122))
        .Lesson(MakeLesson(S("00010"), S("00101"), S("006"), {}, 101, 4));
    auto e = OpenEngine(course);
    Tick(*e, {S("00101"), S("00102")});
    // 00009 is an ordinary lesson of the ticked class 00102, so it is deleted along with the
    // lessons of 00101.
    ASSERT_TRUE(e->DeleteCheckedClassLessons());
    QStringList left;
    for (const QString& row : storedRows(course))
        left << row.left(5);
    // ordinary, odd/even and self-study lessons of ticked classes go; H12 goes whole; H13 (00103
    // not ticked) and a group without members stay
    EXPECT_EQ(left, QStringList({S("00004"), S("00005"), S("00006")}));
}

TEST(DeleteCheckedClassLessons, NothingTickedDeletesNothing) {
    CourseFixture course;
    storedSchool(course);
    auto e = OpenEngine(course);
    Tick(*e, {});
    // An empty tick list is not an error: the call succeeds and all three rows stay.
    ASSERT_TRUE(e->DeleteCheckedClassLessons());
    EXPECT_EQ(course.Count(S("CourseAll")), 3);
}

TEST(DeleteCheckedClassLessons, ALaterSaveNeverBringsTheDeletedLessonsBack) {
    CourseFixture course;
    storedSchool(course);
    auto e = OpenEngine(course);
    Tick(*e, {S("00101"), S("00102")});
    ASSERT_TRUE(e->LoadSchedulingInput());
    // A run moved a stored lesson (deletion + insertion) and placed a new one.
    tagCOURSEALL stored = e->m_CourseAll.GetAt(e->m_CourseAll.FindByID(S("00001")));
    // A move is an unrecord followed by a record at the new slot, leaving one pending deletion and
    // one pending insertion for 00001.
    e->UnrecordLesson(stored);
    stored.Timeslice = Slot(211);
    e->RecordLesson(stored);
    e->RecordLesson(MakeLesson({}, S("00102"), S("002"), S("002"), 311));

    // Then the user deletes class 00101's lessons.
    Tick(*e, {S("00101")});
    ASSERT_TRUE(e->DeleteCheckedClassLessons());
    // The pending insertion of the moved 00101 lesson must not come back once its class's lessons
    // are deleted.
    ASSERT_TRUE(e->SaveSchedulingResult());
    QStringList banji;
    for (const QString& row : storedRows(course))
        banji << row.section(QLatin1Char('|'), 1, 1);
    EXPECT_FALSE(banji.contains(S("00101")));
    EXPECT_EQ(banji, QStringList({S("00102"), S("00102")}));  // 00003 and the new 00102 lesson
}

TEST(DeleteCheckedClassLessons, AFailureDeletesNothing) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    CourseFixture course;
    storedSchool(course);
    auto e = OpenEngine(course);
    int errors = 0;
    e->m_ReportDbError = [&](const platform::db::DbError&) { ++errors; };
    course.Db().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER keep BEFORE DELETE ON CourseAll WHEN OLD.ID='00002' BEGIN SELECT RAISE(ABORT,'no'); END;"));
    Tick(*e, {S("00101")});
    // The trigger blocks only 00002, yet 00001 of the same class also stays, since the count
    // remains 3.
    EXPECT_FALSE(e->DeleteCheckedClassLessons());
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(course.Count(S("CourseAll")), 3);
}
