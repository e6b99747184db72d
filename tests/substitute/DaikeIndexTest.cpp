/*
 * Tests CDaikeIndex, which keeps substitution records in two sorted orders at once: one led by the
 * absent teacher (YTeacher), the other by the substitute (MTeacher), each then ordered by date and
 * slot code. Find calls return a position in one order, or -1. Contains, Remove and Update report
 * 0 or 1, and they act only on a record that matches absent teacher, substitute, date and slot
 * together. Records arrive one at a time through Insert or all at once through Load. The later
 * tests tag each record with its number in Yuanyin, so that orders holding equal keys can still be
 * compared record by record.
 */
#include "SubstituteFixture.h"

#include "substitute/CDaikeIndex.h"

#include <gtest/gtest.h>

#include <random>

using namespace substitute_test;

namespace {

// Reads the absent-teacher order as slot codes, which is enough to show placement when every
// record has the same absent teacher.
std::vector<int> absentCodes(const CDaikeIndex& index) {
    std::vector<int> codes;
    for (const tagDAIKE& r : index.ByAbsent())
        codes.push_back(r.Timeslice.Code());
    return codes;
}

}  // namespace

TEST(DaikeIndex, EmptyStoreFindsNothingAndGivesTheDefaultRecord) {
    FixedClock clock;
    CDaikeIndex index;
    const tagDAIKE r = Record("张三", "李四", 112, Day(2024, 3, 4));
    EXPECT_EQ(index.FindByAbsent(r), -1);
    EXPECT_EQ(index.FindBySubstitute(r), -1);
    EXPECT_EQ(index.FindFirstByAbsent(S("张三")), -1);
    EXPECT_EQ(index.FindLastBySubstitute(S("李四")), -1);
    // On an empty index, Contains, Remove and Update all report zero records touched.
    EXPECT_EQ(index.Contains(r), 0);
    EXPECT_EQ(index.Remove(r), 0);
    EXPECT_EQ(index.Update(r), 0);
    // An out-of-range position gives a default record with an empty name and slot code 0, rather
    // than failing.
    const tagDAIKE d = index.GetAtBySubstitute(0);
    EXPECT_TRUE(d.YTeacher.isEmpty());
    EXPECT_EQ(d.Timeslice.Code(), 0);
    // The default record is dated at the current time; the FixedClock held by this test is what
    // makes an exact comparison possible.
    EXPECT_EQ(d.Riqi.m_dt, COleDateTime::GetCurrentTime().m_dt);
}

TEST(DaikeIndex, OrdersByTeacherThenDateThenSlot) {
    CDaikeIndex index;
    const COleDateTime D = Day(2024, 3, 6);
    index.Insert(Record("张三", "李四", 312, D));
    index.Insert(Record("张三", "王五", 111, D));
    index.Insert(Record("张三", "赵六", 500, COleDateTime(D.m_dt - 2)));
    // The record dated two days earlier leads even though its slot code, 500, is the highest; on
    // the same day, 111 comes before 312.
    EXPECT_EQ(absentCodes(index), (std::vector<int>{500, 111, 312}));
    // The other order groups by substitute.
    EXPECT_EQ(index.GetAtBySubstitute(0).MTeacher, S("李四"));
    // The substitute order sorts by code unit: 李 U+674E, 王 U+738B, 赵 U+8D75.
    EXPECT_EQ(index.GetAtBySubstitute(2).MTeacher, S("赵六"));
}

TEST(DaikeIndex, NamesCompareByCodeUnitAndAPrefixComesFirst) {
    CDaikeIndex index;
    const COleDateTime D = Day(2024, 3, 6);
    index.Insert(Record("张三丰", "x", 111, D));
    index.Insert(Record("b", "x", 112, D));
    index.Insert(Record("张三", "x", 113, D));
    index.Insert(Record("B", "x", 114, D));
    QStringList names;
    for (const tagDAIKE& r : index.ByAbsent())
        names << r.YTeacher;
    // "B" (0x42) sorts before "b" (0x62), and 张三 sorts before 张三丰, the longer name that starts
    // with it.
    EXPECT_EQ(names, QStringList({S("B"), S("b"), S("张三"), S("张三丰")}));
}

TEST(DaikeIndex, DatesWithinHalfASecondAreOneDate) {
    struct Case {
        double apartSeconds;
        bool found;
    } cases[] = {{0.0, true}, {0.4, true}, {1.0, false}};
    for (const Case& c : cases) {
        CDaikeIndex index;
        const COleDateTime D = COleDateTime(2024, 3, 6, 8, 0, 0);
        index.Insert(Record("张三", "李四", 112, D));
        const tagDAIKE probe = Record("张三", "李四", 112, COleDateTime(D.m_dt + c.apartSeconds / 86400.0));
        // 0.4 s is within half a second and counts as the same date; 1.0 s does not.
        EXPECT_EQ(index.FindByAbsent(probe) >= 0, c.found) << c.apartSeconds;
        EXPECT_EQ(index.Contains(probe), c.found ? 1 : 0) << c.apartSeconds;
    }
}

TEST(DaikeIndex, NullDatesMatchEachOtherAndInvalidDatesNothing) {
    CDaikeIndex index;
    tagDAIKE nullDated = Record("张三", "李四", 112, Day(2024, 3, 6));
    // A null date matches another null date, so the record stays findable.
    nullDated.Riqi.SetStatus(COleDateTime::null);
    tagDAIKE invalid = Record("王五", "赵六", 112, Day(2024, 3, 6));
    invalid.Riqi.SetStatus(COleDateTime::invalid);
    index.Insert(nullDated);
    index.Insert(invalid);
    EXPECT_GE(index.FindByAbsent(nullDated), 0);
    EXPECT_EQ(index.Contains(nullDated), 1);
    // An invalid date equals nothing, not even itself, so the record is stored but can be neither
    // found nor removed.
    EXPECT_EQ(index.FindByAbsent(invalid), -1);
    EXPECT_EQ(index.Remove(invalid), 0);
    EXPECT_EQ(index.GetSize(), 2);
}

TEST(DaikeIndex, AnEqualRecordGoesBeforeTheStoredOne) {
    CDaikeIndex index;
    tagDAIKE first = Record("张三", "李四", 112, Day(2024, 3, 6), "01", "旧");
    tagDAIKE second = first;
    second.Yuanyin = S("新");
    index.Insert(first);
    index.Insert(second);
    // An insert with an equal key lands before the record already stored, in both orders.
    EXPECT_EQ(index.GetAtByAbsent(0).Yuanyin, S("新"));
    EXPECT_EQ(index.GetAtBySubstitute(0).Yuanyin, S("新"));
}

TEST(DaikeIndex, RemoveAndUpdateNeedOneRecordWithAllFourIdentityValues) {
    const COleDateTime D = Day(2024, 3, 6);
    CDaikeIndex index;
    index.Insert(Record("P", "Q", 112, D));
    index.Insert(Record("R", "S", 112, D));
    // P's lesson and S's cover are two different records: not one substitution.
    const tagDAIKE mixed = Record("P", "S", 112, D);
    // Each single-key lookup succeeds, finding P's record by absent teacher and S's by substitute,
    // yet no one record carries both.
    EXPECT_GE(index.FindByAbsent(mixed), 0);
    EXPECT_GE(index.FindBySubstitute(mixed), 0);
    EXPECT_EQ(index.Contains(mixed), 0);
    EXPECT_EQ(index.Remove(mixed), 0);
    EXPECT_EQ(index.Update(mixed), 0);
    EXPECT_EQ(index.GetSize(), 2);
    // Absent teacher stored, substitute not: nothing removed.
    EXPECT_EQ(index.Remove(Record("P", "X", 112, D)), 0);

    tagDAIKE changed = Record("P", "Q", 112, D, "02", "病");
    // Update matches on the four identity values and replaces the other fields, here Xingzhi and
    // Yuanyin.
    EXPECT_EQ(index.Update(changed), 1);
    EXPECT_EQ(index.GetAtByAbsent(index.FindByAbsent(changed)).Yuanyin, S("病"));
    EXPECT_EQ(index.GetAtBySubstitute(index.FindBySubstitute(changed)).Xingzhi, S("02"));
    EXPECT_EQ(index.Remove(changed), 1);
    EXPECT_EQ(index.GetSize(), 1);
    // After the removal, both orders hold the same surviving record, R's.
    EXPECT_EQ(index.ByAbsent().front().YTeacher, index.BySubstitute().front().YTeacher);
}

TEST(DaikeIndex, RunsOfOneTeacher) {
    const COleDateTime D = Day(2024, 3, 6);
    CDaikeIndex index;
    index.Insert(Record("A", "M", 111, D));
    index.Insert(Record("B", "M", 112, D));
    index.Insert(Record("C", "M", 113, D));
    index.Insert(Record("B", "N", 114, D));
    // In the substitute order, M's three records come first (slots 111, 112, 113), so M's run
    // spans positions 0 to 2.
    EXPECT_EQ(index.FindFirstBySubstitute(S("M")), 0);
    EXPECT_EQ(index.FindLastBySubstitute(S("M")), 2);
    EXPECT_EQ(index.FindFirstBySubstitute(S("N")), index.FindLastBySubstitute(S("N")));
    EXPECT_EQ(index.FindFirstByAbsent(S("B")), 1);
    // In the absent order, B's records at slots 112 and 114 sit at positions 1 and 2, between A
    // and C.
    EXPECT_EQ(index.FindLastByAbsent(S("B")), 2);
    index.RemoveAll();
    EXPECT_EQ(index.GetSize(), 0);
    EXPECT_TRUE(index.BySubstitute().empty());
}

// Loading many records at once gives exactly the orders that inserting them one by one gives,
// equal keys included, with whole days, with dates of another time and with null dates.
TEST(DaikeIndex, LoadingAtOnceGivesTheOrdersOfInsertingOneByOne) {
    // A fixed seed makes the 400 records, and so any failure, repeat from run to run.
    std::mt19937 random(20261214);
    const char* names[] = {"张三", "李四", "王五", "赵六", "钱七"};
    for (const int variant : {0, 1, 2}) {
        std::vector<tagDAIKE> records;
        for (int i = 0; i < 400; ++i) {
            // Slot codes run over 100–500 plus 11–13: 15 codes over 6 days and 5 names, so many
            // records share a key.
            tagDAIKE r = Record(names[random() % 5], names[random() % 5], 100 * int(1 + random() % 5) + 11 + int(random() % 3),
                                Day(2024, 3, 1 + int(random() % 6)));
            r.Yuanyin = QString::number(i);  // tells equal keys apart
            // Every 50th record is shifted by 0.25 day (6 hours), so it is no longer on a whole
            // day.
            if (variant == 1 && i % 50 == 0)
                r.Riqi.m_dt += 0.25;
            if (variant == 2 && i % 40 == 0)
                r.Riqi.SetStatus(COleDateTime::null);
            records.push_back(r);
        }
        CDaikeIndex inserted;
        for (const tagDAIKE& r : records)
            inserted.Insert(r);
        CDaikeIndex loaded;
        loaded.Load(records);
        auto reasons = [](const std::vector<tagDAIKE>& order) {
            QStringList out;
            for (const tagDAIKE& r : order)
                out << r.Yuanyin;
            return out;
        };
        // Comparing the Yuanyin tags checks the order of records with equal keys, not just the
        // order of the keys.
        EXPECT_EQ(reasons(loaded.ByAbsent()), reasons(inserted.ByAbsent())) << variant;
        EXPECT_EQ(reasons(loaded.BySubstitute()), reasons(inserted.BySubstitute())) << variant;
    }
}

// Records dated on whole days are placed by halving; a record of any other date makes the index
// walk its teachers' records as before. Both ways give the same orders. Found by halving, a
// record of the key sought is the one of the same identity where two share a name, date and slot.
TEST(DaikeIndex, HalvingPlacesAsWalkingAndFindsTheSameIdentity) {
    std::mt19937 random(20261215);
    const char* names[] = {"张三", "李四", "王五", "赵六", "钱七"};
    std::vector<tagDAIKE> records;
    for (int i = 0; i < 600; ++i) {
        tagDAIKE r = Record(names[random() % 5], names[random() % 5], 100 * int(1 + random() % 5) + 11 + int(random() % 3),
                            Day(2024, 3, 1 + int(random() % 6)));
        r.Yuanyin = QString::number(i);
        records.push_back(r);
    }
    // This null-dated record uses a name found nowhere else, so it joins no other teacher's run.
    tagDAIKE loose = Record("孙八", "孙八", 111, Day(2024, 3, 1));
    loose.Riqi.SetStatus(COleDateTime::null);
    CDaikeIndex halved;
    CDaikeIndex walked;
    // Inserted first into walked only, and removed after the loop, so both indexes end up holding
    // the same 600 records.
    walked.Insert(loose);
    for (const tagDAIKE& r : records) {
        halved.Insert(r);
        walked.Insert(r);
    }
    ASSERT_EQ(walked.Remove(loose), 1);
    auto reasons = [](const std::vector<tagDAIKE>& order) {
        QStringList out;
        for (const tagDAIKE& r : order)
            out << r.Yuanyin;
        return out;
    };
    EXPECT_EQ(reasons(halved.ByAbsent()), reasons(walked.ByAbsent()));
    EXPECT_EQ(reasons(halved.BySubstitute()), reasons(walked.BySubstitute()));
    for (const tagDAIKE& r : records) {
        // With 600 records over 5 × 6 × 15 = 450 absent keys, at least 150 share a key, so the
        // test checks that the record found has the same identity, not just the same key.
        EXPECT_TRUE(SameDaikeIdentity(halved.GetAtByAbsent(halved.FindByAbsent(r)), r)) << r.Yuanyin.toStdString();
        EXPECT_TRUE(SameDaikeIdentity(halved.GetAtBySubstitute(halved.FindBySubstitute(r)), r)) << r.Yuanyin.toStdString();
    }
    for (const tagDAIKE& r : records)
        EXPECT_EQ(halved.Remove(r), 1) << r.Yuanyin.toStdString();
    EXPECT_EQ(halved.GetSize(), 0);
}
