/*
 * Tests the subject and teacher constraint models directly against fixture courses, with no dialog
 * involved. The helpers load a model in the same order the dialog does, and write stored rows or
 * limit values. The tests cover several behaviours. One is how the day, part and period caches
 * follow the school week. Another is how an applied edit is filed as a pending insertion or
 * update, depending on whether its key was stored. Others check that Save writes each pending row
 * exactly once, in kind order, all or nothing, and that RevertChanges returns the working tables
 * to the saved rows.
 */
#include "ConstraintFixture.h"

#include "constraints/CSubjectResModel.h"
#include "constraints/CTeacherResModel.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

using namespace constraints_test;
using test_support::CourseFixture;

namespace {

// A subject model loaded from the course, with its caches built as the dialog builds them.
void loadSubjectModel(CSubjectResModel& m, platform::db::Connection& db) {
    // All tables and the school are loaded before the caches are built. BuildDayCache and
    // BuildPartCaches read m_School, so calling them before LoadSchool would yield empty caches.
    m.LoadGrades(db);
    m.LoadSubjects(db);
    m.LoadGradeSubjects(db);
    m.LoadSchool(db);
    m.LoadResTimeslice(db);
    m.LoadResMost(db);
    m.LoadTimesliceMost(db);
    m.LoadWubieMost(db);
    m.BuildDayCache(m.m_School);
    m.BuildPartCaches(m.m_School);
}

void loadTeacherModel(CTeacherResModel& m, platform::db::Connection& db) {
    m.LoadSchool(db);
    m.LoadTeachers(db);
    m.LoadResTimeslice(db);
    m.LoadResMost(db);
    m.LoadTimesliceMost(db);
    m.LoadWubieMost(db);
    m.LoadGroups(db);
    m.BuildDayCache(m.m_School);
    m.BuildPartCaches(m.m_School);
    // Adds one cell per timeslice, each with tag 0, so ApplySlotStates has a full grid to write.
    // The subject tests fill m_CellCache themselves instead.
    for (const tagTIMESLICE& s : m.m_School.TimesliceList)
        m.m_CellCache.push_back({s.Xingqi, s.Kejie, s.Wubie, 0});
}

// A SubjectResMost row with only the morning maximum set; every other count and flag is 0.
void resMostRow(CourseFixture& c, const QString& grade, const QString& subject, int xingqi, int morMost) {
    c.Row(QStringLiteral("SubjectResMost"), {{"GradeID", grade}, {"SubjectID", subject}, {"Xingqi", xingqi},
                                             {"MorMostNum", morMost}, {"AftMostNum", 0}, {"EveMostNum", 0},
                                             {"MorLeastNum", 0}, {"AftLeastNum", 0}, {"EveLeastNum", 0},
                                             {"Tongshi", 0}, {"QuantianMost", 0}});
}

// Builds a RESTIANNUM with only the morning maximum, afternoon maximum and Tongshi set.
RESTIANNUM limits(int morMost, int aftMost = 0, int tongshi = 0) {
    RESTIANNUM v;
    v.MorMost = morMost;
    v.AftMost = aftMost;
    v.Tongshi = tongshi;
    return v;
}

}  // namespace

TEST(ConstraintCaches, LayoutFollowsTheSchoolWeek) {
    CourseFixture course;
    course.Week({5, 1, 3}, 1, 4, 3, 2);
    CSubjectResModel m;
    loadSubjectModel(m, course.Db());
    // Parts with periods number four here, and their periods add up to 1+4+3+2=10.
    ASSERT_EQ(m.m_DayCache.size(), 3u);
    EXPECT_EQ(m.m_DayCache[0].Xingqi, 5);
    EXPECT_EQ(m.m_DayCache[2].Xingqi, 1);
    ASSERT_EQ(m.m_PartCache.size(), 4u);
    EXPECT_EQ(m.m_PartCache[0].Wubie, 3);
    EXPECT_EQ(m.m_PartCache[3].Wubie, 0);
    ASSERT_EQ(m.m_PeriodCache.size(), 10u);
    EXPECT_EQ(m.m_PeriodCache[0].Wubie, 3);
    EXPECT_EQ(m.m_PeriodCache[1].Kejie, 2);
    EXPECT_EQ(m.m_PeriodCache[9].Wubie, 0);

    CourseFixture noReading;
    // Parts with zero periods drop out of the caches. With no reading and no afternoon, two parts
    // remain, with 4+2=6 periods.
    noReading.Week({1, 2}, 0, 4, 0, 2);
    CSubjectResModel m2;
    loadSubjectModel(m2, noReading.Db());
    ASSERT_EQ(m2.m_PartCache.size(), 2u);
    EXPECT_EQ(m2.m_PartCache[0].Wubie, 3);
    EXPECT_EQ(m2.m_PartCache[1].Wubie, 1);
    EXPECT_EQ(m2.m_PeriodCache.size(), 6u);
}

TEST(ConstraintCaches, DailyLimitsReachOneDayOrTheWholeWeek) {
    struct Case {
        const char* name;
        int dayKey;
        bool keepTongshi;
        std::vector<int> changedDays;
    };
    const Case cases[] = {
        {"Tuesday only", 2, false, {2}},
        {"全周 writes every school day", 0, false, {1, 2, 3, 4, 5}},
        {"a day outside the week changes nothing", 6, false, {}},
        {"teacher keeps 同时上课节数", 0, true, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        CSchoolRecord school;
        school.XingqiList = {1, 2, 3, 4, 5};
        constraints::ConstraintCacheSet caches;
        caches.BuildDayCache(school);
        // Tongshi is preset to 9 so the assertions can tell a written 7 from an untouched value.
        for (auto& e : caches.m_DayCache)
            e.Tongshi = 9;
        caches.SetDailyLimits(c.dayKey, limits(3, 2, 7), c.keepTongshi);
        for (const auto& e : caches.m_DayCache) {
            const bool changed = std::find(c.changedDays.begin(), c.changedDays.end(), e.Xingqi) != c.changedDays.end();
            EXPECT_EQ(e.MorMost, changed ? 3 : 0) << c.name << " day " << e.Xingqi;
            EXPECT_EQ(e.AftMost, changed ? 2 : 0) << c.name << " day " << e.Xingqi;
            // Tongshi changes only on changed days, and only when keepTongshi is false. In the
            // teacher case, every day keeps 9.
            EXPECT_EQ(e.Tongshi, changed && !c.keepTongshi ? 7 : 9) << c.name << " day " << e.Xingqi;
        }
    }
    // DayEntry(0) falls back to the first school day when Monday is absent. Here that is day 2,
    // while key 3 maps directly to day 3.
    CSchoolRecord school;
    school.XingqiList = {2, 3};
    constraints::ConstraintCacheSet caches;
    caches.BuildDayCache(school);
    ASSERT_NE(caches.DayEntry(0), nullptr);
    EXPECT_EQ(caches.DayEntry(0)->Xingqi, 2) << "全周 shows the first school day when Monday is none";
    EXPECT_EQ(caches.DayEntry(3)->Xingqi, 3);
}

// Which pending table an applied record lands in, by whether its key is stored or already
// pending.
TEST(SubjectResModel, ApplyFilesEachKeyIntoExactlyOnePendingTable) {
    struct Case {
        const char* name;
        bool stored;
        bool alreadyPending;
        int updates;
        int inserts;
    };
    const Case cases[] = {
        {"new key becomes an insertion", false, false, 0, 5},
        {"new key edited twice stays one insertion", false, true, 0, 5},
        {"stored key becomes an update", true, false, 5, 0},
        {"stored key edited twice stays one update", true, true, 5, 0},
    };
    for (const Case& c : cases) {
        CourseFixture course;
        SmallCourse(course);
        // A stored case puts a row for each of the five days, with a morning maximum of 1.
        if (c.stored)
            for (int day = 1; day <= 5; ++day)
                resMostRow(course, S("001"), S("01"), day, 1);
        CSubjectResModel m;
        loadSubjectModel(m, course.Db());
        // Without LoadCachesFor, the day cache holds zeros for every day except the one set here.
        // Applying therefore writes all five days: day 2 with 3, the rest with 0.
        m.SetDailyLimits(2, limits(3), false);
        m.ApplyDailyLimit(S("01"), S("001"));
        if (c.alreadyPending) {
            // The second apply of the same key overwrites the same pending entry, so the counts
            // stay at five and the value becomes 34.
            m.SetDailyLimits(2, limits(34), false);
            m.ApplyDailyLimit(S("01"), S("001"));
        }
        EXPECT_EQ(m.m_ResMostUpdate.GetSize(), c.updates) << c.name;
        EXPECT_EQ(m.m_ResMostInsert.GetSize(), c.inserts) << c.name;
        EXPECT_EQ(m.m_ResMostWork.GetSize(), 5) << c.name;
        const int want = c.alreadyPending ? 34 : 3;
        EXPECT_EQ(m.m_ResMostWork.GetAt(m.m_ResMostWork.Find(S("001"), S("01"), 2)).MorMostNum, want) << c.name;
        // Even a stored day 3 reads 0, because the apply copied the unloaded cache's 0 over the
        // stored 1.
        EXPECT_EQ(m.m_ResMostWork.GetAt(m.m_ResMostWork.Find(S("001"), S("01"), 3)).MorMostNum, c.stored ? 0 : 0)
            << c.name;
        // The saved table mirrors the stored rows until Save: five rows when stored, none
        // otherwise.
        EXPECT_EQ(m.m_ResMostSaved.GetSize(), c.stored ? 5 : 0) << c.name << ": the saved table waits for a save";
    }
}

TEST(SubjectResModel, MixedStoredAndNewDaysSplitBetweenUpdatesAndInsertions) {
    CourseFixture course;
    SmallCourse(course);
    resMostRow(course, S("001"), S("01"), 1, 2);
    resMostRow(course, S("001"), S("01"), 2, 2);
    CSubjectResModel m;
    loadSubjectModel(m, course.Db());
    // LoadCachesFor fills the day cache from the stored rows, so days 1 and 2 show 2 before the
    // edit.
    m.LoadCachesFor(S("01"), S("001"));
    m.SetDailyLimits(2, limits(4), false);
    m.ApplyDailyLimit(S("01"), S("001"));
    EXPECT_EQ(m.m_ResMostUpdate.GetSize(), 2);
    // Two stored days become updates and the remaining three days become insertions, 2+3=5.
    EXPECT_EQ(m.m_ResMostInsert.GetSize(), 3);
    const auto monday = m.m_ResMostUpdate.GetAt(m.m_ResMostUpdate.Find(S("001"), S("01"), 1));
    EXPECT_EQ(monday.MorMostNum, 2) << "unchanged but written back as shown";
}

TEST(SubjectResModel, WholeWeekRowsWithXingqiZeroAreNeitherShownNorChanged) {
    CourseFixture course;
    SmallCourse(course);
    resMostRow(course, S("001"), S("01"), 0, 6);
    CSubjectResModel m;
    loadSubjectModel(m, course.Db());
    m.LoadCachesFor(S("01"), S("001"));
    // A row with Xingqi 0 is not spread over the days, so every day shows 0.
    for (const auto& e : m.m_DayCache)
        EXPECT_EQ(e.MorMost, 0) << e.Xingqi;
    m.SetDailyLimits(0, limits(3), false);
    m.ApplyDailyLimit(S("01"), S("001"));
    // Key 0 writes the five school days as insertions, while the Xingqi 0 row stays in the working
    // table at 6 and is never queued.
    EXPECT_EQ(m.m_ResMostInsert.GetSize(), 5);
    EXPECT_EQ(m.m_ResMostUpdate.GetSize(), 0);
    EXPECT_EQ(m.m_ResMostWork.GetAt(m.m_ResMostWork.Find(S("001"), S("01"), 0)).MorMostNum, 6);
    EXPECT_EQ(m.m_ResMostInsert.Find(S("001"), S("01"), 0), -1);
}

TEST(SubjectResModel, EveryEditWritesTheKeysWholeSetOfItsKind) {
    CourseFixture course;
    SmallCourse(course);
    CSubjectResModel m;
    loadSubjectModel(m, course.Db());
    EXPECT_TRUE(m.SetPeriodLimit(1, 2, 3, 0));
    m.ApplyPeriodLimit(S("01"), S("001"));
    // Ten insertions, one for every period: 1+4+3+2 over the four parts.
    EXPECT_EQ(m.m_TimesliceMostInsert.GetSize(), 10) << "every period of every part with periods";
    EXPECT_EQ(m.m_TimesliceMostWork.GetAt(m.m_TimesliceMostWork.Find(S("001"), S("01"), 1, 2)).MostNum, 3);
    EXPECT_TRUE(m.SetPartLimit(2, 5, 0));
    // Part 7 is not among the school's parts, so SetPartLimit refuses it.
    EXPECT_FALSE(m.SetPartLimit(7, 5, 0));
    m.ApplyPartLimit(S("01"), S("001"));
    EXPECT_EQ(m.m_WubieMostInsert.GetSize(), 4);
    for (const tagTIMESLICE& s : m.m_School.TimesliceList)
        m.m_CellCache.push_back({s.Xingqi, s.Kejie, s.Wubie, s.Code() == 112 ? 4 : 0});
    m.ApplySlotStates(S("01"), S("001"));
    // Slot states cover every timeslice: 5 days × 10 periods = 50.
    EXPECT_EQ(m.m_ResTimesliceInsert.GetSize(), 50);
    EXPECT_EQ(m.SlotTag(S("01"), S("001"), {1, 2, 1}), 4);
    // A grade missing from the grade table has no ID: nothing may be stored under it.
    m.ApplySlotStates(S("01"), QString());
    // The count stays at 50 because nothing was added for the empty grade.
    EXPECT_EQ(m.m_ResTimesliceInsert.GetSize(), 50);
}

TEST(SubjectResModel, SaveWritesExactlyThePendingRowsOnce) {
    CourseFixture course;
    SmallCourse(course);
    // One slot row and one day row are stored beforehand, so those two kinds each have an update
    // alongside their insertions.
    course.SubjectRes(S("001"), S("01"), 112, 1);
    resMostRow(course, S("001"), S("01"), 1, 2);
    CSubjectResModel m;
    loadSubjectModel(m, course.Db());
    for (const tagTIMESLICE& s : m.m_School.TimesliceList)
        m.m_CellCache.push_back({s.Xingqi, s.Kejie, s.Wubie, s.Code() == 112 ? 4 : (s.Code() == 323 ? 3 : 0)});
    m.ApplySlotStates(S("01"), S("001"));
    m.SetDailyLimits(2, limits(3), false);
    m.ApplyDailyLimit(S("01"), S("001"));
    m.SetPartLimit(1, 6, 0);
    m.ApplyPartLimit(S("01"), S("002"));
    m.SetPeriodLimit(2, 1, 2, 0);
    m.ApplyPeriodLimit(S("01"), S("003"));
    ASSERT_TRUE(m.HasPendingChanges());

    m.Save(course.Db());
    EXPECT_FALSE(m.HasPendingChanges());
    auto& db = course.Db();
    // Slot states give 50 rows, the existing one updated and 49 inserted. The day limits give 5
    // rows, day 1 updated and four inserted. The part limits, for grade 002, give 4 rows; the
    // period limits, for grade 003, give 10.
    EXPECT_EQ(course.Count(QStringLiteral("SubjectResTimeslice")), 50);
    const QString tagSql = QStringLiteral("SELECT Tag FROM SubjectResTimeslice WHERE GradeID=? AND SubjectID=? AND Timeslice=?");
    EXPECT_EQ(Value(db, tagSql, {S("001"), S("01"), 112}, QStringLiteral("Tag")), 4);
    EXPECT_EQ(Value(db, tagSql, {S("001"), S("01"), 323}, QStringLiteral("Tag")), 3);
    EXPECT_EQ(course.Count(QStringLiteral("SubjectResMost")), 5);
    EXPECT_EQ(Value(db, QStringLiteral("SELECT MorMostNum FROM SubjectResMost WHERE GradeID=? AND SubjectID=? AND Xingqi=?"),
                    {S("001"), S("01"), 2}, QStringLiteral("MorMostNum")),
              3);
    EXPECT_EQ(course.Count(QStringLiteral("SubjectWubieMost")), 4);
    EXPECT_EQ(Value(db, QStringLiteral("SELECT MostNum FROM SubjectWubieMost WHERE GradeID=? AND Wubie=?"),
                    {S("002"), 1}, QStringLiteral("MostNum")),
              6);
    EXPECT_EQ(course.Count(QStringLiteral("SubjectTimesliceMost")), 10);
    // After a successful save, the saved table holds every slot row that was written.
    EXPECT_EQ(m.m_ResTimesliceSaved.GetSize(), 50);

    // Nothing pending: nothing written. Then an edit of a key the save inserted is an update.
    m.Save(course.Db());
    EXPECT_EQ(course.Count(QStringLiteral("SubjectWubieMost")), 4);
    m.SetPartLimit(1, 8, 0);
    m.ApplyPartLimit(S("01"), S("002"));
    // Keys that the first save inserted now count as stored, so the same edit queues 4 updates and
    // no insertions.
    EXPECT_EQ(m.m_WubieMostUpdate.GetSize(), 4);
    EXPECT_EQ(m.m_WubieMostInsert.GetSize(), 0);
    m.Save(course.Db());
    EXPECT_EQ(course.Count(QStringLiteral("SubjectWubieMost")), 4);
    EXPECT_EQ(Value(db, QStringLiteral("SELECT MostNum FROM SubjectWubieMost WHERE GradeID=? AND Wubie=?"),
                    {S("002"), 1}, QStringLiteral("MostNum")),
              8);
}

TEST(SubjectResModel, AFailedSaveWritesNothingAndKeepsEveryPendingRow) {
    // The trigger rejects only the last kind written. Both counts staying at 0 shows that Save
    // discards the earlier kinds too, rather than keeping part of the save.
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    CourseFixture course;
    SmallCourse(course);
    CSubjectResModel m;
    loadSubjectModel(m, course.Db());
    m.SetDailyLimits(0, limits(2), false);
    m.ApplyDailyLimit(S("01"), S("001"));
    m.SetPeriodLimit(1, 1, 2, 0);
    m.ApplyPeriodLimit(S("01"), S("001"));
    // The last kind written fails: the earlier kinds must not stay in the file.
    course.Db().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON SubjectTimesliceMost BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    EXPECT_THROW(m.Save(course.Db()), platform::db::DbError);
    EXPECT_EQ(course.Count(QStringLiteral("SubjectResMost")), 0);
    EXPECT_EQ(course.Count(QStringLiteral("SubjectTimesliceMost")), 0);
    // The pending tables keep their rows after the failure, so the retry can write them again.
    EXPECT_EQ(m.m_ResMostInsert.GetSize(), 5);
    EXPECT_EQ(m.m_TimesliceMostInsert.GetSize(), 10);
    EXPECT_EQ(m.m_ResMostSaved.GetSize(), 0);

    course.Db().ExecuteScript(QStringLiteral("DROP TRIGGER refuse;"));
    m.Save(course.Db());
    // The retry writes five rows, not ten, so nothing from the failed attempt was kept.
    EXPECT_EQ(course.Count(QStringLiteral("SubjectResMost")), 5) << "each row once";
    EXPECT_EQ(course.Count(QStringLiteral("SubjectTimesliceMost")), 10);
    EXPECT_FALSE(m.HasPendingChanges());
}

TEST(SubjectResModel, GradesOfASubjectAscend) {
    CourseFixture course;
    SmallCourse(course);
    CSubjectResModel m;
    loadSubjectModel(m, course.Db());
    // Grade-subject rows were added in the order 002, 001, 003, yet the result ascends. Subject 03
    // has no grade-subject rows, so its list is empty.
    EXPECT_EQ(m.GradesOfSubject(S("01")), (std::vector<QString>{S("001"), S("002"), S("003")}));
    EXPECT_TRUE(m.GradesOfSubject(S("03")).empty());
}

TEST(TeacherResModel, ListOrderAndGroupFilter) {
    CourseFixture course;
    SmallCourse(course);
    CTeacherResModel m;
    loadTeacherModel(m, course.Db());
    QStringList names;
    for (int at : m.TeachersInListOrder(nullptr))
        names << m.m_Teachers.GetAt(at).Quancheng;
    // Ascending by code unit: 张 U+5F20, 李 U+674E, 王 U+738B.
    EXPECT_EQ(names, QStringList({S("张老师"), S("李老师"), S("王老师")}));
    const QString group = S("01");
    names.clear();
    for (int at : m.TeachersInListOrder(&group))
        names << m.m_Teachers.GetAt(at).Quancheng;
    // Group 01 keeps its order and drops 李老师, who belongs to group 02.
    EXPECT_EQ(names, QStringList({S("张老师"), S("王老师")}));
}

TEST(TeacherResModel, EditsSaveAndFailure) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    CourseFixture course;
    SmallCourse(course);
    course.TeacherRes(S("001"), 112, 2);
    CTeacherResModel m;
    loadTeacherModel(m, course.Db());
    m.LoadCachesFor(S("001"));
    int fixed = 0;
    for (const auto& e : m.m_CellCache)
        fixed += e.Tag == 2 ? 1 : 0;
    // LoadCachesFor marks exactly the one stored slot with its tag of 2.
    EXPECT_EQ(fixed, 1);

    m.ApplySlotStates(S("001"));
    // The stored slot becomes the only update; the other 49 of the 50 slots become insertions.
    EXPECT_EQ(m.m_ResTimesliceUpdate.GetSize(), 1);
    EXPECT_EQ(m.m_ResTimesliceInsert.GetSize(), 49);
    m.SetDailyLimits(2, limits(3), true);
    m.ApplyDailyLimit(S("002"));
    EXPECT_EQ(m.m_ResMostInsert.GetSize(), 5);
    m.SetPartLimit(3, 1, 0);
    m.ApplyPartLimit(S("002"));
    m.SetPeriodLimit(3, 2, 1, 0);
    m.ApplyPeriodLimit(S("002"));

    // The trigger rejects updates only, so insertions would otherwise succeed. The count staying
    // at 1 shows that the whole save was discarded.
    course.Db().ExecuteScript(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON TeacherResTimeslice BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    EXPECT_THROW(m.Save(course.Db()), platform::db::DbError);
    EXPECT_EQ(course.Count(QStringLiteral("TeacherResTimeslice")), 1);
    EXPECT_TRUE(m.HasPendingChanges());
    course.Db().ExecuteScript(QStringLiteral("DROP TRIGGER refuse;"));

    m.Save(course.Db());
    EXPECT_FALSE(m.HasPendingChanges());
    EXPECT_EQ(course.Count(QStringLiteral("TeacherResTimeslice")), 50);
    EXPECT_EQ(course.Count(QStringLiteral("TeacherResMost")), 5);
    EXPECT_EQ(course.Count(QStringLiteral("TeacherWubieMost")), 4);
    EXPECT_EQ(course.Count(QStringLiteral("TeacherTimesliceMost")), 10);
    EXPECT_EQ(Value(course.Db(), QStringLiteral("SELECT MorMostNum FROM TeacherResMost WHERE TeacherID=? AND Xingqi=?"),
                    {S("002"), 2}, QStringLiteral("MorMostNum")),
              3);
    EXPECT_EQ(Value(course.Db(), QStringLiteral("SELECT Tag FROM TeacherResTimeslice WHERE TeacherID=? AND Timeslice=?"),
                    {S("001"), 112}, QStringLiteral("Tag")),
              2);

    // Teacher 002's day rows now count as stored, so editing them again yields five updates.
    m.SetDailyLimits(2, limits(4), true);
    m.ApplyDailyLimit(S("002"));
    EXPECT_EQ(m.m_ResMostUpdate.GetSize(), 5);
    EXPECT_EQ(m.m_ResMostInsert.GetSize(), 0);
}

// The file sees the kinds in order (slot states, day limits, part limits, period limits) and,
// within a kind, every insertion before the first update.
TEST(SubjectResModel, SaveOrderByKindInsertionsFirst) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    CourseFixture course;
    SmallCourse(course);
    // Each of the four kinds gets one stored row, so its save contains both insertions and
    // updates.
    course.SubjectRes(S("001"), S("01"), 111, 1);
    resMostRow(course, S("001"), S("01"), 1, 1);
    course.Row(QStringLiteral("SubjectWubieMost"),
               {{"GradeID", S("001")}, {"SubjectID", S("01")}, {"Wubie", 0}, {"MostNum", 1}, {"LeastNum", 0}});
    course.Row(QStringLiteral("SubjectTimesliceMost"), {{"GradeID", S("001")}, {"SubjectID", S("01")}, {"Wubie", 0},
                                                        {"Kejie", 1}, {"MostNum", 1}, {"LeastNum", 0}});
    QString script = QStringLiteral("CREATE TABLE SaveLog(seq INTEGER PRIMARY KEY AUTOINCREMENT, what TEXT);");
    // Each insert and update on the four tables appends a line to SaveLog, in order.
    for (const char* table : {"SubjectResTimeslice", "SubjectResMost", "SubjectWubieMost", "SubjectTimesliceMost"})
        for (const char* op : {"INSERT", "UPDATE"})
            script += QStringLiteral("CREATE TRIGGER log_%1_%2 AFTER %2 ON %1 BEGIN INSERT INTO SaveLog(what) "
                                     "VALUES('%1 %2'); END;")
                          .arg(QString::fromLatin1(table), QString::fromLatin1(op));
    course.Db().ExecuteScript(script);

    CSubjectResModel m;
    loadSubjectModel(m, course.Db());
    for (const tagTIMESLICE& s : m.m_School.TimesliceList)
        m.m_CellCache.push_back({s.Xingqi, s.Kejie, s.Wubie, 3});
    m.ApplySlotStates(S("01"), S("001"));
    m.ApplyDailyLimit(S("01"), S("001"));
    m.ApplyPartLimit(S("01"), S("001"));
    m.ApplyPeriodLimit(S("01"), S("001"));
    m.Save(course.Db());

    QStringList runs;
    platform::db::Recordset rs(course.Db(), QStringLiteral("SELECT what FROM SaveLog ORDER BY seq"));
    // Consecutive equal entries collapse into one run. An update written before an insertion of
    // the same kind would add extra runs and fail the comparison.
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const QString what = VariantToString(rs.GetCollect(QStringLiteral("what")));
        if (runs.isEmpty() || runs.last() != what)
            runs << what;
    }
    EXPECT_EQ(runs, QStringList({S("SubjectResTimeslice INSERT"), S("SubjectResTimeslice UPDATE"),
                                 S("SubjectResMost INSERT"), S("SubjectResMost UPDATE"),
                                 S("SubjectWubieMost INSERT"), S("SubjectWubieMost UPDATE"),
                                 S("SubjectTimesliceMost INSERT"), S("SubjectTimesliceMost UPDATE")}));
}

TEST(TeacherResModel, RevertReturnsToTheSavedRows) {
    CourseFixture course;
    SmallCourse(course);
    course.TeacherRes(S("001"), 112, 2);
    CTeacherResModel m;
    loadTeacherModel(m, course.Db());
    m.ApplySlotStates(S("001"));
    m.ApplyDailyLimit(S("001"));
    ASSERT_TRUE(m.HasPendingChanges());
    // RevertChanges drops the pending rows and resets the working tables to the saved ones: the
    // single stored slot with tag 2, and no day rows.
    m.RevertChanges();
    EXPECT_FALSE(m.HasPendingChanges());
    EXPECT_EQ(m.m_ResTimesliceWork.GetSize(), 1);
    EXPECT_EQ(m.m_ResTimesliceWork.GetByTeacherIDAndTimeslice(S("001"), SplitTimeslice(112)).Tag, 2);
    EXPECT_EQ(m.m_ResMostWork.GetSize(), 0);
}
