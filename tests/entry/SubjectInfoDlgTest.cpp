/*
 * Drives CSubjectInfoDlg against the cascade course, opened on the shared g_pConnection, by
 * sending command IDs: 1009 adds, 1010 modifies, 1011 deletes, 1012 saves and 1015 discards. Edits
 * collect in the dialog's insert, update and delete lists and reach the course only on a save.
 * When a deletion is pending, the save first asks a warning whose answer decides whether anything
 * is written. MessageBoxRecorder captures every box and supplies the queued answers in order,
 * which is how the tests both steer and check the questions.
 */
#include "CascadeCourse.h"

#include "entry/CSubjectInfoDlg.h"

#include "shell/Globals.h"
#include "platform/db/Recordset.h"
#include "support/MessageBoxRecorder.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace platform::ui;
using test_support::MessageBoxRecorder;

namespace {

// The texts of the boxes shown so far.
QStringList Said(const MessageBoxRecorder& boxes) {
    // Converted to QStringList so it compares directly with a list literal.
    const std::vector<QString> texts = boxes.Texts();
    return QStringList(texts.begin(), texts.end());
}

// The cascade course opened on the shared connection, as the main frame leaves it.
class SubjectDlg : public ::testing::Test {
protected:
    // The dialog is expected to read the course through the shared connection. TearDown replaces
    // it with a fresh, unopened one, so the next test starts clean.
    void SetUp() override {
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
    }
    void TearDown() override { g_pConnection = std::make_unique<platform::db::Connection>(); }

    // Columns 0, 1 and 3 give ID, full name and the type text (header 3 is 类型); column 2 is left
    // out.
    static QStringList Rows(const CSubjectInfoDlg& dlg) {
        QStringList rows;
        for (int i = 0; i < dlg.m_List->GetItemCount(); ++i)
            rows << dlg.m_List->GetItemText(i, 0) + "|" + dlg.m_List->GetItemText(i, 1) + "|" +
                        dlg.m_List->GetItemText(i, 3);
        return rows;
    }
    // The short name is the first character of the trimmed full name, so " 物理 " gives "物". A
    // comboIndex of -1 leaves no type chosen.
    static void Type(CSubjectInfoDlg& dlg, const QString& full, int comboIndex) {
        dlg.SetDlgItemText(1001, full);
        dlg.SetDlgItemText(1002, full.trimmed().left(1));
        dlg.m_ComboType->setCurrentIndex(comboIndex);
    }
    static bool Enabled(const CSubjectInfoDlg& dlg, int id) { return dlg.GetDlgItem(id)->isEnabled(); }

    entry_test::CascadeCourse course;
};

}  // namespace

// On opening, the list shows subjects in descending ID order. Type 2 is shown as 副科 but is not
// among the combo's values 1, 3, 4 and 5.
TEST_F(SubjectDlg, OpensWithTheSubjectsTheirTypesAndTheCascadeTables) {
    course.Subject("004", "体育", 2);
    CSubjectInfoDlg dlg;
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), "科目信息录入");
    EXPECT_EQ(Rows(dlg), (QStringList{"004|体育|副科", "003|英语|正课", "002|早读|早读", "001|数学|正课", "000|语文|正课"}));
    EXPECT_EQ(dlg.m_List->horizontalHeaderItem(3)->text(), "类型");
    ASSERT_EQ(dlg.m_ComboType->count(), 4);
    QStringList items;
    for (int i = 0; i < 4; ++i)
        items << dlg.m_ComboType->itemText(i) + "=" + QString::number(dlg.m_ComboType->itemData(i).toInt());
    EXPECT_EQ(items, (QStringList{"正课=1", "早读=3", "晚自习=4", "自习=5"}));
    EXPECT_EQ(dlg.m_ComboType->currentIndex(), -1);
    EXPECT_FALSE(Enabled(dlg, 1012));
    EXPECT_FALSE(Enabled(dlg, 1015));
    // The sizes match the cascade tables that CascadeCourse stores.
    EXPECT_EQ(dlg.m_TeacherSubject.GetSize(), 6);
    EXPECT_EQ(dlg.m_Danshuangke.GetBSize(), 1);
    EXPECT_EQ(dlg.m_Hebanke.GetTSSize(), 3);

    // The combo follows the row's type; 副科 is not offered, so none is chosen.
    dlg.m_List->SetItemSelected(2, true);
    EXPECT_EQ(dlg.m_ComboType->currentText(), "早读");
    dlg.m_List->SetItemSelected(0, true);
    EXPECT_EQ(dlg.m_ComboType->currentIndex(), -1);
    EXPECT_EQ(dlg.GetDlgItemText(1001), "体育");
    MessageBoxRecorder boxes;
    // A modification without a chosen type is refused with a box and leaves nothing pending.
    dlg.SendCommand(1010);
    EXPECT_EQ(Said(boxes), QStringList{"请选择科目类型!"});
    EXPECT_FALSE(dlg.HasPendingChanges());
    // Selected cells yellow on blue, the others black on white.
    EXPECT_EQ(dlg.OnCustomDrawList(0, 1, true), (std::pair{QColor(255, 255, 0), QColor(0, 0, 255)}));
    EXPECT_EQ(dlg.OnCustomDrawList(1, 1, false), (std::pair{QColor(0, 0, 0), QColor(255, 255, 255)}));
}

// A new ID must be free both among the stored subjects and in the list. While 001 is deleted but
// unsaved it still counts as stored, so the next add gets 005; after the save it gets 001.
TEST_F(SubjectDlg, AddingNeedsATypeAndTakesAnIDFreeInBothTables) {
    CSubjectInfoDlg dlg;
    dlg.Create();
    {
        MessageBoxRecorder boxes;
        Type(dlg, "物理", -1);
        dlg.SendCommand(1009);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "请选择科目类型!");
        EXPECT_EQ(boxes.Boxes()[0].owner, &dlg);
        EXPECT_EQ(boxes.Boxes()[0].caption, "Tolvari");
        EXPECT_EQ(dlg.m_List->GetItemCount(), 4);
    }
    // The surrounding spaces are trimmed; combo index 3 is 自习, stored as type 5.
    Type(dlg, " 物理 ", 3);
    dlg.SendCommand(1009);
    EXPECT_EQ(Rows(dlg).last(), "004|物理|自习");
    EXPECT_EQ(dlg.m_SubjectInsert.GetByID("004").Type, 5);
    EXPECT_EQ(dlg.m_ComboType->currentText(), "自习");  // the new row keeps the combo on its type
    EXPECT_EQ(dlg.GetDlgItemText(1001), "");

    // A stored subject deleted and not saved keeps its ID until the save.
    dlg.m_List->SetItemSelected(2, true);
    EXPECT_EQ(dlg.m_List->GetItemText(2, 0), "001");
    dlg.SendCommand(1011);
    Type(dlg, "化学", 0);
    dlg.SendCommand(1009);
    EXPECT_EQ(Rows(dlg).last(), "005|化学|正课");

    // Adding the name of an existing subject asks; only 是 adds.
    for (int answer : {IDNO, IDCANCEL, IDYES}) {
        MessageBoxRecorder boxes;
        boxes.Answer(answer);
        Type(dlg, "语文", 0);
        dlg.SendCommand(1009);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "此科目名已存在是否继续添加?\n请尽量不要有重复的科目名.");
        EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
        EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_YESNOCANCEL));
        EXPECT_EQ(dlg.m_List->GetItemCount(), answer == IDYES ? 6 : 5);
    }

    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    // The pending deletion brings up the warning, which is answered yes so the save goes through.
    dlg.SendCommand(1012);
    // After the save the deleted subject's ID is free again.
    Type(dlg, "生物", 0);
    dlg.SendCommand(1009);
    EXPECT_EQ(Rows(dlg).last(), "001|生物|正课");
}

// Keeping the row's own name asks nothing, and the new type goes into m_SubjectUpdate. Choosing
// another subject's name asks, and IDNO leaves the row unchanged. A row added but not saved is
// modified in place inside m_SubjectInsert, and deleting it just drops that insertion.
TEST_F(SubjectDlg, ModifyingAsksOnlyForAnotherSubjectsNameAndKeepsUnsavedSubjectsInsertions) {
    CSubjectInfoDlg dlg;
    dlg.Create();
    dlg.m_List->SetItemSelected(3, true);  // 000 语文
    {
        MessageBoxRecorder boxes;  // type and short name only: no question
        // Combo index 2 is 晚自习, type 4.
        Type(dlg, "语文", 2);
        dlg.SendCommand(1010);
        EXPECT_TRUE(Said(boxes).isEmpty());
        EXPECT_EQ(dlg.m_SubjectUpdate.GetByID("000").Type, 4);
        EXPECT_EQ(Rows(dlg)[3], "000|语文|晚自习");
    }
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDNO);
        Type(dlg, "数学", 0);
        dlg.SendCommand(1010);
        EXPECT_EQ(Said(boxes), QStringList{"此科目名已存在是否继续修改?\n请尽量不要有重复的科目名."});
        EXPECT_EQ(Rows(dlg)[3], "000|语文|晚自习");
    }
    Type(dlg, "历史", 0);
    dlg.SendCommand(1009);
    Type(dlg, "地理", 1);
    dlg.SendCommand(1010);  // the new row is current
    EXPECT_EQ(dlg.m_SubjectInsert.GetByID("004").Quancheng, "地理");
    EXPECT_EQ(dlg.m_SubjectUpdate.FindByID("004"), -1);

    // Deleting it leaves no trace, yet 保存 and 清除更改 stay enabled.
    dlg.SendCommand(1011);
    EXPECT_EQ(dlg.m_SubjectInsert.GetSize(), 0);
    EXPECT_TRUE(Enabled(dlg, 1012));
}

// Discarding reloads the stored subjects in ascending ID order, unlike the descending order shown
// on opening, and leaves no row current.
TEST_F(SubjectDlg, DiscardingShowsTheStoredSubjectsInAscendingOrderAndNoCurrentRow) {
    CSubjectInfoDlg dlg;
    dlg.Create();
    dlg.m_List->SetItemSelected(0, true);
    dlg.SendCommand(1011);
    Type(dlg, "历史", 0);
    dlg.SendCommand(1009);
    dlg.SendCommand(1015);
    EXPECT_EQ(Rows(dlg), (QStringList{"000|语文|正课", "001|数学|正课", "002|早读|早读", "003|英语|正课"}));
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_FALSE(Enabled(dlg, 1012));
    EXPECT_FALSE(Enabled(dlg, 1015));
    EXPECT_EQ(dlg.m_SubjectAll.GetSize(), 4);
    // No row stays current, so 修改 and 删除 change nothing.
    Type(dlg, "x", 0);
    dlg.SendCommand(1010);
    dlg.SendCommand(1011);
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_EQ(dlg.m_SubjectAll.FindByID(""), -1);
}

// The warning before deletions: 否 writes nothing at all; 是 writes everything in one go.
TEST_F(SubjectDlg, TheDeletionWarningGuardsTheWholeSave) {
    CSubjectInfoDlg dlg;
    dlg.Create();
    dlg.m_List->SetItemSelected(3, true);  // 000
    dlg.SendCommand(1011);
    Type(dlg, "历史", 0);
    dlg.SendCommand(1009);
    // Taken after the edits but before any save; with 否 the course must still match it.
    const auto before = course.Rows();
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDNO);
        dlg.SendCommand(1012);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
        EXPECT_EQ(boxes.Boxes()[0].owner, &dlg);
        EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_YESNO));
        EXPECT_EQ(course.Rows(), before);
        EXPECT_EQ(dlg.m_SubjectDelete.GetSize(), 1);
        EXPECT_EQ(dlg.m_SubjectInsert.GetSize(), 1);
        EXPECT_TRUE(Enabled(dlg, 1012));
    }
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    dlg.SendCommand(1012);
    // 000 is deleted and 历史 is added, so four subjects remain and the cascade rows of 000 go with
    // it.
    EXPECT_EQ(course.Count("SubjectInfo"), 4);
    EXPECT_EQ(course.Count("DanshuangkeB"), 0);
    EXPECT_EQ(course.Count("HebankeTS"), 1);  // H2 of 数学 stays; H1 and H3 of 语文 go
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_EQ(dlg.m_SubjectSaved.IDArray(), dlg.m_SubjectAll.IDArray());
    EXPECT_FALSE(Enabled(dlg, 1012));
    EXPECT_FALSE(Enabled(dlg, 1015));
}

// Each case opens its own fresh course with 000 deleted and pending. Closing (IDCANCEL) asks the
// save question first, then the deletion warning, and answers are consumed in that order.
TEST_F(SubjectDlg, ClosingSavesOnYesAndClosesOnlyOnceSaved) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    struct Case {
        const char* name;
        std::vector<int> answers;  // closing question, then the warning
        bool refuse;               // the course refuses the write
        bool closed;
        bool written;
    } cases[] = {
        {"取消 keeps the dialog", {IDCANCEL}, false, false, false},
        {"否 closes without saving", {IDNO}, false, true, false},
        {"是 saves and closes", {IDYES, IDYES}, false, true, true},
        {"是, then 否 at the warning, stays open with nothing written", {IDYES, IDNO}, false, false, false},
        {"是 with a failing save stays open", {IDYES, IDYES}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry_test::CascadeCourse fresh;
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(fresh.Path());
        if (c.refuse)
            fresh.Db().Execute("CREATE TRIGGER f BEFORE DELETE ON Zhuke_Zaodu BEGIN SELECT RAISE(ABORT, 'refused'); END");
        CSubjectInfoDlg dlg;
        dlg.Create();
        dlg.m_List->SetItemSelected(3, true);
        dlg.SendCommand(1011);
        const auto before = fresh.Rows();
        MessageBoxRecorder boxes;
        for (int a : c.answers)
            boxes.Answer(a);
        dlg.SendCommand(IDCANCEL);
        EXPECT_EQ(boxes.Boxes()[0].text, "科目信息已被更改,是否保存?");
        // The closing question has no owner, unlike the add and warning boxes, which belong to the
        // dialog.
        EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
        EXPECT_EQ(dlg.IsEnded(), c.closed);
        EXPECT_EQ(fresh.Rows() != before, c.written);
        if (c.refuse) {
            // Three boxes: the closing question, the warning and the error, with the deletion
            // still pending afterwards.
            ASSERT_EQ(boxes.Boxes().size(), 3u);
            // The save box of every entry dialog's save.
            EXPECT_TRUE(boxes.Boxes()[2].text.startsWith("ADO访问出错:"));
            EXPECT_EQ(boxes.Boxes()[2].caption, "错误提示");
            EXPECT_EQ(boxes.Boxes()[2].owner, nullptr);
            EXPECT_EQ(dlg.m_SubjectDelete.GetSize(), 1);
            EXPECT_TRUE(Enabled(dlg, 1012));
        }
    }
    // Nothing pending: closes at once without a question.
    CSubjectInfoDlg dlg;
    dlg.Create();
    MessageBoxRecorder boxes;
    dlg.SendCommand(IDCANCEL);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_TRUE(Said(boxes).isEmpty());
    // Enter does not end it.
    CSubjectInfoDlg other;
    other.Create();
    // IDOK leaves the dialog open.
    other.SendCommand(IDOK);
    EXPECT_FALSE(other.IsEnded());
}

TEST_F(SubjectDlg, ALoadErrorShowsTheDialogsOwnBoxAndKeepsWhatWasRead) {
    // With DanshuangkeB missing the load fails once. The subjects and Hebanke rows read so far
    // stay, while m_TeacherSubject stays empty.
    course.Db().Execute("DROP TABLE DanshuangkeB");
    CSubjectInfoDlg dlg;
    MessageBoxRecorder boxes;
    dlg.Create();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].text.startsWith("访问出错:"));
    EXPECT_EQ(boxes.Boxes()[0].caption, "错误提示");
    EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_OK));
    EXPECT_EQ(dlg.m_List->GetItemCount(), 4);
    EXPECT_EQ(dlg.m_Hebanke.GetTSSize(), 3);
    EXPECT_EQ(dlg.m_TeacherSubject.GetSize(), 0);
}
