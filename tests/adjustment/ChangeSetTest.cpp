/*
 * Tests CTiaokeChangeSet and SaveCourseChanges. CTiaokeChangeSet moves, places and deletes lessons
 * in the edited timetable `all`, and records each edit in the insert, del and update indexes,
 * judged against `saved`. SaveCourseChanges writes those records to the course database. Lessons
 * wires one change set to its five indexes and to the combined-class and odd/even group indexes,
 * and each test makes edits and then reads the indexes. The SaveCourse fixture stores three
 * lessons both in a database and in `saved` and `all`, so the table after a save can be checked
 * row by row.
 */
#include "adjustment/model/ChangeSet.h"
#include "adjustment/model/SaveChanges.h"

#include "support/CourseFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

#include <map>

using test_support::CourseFixture;
using test_support::MakeLesson;

namespace {

// The five lesson indexes of a window and the groups its moves read, with a change set over them.
struct Lessons {
    // saved holds the lessons as last written, and all holds the timetable as edited. insert, del
    // and update are the pending writes that the change set keeps in step with the edits.
    CCourseAllIndex saved, all, insert, del, update;
    CHebankeIndex hebanke;
    CDanshuangkeIndex danshuangke;
    // Members are initialized in declaration order, so the indexes declared above already exist
    // when the change set takes references to them.
    CTiaokeChangeSet changes{saved, all, insert, del, update, hebanke, danshuangke};

    // A lesson already in the database is present in both saved and all, so an edit to it becomes
    // an update or a delete, never an insert.
    void Stored(const tagCOURSEALL& c) {
        saved.Insert(c);
        all.Insert(c);
    }
    // A combined class "01" of 00101 to 00103 (subject 003, teacher 009), its lesson stored at 121 with the
    // IDs "2" + class ID.
    void StoredCombined() {
        hebanke.InsertTS({"01", "009", "003", 2});
        for (const char* b : {"00101", "00102", "00103"})
            hebanke.InsertB({"01", b});
        for (const char* b : {"00101", "00102", "00103"})
            Stored(MakeLesson(QStringLiteral("2%1").arg(b), b, "003", "009", 121, 2, "01"));
    }
    // Returns the first lesson of a class at a slot, looked up by the slot that SplitTimeslice
    // makes from the code.
    tagCOURSEALL At(const QString& banji, int code) const {
        return all.GetAtByBanjiID(all.FindFirstByBanjiIDAndTimeslice(banji, SplitTimeslice(code)));
    }
    // An empty cell: a lesson with only its slot set, used as the target of a move or a placement.
    tagCOURSEALL Empty(int code) const {
        tagCOURSEALL c;
        c.Timeslice = SplitTimeslice(code);
        return c;
    }
};

}  // namespace

TEST(ChangeSet, MovingAStoredLessonAwayAndBackLeavesOneUpdateWithItsFirstSlot) {
    Lessons l;
    l.Stored(MakeLesson("10001", "00101", "001", "001", 111));
    l.changes.MoveLessons(l.At("00101", 111), l.Empty(212));
    EXPECT_EQ(l.At("00101", 212).ID, "10001");
    // Moving the lesson back still leaves one pending update, which now holds slot 111. It adds no
    // insert and no delete.
    l.changes.MoveLessons(l.At("00101", 212), l.Empty(111));
    ASSERT_EQ(l.update.GetCount(), 1);
    EXPECT_EQ(l.update.GetAt(0).Timeslice.Code(), 111);
    EXPECT_EQ(l.insert.GetCount(), 0);
    EXPECT_EQ(l.del.GetCount(), 0);
}

TEST(ChangeSet, ANewLessonRemovedAgainLeavesNoTrace) {
    Lessons l;
    // A lesson with no ID. Placing it gives it the first free four-digit ID, which is 0000 while
    // no lessons exist.
    tagCOURSEALL strip = MakeLesson({}, "00101", "001", "001", 1, 1);
    l.changes.PlaceLesson(strip, l.Empty(111));
    ASSERT_EQ(l.insert.GetCount(), 1);
    EXPECT_EQ(l.insert.GetAt(0).ID, "0000");
    // Deleting a lesson that was only inserted cancels the insertion and records no delete, so
    // nothing stays pending.
    l.changes.DeleteLessonGroup(l.At("00101", 111));
    EXPECT_FALSE(l.changes.HasPending());
    EXPECT_EQ(l.all.GetCount(), 0);
}

TEST(ChangeSet, ExchangingTwoOrdinaryLessonsKeepsBothIds) {
    Lessons l;
    l.Stored(MakeLesson("10001", "00101", "001", "001", 111));
    l.Stored(MakeLesson("10002", "00101", "002", "002", 212));
    // In an exchange each lesson keeps its ID and takes the other lesson's slot, which gives two
    // updates.
    l.changes.MoveLessons(l.At("00101", 111), l.At("00101", 212));
    EXPECT_EQ(l.At("00101", 111).ID, "10002");
    EXPECT_EQ(l.At("00101", 212).ID, "10001");
    EXPECT_EQ(l.update.GetCount(), 2);
    EXPECT_EQ(l.del.GetCount(), 0);
}

TEST(ChangeSet, ExchangingWithACombinedLessonMovesTheMembersOrdinaryLessonsAndRebuildsTheGroup) {
    Lessons l;
    l.StoredCombined();
    l.Stored(MakeLesson("10001", "00101", "001", "001", 111));
    // This stored four-digit ID is taken, so the rebuilt combined rows must not be given it.
    l.Stored(MakeLesson("0000", "00102", "002", "002", 111));  // a stored four-digit ID
    // Moving 00101's ordinary lesson onto the combined lesson at 121 acts on every member class.
    // The members' lessons at 111 go to 121, and 00103 has none, so its cell there is left empty.
    // The combined rows are deleted and inserted again at 111 with new four-digit IDs. That gives
    // three deletes, three inserts and two updates.
    l.changes.MoveLessons(l.At("00101", 111), l.At("00101", 121));
    for (const char* b : {"00101", "00102", "00103"}) {
        const tagCOURSEALL c = l.At(b, 111);
        EXPECT_EQ(c.Type, 2) << b;
        EXPECT_EQ(c.ID.size(), 4) << b;
        EXPECT_NE(c.ID, "0000") << b;
    }
    EXPECT_EQ(l.At("00101", 121).ID, "10001");
    EXPECT_EQ(l.At("00102", 121).ID, "0000");
    EXPECT_EQ(l.At("00103", 121).Type, 0);
    EXPECT_EQ(l.del.GetCount(), 3);
    EXPECT_EQ(l.insert.GetCount(), 3);
    EXPECT_EQ(l.update.GetCount(), 2);
}

TEST(ChangeSet, PlacingOnAnOccupiedCellTakesTheCellsIdAndTheOldLessonLeaves) {
    Lessons l;
    l.Stored(MakeLesson("10001", "00101", "001", "001", 111));
    // The placed lesson takes the occupied cell's stored ID, so the cell's row is rewritten as one
    // update, not removed and added again.
    l.changes.PlaceLesson(MakeLesson({}, "00101", "002", "002", 1, 1), l.At("00101", 111));
    const tagCOURSEALL c = l.At("00101", 111);
    EXPECT_EQ(c.ID, "10001");
    EXPECT_EQ(c.SubjectID, "002");
    EXPECT_EQ(l.all.GetCount(), 1);
    EXPECT_EQ(l.update.GetCount(), 1);
    EXPECT_EQ(l.del.GetCount(), 0);
}

TEST(ChangeSet, NewIdsFillTheFirstGapAndAReusedStoredIdBecomesAnUpdate) {
    Lessons l;
    // Stores IDs 0000 to 0004 at slots 111 to 115. Deleting the one at 113 frees 0002, the lowest
    // gap.
    for (int n = 0; n < 5; ++n)
        l.Stored(MakeLesson(QString::asprintf("%04d", n), "00101", "001", "001", 111 + n));
    l.changes.DeleteLessonGroup(l.At("00101", 113));
    EXPECT_EQ(l.changes.NewCourseId(), "0002");
    // The placement gets the freed stored ID 0002. This cancels the pending delete and turns it
    // into one update, with no insert.
    l.changes.PlaceLesson(MakeLesson({}, "00101", "002", "002", 1, 1), l.Empty(121));
    EXPECT_EQ(l.At("00101", 121).ID, "0002");
    EXPECT_EQ(l.del.GetCount(), 0);
    EXPECT_EQ(l.update.GetCount(), 1);
    EXPECT_EQ(l.insert.GetCount(), 0);
}

TEST(ChangeSet, OddEvenPairsAreRebuiltFromTheirSidesWithNewIds) {
    Lessons l;
    // Pair 01 belongs to class 00101. Side 1 and side 2 each have their own subject and teacher,
    // and both rows share slot 111.
    l.danshuangke.InsertB({"01", "00101", 1});
    l.danshuangke.InsertTS({"01", "001", "001", 1});
    l.danshuangke.InsertTS({"01", "002", "002", 2});
    l.Stored(MakeLesson("10001", "00101", "001", "001", 111, 3, {}, "01", 1));
    l.Stored(MakeLesson("10002", "00101", "002", "002", 111, 3, {}, "01", 2));
    // Moving the pair deletes both rows and inserts them again at 212 with new IDs, which gives
    // two deletes and two inserts and leaves 111 empty.
    l.changes.MoveLessons(l.At("00101", 111), l.Empty(212));
    const int first = l.all.FindFirstByBanjiIDAndTimeslice("00101", SplitTimeslice(212));
    const int last = l.all.FindLastByBanjiIDAndTimeslice("00101", SplitTimeslice(212));
    // Two rows at 212: the first and the last index of the class at that slot are one apart.
    ASSERT_EQ(last - first, 1);
    EXPECT_EQ(l.del.GetCount(), 2);
    EXPECT_EQ(l.insert.GetCount(), 2);
    EXPECT_EQ(l.At("00101", 111).Type, 0);
}

TEST(ChangeSet, TeacherMoveAcrossClassesSwapsInsideEachClass) {
    Lessons l;
    l.Stored(MakeLesson("1", "00101", "001", "001", 111));
    l.Stored(MakeLesson("2", "00102", "001", "001", 112));
    l.Stored(MakeLesson("3", "00101", "002", "002", 112));  // another teacher in A's class at B's slot
    // Moving teacher 001's lesson from 111 to 112 swaps lessons inside each class it touches. In
    // 00101, lessons 1 and 3 change places. In 00102, that teacher's lesson 2 goes from 112 to
    // 111, and 112 is left empty.
    l.changes.MoveTeacherLessons(l.At("00101", 111), l.At("00102", 112));
    EXPECT_EQ(l.At("00101", 112).ID, "1");
    EXPECT_EQ(l.At("00101", 111).ID, "3");
    EXPECT_EQ(l.At("00102", 111).ID, "2");
    EXPECT_EQ(l.At("00102", 112).Type, 0);
}

namespace {

struct SaveCourse : ::testing::Test {
    CourseFixture course;
    Lessons l;
    void SetUp() override {
        for (const auto& c : {MakeLesson("10001", "00101", "001", "001", 111),
                              MakeLesson("10002", "00101", "002", "002", 112),
                              MakeLesson("10003", "00101", "004", {}, 113, 4)}) {
            course.Lesson(c);
            l.Stored(c);
        }
    }
    // Reads the table back from the database, keyed by ID. If two rows shared an ID, only the last
    // would be kept.
    std::map<QString, tagCOURSEALL> Table() {
        std::map<QString, tagCOURSEALL> rows;
        CCourseAllIndex index;
        index.Load(course.Db());
        for (int i = 0; i < index.GetCount(); ++i)
            rows[index.GetAt(i).ID] = index.GetAt(i);
        return rows;
    }
};

}  // namespace

// One update, one delete and one insert. After the save the table holds exactly these results, the
// set is empty, and saved has gained 0000 and lost 10002.
TEST_F(SaveCourse, WritesExactlyTheChangesAndEmptiesTheSet) {
    l.changes.MoveLessons(l.At("00101", 113), l.Empty(324));               // update, no teacher
    l.changes.DeleteLessonGroup(l.At("00101", 112));                        // delete
    l.changes.PlaceLesson(MakeLesson({}, "00101", "003", "003", 1), l.Empty(211));  // insert
    SaveCourseChanges(course.Db(), l.changes);
    const auto rows = Table();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.at("10001").Timeslice.Code(), 111);
    EXPECT_EQ(rows.at("10003").Timeslice.Code(), 324);
    EXPECT_EQ(rows.at("10003").TeacherID, "");
    EXPECT_EQ(rows.at("0000").SubjectID, "003");
    EXPECT_FALSE(l.changes.HasPending());
    EXPECT_EQ(l.saved.GetCount(), 3);
    EXPECT_TRUE(l.saved.ContainsID("0000"));
    EXPECT_FALSE(l.saved.ContainsID("10002"));
}

TEST_F(SaveCourse, AFailureWritesNothingAndKeepsTheSetForALaterSave) {
    l.changes.DeleteLessonGroup(l.At("00101", 112));
    l.changes.MoveLessons(l.At("00101", 111), l.Empty(211));
    l.changes.PlaceLesson(MakeLesson({}, "00101", "003", "003", 1), l.Empty(212));
    // A row already in the table under the new lesson's ID makes the insertion fail.
    course.Db().ExecuteScript("CREATE UNIQUE INDEX CourseAll_ID ON CourseAll(ID);");
    course.Lesson(MakeLesson("0000", "00109", "009", "009", 111));
    EXPECT_THROW(SaveCourseChanges(course.Db(), l.changes), platform::db::DbError);
    auto rows = Table();
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.at("10001").Timeslice.Code(), 111);
    EXPECT_TRUE(rows.count("10002"));
    EXPECT_EQ(l.del.GetCount(), 1);
    EXPECT_EQ(l.update.GetCount(), 1);
    EXPECT_EQ(l.insert.GetCount(), 1);
    EXPECT_TRUE(l.saved.ContainsID("10002"));

    // With the conflicting row removed, the same set saves in full: the update goes to 211 and the
    // insert to 212.
    course.Db().Execute("DELETE FROM CourseAll WHERE ID=?", {QStringLiteral("0000")});
    SaveCourseChanges(course.Db(), l.changes);
    rows = Table();
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.at("10001").Timeslice.Code(), 211);
    EXPECT_EQ(rows.at("0000").Timeslice.Code(), 212);
}

TEST_F(SaveCourse, AnEmptySetWritesNothing) {
    SaveCourseChanges(course.Db(), l.changes);
    EXPECT_EQ(Table().size(), 3u);
}

// IDs 0000 to 9999 are all taken, so NewCourseId returns an empty string. Placing a lesson, or
// moving an odd/even pair that must be rebuilt with new IDs, returns NoFreeId and changes nothing.
// all then still holds 10002 rows: 10000 plus the two sides of the pair.
TEST(ChangeSet, WithoutAFreeIdAPlacementOrRebuildIsRefusedWhole) {
    Lessons l;
    std::vector<tagCOURSEALL> lessons;
    for (int n = 0; n <= 9999; ++n)
        lessons.push_back(MakeLesson(QString::asprintf("%04d", n), "00109", "009", "009", 111));
    l.all.Load(lessons);
    l.saved.Load(lessons);
    l.danshuangke.InsertB({"01", "00101", 1});
    l.danshuangke.InsertTS({"01", "001", "001", 1});
    l.danshuangke.InsertTS({"01", "002", "002", 2});
    l.Stored(MakeLesson("10001", "00101", "001", "001", 111, 3, {}, "01", 1));
    l.Stored(MakeLesson("10002", "00101", "002", "002", 111, 3, {}, "01", 2));
    EXPECT_EQ(l.changes.NewCourseId(), "");
    EXPECT_EQ(l.changes.PlaceLesson(MakeLesson({}, "00101", "003", "003", 1), l.Empty(212)), EditResult::NoFreeId);
    EXPECT_EQ(l.changes.MoveLessons(l.At("00101", 111), l.Empty(212)), EditResult::NoFreeId);
    EXPECT_FALSE(l.changes.HasPending());
    EXPECT_EQ(l.all.GetCount(), 10002);
    EXPECT_EQ(l.At("00101", 111).ID.size(), 5);
    // A move that makes no new ID still goes through.
    l.Stored(MakeLesson("10003", "00101", "004", "004", 112));
    // An ordinary lesson keeps its ID when moved, so this move succeeds with no free ID.
    EXPECT_EQ(l.changes.MoveLessons(l.At("00101", 112), l.Empty(213)), EditResult::Done);
}

TEST(ChangeSet, DeletingAGroupTakesItsOwnRowsAndLeavesOtherLessonsAtTheSlot) {
    Lessons l;
    l.StoredCombined();
    // 00102 also holds an ordinary lesson at the slot, ahead of the combined row in class order.
    l.Stored(MakeLesson("10001", "00102", "001", "001", 121));
    // 00101 holds, beside an odd/even pair at 111, an ordinary lesson in the same slot.
    l.danshuangke.InsertB({"02", "00101", 1});
    l.danshuangke.InsertTS({"02", "004", "004", 1});
    l.danshuangke.InsertTS({"02", "005", "005", 2});
    l.Stored(MakeLesson("30001", "00101", "004", "004", 111, 3, {}, "02", 1));
    l.Stored(MakeLesson("30002", "00101", "005", "005", 111, 3, {}, "02", 2));
    l.Stored(MakeLesson("10002", "00101", "001", "001", 111));

    tagCOURSEALL combined = l.all.GetAt(l.all.FindByID("200101"));
    // Deleting the combined lesson removes its three member rows and leaves lesson 10001 of 00102
    // at the same slot.
    l.changes.DeleteLessonGroup(combined);
    for (const char* id : {"200101", "200102", "200103"})
        EXPECT_FALSE(l.all.ContainsID(id)) << id;
    EXPECT_TRUE(l.all.ContainsID("10001"));

    // Deleting one side of the pair removes both sides and keeps ordinary lesson 10002, for five
    // deletes in all (3 + 2).
    l.changes.DeleteLessonGroup(l.all.GetAt(l.all.FindByID("30001")));
    EXPECT_FALSE(l.all.ContainsID("30001"));
    EXPECT_FALSE(l.all.ContainsID("30002"));
    EXPECT_TRUE(l.all.ContainsID("10002"));
    EXPECT_EQ(l.del.GetCount(), 5);
}

TEST(ChangeSet, AnOddEvenLessonWithoutSidesIsNeverMovedOutOfTheTimetable) {
    Lessons l;
    // Pair 01 has a class but no sides. Every move or placement that involves its rows returns
    // DamagedOddEven and leaves the set and the timetable unchanged.
    l.danshuangke.InsertB({"01", "00101", 1});  // a pair whose sides are missing
    l.Stored(MakeLesson("10001", "00101", "001", "001", 111, 3, {}, "01", 1));
    l.Stored(MakeLesson("10002", "00101", "002", "002", 111, 3, {}, "01", 2));
    l.Stored(MakeLesson("10003", "00101", "003", "003", 112));
    EXPECT_EQ(l.changes.MoveLessons(l.At("00101", 111), l.Empty(212)), EditResult::DamagedOddEven);
    EXPECT_EQ(l.changes.MoveLessons(l.At("00101", 112), l.At("00101", 111)), EditResult::DamagedOddEven);
    tagCOURSEALL strip = l.At("00101", 111);
    // A copy of a pair row with its ID cleared, placed like a new lesson, is refused as well.
    strip.ID.clear();
    EXPECT_EQ(l.changes.PlaceLesson(strip, l.At("00101", 112)), EditResult::DamagedOddEven);
    EXPECT_FALSE(l.changes.HasPending());
    EXPECT_EQ(l.all.GetCount(), 3);
    EXPECT_EQ(l.At("00101", 112).ID, "10003");
}
