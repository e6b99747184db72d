/*
 * Drives CTeacherInfoDlg on the cascade course by command IDs (1009 增加, 1010 修改, 1011 删除, 1012 保存,
 * IDCANCEL to close) and reads back the list rows, the group and grade combos, the pending insert,
 * update and delete tables and the course's own database. Each test opens the course on the shared
 * g_pConnection in SetUp, builds a dialog with Create and answers its boxes through
 * MessageBoxRecorder, which replies in the order queued with Answer and keeps each box's text,
 * caption, type and owner. TearDown puts an unopened connection back so no later test reaches this
 * course through it.
 */
#include "CascadeCourse.h"

#include "entry/CTeacherInfoDlg.h"

#include "shell/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/SpinButton.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace platform::ui;
using test_support::ClickRow;
using test_support::MessageBoxRecorder;

namespace {

// The texts of the boxes shown so far.
QStringList Said(const MessageBoxRecorder& boxes) {
    // The recorder's texts are copied into a QStringList so they compare against QStringList
    // literals and print readably on failure.
    const std::vector<QString> texts = boxes.Texts();
    return QStringList(texts.begin(), texts.end());
}

// The cascade course with groups and grades, opened on the shared connection.
class TeacherDlg : public ::testing::Test {
protected:
    void SetUp() override {
        // The groups are added out of ID order (01, 03, 02), so the combo check in the first test
        // shows they are listed by ID and not by insertion.
        course.Jiaoyanzu("01", "语文组").Jiaoyanzu("03", "外语组").Jiaoyanzu("02", "数学组");
        course.Grade("002", "高二").Grade("003", "高三");
        // Group 09 has no row, so the list shows 赵's group empty and clicking his row leaves the
        // group combo with no selection.
        course.Teacher("003", "赵", "09", "002", 12);  // a group that no longer exists
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
    }
    // An unopened connection replaces the one on this course, so the next test cannot read or
    // write it by accident.
    void TearDown() override { g_pConnection = std::make_unique<platform::db::Connection>(); }

    // "ID|全称|简称|节数|教研组|年级" of every list row, top to bottom.
    static QStringList Rows(const CTeacherInfoDlg& dlg) {
        QStringList rows;
        for (int i = 0; i < dlg.m_List->GetItemCount(); ++i) {
            QStringList cells;
            // Six cells, one for each header checked in the first test.
            for (int c = 0; c < 6; ++c)
                cells << dlg.m_List->GetItemText(i, c);
            rows << cells.join("|");
        }
        return rows;
    }
    static QStringList Items(const QComboBox* combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i) + "=" + QString::number(combo->itemData(i).toInt());
        return items;
    }
    // The short name is the first character of the trimmed full name, e.g. " 孙 " gives "孙". The
    // periods edit is touched only when num is non-null: the default leaves the last periods in
    // place, while passing "" empties the edit.
    static void Type(CTeacherInfoDlg& dlg, const QString& full, const QString& num = {}) {
        dlg.SetDlgItemText(1001, full);
        dlg.SetDlgItemText(1002, full.trimmed().left(1));
        if (!num.isNull())
            dlg.SetDlgItemText(1007, num);
    }
    static bool Enabled(const CTeacherInfoDlg& dlg, int id) { return dlg.GetDlgItem(id)->isEnabled(); }

    entry_test::CascadeCourse course;
};

}  // namespace

// Checks the dialog exactly as Create leaves it, before anything is typed or chosen.
TEST_F(TeacherDlg, OpensWithTheTeachersAndTheGroupAndGradeLists) {
    CTeacherInfoDlg dlg;
    dlg.Create();
    EXPECT_EQ(dlg.windowTitle(), "教师基本信息录入");
    QStringList headers;
    std::vector<int> widths;
    for (int c = 0; c < dlg.m_List->columnCount(); ++c) {
        headers << dlg.m_List->horizontalHeaderItem(c)->text();
        widths.push_back(dlg.m_List->columnWidth(c));
    }
    EXPECT_EQ(headers, (QStringList{"ID", "全称", "简称", "节数", "教研组", "年级"}));
    EXPECT_EQ(widths, (std::vector<int>{50, 120, 80, 50, 100, 100}));
    // The rows in the reverse of the order read; a group that names nothing shows empty.
    EXPECT_EQ(Rows(dlg), (QStringList{"003|赵|赵|12||高二", "002|王|王|0||", "001|李|李|0||", "000|张|张|0||"}));
    // Groups ascending by ID, each carrying its place in the descending ID order; grades
    // descending, the first carrying 0.
    EXPECT_EQ(Items(dlg.m_ComboJiaoyanzu), (QStringList{"语文组=2", "数学组=1", "外语组=0"}));
    EXPECT_EQ(Items(dlg.m_ComboGrade), (QStringList{"高三=0", "高二=1", "高一=2"}));
    // With nothing preselected, adding without choosing stores empty group and grade IDs, as the
    // adding test shows.
    EXPECT_EQ(dlg.m_ComboJiaoyanzu->currentIndex(), -1);
    EXPECT_EQ(dlg.m_ComboGrade->currentIndex(), -1);
    EXPECT_EQ(dlg.GetDlgItemText(1007), "0");
    auto* spin = dlg.Item<SpinButton>(1019);
    EXPECT_EQ(spin->GetLower(), 0);
    EXPECT_EQ(spin->GetUpper(), 100);
    EXPECT_FALSE(Enabled(dlg, 1012));
    EXPECT_FALSE(Enabled(dlg, 1015));
    EXPECT_EQ(dlg.m_TeacherSubject.GetSize(), 6);
    // The colour pair for row 0, column 0 with the last argument true.
    EXPECT_EQ(dlg.OnCustomDrawList(0, 0, true), (std::pair{QColor(255, 255, 255), QColor(0, 0, 200)}));
}

// With no teachers at all the combos are still filled, and the first teacher added takes ID 000.
TEST_F(TeacherDlg, AnEmptyTeacherTableStillFillsTheCombos) {
    course.Db().Execute("DELETE FROM TeacherInfo");
    CTeacherInfoDlg dlg;
    dlg.Create();
    EXPECT_EQ(dlg.m_List->GetItemCount(), 0);
    EXPECT_EQ(dlg.m_ComboJiaoyanzu->count(), 3);
    EXPECT_EQ(dlg.m_ComboGrade->count(), 3);
    Type(dlg, "钱");
    dlg.SendCommand(1009);
    EXPECT_EQ(Rows(dlg), QStringList{"000|钱|钱|0||"});
}

TEST_F(TeacherDlg, ALoadErrorKeepsWhatWasReadBeforeIt) {
    // Dropping GradeInfo makes the grade query fail during Create. The groups, read before it,
    // stay at three, while the grades and the teacher list stay empty, so loading stops at the
    // failure without undoing what was already read.
    course.Db().Execute("DROP TABLE GradeInfo");
    CTeacherInfoDlg dlg;
    MessageBoxRecorder boxes;
    dlg.Create();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The description and the system's text on two lines, joined by a line feed alone.
    EXPECT_TRUE(QRegularExpression("^访问出错:SQLite [^\r\n]+\n[^\r\n]+$").match(boxes.Boxes()[0].text).hasMatch())
        << boxes.Boxes()[0].text.toStdString();
    EXPECT_EQ(boxes.Boxes()[0].caption, "错误提示");
    // The box is owned by the dialog itself.
    EXPECT_EQ(boxes.Boxes()[0].owner, &dlg);
    EXPECT_EQ(dlg.m_ComboJiaoyanzu->count(), 3);
    EXPECT_EQ(dlg.m_ComboGrade->count(), 0);
    EXPECT_EQ(dlg.m_List->GetItemCount(), 0);
}

TEST_F(TeacherDlg, AddingTakesPeriodsGroupAndGradeFromTheControlsAndKeepsThem) {
    CTeacherInfoDlg dlg;
    dlg.Create();
    // Nothing chosen: empty group and grade.
    Type(dlg, " 孙 ", "8");
    dlg.SendCommand(1009);
    EXPECT_EQ(Rows(dlg).last(), "004|孙|孙|8||");
    EXPECT_EQ(dlg.m_TeacherInsert.GetByID("004"), (tagTEACHERINFO{"004", "孙", "孙", "", "", 8}));
    // After adding, the name edit is cleared but the periods edit keeps 8, which is what lets the
    // next additions retype only the name.
    EXPECT_EQ(dlg.GetDlgItemText(1001), "");
    EXPECT_EQ(dlg.GetDlgItemText(1007), "8");
    EXPECT_TRUE(Enabled(dlg, 1012));
    EXPECT_TRUE(Enabled(dlg, 1015));

    // Two teachers one after the other, only the names retyped: same periods, group, grade.
    dlg.m_ComboJiaoyanzu->setCurrentIndex(1);  // 数学组 02
    dlg.m_ComboGrade->setCurrentIndex(0);      // 高三 003
    Type(dlg, "周", "4");
    dlg.SendCommand(1009);
    // No periods given, so 1007 still holds 4 and 吴 gets the same count as 周.
    Type(dlg, "吴");
    dlg.SendCommand(1009);
    EXPECT_EQ(Rows(dlg).mid(5), (QStringList{"005|周|周|4|数学组|高三", "006|吴|吴|4|数学组|高三"}));
    EXPECT_EQ(dlg.m_TeacherInsert.GetByID("006").JiaoyanID, "02");
    EXPECT_EQ(dlg.m_TeacherInsert.GetByID("006").GradeID, "003");

    // An empty periods edit: the integer message, then the number read last.
    {
        MessageBoxRecorder boxes;
        // Passing "" empties the periods edit. The dialog shows the integer message, yet still
        // adds 郑 with 4, the number it last read.
        Type(dlg, "郑", "");
        dlg.SendCommand(1009);
        EXPECT_EQ(Said(boxes), QStringList{"请输入一个整数。"});
        EXPECT_EQ(Rows(dlg).last(), "007|郑|郑|4|数学组|高三");
    }
    // A duplicate name asks; 否 adds nothing.
    MessageBoxRecorder boxes;
    // 否 is queued before the duplicate name is added; eight rows remain, the four stored plus 孙,
    // 周, 吴 and 郑.
    boxes.Answer(IDNO);
    Type(dlg, "张", "1");
    dlg.SendCommand(1009);
    EXPECT_EQ(Said(boxes), QStringList{"此教师名已存在是否继续添加?\n请尽量不要有重复的教师名."});
    EXPECT_EQ(dlg.m_List->GetItemCount(), 8);
}

// Clicking a teacher shows its periods, group and grade, so correcting only the name and
// pressing 修改 keeps them, a group that no longer exists included.
TEST_F(TeacherDlg, ClickingARowShowsItsFieldsAndModifyingANameKeepsThem) {
    // 钱 is read last and the list shows rows in reverse read order, so he is row 0 and 赵 row 1.
    course.Teacher("004", "钱", "02", "003", 8);
    CTeacherInfoDlg dlg;
    dlg.Create();
    dlg.show();
    ASSERT_EQ(Rows(dlg)[0], "004|钱|钱|8|数学组|高三");
    ClickRow(dlg.m_List, 0);
    EXPECT_EQ(dlg.GetDlgItemText(1001), "钱");
    EXPECT_EQ(dlg.GetDlgItemText(1007), "8");
    EXPECT_EQ(dlg.m_ComboJiaoyanzu->currentText(), "数学组");
    EXPECT_EQ(dlg.m_ComboGrade->currentText(), "高三");
    ClickRow(dlg.m_List, 1);  // 003 赵: 12 periods, group 09 (gone), grade 高二
    EXPECT_EQ(dlg.GetDlgItemText(1007), "12");
    EXPECT_EQ(dlg.m_ComboJiaoyanzu->currentIndex(), -1);
    EXPECT_EQ(dlg.m_ComboGrade->currentText(), "高二");
    {
        MessageBoxRecorder boxes;
        // Only the full name is typed; the short name edit still holds 赵 from the click, and group
        // 09 is carried into the update even though the combo shows no group.
        test_support::TypeInto(dlg.Item<QLineEdit>(1001), "赵六");
        QTest::mouseClick(dlg.Item<QPushButton>(1010), Qt::LeftButton);
        EXPECT_TRUE(Said(boxes).isEmpty());
        EXPECT_EQ(dlg.m_TeacherUpdate.GetByID("003"), (tagTEACHERINFO{"003", "赵六", "赵", "09", "002", 12}));
        EXPECT_EQ(Rows(dlg)[1], "003|赵六|赵|12||高二");
    }
    {
        // A changed periods count and grade are what 修改 then takes.
        dlg.SetDlgItemText(1007, "6");
        dlg.m_ComboGrade->setCurrentIndex(dlg.m_ComboGrade->findText("高三"));
        dlg.SendCommand(1010);
        EXPECT_EQ(dlg.m_TeacherUpdate.GetByID("003"), (tagTEACHERINFO{"003", "赵六", "赵", "09", "003", 6}));
    }
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDCANCEL);
        // 钱 is already 004's name; 取消 at the duplicate question leaves row 1 as the previous 修改
        // made it, 6 periods and grade 高三.
        Type(dlg, "钱", "5");
        dlg.SendCommand(1010);
        EXPECT_EQ(Said(boxes), QStringList{"此教师名已存在是否继续修改?\n请尽量不要有重复的教师名."});
        EXPECT_EQ(Rows(dlg)[1], "003|赵六|赵|6||高三");
    }
    // Deleting a stored teacher with a pending update queues the deletion, with the record as
    // the working table held it, and drops the update; the row above becomes current.
    dlg.SendCommand(1011);
    EXPECT_EQ(dlg.m_TeacherUpdate.GetSize(), 0);
    EXPECT_EQ(dlg.m_TeacherDelete.GetByID("003").GradeID, "003");
    // Row 0 (钱) becomes current, and its 8 periods are shown.
    EXPECT_EQ(dlg.m_nSelected, 0);
    EXPECT_EQ(dlg.GetDlgItemText(1007), "8");
}

// 修改 on a row that is still an insertion changes the insertion in place rather than queueing an
// update, and deleting it removes the insertion, so nothing is pending. 保存 stays enabled; pressing
// it writes nothing, shows no box and disables the buttons.
TEST_F(TeacherDlg, AnUnsavedTeacherStaysAnInsertionAndLeavesNoTraceWhenDeleted) {
    CTeacherInfoDlg dlg;
    dlg.Create();
    Type(dlg, "孙", "2");
    dlg.SendCommand(1009);
    Type(dlg, "孙", "6");
    dlg.SendCommand(1010);  // the new row is current
    EXPECT_EQ(dlg.m_TeacherInsert.GetByID("004").Num, 6);
    EXPECT_EQ(dlg.m_TeacherUpdate.GetSize(), 0);
    dlg.SendCommand(1011);
    EXPECT_FALSE(dlg.HasPendingChanges());
    EXPECT_TRUE(Enabled(dlg, 1012));
    EXPECT_TRUE(Enabled(dlg, 1015));
    EXPECT_EQ(dlg.m_nSelected, 3);  // the row above
    const auto before = course.Rows();
    MessageBoxRecorder boxes;
    dlg.SendCommand(1012);
    EXPECT_TRUE(Said(boxes).isEmpty());
    EXPECT_EQ(course.Rows(), before);
    EXPECT_FALSE(Enabled(dlg, 1012));
    EXPECT_FALSE(Enabled(dlg, 1015));
}

// One of each pending kind: 孙 inserted as 004 with 12 periods, 001 李 updated to 3 periods, 000 张
// deleted. 否 at the deletion warning writes nothing and keeps everything pending; 是 writes it all.
TEST_F(TeacherDlg, SavingWritesInsertionsUpdatesAndCascadesAfterTheWarning) {
    CTeacherInfoDlg dlg;
    dlg.Create();
    Type(dlg, "孙", "12");
    dlg.SendCommand(1009);
    dlg.m_List->SetItemSelected(2, true);  // 001 李
    Type(dlg, "李", "3");
    dlg.SendCommand(1010);
    dlg.m_List->SetItemSelected(3, true);  // 000 张
    dlg.SendCommand(1011);
    const auto before = course.Rows();
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDNO);
        dlg.SendCommand(1012);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "发现有删除教师操作,执行后将删除与此教师相关的所有内容,且不可恢复。\r\n是否继续?");
        EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
        EXPECT_EQ(boxes.Boxes()[0].type, unsigned(MB_YESNO));
        EXPECT_EQ(boxes.Boxes()[0].owner, &dlg);
        EXPECT_EQ(course.Rows(), before);
        EXPECT_TRUE(dlg.HasPendingChanges());
    }
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    dlg.SendCommand(1012);
    platform::db::Recordset rs(course.Db(), "SELECT ID, Num FROM TeacherInfo ORDER BY ID");
    QStringList stored;
    for (; !rs.IsEOF(); rs.MoveNext())
        stored << rs.GetCollect("ID").text() + "=" + QString::number(rs.GetCollect("Num").intBits());
    // 000 is gone, 001 has its new 3, 002 and 003 are unchanged, and the new 004 has 12.
    EXPECT_EQ(stored, (QStringList{"001=3", "002=0", "003=12", "004=12"}));
    // DanshuangkeB holds no rows once the deletion is saved.
    EXPECT_EQ(course.Count("DanshuangkeB"), 0);
    EXPECT_FALSE(dlg.HasPendingChanges());
    // After a save, the saved table holds the same IDs as the working table.
    EXPECT_EQ(dlg.m_TeacherSaved.IDArray(), dlg.m_TeacherAll.IDArray());
    EXPECT_FALSE(Enabled(dlg, 1012));
}

TEST_F(TeacherDlg, ClosingSavesOnYesAndClosesOnlyOnceSaved) {
    // Triggers are allowed for this test's scope because the failing case injects its failure
    // through one.
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    struct Case {
        const char* name;
        std::vector<int> answers;
        bool refuse;
        bool closed;
        bool written;
    } cases[] = {
        {"取消 keeps the dialog", {IDCANCEL}, false, false, false},
        {"否 closes without saving", {IDNO}, false, true, false},
        {"是 saves and closes", {IDYES, IDYES}, false, true, true},
        {"是, then 否 at the warning, stays open with nothing written", {IDYES, IDNO}, false, false, false},
        {"是 with a failing save stays open", {IDYES, IDYES}, true, false, false},
    };
    // Each case gets a fresh course and connection, so a save made in one case cannot change what
    // the next one sees.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entry_test::CascadeCourse fresh;
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(fresh.Path());
        // The trigger aborts any delete from TeacherWubieMost, so saving the deletion fails
        // partway through its cascade.
        if (c.refuse)
            fresh.Db().Execute("CREATE TRIGGER f BEFORE DELETE ON TeacherWubieMost BEGIN SELECT RAISE(ABORT, 'refused'); END");
        CTeacherInfoDlg dlg;
        dlg.Create();
        // Deleting row 1 leaves a pending change, so closing asks whether to save.
        dlg.m_List->SetItemSelected(1, true);
        dlg.SendCommand(1011);
        const auto before = fresh.Rows();
        MessageBoxRecorder boxes;
        // The first answer goes to the save question, a second to the deletion warning that saving
        // shows.
        for (int a : c.answers)
            boxes.Answer(a);
        dlg.SendCommand(IDCANCEL);
        EXPECT_EQ(boxes.Boxes()[0].text, "教师信息已被更改,是否保存?");
        EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
        EXPECT_EQ(dlg.IsEnded(), c.closed);
        EXPECT_EQ(fresh.Rows() != before, c.written);
        if (c.refuse) {
            // Three boxes: the save question, the deletion warning and the access error. The
            // deletion stays queued and 保存 stays enabled, so the save can be tried again.
            ASSERT_EQ(boxes.Boxes().size(), 3u);
            EXPECT_TRUE(boxes.Boxes()[2].text.startsWith("访问出错:"));
            EXPECT_EQ(dlg.m_TeacherDelete.GetSize(), 1);
            EXPECT_TRUE(Enabled(dlg, 1012));
        }
    }
}
