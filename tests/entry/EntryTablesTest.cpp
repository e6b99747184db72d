/*
 * Checks CEntryTables, which keeps a working table (m_All), the last saved state (m_Saved) and
 * three pending sets (m_Insert, m_Update, m_Delete), and writes the pending sets to the course
 * inside one transaction. A parameterised suite replays scripts of add, modify and delete edits on
 * two loaded rows. It compares each set as a comma list built by Ids. Further tests cover how
 * NewID picks the lowest free ID and what a deletion keeps. The EntrySave tests check the order
 * SaveChanges writes in, and what it leaves behind after a thrown error or an abandoned write.
 */
#include "EntryFixture.h"

#include "entry/EntryTables.h"

#include "data/EntityIndex.h"
#include "platform/db/DbError.h"

using entry::CEntryTables;
using entry::EntryEntity;

namespace {

// Builds the JiaoyanzuInfo entity with two-digit IDs. With idFreeInStored true, NewID also counts
// IDs still in the saved table as taken. With false, it searches the working table only, as the
// last two cases and the EntryIds tests show.
EntryEntity<tagINFO> Groups(bool idFreeInStored = true) {
    EntryEntity<tagINFO> e;
    e.table = "JiaoyanzuInfo";
    e.idWidth = 2;
    e.idFreeInStored = idFreeInStored;
    return e;
}

// Writes each record as "ID:全称" in the index's own order, joined by commas. The colon part is left
// out when the full name is empty, so a deletion set that holds bare IDs prints as "02,00".
QString Ids(const CInfoIndex& index) {
    QStringList ids;
    for (const auto& r : index.IDArray())
        ids << r.ID + (r.Quancheng.isEmpty() ? QString() : ":" + r.Quancheng);
    return ids.join(',');
}

// One edit of a script: 'a' adds under the next free ID, 'm' renames, 'd' deletes.
struct Op {
    // The test loop runs any character other than 'a' or 'm' as a deletion.
    char op;
    QString id;  // m and d
    QString name;
};

// Holds one script and the four sets it must leave behind. An empty string means an empty set, and
// HasPendingChanges is expected to be true exactly when insert, update or remove is non-empty.
struct PendingCase {
    const char* what;
    bool idFreeInStored;
    std::vector<Op> ops;
    QString all, insert, update, remove;  // IDs (with names where there are names), descending
};

class PendingSets : public ::testing::TestWithParam<PendingCase> {};

}  // namespace

TEST_P(PendingSets, KeepTheWorkingTableAndThePendingChangesInStep) {
    const PendingCase& c = GetParam();
    // Each case starts from 00 甲 and 01 乙 loaded as stored rows, so the first add gets 02 unless
    // the script frees an ID first.
    CEntryTables<CInfoIndex> t(Groups(c.idFreeInStored));
    t.LoadStored({"00", "甲", "a"});
    t.LoadStored({"01", "乙", "b"});
    for (const Op& op : c.ops) {
        if (op.op == 'a') {
            // The ID comes from NewID at the moment of the add, so the expected IDs depend on
            // which IDs the earlier operations left taken.
            t.AddRecord({t.NewID(), op.name, {}});
        } else if (op.op == 'm') {
            t.ModifyRecord({op.id, op.name, {}});
        } else {
            t.DeleteRecord(op.id);
        }
    }
    EXPECT_EQ(Ids(t.m_All), c.all) << c.what;
    EXPECT_EQ(Ids(t.m_Insert), c.insert) << c.what;
    EXPECT_EQ(Ids(t.m_Update), c.update) << c.what;
    EXPECT_EQ(Ids(t.m_Delete), c.remove) << c.what;
    EXPECT_EQ(t.HasPendingChanges(), !(c.insert + c.update + c.remove).isEmpty()) << c.what;
    EXPECT_EQ(Ids(t.m_Saved), "01:乙,00:甲") << c.what;  // only a save changes it
}

// The last two cases use idFreeInStored false. Adding after deleting stored 00 reuses 00, and the
// pending deletion and the addition merge into one update of 00 with the new name.
INSTANTIATE_TEST_SUITE_P(
    Family, PendingSets,
    ::testing::Values(
        PendingCase{"add", true, {{'a', {}, "丙"}}, "02:丙,01:乙,00:甲", "02:丙", "", ""},
        PendingCase{"modify stored twice: one update with the last names", true,
                    {{'m', "01", "丁"}, {'m', "01", "戊"}}, "01:戊,00:甲", "", "01:戊", ""},
        PendingCase{"delete stored: the ID alone", true, {{'d', "00", {}}}, "01:乙", "", "", "00"},
        PendingCase{"modify then delete stored", true, {{'m', "01", "丁"}, {'d', "01", {}}}, "00:甲", "", "", "01"},
        PendingCase{"modify new: its insertion changes", true, {{'a', {}, "丙"}, {'m', "02", "丁"}},
                    "02:丁,01:乙,00:甲", "02:丁", "", ""},
        PendingCase{"add then delete new: no trace", true, {{'a', {}, "丙"}, {'d', "02", {}}}, "01:乙,00:甲", "", "", ""},
        PendingCase{"deleted stored ID stays taken", true, {{'d', "00", {}}, {'a', {}, "丙"}}, "02:丙,01:乙", "02:丙", "",
                    "00"},
        PendingCase{"00 deleted, 01 renamed, then a new one", true,
                    {{'d', "00", {}}, {'m', "01", "丁"}, {'a', {}, "丙"}}, "02:丙,01:丁", "02:丙", "01:丁", "00"},
        PendingCase{"working table only: a deleted stored ID returns as an update", false,
                    {{'d', "00", {}}, {'a', {}, "丙"}}, "01:乙,00:丙", "", "00:丙", ""},
        PendingCase{"working table only: a renamed then deleted row returns once", false,
                    {{'m', "00", "丁"}, {'d', "00", {}}, {'a', {}, "丙"}}, "01:乙,00:丙", "", "00:丙", ""}),
    [](const ::testing::TestParamInfo<PendingCase>& info) { return "Case" + std::to_string(info.index); });

// NewID gives the lowest number not taken, zero-padded to idWidth. With 00, 01 and 03 taken it
// gives 02, and once 00 to 99 are all taken it gives an empty string.
TEST(EntryIds, LowestFreePaddedNumberOrNothing) {
    CEntryTables<CInfoIndex> t(Groups());
    EXPECT_EQ(t.NewID(), "00");
    for (const char* id : {"00", "01", "03"})
        t.LoadStored({id, {}, {}});
    EXPECT_EQ(t.NewID(), "02");
    // Adds 02 to 98, skipping the stored 03, which leaves 99 as the only free ID.
    for (int n = 2; n < 99; ++n)
        if (n != 3)
            t.AddRecord({QString::asprintf("%02d", n), {}, {}});
    EXPECT_EQ(t.NewID(), "99");
    t.AddRecord({"99", {}, {}});
    EXPECT_EQ(t.NewID(), "");  // all 100 taken: nothing is given out

    // Three digits, and a stored ID pending deletion stays taken until the save.
    EntryEntity<tagINFO> wide = Groups();
    // With a width of three the padding grows: 000 is still taken while its deletion is pending,
    // so the answer is 001.
    wide.idWidth = 3;
    CEntryTables<CInfoIndex> w(wide);
    w.LoadStored({"000", {}, {}});
    w.DeleteRecord("000");
    EXPECT_EQ(w.NewID(), "001");

    // Searching the working table only gives the deleted stored ID back at once.
    CEntryTables<CInfoIndex> leave(Groups(false));
    leave.LoadStored({"00", {}, {}});
    leave.LoadStored({"01", {}, {}});
    leave.DeleteRecord("00");
    EXPECT_EQ(leave.NewID(), "00");
}

TEST(EntryIds, DeletionKeepsTheWholeRecordWhereTheEntityAsks) {
    EntryEntity<tagINFO> e = Groups();
    e.deletionKeepsRecord = true;
    CEntryTables<CInfoIndex> t(e);
    t.LoadStored({"00", "甲", "a"});
    t.ModifyRecord({"00", "乙", "b"});
    t.DeleteRecord("00");
    // With deletionKeepsRecord set, the deletion set holds the whole working record, including the
    // names from the earlier modify, not just the ID.
    EXPECT_EQ(t.m_Delete.GetAt(0), (tagINFO{"00", "乙", "b"}));
}

namespace {

// Stores groups 00, 01 and 02 and loads them. It then deletes 00 and 02, renames 01 to a name
// holding a double quote, and adds two rows. Those rows get 03 and 04, because the deleted stored
// IDs stay taken until the save.
class EntrySave : public entry_test::EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        course.Jiaoyanzu("00", "甲", "a").Jiaoyanzu("01", "乙", "b").Jiaoyanzu("02", "丙", "c");
        for (const auto& r : t.ReadStored(*g_pConnection))
            t.LoadStored(r);
        t.DeleteRecord("00");
        t.ModifyRecord({"01", "乙\"二", "b2"});
        t.DeleteRecord("02");
        t.AddRecord({t.NewID(), "丁", "d"});
        t.AddRecord({t.NewID(), "戊", "e"});
    }
    CEntryTables<CInfoIndex> t{Groups()};
};

}  // namespace

TEST_F(EntrySave, WritesExactlyThePendingChangesInOneTransaction) {
    // The log is attached before the save so that it traces the transaction start as well as the
    // writes.
    entry_test::StatementLog log(*g_pConnection);
    ASSERT_TRUE(t.SaveChanges(*g_pConnection));
    // Deletions, updates, insertions, each in descending ID order, between one BEGIN and COMMIT.
    EXPECT_EQ(log.Writes(), (QStringList{
                                "DELETE FROM JiaoyanzuInfo WHERE ID='02'",
                                "DELETE FROM JiaoyanzuInfo WHERE ID='00'",
                                "UPDATE JiaoyanzuInfo SET Quancheng='乙\"二', Jiancheng='b2' WHERE ID='01'",
                                "INSERT INTO JiaoyanzuInfo (ID, Quancheng, Jiancheng) VALUES ('04', '戊', 'e')",
                                "INSERT INTO JiaoyanzuInfo (ID, Quancheng, Jiancheng) VALUES ('03', '丁', 'd')",
                            }));
    EXPECT_EQ(log.All().front(), "BEGIN IMMEDIATE");
    EXPECT_EQ(log.All().back(), "COMMIT");
    // The double quote in 乙"二 is stored unchanged in the full name.
    EXPECT_EQ(Stored("JiaoyanzuInfo"), (QStringList{"01|乙\"二|b2", "03|丁|d", "04|戊|e"}));
    EXPECT_FALSE(t.HasPendingChanges());
    EXPECT_EQ(Ids(t.m_Saved), Ids(t.m_All));
    // After the save the deleted IDs are free again.
    EXPECT_EQ(t.NewID(), "00");
}

TEST_F(EntrySave, AFailedSaveWritesNothingKeepsEverythingPendingAndLaterWritesEachRowOnce) {
    RefuseName("JiaoyanzuInfo", "丁");  // the last statement fails
    const QString savedBefore = Ids(t.m_Saved);
    // The DbError propagates out of SaveChanges. The stored rows, m_Saved and all three pending
    // sets stay as they were before the attempt, so nothing written earlier in the save remains.
    EXPECT_THROW(t.SaveChanges(*g_pConnection), platform::db::DbError);
    EXPECT_EQ(Stored("JiaoyanzuInfo"), (QStringList{"00|甲|a", "01|乙|b", "02|丙|c"}));
    EXPECT_EQ(Ids(t.m_Saved), savedBefore);
    EXPECT_EQ(Ids(t.m_Delete), "02,00");
    EXPECT_EQ(Ids(t.m_Update), "01:乙\"二");
    EXPECT_EQ(Ids(t.m_Insert), "04:戊,03:丁");

    AllowNames();
    // With the triggers dropped, the same pending sets save cleanly. The stored rows match a
    // single successful save, so no row was written twice.
    ASSERT_TRUE(t.SaveChanges(*g_pConnection));
    EXPECT_EQ(Stored("JiaoyanzuInfo"), (QStringList{"01|乙\"二|b2", "03|丁|d", "04|戊|e"}));
}

namespace {

// A member whose write hook abandons the save half-way, as a question in the middle of a save may.
class Abandoning : public CEntryTables<CInfoIndex> {
public:
    Abandoning() : CEntryTables(Groups()) {}

protected:
    // For 03 the base write is never reached and false comes back. Insertions go in descending ID
    // order, so 04 has already been inserted when the save is abandoned.
    bool WriteInsertion(platform::db::Connection& db, const tagINFO& rec) override {
        return rec.ID != "03" && CEntryTables::WriteInsertion(db, rec);
    }
};

}  // namespace

TEST_F(EntrySave, AnAbandonedSaveRollsBackWhatItHadWritten) {
    Abandoning a;
    for (const auto& r : a.ReadStored(*g_pConnection))
        a.LoadStored(r);
    a.DeleteRecord("00");
    a.AddRecord({a.NewID(), "丁", {}});  // 03
    a.AddRecord({a.NewID(), "戊", {}});  // 04
    // An abandoned save returns false instead of throwing. The deletion of 00 and the insertion of
    // 04 are rolled back, and both stay pending.
    EXPECT_FALSE(a.SaveChanges(*g_pConnection));
    EXPECT_EQ(Stored("JiaoyanzuInfo"), (QStringList{"00|甲|a", "01|乙|b", "02|丙|c"}));
    EXPECT_TRUE(a.HasPendingChanges());
    EXPECT_EQ(Ids(a.m_Insert), "04:戊,03:丁");
    EXPECT_EQ(Ids(a.m_Delete), "00");
}
