/*
 * Drives the leave-type and class dialogs through their controls and checks both the list they
 * show and what reaches the database. The fixtures put two leave types, and for the class tests a
 * grade with two classes, into the course. Changes stay pending inside the dialog until a save
 * command writes them. A message-box recorder records each question and gives the answer set in
 * advance, so the tests can check wording, buttons and the path each answer takes.
 */
#include "EntryFixture.h"

#include "entry/CBanjiInfoDlg.h"
#include "entry/CQingjiaXingzhiDlg.h"

#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace platform::ui;
using test_support::MessageBoxRecorder;

namespace {

class Qingjia : public entry_test::EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        course.Row("QingjiaXingzhi", {{"ID", "00"}, {"Quancheng", "病假"}, {"Jiancheng", "病"}});
        course.Row("QingjiaXingzhi", {{"ID", "01"}, {"Quancheng", "事假"}, {"Jiancheng", "事"}});
    }
    template <class Dlg>
    static void Type(Dlg& dlg, const QString& full, const QString& shortName) {
        // Sets the full-name and short-name edits directly, without focus or key events, so no
        // Enter handling runs.
        dlg.SetDlgItemText(1001, full);
        dlg.SetDlgItemText(1002, shortName);
    }
};

class Banji : public Qingjia {
protected:
    void SetUp() override {
        Qingjia::SetUp();
        course.Grade("001", "高一", 2).Banji("00101", "高一(1)班", "1班").Banji("00102", "高一(2)班", "2班");
    }
};

}  // namespace

TEST_F(Qingjia, ADeletedStoredIDComesBackAsAnUpdateOfItsRow) {
    CQingjiaXingzhiDlg dlg;
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), "请假性质");
    // The list shows rows from the highest ID down, while the stored table reads lowest first.
    EXPECT_EQ(Rows(dlg.m_List), (QStringList{"01|事假|事", "00|病假|病"}));
    dlg.m_List->SetItemSelected(1, true);
    dlg.SendCommand(1011);  // 00
    Type(dlg, " 公假 ", "公");
    // Adding back the ID just deleted empties both pending lists: the row is kept as an edit with
    // its name trimmed of spaces, and saving issues one UPDATE rather than a DELETE and an INSERT.
    dlg.SendCommand(1009);
    EXPECT_EQ(Rows(dlg.m_List), (QStringList{"01|事假|事", "00|公假|公"}));
    EXPECT_EQ(dlg.m_QingjiaDelete.GetSize(), 0);
    EXPECT_EQ(dlg.m_QingjiaInsert.GetSize(), 0);
    entry_test::StatementLog log(*g_pConnection);
    dlg.SendCommand(1038);
    EXPECT_EQ(log.Writes(), QStringList{"UPDATE QingjiaXingzhi SET Quancheng='公假', Jiancheng='公' WHERE ID='00'"});
    EXPECT_EQ(Stored("QingjiaXingzhi"), (QStringList{"00|公假|公", "01|事假|事"}));
}

TEST_F(Qingjia, AddingAsksNothingSelectsNothingAndKeepsTheTypedTexts) {
    CQingjiaXingzhiDlg dlg;
    dlg.Create();
    dlg.m_List->SetItemSelected(0, true);  // 01 事假 current
    Type(dlg, "事假 ", "事");
    auto* edit = dlg.Item<QLineEdit>(1001);
    edit->setFocus();
    MessageBoxRecorder boxes;  // any question would be recorded
    // Each Enter in the full-name edit adds a row under the next free ID (02, then 03) without
    // asking about the repeated name, and leaves the edits, the current row and the dialog as they
    // were.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Rows(dlg.m_List), (QStringList{"01|事假|事", "00|病假|病", "02|事假|事", "03|事假|事"}));
    EXPECT_EQ(dlg.GetDlgItemText(1001), "事假 ");
    EXPECT_EQ(dlg.m_nSelected, 0);
    EXPECT_EQ(dlg.m_List->GetSelectedItems(), std::vector<int>{0});
    EXPECT_FALSE(dlg.IsEnded());
    // 修改 now changes the row that was current before, and taking another's name asks.
    boxes.Answer(IDYES);
    Type(dlg, "病假", "病二");
    // With 是, the rename onto 病假, another row's name, goes ahead on row 01.
    dlg.SendCommand(1010);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "此请假性质已存在是否继续修改?\n请尽量不要有重复的请假性质.");
    EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
    EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_YESNOCANCEL));
    EXPECT_EQ(Rows(dlg.m_List)[0], "01|病假|病二");
}

TEST_F(Qingjia, ModifyBeforeAnyRowWasSelectedDoesNothingInEither) {
    CQingjiaXingzhiDlg leave;
    leave.Create();
    Type(leave, "x", "y");
    // No row was ever selected, so modify has no target and nothing becomes pending; the class
    // dialog keeps the same rule.
    leave.SendCommand(1010);
    EXPECT_FALSE(leave.HasPendingChanges());
    course.Grade("001", "高一", 1).Banji("00101", "高一(1)班");
    CBanjiInfoDlg classes;
    classes.Create();
    Type(classes, "x", "y");
    classes.SendCommand(1010);
    EXPECT_FALSE(classes.HasPendingChanges());
}

TEST_F(Qingjia, TheClosingQuestionAndItsAnswers) {
    // 取消 keeps the dialog open and stores nothing; 否 closes without saving; 是 saves the added row,
    // giving three stored rows instead of two.
    for (int answer : {IDCANCEL, IDNO, IDYES}) {
        CQingjiaXingzhiDlg dlg;
        dlg.Create();
        Type(dlg, QString("假%1").arg(answer), {});
        dlg.SendCommand(1009);
        MessageBoxRecorder boxes;
        boxes.Answer(answer);
        dlg.SendCommand(IDCANCEL);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "信息已被更改,是否保存?");
        EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
        EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
        EXPECT_EQ(dlg.IsEnded(), answer != IDCANCEL);
        EXPECT_EQ(Stored("QingjiaXingzhi").size(), answer == IDYES ? 3 : 2);
    }
}

TEST_F(Qingjia, WithoutAnOpenCourseTheCommonBoxAndAnEmptyList) {
    // With the connection closed, loading fails inside Create, which shows the error box and
    // leaves the list empty.
    g_pConnection->Close();
    CQingjiaXingzhiDlg dlg;
    MessageBoxRecorder boxes;
    dlg.Create();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("ADO访问出错:"));
    EXPECT_EQ(boxes.Boxes()[0].caption, "错误提示");
    EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(dlg.m_List->GetItemCount(), 0);
    // Saving there is refused, as after any failed load, and keeps the change.
    Type(dlg, "病假", {});
    dlg.SendCommand(1009);
    boxes.Clear();
    dlg.SendCommand(1038);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "数据未能完整读取,不能保存。请关闭后重新打开。");
    EXPECT_TRUE(dlg.HasPendingChanges());
}

TEST_F(Banji, OnlyNamesChangeAndOnlyTheClassRowIsWritten) {
    course.Assign("000", "000", "00101", 4);
    CBanjiInfoDlg dlg;
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), "班级基本信息录入");
    EXPECT_TRUE(dlg.GetDlgItem(1009)->isHidden());
    EXPECT_TRUE(dlg.GetDlgItem(1011)->isHidden());
    EXPECT_EQ(Rows(dlg.m_List), (QStringList{"00102|高一(2)班|2班", "00101|高一(1)班|1班"}));
    dlg.m_List->SetItemSelected(1, true);
    dlg.SendCommand(1009);
    dlg.SendCommand(1011);
    // The commands of the two hidden controls do nothing here: the list keeps both rows and
    // nothing is pending.
    EXPECT_EQ(dlg.m_List->GetItemCount(), 2);
    EXPECT_FALSE(dlg.HasPendingChanges());

    MessageBoxRecorder boxes;
    Type(dlg, "高一(1)班", "一班");  // own full name: no question
    dlg.SendCommand(1010);
    EXPECT_TRUE(boxes.Boxes().empty());
    boxes.Answer(IDNO);
    // Answering 否 to the duplicate question drops this rename, so 00101 keeps the short name 一班
    // from the rename before it.
    Type(dlg, "高一(2)班", "一班");
    dlg.SendCommand(1010);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "此班级名已存在是否继续修改?\n请尽量不要有重复的班级名.");
    EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_YESNOCANCEL));
    EXPECT_EQ(Rows(dlg.m_List)[1], "00101|高一(1)班|一班");

    entry_test::StatementLog log(*g_pConnection);
    // Saving writes only the class row; the assignment of 00101 is left in place.
    dlg.SendCommand(1038);
    EXPECT_EQ(log.Writes(), QStringList{"UPDATE BanjiInfo SET Quancheng='高一(1)班', Jiancheng='一班' WHERE ID='00101'"});
    EXPECT_EQ(course.Count("TeacherSubject"), 1);
}

// Typed renames are never dropped by a key: Enter in an edit or the list keeps the dialog
// open; Esc and the close box ask whether to save, and only 是 or 否 end it.
TEST_F(Banji, EnterKeepsTheDialogAndEscOrTheCloseBoxAskToSave) {
    // Renames 00102, the top list row, through real clicks and typing, so the dialog's key and
    // mouse handling runs.
    const auto rename = [](CBanjiInfoDlg& dlg) {
        dlg.show();
        test_support::ClickRow(dlg.m_List, 0);  // 00102
        test_support::TypeInto(dlg.Item<QLineEdit>(1001), "高一(2)班");
        test_support::TypeInto(dlg.Item<QLineEdit>(1002), "二班");
        QTest::mouseClick(dlg.Item<QPushButton>(1010), Qt::LeftButton);
        ASSERT_TRUE(dlg.HasPendingChanges());
    };
    {
        CBanjiInfoDlg dlg;
        dlg.Create();
        rename(dlg);
        MessageBoxRecorder boxes;
        for (QWidget* w : {dlg.GetDlgItem(1001), dlg.GetDlgItem(1002), static_cast<QWidget*>(dlg.m_List)}) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClick(w, Qt::Key_Enter);
        }
        EXPECT_FALSE(dlg.IsEnded());
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_TRUE(dlg.HasPendingChanges());
    }
    struct Case {
        const char* how;
        std::function<void(CBanjiInfoDlg&)> close;
        int answer;
        bool ended;
        const char* stored;
    };
    const auto esc = [](CBanjiInfoDlg& d) { QTest::keyClick(d.GetDlgItem(1001), Qt::Key_Escape); };
    const auto closeBox = [](CBanjiInfoDlg& d) { d.close(); };
    const std::vector<Case> cases{
        {"Esc, 取消", esc, IDCANCEL, false, "00102|高一(2)班|2班"},
        {"Esc, 否", esc, IDNO, true, "00102|高一(2)班|2班"},
        {"Esc, 是", esc, IDYES, true, "00102|高一(2)班|二班"},
        {"close box, 取消", closeBox, IDCANCEL, false, "00102|高一(2)班|2班"},
        {"close box, 是", closeBox, IDYES, true, "00102|高一(2)班|二班"},
    };
    for (const Case& c : cases) {
        // Each case starts from the stored short name 2班, since the 是 cases save 二班.
        course.Db().Execute("UPDATE BanjiInfo SET Jiancheng='2班' WHERE ID='00102'");
        CBanjiInfoDlg dlg;
        dlg.Create();
        rename(dlg);
        MessageBoxRecorder boxes;
        boxes.Answer(c.answer);
        c.close(dlg);
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.how;
        EXPECT_EQ(boxes.Boxes()[0].text, "班级信息已被更改,是否保存?") << c.how;
        EXPECT_EQ(boxes.Boxes()[0].caption, "提示") << c.how;
        EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_YESNOCANCEL)) << c.how;
        EXPECT_EQ(dlg.IsEnded(), c.ended) << c.how;
        // Index 1 of the stored rows is 00102, because the table reads lowest ID first.
        EXPECT_EQ(Stored("BanjiInfo")[1], c.stored) << c.how;
    }
}

TEST_F(Qingjia, DeleteWithACurrentRowPastTheListDoesNothing) {
    CQingjiaXingzhiDlg dlg;
    dlg.Create();
    // With the current row past the end, delete leaves the list and the pending lists untouched.
    dlg.m_nSelected = dlg.m_List->GetItemCount();  // a row number the list no longer has
    dlg.SendCommand(1011);
    EXPECT_EQ(Rows(dlg.m_List), (QStringList{"01|事假|事", "00|病假|病"}));
    EXPECT_EQ(dlg.m_QingjiaDelete.GetSize(), 0);
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_TRUE(dlg.m_List->GetSelectedItems().empty());  // no row above it became current
}
