/*
 * Tests for ZuoxiShijianSchedule reading and writing a school's schedule in a course database
 * built by CourseFixture. Each test puts raw ZuoxiShijian rows in place through Stored and calls
 * LoadSchool before LoadSchedule, since the default items come from the school row. It then checks
 * the parts in memory through Describe, or the stored table through Rows. Saving is checked for a
 * full rewrite, for leaving the table as it was after a failure, and for keeping only 32 bits of
 * each time.
 */
#include "printing/schedulemodel/ZuoxiShijianSchedule.h"

#include "data/FieldReaders.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/CourseFixture.h"

#include <gtest/gtest.h>

using platform::Variant;
using test_support::CourseFixture;

namespace {

class ZuoxiShijianStoreTest : public testing::Test {
protected:
    // LoadSchool is expected to read this name back as the school name.
    CourseFixture course{QStringLiteral("实验中学")};
    ZuoxiShijianSchedule s;

    // Writes one row directly: xuhao is the item's position within its part, and Tstart and Tend
    // are plain int seconds.
    void Stored(const QString& wubie, const QString& name, int xuhao, int start, int end) {
        course.Row(QStringLiteral("ZuoxiShijian"), {{"wubie", Variant(wubie)}, {"name", Variant(name)},
                                                    {"xuhao", Variant(xuhao)}, {"Tstart", Variant(start)},
                                                    {"Tend", Variant(end)}});
    }
    // Renders a part as "name:item HH:MM-HH:MM,...", so an unnamed item shows with a leading
    // space, as in " 00:00-00:00".
    static QString Describe(const ZUOXISHIJIANWUBIE& part) {
        QStringList items;
        for (const auto& item : part.items)
            items << item.name + " " + FormatHourMinute(item.start) + "-" + FormatHourMinute(item.end);
        return part.name + ":" + items.join(QStringLiteral(","));
    }
    // Lists the rows in rowid order as "wubie|name|xuhao|Tstart|Tend", so a duplicated or
    // reordered write shows up in the comparison.
    QStringList Rows() {
        QStringList rows;
        for (platform::db::Recordset rs(course.Db(), "SELECT * FROM ZuoxiShijian ORDER BY rowid"); !rs.IsEOF(); rs.MoveNext())
            rows << VariantToString(rs.GetCollect("wubie")) + "|" + VariantToString(rs.GetCollect("name")) + "|" +
                        QString::number(VariantToInt(rs.GetCollect("xuhao"))) + "|" +
                        QString::number(VariantToInt(rs.GetCollect("Tstart"))) + "|" +
                        QString::number(VariantToInt(rs.GetCollect("Tend")));
        return rows;
    }
};

TEST_F(ZuoxiShijianStoreTest, SchoolRowGivesNameAndDefaults) {
    s.LoadSchool(course.Db());
    EXPECT_EQ(s.m_strSchoolName, QStringLiteral("实验中学"));
    EXPECT_EQ(s.m_nMorningDefault, 4);
    EXPECT_EQ(s.m_nAfternoonDefault, 3);
    EXPECT_EQ(s.m_nEveningDefault, 3);
}

TEST_F(ZuoxiShijianStoreTest, EmptyTableGivesTheDefaults) {
    s.LoadSchool(course.Db());
    EXPECT_EQ(s.LoadSchedule(course.Db()), (QStringList{"上午", "下午", "晚上"}));
    EXPECT_EQ(Describe(s.m_Biao.morning), QStringLiteral("上午:第一节 00:00-00:00,第二节 00:00-00:00,第三节 00:00-00:00,第四节 00:00-00:00"));
    EXPECT_EQ(Describe(s.m_Biao.afternoon), QStringLiteral("下午:第一节 00:00-00:00,第二节 00:00-00:00,第三节 00:00-00:00"));
    EXPECT_EQ(Describe(s.m_Biao.evening), QStringLiteral("晚上:第一节 00:00-00:00,第二节 00:00-00:00,第三节 00:00-00:00"));
}

TEST_F(ZuoxiShijianStoreTest, WithoutASchoolRowNoDefaults) {
    // With the school row gone, LoadSchool finds neither a name nor default counts.
    course.Db().Execute("DELETE FROM SchoolInfo");
    s.LoadSchool(course.Db());
    EXPECT_TRUE(s.m_strSchoolName.isEmpty());
    EXPECT_TRUE(s.LoadSchedule(course.Db()).isEmpty());
    EXPECT_TRUE(s.m_Biao.morning.items.empty());
}

// Only the stored parts of the day are offered; rows of other parts are ignored; positions out
// of range are skipped and leave new items; a later row of the same position wins.
TEST_F(ZuoxiShijianStoreTest, StoredRowsByPosition) {
    const int t0730 = int(MakeTimeOfDay(7, 30)), t0815 = int(MakeTimeOfDay(8, 15)), t0900 = int(MakeTimeOfDay(9, 0));
    Stored("下午", "第二节", 1, t0815, t0900);
    Stored("下午", "第一节", 0, t0730, t0815);
    Stored("中午", "午饭", 0, t0730, t0815);
    // Positions 5 and -1 lie outside the four items these rows produce, so their names never
    // appear.
    Stored("下午", "越界", 5, t0730, t0815);
    Stored("下午", "负数", -1, t0730, t0815);
    Stored("晚上", "旧", 0, t0730, t0815);
    Stored("晚上", "新", 0, t0815, t0900);
    s.LoadSchool(course.Db());
    const QStringList offered = s.LoadSchedule(course.Db());
    EXPECT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered.contains("下午"));
    EXPECT_TRUE(offered.contains("晚上"));
    EXPECT_TRUE(s.m_Biao.morning.name.isEmpty());
    EXPECT_TRUE(s.m_Biao.morning.items.empty());
    // Four rows name 下午: four items, two of them never filled.
    EXPECT_EQ(Describe(s.m_Biao.afternoon), QStringLiteral("下午:第一节 07:30-08:15,第二节 08:15-09:00, 00:00-00:00, 00:00-00:00"));
    EXPECT_EQ(Describe(s.m_Biao.evening), QStringLiteral("晚上:新 08:15-09:00, 00:00-00:00"));
}

TEST_F(ZuoxiShijianStoreTest, SaveRewritesTheWholeTable) {
    // 中午 is not one of the three parts, so the rewrite drops this row.
    Stored("中午", "午饭", 0, 1, 2);
    Stored("上午", "旧", 0, 1, 2);
    s.LoadSchool(course.Db());
    s.LoadSchedule(course.Db());
    s.m_Biao.morning.items[0].name = "早操";
    s.m_Biao.morning.items[0].start = MakeTimeOfDay(6, 40);
    s.m_Biao.morning.items[0].end = MakeTimeOfDay(7, 0);
    // The quotes check that the name is stored verbatim; the item is appended after 早操 at position
    // 1.
    s.InsertItem("上午", QStringLiteral("O'Brien \"引号\""), MakeTimeOfDay(7, 30), MakeTimeOfDay(8, 15));
    s.m_Biao.evening.name = "晚上";
    // The item still gets a row: empty name, position 0, and the default time in both columns.
    s.m_Biao.evening.items.resize(1);  // an item with an empty name
    s.SaveSchedule(course.Db());
    // The afternoon has no name, so it writes no rows; each saved part is written in item order.
    const QStringList expected{
        "上午|早操|0|" + QString::number(MakeTimeOfDay(6, 40)) + "|" + QString::number(MakeTimeOfDay(7, 0)),
        "上午|O'Brien \"引号\"|1|" + QString::number(MakeTimeOfDay(7, 30)) + "|" + QString::number(MakeTimeOfDay(8, 15)),
        "晚上||0|946684800|946684800"};
    EXPECT_EQ(Rows(), expected);
    // Saving again writes every row once.
    s.SaveSchedule(course.Db());
    EXPECT_EQ(Rows(), expected);
    // And the saved schedule reads back as it was.
    ZuoxiShijianSchedule again;
    again.LoadSchedule(course.Db());
    EXPECT_EQ(Describe(again.m_Biao.morning), Describe(s.m_Biao.morning));
    EXPECT_EQ(Describe(again.m_Biao.evening), Describe(s.m_Biao.evening));
}

// A save that fails half-way leaves the stored schedule as it was; the next save succeeds.
TEST_F(ZuoxiShijianStoreTest, FailedSaveChangesNothing) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    Stored("上午", "旧", 0, 1, 2);
    course.Db().ExecuteScript(
        "CREATE TRIGGER refuse BEFORE INSERT ON ZuoxiShijian WHEN NEW.name = '坏' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    s.m_Biao.morning.name = "上午";
    s.InsertItem("上午", "好", 0, 0);
    s.InsertItem("上午", "坏", 0, 0);
    // The old row survives the throw, so a failed insert undoes the whole rewrite, and the two
    // items stay in memory for the next save.
    EXPECT_THROW(s.SaveSchedule(course.Db()), platform::db::DbError);
    EXPECT_EQ(Rows(), QStringList{"上午|旧|0|1|2"});
    EXPECT_EQ(s.m_Biao.morning.items.size(), 2u);
    course.Db().ExecuteScript("DROP TRIGGER refuse;");
    s.SaveSchedule(course.Db());
    EXPECT_EQ(Rows().size(), 2);
}

// Times far from 2000 keep their low 32 bits, as the columns hold them.
TEST_F(ZuoxiShijianStoreTest, TimesAreStoredAs32BitSeconds) {
    s.m_Biao.morning.name = "上午";
    // 2^32 + 5 keeps only its low 32 bits and is stored as 5; a negative time such as -7 is stored
    // unchanged.
    s.InsertItem("上午", "远", (std::int64_t(1) << 32) + 5, -7);
    s.SaveSchedule(course.Db());
    EXPECT_EQ(Rows(), QStringList{"上午|远|0|5|-7"});
}

}  // namespace
