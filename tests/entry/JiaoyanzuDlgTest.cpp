/*
 * Tests the dialog for entering teaching-research groups by driving it through its control IDs:
 * 1001 and 1002 are the full-name and short-name edits, 1009 adds, 1010 modifies, 1037 deletes,
 * 1038 saves, 1039 discards, and IDOK and IDCANCEL are the dialog commands. Edits are held in the
 * pending sets m_JiaoyanzuInsert, m_JiaoyanzuUpdate and m_JiaoyanzuDelete, keyed by group ID,
 * until a save writes them in one transaction. Each test checks the list rows as "ID|full|short",
 * the edits, those sets, whether 1038 and 1039 are enabled, the recorded message boxes and the SQL
 * written.
 */
#include "EntryFixture.h"

#include "entry/CJiaoyanzuDlg.h"

#include "support/BlankKinds.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace platform::ui;
using test_support::MessageBoxRecorder;

namespace {

class Jiaoyanzu : public entry_test::EntryTest {
protected:
    // Groups 00, 01 and 03 leave 02 as the lowest free ID. Teacher 000 names group 00, which later
    // shows that a deleted group's ID stays taken.
    void SetUp() override {
        EntryTest::SetUp();
        course.Jiaoyanzu("00", "语文组", "语").Jiaoyanzu("01", "数学组", "数").Jiaoyanzu("03", "外语组", "外");
        course.Teacher("000", "张三", "00");
    }
    // Sets the texts directly, without keystrokes, so leading and trailing blanks reach the dialog
    // unchanged.
    static void Type(CJiaoyanzuDlg& dlg, const QString& full, const QString& shortName) {
        dlg.SetDlgItemText(1001, full);
        dlg.SetDlgItemText(1002, shortName);
    }
    // Selecting through the list is enough for the dialog to update m_nSelected and fill both
    // edits.
    static void Select(CJiaoyanzuDlg& dlg, int row) { dlg.m_List->SetItemSelected(row, true); }
    static bool Enabled(CJiaoyanzuDlg& dlg, int id) { return dlg.GetDlgItem(id)->isEnabled(); }
};

}  // namespace

// The stored groups load in descending ID order, so row 0 is 03 and row 2 is 00.
TEST_F(Jiaoyanzu, OpensWithTheStoredGroupsInReverseOrderAndNothingCurrent) {
    CJiaoyanzuDlg dlg;
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), "教研组基本信息录入");
    EXPECT_EQ(Rows(dlg.m_List), (QStringList{"03|外语组|外", "01|数学组|数", "00|语文组|语"}));
    EXPECT_EQ(dlg.m_List->horizontalHeaderItem(1)->text(), "全称");
    // -1 means no current row. With nothing pending, save (1038) and discard (1039) both start
    // disabled.
    EXPECT_EQ(dlg.m_nSelected, -1);
    EXPECT_FALSE(Enabled(dlg, 1038));
    EXPECT_FALSE(Enabled(dlg, 1039));
    EXPECT_EQ(dlg.m_JiaoyanzuSaved.GetSize(), 3);
    EXPECT_EQ(dlg.m_JiaoyanzuAll.GetSize(), 3);

    // Selecting a row fills the edits; 修改 and 删除 need a current row.
    Select(dlg, 1);
    EXPECT_EQ(dlg.m_nSelected, 1);
    EXPECT_EQ(dlg.GetDlgItemText(1001), "数学组");
    EXPECT_EQ(dlg.GetDlgItemText(1002), "数");
    // Selected cells: white on blue 225.
    EXPECT_EQ(dlg.OnCustomDrawList(1, 0, true), (std::pair{QColor(255, 255, 255), QColor(0, 0, 225)}));
}

// Text is typed first, so only the missing current row can explain why modify and delete change
// nothing.
TEST_F(Jiaoyanzu, ModifyAndDeleteWithoutACurrentRowDoNothing) {
    CJiaoyanzuDlg dlg;
    dlg.Create();
    Type(dlg, "新组", "新");
    dlg.SendCommand(1010);
    dlg.SendCommand(1037);
    EXPECT_EQ(dlg.m_List->GetItemCount(), 3);
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_FALSE(Enabled(dlg, 1038));
}

// IDs 00, 01 and 03 are taken, so the new group gets 02. It is appended as row 3 rather than
// sorted in, and both names are trimmed.
TEST_F(Jiaoyanzu, AddingTakesTheLowestFreeIDTrimsSelectsTheRowAndEmptiesTheEdits) {
    CJiaoyanzuDlg dlg;
    dlg.Create();
    Type(dlg, "  物理组 ", " 物 ");
    dlg.SendCommand(1009);
    EXPECT_EQ(Rows(dlg.m_List).last(), "02|物理组|物");
    EXPECT_EQ(dlg.m_nSelected, 3);
    EXPECT_EQ(dlg.m_List->GetSelectedItems(), std::vector<int>{3});
    EXPECT_EQ(dlg.GetDlgItemText(1001), "");
    EXPECT_EQ(dlg.GetDlgItemText(1002), "");
    EXPECT_EQ(dlg.m_JiaoyanzuInsert.GetByID("02"), (tagINFO{"02", "物理组", "物"}));
    EXPECT_TRUE(Enabled(dlg, 1038));
    EXPECT_TRUE(Enabled(dlg, 1039));

    // An empty name is refused.
    MessageBoxRecorder boxes;
    // The previous add emptied the edits, so this add has an empty full name and is refused.
    dlg.SendCommand(1009);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"教研组全称不能为空!"});
    EXPECT_EQ(Rows(dlg.m_List).last(), "02|物理组|物");
}

// " 数学组" matches stored group 01 once trimmed. Only IDYES adds it; IDNO and IDCANCEL both drop it.
TEST_F(Jiaoyanzu, ADuplicateNameAsksAndOnlyYesAdds) {
    struct Case {
        int answer;
        bool added;
    };
    for (const Case& c : {Case{IDYES, true}, Case{IDNO, false}, Case{IDCANCEL, false}}) {
        CJiaoyanzuDlg dlg;
        dlg.Create();
        MessageBoxRecorder boxes;
        boxes.Answer(c.answer);
        Type(dlg, " 数学组", "数二");
        dlg.SendCommand(1009);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        const MessageBoxRequest box = boxes.Boxes()[0];
        EXPECT_EQ(box.text, "此教研组名已存在是否继续添加?\n请尽量不要有重复的教研组名.");
        EXPECT_EQ(box.caption, "提示");
        EXPECT_EQ(box.type, unsigned(MB_YESNOCANCEL));
        // The duplicate question has no owner, unlike the load-error box, which is owned by the
        // dialog.
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_EQ(dlg.m_List->GetItemCount(), c.added ? 4 : 3) << c.answer;
        EXPECT_EQ(dlg.HasPendingChanges(), c.added) << c.answer;
        EXPECT_EQ(Enabled(dlg, 1038), c.added) << c.answer;
    }
}

// A name is another group's whatever blanks it was typed or pasted with, as the imports compare
// names: adding it asks, and so does renaming a group to it; a group keeping its own name,
// blanks aside, is asked nothing.
TEST_F(Jiaoyanzu, NamesAreTheSameWhateverBlanksTheyCarry) {
    // Each BlankCase wraps or pads a name with blanks in a different way. Every variant must still
    // be compared as the bare name.
    for (const test_support::BlankCase& b : test_support::BlankCases()) {
        SCOPED_TRACE(b.what);
        CJiaoyanzuDlg dlg;
        dlg.Create();
        dlg.show();
        MessageBoxRecorder boxes;
        boxes.Answer(IDNO);
        Type(dlg, b.Name("数学组"), "数二");
        // A real mouse click checks that the button itself reaches the add handler, not only
        // SendCommand.
        QTest::mouseClick(dlg.Item<QPushButton>(1009), Qt::LeftButton);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{"此教研组名已存在是否继续添加?\n请尽量不要有重复的教研组名."});
        EXPECT_EQ(dlg.m_List->GetItemCount(), 3);
        boxes.Clear();
        Select(dlg, 1);  // 01 数学组
        // Row 1 keeps its own name apart from blanks, so the rename must raise no question.
        Type(dlg, b.Name("数学组"), "数");
        QTest::mouseClick(dlg.Item<QPushButton>(1010), Qt::LeftButton);
        EXPECT_TRUE(boxes.Texts().empty());
        boxes.Answer(IDNO);
        // Renaming 01 to 00's name raises the modify form of the duplicate question.
        Type(dlg, b.Name("语文组"), "语二");
        QTest::mouseClick(dlg.Item<QPushButton>(1010), Qt::LeftButton);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{"此教研组名已存在是否继续修改?\n请尽量不要有重复的教研组名."});
    }
}

TEST_F(Jiaoyanzu, ModifyAsksOnlyWhenTakingAnotherGroupsName) {
    CJiaoyanzuDlg dlg;
    dlg.Create();
    Select(dlg, 1);  // 01 数学组
    {
        MessageBoxRecorder boxes;
        // Keeping its own full name, only the short name changes, so no box appears.
        Type(dlg, "数学组", "数学");  // own name, new short name
        dlg.SendCommand(1010);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    EXPECT_EQ(Rows(dlg.m_List)[1], "01|数学组|数学");
    EXPECT_EQ(dlg.GetDlgItemText(1002), "数学");  // the edits keep what was typed
    // IDYES comes last, so only the third attempt renames the group. The earlier refusals leave
    // row 1 as it was.
    for (int answer : {IDNO, IDCANCEL, IDYES}) {
        MessageBoxRecorder boxes;
        boxes.Answer(answer);
        Type(dlg, "语文组", "语二");
        dlg.SendCommand(1010);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "此教研组名已存在是否继续修改?\n请尽量不要有重复的教研组名.");
        EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
        EXPECT_EQ(Rows(dlg.m_List)[1], answer == IDYES ? "01|语文组|语二" : "01|数学组|数学");
    }
    // One update with the last names.
    EXPECT_EQ(dlg.m_JiaoyanzuUpdate.GetSize(), 1);
    EXPECT_EQ(dlg.m_JiaoyanzuUpdate.GetByID("01"), (tagINFO{"01", "语文组", "语二"}));
}

// Renaming a group still in the insert set rewrites that insert entry instead of adding an update.
// Deleting it then just drops the insert, so no DELETE of a never-stored ID is pending.
TEST_F(Jiaoyanzu, RenamingThenDeletingANewGroupLeavesNothingPending) {
    CJiaoyanzuDlg dlg;
    dlg.Create();
    Type(dlg, "物理组", "物");
    dlg.SendCommand(1009);
    Select(dlg, 3);
    Type(dlg, "化学组", "化");
    dlg.SendCommand(1010);
    EXPECT_EQ(dlg.m_JiaoyanzuInsert.GetByID("02"), (tagINFO{"02", "化学组", "化"}));
    EXPECT_EQ(dlg.m_JiaoyanzuUpdate.GetSize(), 0);
    dlg.SendCommand(1037);
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_FALSE(Enabled(dlg, 1038));
    EXPECT_FALSE(Enabled(dlg, 1039));
}

// Deleting row 2 makes row 1 current and refills the edits from it. The delete entry carries only
// the ID.
TEST_F(Jiaoyanzu, DeletingMakesTheRowAboveCurrentOrNone) {
    CJiaoyanzuDlg dlg;
    dlg.Create();
    Select(dlg, 2);  // 00 语文组
    dlg.SendCommand(1037);
    EXPECT_EQ(dlg.m_nSelected, 1);
    EXPECT_EQ(dlg.GetDlgItemText(1001), "数学组");
    EXPECT_EQ(dlg.m_JiaoyanzuDelete.GetByID("00"), (tagINFO{"00", {}, {}}));
    // The top row: nothing current, the edits keep their texts.
    Select(dlg, 0);
    dlg.SendCommand(1037);
    EXPECT_EQ(dlg.m_nSelected, -1);
    EXPECT_EQ(dlg.GetDlgItemText(1001), "外语组");
    EXPECT_EQ(Rows(dlg.m_List), QStringList{"01|数学组|数"});
}

// The save writes the deletion, then the update, then the insertion. The double quote inside the
// name is written as it is within single quotes.
TEST_F(Jiaoyanzu, SaveWritesDeletionUpdateInsertionAndTouchesNoTeacher) {
    CJiaoyanzuDlg dlg;
    dlg.Create();
    Select(dlg, 2);
    dlg.SendCommand(1037);  // 00; 01 becomes current
    Type(dlg, "数学\"组", "数");
    dlg.SendCommand(1010);
    Type(dlg, "物理组", "物");
    // 00 is only pending deletion, so it is still taken and the new group gets 02.
    dlg.SendCommand(1009);  // 02: 00 is still stored
    entry_test::StatementLog log(*g_pConnection);
    dlg.SendCommand(1038);
    EXPECT_EQ(log.Writes(), (QStringList{
                                "DELETE FROM JiaoyanzuInfo WHERE ID='00'",
                                "UPDATE JiaoyanzuInfo SET Quancheng='数学\"组', Jiancheng='数' WHERE ID='01'",
                                "INSERT INTO JiaoyanzuInfo (ID, Quancheng, Jiancheng) VALUES ('02', '物理组', '物')",
                            }));
    EXPECT_EQ(Stored("JiaoyanzuInfo"), (QStringList{"01|数学\"组|数", "02|物理组|物", "03|外语组|外"}));
    platform::db::Recordset teacher(course.Db(), "SELECT JiaoyanID FROM TeacherInfo");
    // Deleting a group leaves its teachers' JiaoyanID unchanged.
    EXPECT_EQ(teacher.GetCollect("JiaoyanID").text(), "00");  // the teacher keeps the deleted group's ID
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_FALSE(Enabled(dlg, 1038));
    EXPECT_EQ(dlg.m_nSelected, 2);  // the save leaves the list and the current row
    // A teacher still names the deleted group: its ID stays taken after the save, so a new
    // group never collects that teacher.
    Type(dlg, "体育组", "体");
    // 00 is named by teacher 000, and 01, 02 and 03 are listed, so the next free ID is 04.
    dlg.SendCommand(1009);
    EXPECT_EQ(Rows(dlg.m_List).last(), "04|体育组|体");
}

// Deleted and saved, a group whose ID no teacher names is free again; one a teacher names is
// not, in this dialog or the next, and the teacher keeps the dangling ID.
TEST_F(Jiaoyanzu, ANewGroupNeverTakesAnIDThatAStoredTeacherNames) {
    // A second teacher names 03, so two deleted IDs stay taken after the save.
    course.Teacher("001", "李四", "03");
    {
        CJiaoyanzuDlg dlg;
        dlg.Create();
        dlg.show();
        // 00 语文组 (named by 张三), 03 外语组 (named by 李四), 01 数学组 (named by nobody).
        for (int row : {2, 0, 0}) {
            test_support::ClickRow(dlg.m_List, row);
            QTest::mouseClick(dlg.Item<QPushButton>(1037), Qt::LeftButton);
        }
        ASSERT_EQ(dlg.m_List->GetItemCount(), 0);
        MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        dlg.SendCommand(1038);
        ASSERT_FALSE(dlg.HasPendingChanges());
    }
    CJiaoyanzuDlg dlg;
    dlg.Create();
    // A fresh dialog reloads from the store. After the save only 01 is free again, so the adds
    // take 01, 02 and then 04.
    for (const char* name : {"体育组", "音乐组", "美术组"}) {
        Type(dlg, name, {});
        dlg.SendCommand(1009);
    }
    EXPECT_EQ(Rows(dlg.m_List), (QStringList{"01|体育组|", "02|音乐组|", "04|美术组|"}));
    dlg.SendCommand(1038);
    platform::db::Recordset teachers(course.Db(), "SELECT JiaoyanID FROM TeacherInfo ORDER BY ID");
    EXPECT_EQ(teachers.GetCollect("JiaoyanID").text(), "00");
    teachers.MoveNext();
    EXPECT_EQ(teachers.GetCollect("JiaoyanID").text(), "03");
}

// RefuseName makes the store reject this full name, so the INSERT fails inside the save.
TEST_F(Jiaoyanzu, AFailedSaveShowsTheCommonBoxWritesNothingAndKeepsItsChanges) {
    CJiaoyanzuDlg dlg;
    dlg.Create();
    Select(dlg, 2);
    dlg.SendCommand(1037);
    Type(dlg, "坏组", "坏");
    dlg.SendCommand(1009);
    RefuseName("JiaoyanzuInfo", "坏组");
    {
        MessageBoxRecorder boxes;
        dlg.SendCommand(1038);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("ADO访问出错:"));
        EXPECT_EQ(boxes.Boxes()[0].caption, "错误提示");
        EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
    }
    // Three stored groups means the DELETE of 00 was undone with the failed INSERT.
    EXPECT_EQ(Stored("JiaoyanzuInfo").size(), 3);  // the deletion was rolled back too
    EXPECT_TRUE(dlg.HasPendingChanges());
    EXPECT_TRUE(Enabled(dlg, 1038));
    // With the name allowed again, the same pending sets save on the second try.
    AllowNames();
    dlg.SendCommand(1038);
    EXPECT_EQ(Stored("JiaoyanzuInfo"), (QStringList{"01|数学组|数", "02|坏组|坏", "03|外语组|外"}));
}

// Groups 04 to 98 are added, so only 02 and 99 stay free below 100.
TEST_F(Jiaoyanzu, AllHundredIDsTakenAddsNothingAndShowsNothing) {
    for (int n = 4; n < 99; ++n)
        course.Jiaoyanzu(QString::asprintf("%02d", n), QString("组%1").arg(n));
    CJiaoyanzuDlg dlg;
    dlg.Create();
    Type(dlg, "最后", {});
    dlg.SendCommand(1009);
    EXPECT_EQ(Rows(dlg.m_List).last(), "02|最后|");
    Type(dlg, "再一", {});
    dlg.SendCommand(1009);
    EXPECT_EQ(Rows(dlg.m_List).last(), "99|再一|");
    const int rows = dlg.m_List->GetItemCount();
    MessageBoxRecorder boxes;
    Type(dlg, "再二", {});
    // No free ID is left, so the add silently does nothing: no row, no box, no insert entry.
    dlg.SendCommand(1009);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(dlg.m_List->GetItemCount(), rows);
    EXPECT_EQ(dlg.m_JiaoyanzuInsert.GetSize(), 2);
}

// Return in the full-name edit adds. IDOK never ends the dialog.
TEST_F(Jiaoyanzu, EnterAddsAndOKNeverCloses) {
    CJiaoyanzuDlg dlg;
    dlg.Create();
    Type(dlg, "物理组", "物");
    auto* edit = dlg.Item<QLineEdit>(1001);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dlg.m_List->GetItemCount(), 4);
    dlg.SendCommand(IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    // Esc and the close box ask the closing question; 取消 keeps the dialog open.
    MessageBoxRecorder boxes;
    // Two answers are queued, one for the Esc question and one for the close-box question.
    boxes.Answer(IDCANCEL);
    boxes.Answer(IDCANCEL);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    dlg.close();
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].text, "教研组信息已被更改,是否保存?");
    EXPECT_FALSE(dlg.IsEnded());
}

TEST_F(Jiaoyanzu, TheClosingQuestionsThreeAnswers) {
    struct Case {
        int answer;
        bool ended;
        int stored;
    };
    // IDYES saves and ends the dialog, IDNO ends it without saving, and IDCANCEL keeps it open
    // with the changes.
    for (const Case& c : {Case{IDYES, true, 4}, Case{IDNO, true, 3}, Case{IDCANCEL, false, 3}}) {
        // Each pass starts from the three fixture groups, because an earlier IDYES pass stored 02
        // in the shared course.
        course.Db().Execute("DELETE FROM JiaoyanzuInfo WHERE ID=?", {QString("02")});
        CJiaoyanzuDlg dlg;
        dlg.Create();
        Type(dlg, "物理组", "物");
        dlg.SendCommand(1009);
        MessageBoxRecorder boxes;
        boxes.Answer(c.answer);
        dlg.SendCommand(IDCANCEL);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "教研组信息已被更改,是否保存?");
        EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
        EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_YESNOCANCEL));
        EXPECT_EQ(dlg.IsEnded(), c.ended) << c.answer;
        EXPECT_EQ(Stored("JiaoyanzuInfo").size(), c.stored) << c.answer;
        EXPECT_EQ(dlg.HasPendingChanges(), c.answer != IDYES) << c.answer;
    }
    // Nothing pending: closes without a question.
    CJiaoyanzuDlg dlg;
    dlg.Create();
    // With nothing pending, IDCANCEL ends the dialog at once with result IDCANCEL.
    dlg.SendCommand(IDCANCEL);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(dlg.Result(), IDCANCEL);
}

TEST_F(Jiaoyanzu, YesToTheClosingQuestionKeepsTheDialogWhenTheSaveFails) {
    CJiaoyanzuDlg dlg;
    dlg.Create();
    Type(dlg, "坏组", "坏");
    dlg.SendCommand(1009);
    RefuseName("JiaoyanzuInfo", "坏组");
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    dlg.SendCommand(IDCANCEL);
    // The closing question is answered IDYES and the save then fails, so the dialog stays open
    // with its changes.
    EXPECT_EQ(boxes.Boxes().size(), 2u);  // the question, then the error box
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_TRUE(dlg.HasPendingChanges());
}

TEST_F(Jiaoyanzu, DiscardPutsBackTheStoredGroups) {
    CJiaoyanzuDlg dlg;
    dlg.Create();
    Select(dlg, 0);
    dlg.SendCommand(1037);
    Type(dlg, "物理组", "物");
    dlg.SendCommand(1009);
    // Discard reloads the stored groups in their loaded order and clears the current row and the
    // pending sets.
    dlg.SendCommand(1039);
    EXPECT_EQ(Rows(dlg.m_List), (QStringList{"03|外语组|外", "01|数学组|数", "00|语文组|语"}));
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_FALSE(Enabled(dlg, 1038));
    EXPECT_FALSE(Enabled(dlg, 1039));
    EXPECT_EQ(dlg.m_nSelected, -1);
}

TEST_F(Jiaoyanzu, ALoadErrorShowsTheDialogsOwnBoxAndLeavesSaveDisabled) {
    course.Db().ExecuteScript("DROP TABLE JiaoyanzuInfo");
    CJiaoyanzuDlg dlg;
    // The recorder is created before Create so that it catches the box raised while loading.
    MessageBoxRecorder boxes;
    dlg.Create();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The load-error box differs from the save-error box in text, in type (MB_OK only) and in
    // having the dialog as its owner.
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("访问出错:SQLite "));
    EXPECT_EQ(boxes.Boxes()[0].caption, "错误提示");
    EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_OK));
    EXPECT_EQ(boxes.Boxes()[0].owner, &dlg);
    EXPECT_EQ(dlg.m_List->GetItemCount(), 0);
    EXPECT_FALSE(Enabled(dlg, 1038));
}
