/*
 * Tests CDaikeRegister. The register loads the Daike table and its reference tables into a stored
 * copy, m_DaikeLoaded, and a working copy, m_DaikeWorking, and filters the working copy into
 * m_DaikeShown. It keeps added, deleted and changed records pending until SaveChanges writes them
 * or UndoChanges drops them. The Register fixture seeds five records around the fixed clock's day.
 * Its helpers list what a filter shows and read the table back straight from the database,
 * independent of the register's copies.
 */
#include "SubstituteFixture.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "substitute/CDaikeRegister.h"

#include <gtest/gtest.h>

using namespace substitute_test;
using test_support::CourseFixture;

namespace {

// Besides three records in the current range, the fixture stores one from the year before the
// clock and one from the day after it, so the default date range leaves both out.
struct Register {
    FixedClock clock;
    CourseFixture course;
    CDaikeRegister reg;
    Register() {
        SmallSchool(course);
        StoreDaike(course, Record("张三", "李四", 112, Day(2024, 3, 4), "01", "开会"));
        StoreDaike(course, Record("王五", "李四", 213, Day(2024, 3, 5), "02", "生病"));
        StoreDaike(course, Record("张三", "赵六", 113, Day(2024, 3, 4), "01"));
        StoreDaike(course, Record("张三", "王五", 111, Day(2023, 12, 30)));  // last year
        StoreDaike(course, Record("赵六", "王五", 111, Day(2024, 3, 7)));    // tomorrow
        reg.Load(course.Db());
    }
    // Turns a name into the teacher's position in m_Teacher, found through the ID, because a
    // ListFilter selects teachers by position.
    int teacherPos(const char* name) const { return reg.m_Teacher.FindByID(reg.m_Teacher.GetByName(S(name)).ID); }
    // Lists each shown record as substitute/absent/slot code, in BySubstitute order.
    QStringList shownSubstitutes(CDaikeRegister::ListFilter f) {
        reg.RefreshShown(f);
        QStringList out;
        for (const tagDAIKE& r : reg.m_DaikeShown.BySubstitute())
            out << r.MTeacher + "/" + r.YTeacher + "/" + QString::number(r.Timeslice.Code());
        return out;
    }
    // Reads each row as absent/substitute/reason, in the SQL order given.
    QStringList stored() {
        QStringList out;
        platform::db::Recordset rows(course.Db(), S("SELECT * FROM Daike ORDER BY YTeacher, MTeacher, Timeslice"));
        for (; !rows.IsEOF(); rows.MoveNext())
            out << rows.GetCollect(S("YTeacher")).text() + "/" + rows.GetCollect(S("MTeacher")).text() + "/" +
                       rows.GetCollect(S("Yuanyin")).text();
        return out;
    }
};

// Teacher chosen with position -100, and no nature chosen. As the tests below use it, this shows
// every teacher.
CDaikeRegister::ListFilter wholeSchool() { return {true, -100, false, -100}; }

}  // namespace

// On load the time of day is dropped, and slot code 512 splits into weekday 5, part 1 and lesson
// 2.
TEST(DaikeRegister, LoadsRecordsAsDaysAndTheReferenceTables) {
    CourseFixture course;
    SmallSchool(course);
    tagDAIKE withTime = Record("张三", "李四", 512, COleDateTime(2024, 3, 4, 15, 30, 0));
    StoreDaike(course, withTime);
    CDaikeRegister reg;
    reg.Load(course.Db());
    ASSERT_EQ(reg.m_DaikeWorking.GetSize(), 1);
    const tagDAIKE r = reg.m_DaikeLoaded.GetAtByAbsent(0);
    EXPECT_EQ(r.Riqi.m_dt, Day(2024, 3, 4).m_dt);
    EXPECT_EQ(r.Timeslice.Xingqi, 5);
    EXPECT_EQ(r.Timeslice.Wubie, 1);
    EXPECT_EQ(r.Timeslice.Kejie, 2);
    // Counts come from SmallSchool's reference rows.
    EXPECT_EQ(reg.m_Teacher.GetSize(), 4);
    EXPECT_EQ(reg.m_Jiaoyanzu.GetSize(), 2);
    EXPECT_EQ(reg.m_Qingjia.GetSize(), 2);
}

TEST(DaikeRegister, ListsThroughTeacherNatureAndDates) {
    Register r;
    // The whole school from 1 January up to now: last year's and tomorrow's records stay out.
    EXPECT_EQ(r.shownSubstitutes(wholeSchool()),
              QStringList({S("李四/张三/112"), S("李四/王五/213"), S("赵六/张三/113")}));
    // A teacher lists what he covered, not what he missed.
    EXPECT_EQ(r.shownSubstitutes({true, r.teacherPos("李四"), false, -100}),
              QStringList({S("李四/张三/112"), S("李四/王五/213")}));
    // 张三 only missed lessons, so as a substitute he has none.
    EXPECT_TRUE(r.shownSubstitutes({true, r.teacherPos("张三"), false, -100}).isEmpty());
    // Nature 病假 is position 0 of the ID order (IDs descending).
    const int sick = r.reg.m_Qingjia.FindByID(S("02"));
    EXPECT_EQ(r.shownSubstitutes({true, -100, true, sick}), QStringList({S("李四/王五/213")}));
    // No teacher chosen: nothing.
    EXPECT_TRUE(r.shownSubstitutes({false, -100, true, -100}).isEmpty());
    // One day in both ends: exactly that day.
    r.reg.m_Filter.StartDate = Day(2024, 3, 5);
    r.reg.m_Filter.EndDate = Day(2024, 3, 5);
    EXPECT_EQ(r.shownSubstitutes(wholeSchool()), QStringList({S("李四/王五/213")}));
}

// A record whose date has null status is kept by any date range, even one years away.
TEST(DaikeRegister, RecordsWithoutAValidDatePassTheRange) {
    Register r;
    tagDAIKE undated = Record("赵六", "张三", 411, Day(2024, 3, 4));
    undated.Riqi.SetStatus(COleDateTime::null);
    // AddDaike returns 1 when it accepts a record, and it accepts a null message pointer.
    ASSERT_EQ(r.reg.AddDaike(undated, nullptr), 1);
    r.reg.m_Filter.StartDate = Day(2030, 1, 1);
    r.reg.m_Filter.EndDate = Day(2030, 1, 2);
    EXPECT_EQ(r.shownSubstitutes(wholeSchool()), QStringList({S("张三/赵六/411")}));
}

// Slot 112 reads as 星期一上午第2节. Passing true writes the date without zero padding, and a nature ID
// missing from m_Qingjia gives an empty nature text.
TEST(DaikeRegister, RowTextsOfTheSevenColumns) {
    Register r;
    const tagDAIKE rec = Record("张三", "李四", 112, Day(2024, 9, 4), "02", "开会");
    EXPECT_EQ(r.reg.RowTexts(rec), QStringList({S("李四"), S("张三"), S("星期一上午第2节 1班 语文"), S("开会"),
                                                 S("2024-09-04"), S("病假"), S("第3周")}));
    EXPECT_EQ(r.reg.RowTexts(rec, true).at(4), S("2024-9-4"));
    EXPECT_EQ(r.reg.RowTexts(Record("a", "b", 112, Day(2024, 1, 1), "99")).at(5), QString());
}

// Covers three refusals: a full duplicate, a substitute who already covers that day and slot, and
// an absent teacher whose lesson there is already covered. The clash message names the teacher
// involved.
TEST(DaikeRegister, AddRefusesDuplicatesAndClashes) {
    Register r;
    struct Case {
        tagDAIKE rec;
        QString message;
    } cases[] = {
        {Record("张三", "李四", 112, Day(2024, 3, 4)), S("您增加的代课已经存在了!")},
        {Record("赵六", "李四", 112, Day(2024, 3, 4)), S("李四教师当日的这节课已经有代课了!\r\n\t星期一上午第2节 2024-03-04")},
        {Record("张三", "王五", 112, Day(2024, 3, 4)), S("张三教师当日的这节课已经有代课了!\r\n\t星期一上午第2节 2024-03-04")},
    };
    for (const Case& c : cases) {
        QString message;
        EXPECT_EQ(r.reg.AddDaike(c.rec, &message), 0);
        EXPECT_EQ(message, c.message);
    }
    // Refused records leave nothing pending, so the working copy keeps its five records.
    EXPECT_FALSE(r.reg.HasPending());
    EXPECT_EQ(r.reg.m_DaikeWorking.GetSize(), 5);
    // Another date is another lesson.
    EXPECT_EQ(r.reg.AddDaike(Record("张三", "王五", 112, Day(2024, 3, 11)), nullptr), 1);
    EXPECT_EQ(r.reg.m_DaikeAdded.GetSize(), 1);
}

// A record stored before its teachers were renamed by a blank (王 五 → 王五, 李　四 → 李四) is
// still theirs: adding it again under the names as stored now, or another for either teacher
// at its day and slot, is refused as if the names had not changed.
TEST(DaikeRegister, AddMeetsTheRecordsOfTeachersRenamedByABlank) {
    FixedClock clock;
    CourseFixture course;
    SmallSchool(course);
    StoreDaike(course, Record("王 五", "李　四", 311, Day(2024, 3, 6)));
    CDaikeRegister reg;
    reg.Load(course.Db());
    const std::pair<tagDAIKE, QString> cases[] = {
        {Record("王五", "李四", 311, Day(2024, 3, 6)), S("您增加的代课已经存在了!")},
        {Record("赵六", "李四", 311, Day(2024, 3, 6)), S("李四教师当日的这节课已经有代课了!\r\n\t星期三上午第1节 2024-03-06")},
        {Record("王五", "张三", 311, Day(2024, 3, 6)), S("王五教师当日的这节课已经有代课了!\r\n\t星期三上午第1节 2024-03-06")},
    };
    for (const auto& [record, refusal] : cases) {
        QString message;
        EXPECT_EQ(reg.AddDaike(record, &message), 0);
        EXPECT_EQ(message, refusal);
    }
    EXPECT_FALSE(reg.HasPending());
    // The same teachers in another slot on that day are accepted.
    EXPECT_EQ(reg.AddDaike(Record("王五", "李四", 312, Day(2024, 3, 6)), nullptr), 1);
}

// Deleting a stored record and adding one with the same identity cancels out into a single change,
// so saving updates the row in place and the count stays 5.
TEST(DaikeRegister, DeleteAndAddAgainIsOneUpdate) {
    Register r;
    r.reg.RefreshShown(wholeSchool());
    ASSERT_EQ(r.reg.m_DaikeShown.GetAtBySubstitute(0).YTeacher, S("张三"));
    r.reg.DeleteShown({0});
    EXPECT_EQ(r.reg.m_DaikeDeleted.GetSize(), 1);
    EXPECT_TRUE(r.reg.AddedOrDeleted());
    ASSERT_EQ(r.reg.AddDaike(Record("张三", "李四", 112, Day(2024, 3, 4), "02", "改了"), nullptr), 1);
    EXPECT_EQ(r.reg.m_DaikeDeleted.GetSize(), 0);
    EXPECT_EQ(r.reg.m_DaikeAdded.GetSize(), 0);
    EXPECT_EQ(r.reg.m_DaikeChanged.GetSize(), 1);
    r.reg.SaveChanges(r.course.Db());
    EXPECT_EQ(r.course.Count(S("Daike")), 5);
    EXPECT_TRUE(r.stored().contains(S("张三/李四/改了")));
    EXPECT_FALSE(r.reg.HasPending());
}

// Deleting a record that was added but never saved removes it from the pending adds, so nothing is
// left to save.
TEST(DaikeRegister, DeletingAnUnsavedRecordLeavesNothingToSave) {
    Register r;
    ASSERT_EQ(r.reg.AddDaike(Record("赵六", "张三", 411, Day(2024, 3, 5)), nullptr), 1);
    r.reg.RefreshShown({true, r.teacherPos("张三"), false, -100});
    ASSERT_EQ(r.reg.m_DaikeShown.GetSize(), 1);
    r.reg.DeleteShown({0});
    EXPECT_FALSE(r.reg.HasPending());
    EXPECT_EQ(r.reg.m_DaikeWorking.GetSize(), 5);
}

// The wide range shows all five records. The positions are given out of order, and exactly the
// records at 4, 0 and 2 of the list before deleting must go.
TEST(DaikeRegister, DeletesExactlyTheChosenRows) {
    Register r;
    r.reg.m_Filter.StartDate = Day(2020, 1, 1);
    r.reg.m_Filter.EndDate = Day(2030, 1, 1);
    r.reg.RefreshShown(wholeSchool());
    ASSERT_EQ(r.reg.m_DaikeShown.GetSize(), 5);
    const tagDAIKE keep1 = r.reg.m_DaikeShown.GetAtBySubstitute(1);
    const tagDAIKE keep2 = r.reg.m_DaikeShown.GetAtBySubstitute(3);
    r.reg.DeleteShown({4, 0, 2});
    EXPECT_EQ(r.reg.m_DaikeShown.GetSize(), 2);
    EXPECT_EQ(r.reg.m_DaikeWorking.GetSize(), 2);
    EXPECT_EQ(r.reg.m_DaikeWorking.Contains(keep1), 1);
    EXPECT_EQ(r.reg.m_DaikeWorking.Contains(keep2), 1);
    r.reg.SaveChanges(r.course.Db());
    EXPECT_EQ(r.course.Count(S("Daike")), 2);
    // After saving, the stored copy has followed the working copy.
    EXPECT_EQ(r.reg.m_DaikeLoaded.GetSize(), 2);
}

// Before the save there is one change (112 deleted and re-added with a new reason), one add with
// quotes in its reason, and one delete (213).
TEST(DaikeRegister, AFailedSaveWritesNothingAndTheNextSaveWritesOnce) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    Register r;
    r.reg.RefreshShown(wholeSchool());
    r.reg.DeleteShown({0});  // 张三 → 李四 at 112
    ASSERT_EQ(r.reg.AddDaike(Record("张三", "李四", 112, Day(2024, 3, 4), "02", "改了"), nullptr), 1);
    ASSERT_EQ(r.reg.AddDaike(Record("赵六", "张三", 411, Day(2024, 3, 7), "01", "新的 \"引号\""), nullptr), 1);
    r.reg.RefreshShown(wholeSchool());
    // FindBySubstitute finds the record's current position, because the adds have changed the
    // shown order.
    r.reg.DeleteShown({r.reg.m_DaikeShown.FindBySubstitute(Record("王五", "李四", 213, Day(2024, 3, 5)))});
    // Only the change issues an UPDATE, so the trigger aborts the save partway through.
    r.course.Db().ExecuteScript(S("CREATE TRIGGER refuse BEFORE UPDATE ON Daike BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    const QStringList before = r.stored();
    EXPECT_THROW(r.reg.SaveChanges(r.course.Db()), platform::db::DbError);
    // Nothing from the failed save remains in the table, and the pending sets and the stored copy
    // keep their state for a retry.
    EXPECT_EQ(r.stored(), before);
    EXPECT_EQ(r.reg.m_DaikeAdded.GetSize(), 1);
    EXPECT_EQ(r.reg.m_DaikeDeleted.GetSize(), 1);
    EXPECT_EQ(r.reg.m_DaikeChanged.GetSize(), 1);
    EXPECT_EQ(r.reg.m_DaikeLoaded.GetSize(), 5);

    r.course.Db().ExecuteScript(S("DROP TRIGGER refuse;"));
    r.reg.SaveChanges(r.course.Db());
    // The count is 5 after the save: one record deleted and one added.
    EXPECT_EQ(r.course.Count(S("Daike")), 5);
    EXPECT_TRUE(r.stored().contains(S("赵六/张三/新的 \"引号\"")));
    EXPECT_FALSE(r.stored().contains(S("王五/李四/生病")));
    // The stored copy now equals the working one, and a second save changes nothing.
    EXPECT_EQ(r.reg.m_DaikeLoaded.GetSize(), r.reg.m_DaikeWorking.GetSize());
    r.reg.SaveChanges(r.course.Db());
    EXPECT_EQ(r.course.Count(S("Daike")), 5);

    // Read back from the file: the quote survives.
    CDaikeRegister again;
    again.Load(r.course.Db());
    EXPECT_EQ(again.m_DaikeLoaded.GetAtByAbsent(again.m_DaikeLoaded.FindByAbsent(Record("赵六", "张三", 411, Day(2024, 3, 7))))
                  .Yuanyin,
              S("新的 \"引号\""));
}

// Undo drops two deletes and one add, so the working copy is back to the five stored records,
// three of them in range.
TEST(DaikeRegister, UndoBringsBackTheStoredRecords) {
    Register r;
    r.reg.RefreshShown(wholeSchool());
    r.reg.DeleteShown({0, 1});
    r.reg.AddDaike(Record("赵六", "张三", 411, Day(2024, 3, 7)), nullptr);
    r.reg.UndoChanges();
    EXPECT_FALSE(r.reg.HasPending());
    EXPECT_EQ(r.reg.m_DaikeWorking.GetSize(), 5);
    EXPECT_EQ(r.shownSubstitutes(wholeSchool()).size(), 3);
}
