/*
 * Checks the dialog that links main subjects to morning-reading subjects. It runs against a course
 * seeded with subjects of several kinds and three links, one of which names a main subject ID 099
 * that no subject has. Tests pick entries in the two list boxes and send command 1060 to add a
 * link, 1036 to delete the selected link, 1051 to save and 1052 to discard. They then compare the
 * link table, the recorded message boxes, the pending state and the stored Zhuke_Zaodu rows. A
 * save is expected to run in one BEGIN IMMEDIATE … COMMIT and, when a trigger refuses a write, to
 * leave both the stored links and the dialog's changes as they were.
 */
#include "EntryFixture.h"

#include "entry/CZhuke_ZaoduDlg.h"

#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace platform::ui;
using test_support::MessageBoxRecorder;

namespace {

class ZhukeZaodu : public entry_test::EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        // Subjects are added out of ID order (003 before 001), so the listing test shows the
        // dialog orders by ID: 语文, 数学, 英语. Only kind 1 reaches the main list and only kind 3 the
        // morning list; kinds 2, 4 and 5 appear in neither.
        course.Subject("003", "英语", 1).Subject("001", "语文", 1).Subject("002", "数学", 1);
        course.Subject("010", "语文早读", 3).Subject("011", "英语早读", 3).Subject("012", "早读三", 3);
        course.Subject("013", "早读四", 3);
        course.Subject("020", "体育", 2).Subject("021", "晚自习", 4).Subject("022", "自习", 5);
        // The 099 link points at no subject, so its main-subject cell is empty in the dialog's
        // table.
        course.ZhukeZaodu("001", "010").ZhukeZaodu("003", "011").ZhukeZaodu("099", "012");
    }
    static QStringList Entries(const QListWidget* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->item(i)->text();
        return out;
    }
    // Clears the selection first so at most the named entry ends up selected; a name not in the
    // box leaves nothing selected.
    static void Pick(QListWidget* box, const QString& name) {
        box->clearSelection();
        for (int i = 0; i < box->count(); ++i)
            if (box->item(i)->text() == name)
                box->item(i)->setSelected(true);
    }
    // Ordered by both IDs so comparisons do not depend on the table's row order; each row reads
    // ZhukeID-ZaoduID, for example 001-010.
    QStringList StoredLinks() {
        QStringList rows;
        for (platform::db::Recordset rs(course.Db(), "SELECT * FROM Zhuke_Zaodu ORDER BY ZhukeID, ZaoduID"); !rs.IsEOF();
             rs.MoveNext())
            rows << rs.GetCollect("ZhukeID").text() + "-" + rs.GetCollect("ZaoduID").text();
        return rows;
    }
    static bool Enabled(CZhuke_ZaoduDlg& dlg, int id) { return dlg.GetDlgItem(id)->isEnabled(); }
};

}  // namespace

TEST_F(ZhukeZaodu, ListsMainAndMorningSubjectsAscendingAndLinksByMorningSubjectDescending) {
    CZhuke_ZaoduDlg dlg;
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), "关联早读");
    EXPECT_EQ(Entries(dlg.m_ZhukeList), (QStringList{"语文", "数学", "英语"}));
    EXPECT_EQ(Entries(dlg.m_ZaoduList), (QStringList{"语文早读", "英语早读", "早读三", "早读四"}));
    // A link whose main subject is missing shows an empty cell.
    EXPECT_EQ(Rows(dlg.m_LinkList), (QStringList{"|早读三|", "英语|英语早读|", "语文|语文早读|"}));
    EXPECT_EQ(dlg.m_LinkList->horizontalHeaderItem(0)->text(), "主科");
    EXPECT_TRUE(Enabled(dlg, 1051));  // as the template has them until the first edit
    EXPECT_TRUE(Enabled(dlg, 1052));
    // Row 0, column 1 with the flag set is expected to draw white on a blue of 0,0,225.
    EXPECT_EQ(dlg.OnCustomDrawList(0, 1, true), (std::pair{QColor(255, 255, 255), QColor(0, 0, 225)}));
}

TEST_F(ZhukeZaodu, ConflictsNameTheMorningSubjectFirstAndSelectTheLinkingRow) {
    CZhuke_ZaoduDlg dlg;
    dlg.Create();
    struct Case {
        const char* zhuke;
        const char* zaodu;
        const char* message;
        int row;
    };
    // Link rows are ordered by morning subject ID descending: 早读三 (012) is row 0, 英语早读 (011) row 1
    // and 语文早读 (010) row 2. Each case expects the row that already holds the chosen morning
    // subject to be selected. In the first case 英语 is linked too, yet the message names the
    // morning subject, because that check comes first.
    for (const Case& c : {Case{"英语", "语文早读", "选择的早读已存在关联!", 2},
                          Case{"英语", "早读三", "选择的早读已存在关联!", 0},
                          Case{"语文", "英语早读", "选择的早读已存在关联!", 1}}) {
        Pick(dlg.m_ZhukeList, c.zhuke);
        Pick(dlg.m_ZaoduList, c.zaodu);
        MessageBoxRecorder boxes;
        dlg.SendCommand(1060);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.message);
        EXPECT_EQ(boxes.Boxes()[0].caption, QString::fromUtf16(kApplicationTitle));
        EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_OK));
        EXPECT_EQ(boxes.Boxes()[0].owner, &dlg);
        EXPECT_EQ(dlg.m_LinkList->GetSelectedItems(), std::vector<int>{c.row}) << c.zaodu;
    }
    // A free morning subject with a linked main subject.
    dlg.SendCommand(1036);  // the selected row: 英语 - 英语早读, so 英语早读 is free
    Pick(dlg.m_ZhukeList, "语文");
    Pick(dlg.m_ZaoduList, "英语早读");
    MessageBoxRecorder boxes;
    // 英语早读 is free now, but 语文 still links to 语文早读, so the main-subject message follows and the 语文
    // row is selected.
    dlg.SendCommand(1060);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "选择的主科已存在关联!");
    EXPECT_EQ(Rows(dlg.m_LinkList)[dlg.m_LinkList->GetSelectedItems().at(0)], "语文|语文早读|");
    // Both refusals leave no link queued for insertion.
    EXPECT_EQ(dlg.m_ZhukeZaoduInsert.GetSize(), 0);
}

TEST_F(ZhukeZaodu, WithoutBothSelectionsAddingDoesNothing) {
    CZhuke_ZaoduDlg dlg;
    dlg.Create();
    Pick(dlg.m_ZhukeList, "数学");
    dlg.SendCommand(1060);
    dlg.m_ZhukeList->clearSelection();
    Pick(dlg.m_ZaoduList, "早读三");
    dlg.SendCommand(1060);
    // With no link row selected, a delete removes nothing, so the three seeded rows remain and
    // nothing is pending.
    dlg.SendCommand(1036);  // no row selected
    EXPECT_EQ(dlg.m_LinkList->GetItemCount(), 3);
    EXPECT_FALSE(dlg.HasPendingChanges());
}

TEST_F(ZhukeZaodu, ReplacingALinkWritesOneDeleteThenOneInsertInOneTransaction) {
    CZhuke_ZaoduDlg dlg;
    dlg.Create();
    dlg.m_LinkList->SetItemSelected(2, true);  // 语文 - 语文早读
    dlg.SendCommand(1036);
    EXPECT_EQ(dlg.m_LinkList->GetSelectedCount(), 0);
    Pick(dlg.m_ZhukeList, "语文");
    Pick(dlg.m_ZaoduList, "早读四");
    dlg.SendCommand(1060);
    // The new link is row 0 because 早读四 (013) has the highest morning ID, and it stays selected
    // after the add.
    EXPECT_EQ(Rows(dlg.m_LinkList), (QStringList{"语文|早读四|", "|早读三|", "英语|英语早读|"}));
    EXPECT_EQ(dlg.m_LinkList->GetSelectedItems(), std::vector<int>{0});
    EXPECT_TRUE(Enabled(dlg, 1051));
    entry_test::StatementLog log(*g_pConnection);
    dlg.SendCommand(1051);
    // The delete names the stored pair 001/010 and the insert the new pair 001/013; no other
    // statement writes.
    EXPECT_EQ(log.Writes(), (QStringList{"DELETE FROM Zhuke_Zaodu WHERE ZhukeID='001' AND ZaoduID='010'",
                                         "INSERT INTO Zhuke_Zaodu(ZhukeID,ZaoduID) VALUES('001','013')"}));
    // The save first reads what the links leave of the pairs; every write is in the transaction.
    ASSERT_FALSE(log.Writes().isEmpty());
    const qsizetype begin = log.All().indexOf("BEGIN IMMEDIATE");
    EXPECT_GE(begin, 0);
    EXPECT_LT(begin, log.All().indexOf(log.Writes().front()));
    // The transaction starts before the first write, and there is exactly one BEGIN and one
    // COMMIT.
    EXPECT_EQ(log.All().filter(QRegularExpression("^(BEGIN|COMMIT)")), (QStringList{"BEGIN IMMEDIATE", "COMMIT"}));
    EXPECT_EQ(StoredLinks(), (QStringList{"001-013", "003-011", "099-012"}));
    EXPECT_FALSE(dlg.HasPendingChanges());
    // Once nothing is pending, both the save and the discard buttons are disabled.
    EXPECT_FALSE(Enabled(dlg, 1051));
    EXPECT_FALSE(Enabled(dlg, 1052));
    // Nothing pending: 保  存 writes nothing.
    entry_test::StatementLog again(*g_pConnection);
    dlg.SendCommand(1051);
    // With nothing pending, the save sends no statement at all, not even a transaction.
    EXPECT_TRUE(again.All().isEmpty());
}

TEST_F(ZhukeZaodu, DeletingAndAddingBackAStoredLinkLeavesNothingPending) {
    CZhuke_ZaoduDlg dlg;
    dlg.Create();
    dlg.m_LinkList->SetItemSelected(1, true);  // 英语 - 英语早读
    dlg.SendCommand(1036);
    EXPECT_TRUE(Enabled(dlg, 1051));
    Pick(dlg.m_ZhukeList, "英语");
    Pick(dlg.m_ZaoduList, "英语早读");
    dlg.SendCommand(1060);
    // Deleting a stored pair and adding the same pair back cancels out instead of queuing a delete
    // and an insert.
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_FALSE(Enabled(dlg, 1051));
    EXPECT_FALSE(Enabled(dlg, 1052));
    // A new link added and deleted again leaves nothing either.
    Pick(dlg.m_ZhukeList, "数学");
    Pick(dlg.m_ZaoduList, "早读四");
    dlg.SendCommand(1060);
    dlg.SendCommand(1036);  // the new row is selected
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_EQ(dlg.m_LinkList->GetItemCount(), 3);
}

TEST_F(ZhukeZaodu, AFailedSaveWritesNothingAndKeepsItsChanges) {
    // The trigger refuses only the insert, so the queued delete of 001-010 must be rolled back
    // with it.
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    CZhuke_ZaoduDlg dlg;
    dlg.Create();
    dlg.m_LinkList->SetItemSelected(2, true);
    dlg.SendCommand(1036);
    Pick(dlg.m_ZhukeList, "数学");
    Pick(dlg.m_ZaoduList, "语文早读");
    dlg.SendCommand(1060);
    course.Db().ExecuteScript("CREATE TRIGGER refuse BEFORE INSERT ON Zhuke_Zaodu BEGIN SELECT RAISE(ABORT, 'no'); END;");
    {
        MessageBoxRecorder boxes;
        dlg.SendCommand(1051);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("ADO访问出错:"));
        EXPECT_EQ(boxes.Boxes()[0].caption, "错误提示");
    }
    // 001-010 is still stored, which shows the delete ran inside the failed transaction and was
    // undone.
    EXPECT_EQ(StoredLinks(), (QStringList{"001-010", "003-011", "099-012"}));
    EXPECT_TRUE(dlg.HasPendingChanges());
    EXPECT_TRUE(Enabled(dlg, 1051));
    course.Db().ExecuteScript("DROP TRIGGER refuse");
    // After the trigger is dropped, the same pending changes save, and 数学 (002) now holds 语文早读
    // (010).
    dlg.SendCommand(1051);
    EXPECT_EQ(StoredLinks(), (QStringList{"002-010", "003-011", "099-012"}));
}

TEST_F(ZhukeZaodu, DiscardPutsBackTheStoredLinksAndThenClosingAsksNothing) {
    CZhuke_ZaoduDlg dlg;
    dlg.Create();
    dlg.m_LinkList->SetItemSelected(0, true);
    dlg.SendCommand(1036);
    dlg.SendCommand(1052);
    EXPECT_EQ(dlg.m_LinkList->GetItemCount(), 3);
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_FALSE(Enabled(dlg, 1051));
    MessageBoxRecorder boxes;
    // Escape closes at once because the discard left nothing pending, so no question is asked.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(StoredLinks().size(), 3);
}

// A link deleted by clicks and not yet saved is never dropped without a question, whichever way
// the dialog is closed: 是 closes only once the deletion is written, 否 drops it, 取消 stays.
TEST_F(ZhukeZaodu, ClosingWithUnsavedLinksAsksFirst) {
    enum class Way { Escape, Enter, CloseBox };
    struct Case {
        const char* name;
        int answer;
        bool saveFails;
        bool closed;
        int stored;
    };
    // A stored count of 2 means the deletion of one of the three seeded links was written.
    const std::vector<Case> cases = {
        {"取消 stays", IDCANCEL, false, false, 3},
        {"否 closes without writing", IDNO, false, true, 3},
        {"是 saves and closes", IDYES, false, true, 2},
        {"是 with a failing save stays", IDYES, true, false, 3},
    };
    for (const Way way : {Way::Escape, Way::Enter, Way::CloseBox}) {
        for (const Case& c : cases) {
            const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
            const std::string name = std::string(c.name) + " by way " + std::to_string(int(way));
            CZhuke_ZaoduDlg dlg;
            dlg.Create();
            dlg.show();
            // Row 0 is the 099-012 link; the delete button is clicked with the mouse so the real
            // button path is used.
            test_support::ClickRow(dlg.m_LinkList, 0);
            QTest::mouseClick(dlg.Item<QPushButton>(1036), Qt::LeftButton);
            ASSERT_TRUE(dlg.HasPendingChanges()) << name;
            if (c.saveFails)
                course.Db().ExecuteScript("CREATE TRIGGER refuse BEFORE DELETE ON Zhuke_Zaodu BEGIN SELECT RAISE(ABORT, 'no'); END;");
            MessageBoxRecorder boxes;
            boxes.Answer(c.answer);
            switch (way) {
            case Way::Escape: QTest::keyClick(dlg.m_LinkList, Qt::Key_Escape); break;
            case Way::Enter: QTest::keyClick(dlg.m_LinkList, Qt::Key_Return); break;
            case Way::CloseBox: dlg.close(); break;
            }
            ASSERT_FALSE(boxes.Boxes().empty()) << name;
            EXPECT_EQ(boxes.Boxes()[0].text, "关联早读信息已被更改,是否保存?") << name;
            EXPECT_EQ(boxes.Boxes()[0].caption, "提示") << name;
            EXPECT_EQ(dlg.IsEnded(), c.closed) << name;
            EXPECT_EQ(StoredLinks().size(), c.stored) << name;
            if (!c.closed)
                EXPECT_TRUE(dlg.HasPendingChanges()) << name;
            if (c.saveFails)
                course.Db().ExecuteScript("DROP TRIGGER refuse");
            // Each case restores the three seeded links, since a 是 case has written the deletion.
            course.Db().ExecuteScript("DELETE FROM Zhuke_Zaodu");
            course.ZhukeZaodu("001", "010").ZhukeZaodu("003", "011").ZhukeZaodu("099", "012");
        }
    }
}

TEST_F(ZhukeZaodu, ALoadErrorShowsTheDialogsOwnBoxAndLeavesEverythingEmpty) {
    // Without the table, the load fails inside Create.
    course.Db().ExecuteScript("DROP TABLE Zhuke_Zaodu");
    CZhuke_ZaoduDlg dlg;
    // The recorder exists before Create so that it catches the box shown while loading.
    MessageBoxRecorder boxes;
    dlg.Create();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The text is expected as 访问出错:SQLite, a first line, a single newline, then one more line.
    EXPECT_TRUE(QRegularExpression("^访问出错:SQLite [^\r\n]+\n[^\r\n]+$").match(boxes.Boxes()[0].text).hasMatch())
        << boxes.Boxes()[0].text.toStdString();
    EXPECT_EQ(boxes.Boxes()[0].caption, "错误提示");
    EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_OK));
    EXPECT_EQ(boxes.Boxes()[0].owner, &dlg);
    // A failed load is expected to leave all three lists empty rather than partly filled.
    EXPECT_EQ(dlg.m_ZhukeList->count(), 0);
    EXPECT_EQ(dlg.m_ZaoduList->count(), 0);
    EXPECT_EQ(dlg.m_LinkList->GetItemCount(), 0);
}
