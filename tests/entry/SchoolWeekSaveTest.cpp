/*
 * Fills a course with a six-day week in which every slot holds a lesson, with per-slot subject and
 * teacher resources and maxima rows for every period, part and day. Each test then loads the saved
 * school record, copies and edits it, rebuilds its timeslices and calls entry::SaveSchoolWeek.
 * Whole-database row snapshots are taken before and after the save. Rows that disappear must equal
 * Expected's list exactly. Rows that appear may only be the school rows, which every save rewrites
 * and which the tests check on their own.
 */
#include "WeekGradeRows.h"

#include "entry/SchoolWeekSave.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/CourseFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace week_grade_test;
using test_support::CourseFixture;
using test_support::MakeLesson;

namespace {

// A six-day week (早读 1, 上午 4, 下午 4, 晚上 2) where every slot holds a lesson and both slot
// states, every period and every part has its weekly maxima, every day (and the whole week, day
// 0) its daily maxima, and a substitution record lies on Saturday.
class SchoolWeekSave : public ::testing::Test {
protected:
    // Periods per part, indexed by the Wubie value 0 to 3: 11 slots a day, 66 in the six-day week.
    static constexpr int kCounts[4] = {1, 4, 4, 2};
    CourseFixture course;

    // Only the fixture's own course is filled here; the table-driven test calls Populate on a
    // fresh course for each case, so deletions never carry over between cases.
    void SetUp() override { Populate(course); }

    static void Populate(CourseFixture& course) {
        // Every insert runs inside one transaction, which is committed only after the last row.
        platform::db::Transaction transaction(course.Db());
        course.Week({1, 2, 3, 4, 5, 6}, kCounts[0], kCounts[1], kCounts[2], kCounts[3]);
        course.Grade("001", "高一", 1, 6).Banji("00101", "高一(1)班").Subject("000", "语文", 1).Teacher("000", "张");
        for (int day = 1; day <= 6; ++day)
            for (int part = 0; part < 4; ++part)
                for (int period = 1; period <= kCounts[part]; ++period) {
                    // Each slot's code packs day, part and period, for example Saturday afternoon
                    // period 3 gives 6*100 + 2*10 + 3 = 623; codesOf uses the same formula.
                    const int code = day * 100 + part * 10 + period;
                    course.Lesson(MakeLesson(QString::number(code), "00101", "000", "000", code));
                    // The trailing 4 and 3 reappear as the last field of the SubjectResTimeslice
                    // and TeacherResTimeslice rows in Expected.
                    course.SubjectRes("001", "000", code, 4).TeacherRes("000", code, 3);
                }
        for (int part = 0; part < 4; ++part) {
            for (int period = 1; period <= kCounts[part]; ++period) {
                // One weekly maximum per (part, period) pair, so shortening a part must drop
                // exactly the rows of its lost periods.
                course.Row("TeacherTimesliceMost", {{"TeacherID", "000"}, {"Wubie", part}, {"Kejie", period}});
                course.Row("SubjectTimesliceMost",
                           {{"GradeID", "001"}, {"SubjectID", "000"}, {"Wubie", part}, {"Kejie", period}});
            }
            course.Row("TeacherWubieMost", {{"TeacherID", "000"}, {"Wubie", part}});
            course.Row("SubjectWubieMost", {{"GradeID", "001"}, {"SubjectID", "000"}, {"Wubie", part}});
        }
        // Day 0 stands for the whole week and day 7 lies outside it; the Sunday case expects none
        // of these rows to go.
        for (int day = 0; day <= 7; ++day) {
            course.Row("TeacherResMost", {{"TeacherID", "000"}, {"Xingqi", day}});
            course.Row("SubjectResMost", {{"GradeID", "001"}, {"SubjectID", "000"}, {"Xingqi", day}});
        }
        // This substitution row on slot 601 never appears in Expected, so even dropping Saturday
        // must leave it in place.
        course.Row("Daike", {{"YTeacher", "000"}, {"Timeslice", 601}, {"Zhouci", 1}});
        transaction.Commit();
    }

    // The rows that removing these slots, periods, parts and days must delete.
    static QStringList Expected(const std::vector<int>& codes, const std::vector<std::pair<int, int>>& periods,
                                const std::vector<int>& parts, const std::vector<int>& days) {
        // Each row is written as "Table:" followed by its comma-joined fields, and the list is
        // sorted so the order in which a case lists its codes does not matter.
        QStringList rows;
        for (int code : codes) {
            // The code fills both the first and the seventh field, since MakeLesson received it
            // twice.
            rows << QStringLiteral("CourseAll:%1,00101,000,000,,,%1,0,1").arg(code)
                 << QStringLiteral("SubjectResTimeslice:001,000,%1,4").arg(code)
                 << QStringLiteral("TeacherResTimeslice:000,%1,3").arg(code);
        }
        // The trailing zeros are the columns that the Row calls in Populate leave unset.
        for (auto [part, period] : periods)
            rows << QStringLiteral("TeacherTimesliceMost:000,%1,%2,0,0").arg(part).arg(period)
                 << QStringLiteral("SubjectTimesliceMost:001,000,%1,%2,0,0").arg(part).arg(period);
        for (int part : parts)
            rows << QStringLiteral("TeacherWubieMost:000,%1,0,0").arg(part)
                 << QStringLiteral("SubjectWubieMost:001,000,%1,0,0").arg(part);
        for (int day : days)
            rows << QStringLiteral("TeacherResMost:000,%1,0,0,0,0,0,0,0,0").arg(day)
                 << QStringLiteral("SubjectResMost:001,000,%1,0,0,0,0,0,0,0,0").arg(day);
        rows.sort();
        return rows;
    }

    // SchoolInfo and SchoolXingqi are rewritten by every save, so they are removed from both the
    // deleted-row and the added-row comparisons.
    static QStringList WithoutSchool(QStringList rows) {
        rows.removeIf([](const QString& r) { return r.startsWith("SchoolInfo:") || r.startsWith("SchoolXingqi:"); });
        return rows;
    }

    // ORDER BY rowid returns the days in insertion order, so the test also checks that they are
    // stored in XingqiList order.
    static std::vector<int> StoredDays(CourseFixture& course) {
        std::vector<int> days;
        for (platform::db::Recordset rs(course.Db(), "SELECT Xingqi FROM SchoolXingqi ORDER BY rowid"); !rs.IsEOF();
             rs.MoveNext())
            days.push_back(rs.GetCollect("Xingqi").intBits());
        return days;
    }
};

struct WeekCase {
    const char* name;
    std::vector<int> days;
    int counts[4];
    std::vector<int> removedCodes;
    std::vector<std::pair<int, int>> removedPeriods;
    std::vector<int> removedParts;
    std::vector<int> removedDays;
};

// Codes of periods firstPeriod..lastPeriod of one part on each given day, day by day; codesOf({6},
// 2, 1, 4) gives 621, 622, 623, 624.
std::vector<int> codesOf(const std::vector<int>& days, int part, int firstPeriod, int lastPeriod) {
    std::vector<int> codes;
    for (int day : days)
        for (int period = firstPeriod; period <= lastPeriod; ++period)
            codes.push_back(day * 100 + part * 10 + period);
    return codes;
}

std::vector<int> join(std::vector<std::vector<int>> parts) {
    std::vector<int> all;
    for (auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

// The Monday case loses Monday's 11 slots plus the two evening slots on each of the other five
// days (21 codes), the evening's periods and part, and day 1's maxima. Raising a count and adding
// Sunday removes nothing.
TEST_F(SchoolWeekSave, DeletesExactlyWhatBelongedToTheDroppedSlotsPeriodsPartsAndDays) {
    const std::vector<int> weekdays{1, 2, 3, 4, 5, 6};
    const std::vector<WeekCase> cases = {
        {"Saturday dropped", {1, 2, 3, 4, 5}, {1, 4, 4, 2},
         join({codesOf({6}, 0, 1, 1), codesOf({6}, 1, 1, 4), codesOf({6}, 2, 1, 4), codesOf({6}, 3, 1, 2)}), {}, {}, {6}},
        {"afternoon 4 to 3", weekdays, {1, 4, 3, 2}, codesOf(weekdays, 2, 4, 4), {{2, 4}}, {}, {}},
        {"morning reading 1 to 0", weekdays, {0, 4, 4, 2}, codesOf(weekdays, 0, 1, 1), {{0, 1}}, {0}, {}},
        {"evening 2 to 1", weekdays, {1, 4, 4, 1}, codesOf(weekdays, 3, 2, 2), {{3, 2}}, {}, {}},
        {"Monday dropped and the evening emptied", {2, 3, 4, 5, 6}, {1, 4, 4, 0},
         join({codesOf({1}, 0, 1, 1), codesOf({1}, 1, 1, 4), codesOf({1}, 2, 1, 4), codesOf({1}, 3, 1, 2),
               codesOf({2, 3, 4, 5, 6}, 3, 1, 2)}),
         {{3, 1}, {3, 2}}, {3}, {1}},
        {"a count raised and Sunday added", {1, 2, 3, 4, 5, 6, 7}, {1, 5, 4, 2}, {}, {}, {}, {}},
    };
    for (const WeekCase& c : cases) {
        SCOPED_TRACE(c.name);
        CourseFixture weekCourse;
        Populate(weekCourse);
        CSchoolRecord saved;
        saved.Load(weekCourse.Db());
        CSchoolRecord edit = saved;
        edit.Jiancheng = "一中";
        edit.XingqiList = c.days;
        for (int part = 0; part < 4; ++part)
            edit.WubieJieshu[part] = c.counts[part];
        // Rebuilt after the edits, so edit's timeslice list reflects the new days and counts
        // before RemovedTimeslices and SaveSchoolWeek compare it with saved.
        edit.BuildTimeslices();
        const auto before = Rows(weekCourse.Db());

        EXPECT_EQ(entry::RemovedTimeslices(saved, edit).size(), c.removedCodes.size());
        entry::SaveSchoolWeek(weekCourse.Db(), saved, edit);

        const auto after = Rows(weekCourse.Db());
        // Missing(before, after) gives the rows that are gone; with its arguments swapped, at the
        // next check, it gives the rows that were added.
        EXPECT_EQ(WithoutSchool(Missing(before, after)),
                  Expected(c.removedCodes, c.removedPeriods, c.removedParts, c.removedDays));
        EXPECT_EQ(WithoutSchool(Missing(after, before)), QStringList()) << "nothing but the school rows is added";
        platform::db::Recordset school(weekCourse.Db(), "SELECT * FROM SchoolInfo");
        EXPECT_EQ(school.GetCollect("Jiancheng").text(), "一中");
        EXPECT_EQ(school.GetCollect("zaonum").intBits(), c.counts[0]);
        EXPECT_EQ(school.GetCollect("Mornum").intBits(), c.counts[1]);
        EXPECT_EQ(school.GetCollect("Aftnum").intBits(), c.counts[2]);
        EXPECT_EQ(school.GetCollect("Evenum").intBits(), c.counts[3]);
        // Tianshu must follow the number of days that were kept.
        EXPECT_EQ(school.GetCollect("Tianshu").intBits(), int(c.days.size()));
        EXPECT_EQ(StoredDays(weekCourse), c.days);
    }
}

TEST_F(SchoolWeekSave, AFailedStatementLeavesTheCourseAsItWas) {
    // Days 4 to 6 and the morning reading are dropped, so deletions happen before the refused
    // SchoolXingqi insert, and all of them must be rolled back.
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    // The school days are written last: a failure there must take every deletion back with it.
    course.Db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON SchoolXingqi BEGIN SELECT RAISE(ABORT, 'refused'); END");
    CSchoolRecord saved;
    saved.Load(course.Db());
    CSchoolRecord edit = saved;
    edit.XingqiList = {1, 2, 3};
    edit.WubieJieshu[0] = 0;
    edit.BuildTimeslices();
    const auto before = Rows(course.Db());
    EXPECT_THROW(entry::SaveSchoolWeek(course.Db(), saved, edit), platform::db::DbError);
    EXPECT_EQ(Rows(course.Db()), before);
}

TEST_F(SchoolWeekSave, AWeekWithoutDaysStillLosesTheMaximaOfDroppedPeriodsAndParts) {
    // Without days the saved record has no timeslices to remove, so no lesson row goes; the maxima
    // of period (1,4), the evening periods and part 3 still must.
    course.Db().Execute("DELETE FROM SchoolXingqi");
    CSchoolRecord saved;
    saved.Load(course.Db());
    ASSERT_TRUE(saved.TimesliceList.empty());
    CSchoolRecord edit = saved;
    edit.WubieJieshu[1] = 3;
    edit.WubieJieshu[3] = 0;
    edit.BuildTimeslices();
    EXPECT_TRUE(entry::RemovedTimeslices(saved, edit).empty());
    const auto before = Rows(course.Db());
    entry::SaveSchoolWeek(course.Db(), saved, edit);
    EXPECT_EQ(WithoutSchool(Missing(before, Rows(course.Db()))), Expected({}, {{1, 4}, {3, 1}, {3, 2}}, {3}, {}));
}

// Quotes and SQL text in the names must be stored verbatim, and the SchoolXingqi table must
// survive with all six days.
TEST_F(SchoolWeekSave, NamesTravelAsTheyWereTyped) {
    CSchoolRecord saved;
    saved.Load(course.Db());
    CSchoolRecord edit = saved;
    edit.Quancheng = "第\"一\"中学'; DROP TABLE SchoolXingqi; --";
    edit.Jiancheng = "\"一中\"";
    edit.BuildTimeslices();
    entry::SaveSchoolWeek(course.Db(), saved, edit);
    platform::db::Recordset school(course.Db(), "SELECT * FROM SchoolInfo");
    EXPECT_EQ(school.GetCollect("Quancheng").text(), edit.Quancheng);
    EXPECT_EQ(school.GetCollect("Jiancheng").text(), "\"一中\"");
    EXPECT_EQ(StoredDays(course), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}
