#include "CascadeCourse.h"

#include "entry/CBanjiInfoDlg.h"
#include "entry/CGradeInfoDlg.h"
#include "entry/CJiaoyanzuDlg.h"
#include "entry/CQingjiaXingzhiDlg.h"
#include "entry/CSubjectInfoDlg.h"
#include "entry/CTeacherInfoDlg.h"

#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace platform::ui;
using test_support::MessageBoxRecorder;

namespace {

// The list's rows top to bottom, every column.
QStringList ListRows(const ListCtrl* list) {
    QStringList rows;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->GetColumnCount(); ++c)
            cells << list->GetItemText(i, c);
        rows << cells.join(u'|');
    }
    return rows;
}

// Clicks the row whose full name is `name`.
template <class Dlg>
void ClickName(Dlg& dlg, const char* name) {
    for (int i = 0; i < dlg.m_List->GetItemCount(); ++i)
        if (dlg.m_List->GetItemText(i, 1) == QString::fromUtf8(name))
            return test_support::ClickRow(dlg.m_List, i);
    ADD_FAILURE() << "no row " << name;
}

template <class Dlg>
void Click(Dlg& dlg, int id) {
    QTest::mouseClick(dlg.template Item<QPushButton>(id), Qt::LeftButton);
}

// The clerk renames the row `name` to `newName` and clicks 修改.
template <class Dlg>
void Rename(Dlg& dlg, const char* name, const char* newName) {
    ClickName(dlg, name);
    test_support::TypeInto(dlg.template Item<QLineEdit>(1001), QString::fromUtf8(newName));
    Click(dlg, 1010);
}

// How the save started by the close question does not complete: the clerk answers 否 at its
// warning, or the course refuses to update the table (a trigger).
struct Unfinished {
    const char* how;
    QString refusedTable;
};
const Unfinished kDeclined{"否 at the warning", {}};
Unfinished Refused(const char* table) { return {"the save fails", QString::fromLatin1(table)}; }

// A fresh cascade course with a group and a leave type, on the shared connection; the clerk edits
// in the dialog, closes it with the close box and answers 是 to the close question; the save then
// stops. The dialog must stay open with every pending change and the course as it was; a later
// 保存 writes them, and closing then asks nothing.
template <class Dlg>
void ExpectCloseKeepsWork(const char* dialog, const std::function<void(Dlg&)>& edit, const Unfinished& unfinished) {
    SCOPED_TRACE(std::string(dialog) + ": " + unfinished.how);
    const bool refuse = !unfinished.refusedTable.isEmpty();
    entry_test::CascadeCourse course;
    course.Jiaoyanzu("01", "语文组");
    course.Row("QingjiaXingzhi", {{"ID", "01"}, {"Quancheng", "病假"}, {"Jiancheng", "病"}});
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the failure is injected by a trigger
    if (refuse)
        course.Db().ExecuteScript(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                                      .arg(unfinished.refusedTable));
    g_pConnection = std::make_unique<platform::db::Connection>();
    g_pConnection->Open(course.Path());
    {
        Dlg dlg;
        dlg.Create();
        dlg.show();
        edit(dlg);
        ASSERT_TRUE(dlg.HasPendingChanges());
        const QStringList shown = ListRows(dlg.m_List);
        const std::multiset<QString> before = course.Rows();
        {
            MessageBoxRecorder boxes;
            boxes.Answer(IDYES);
            boxes.Answer(refuse ? IDYES : IDNO);  // the warning, where the save has one
            dlg.close();
            const auto shownBoxes = boxes.Boxes();
            ASSERT_GE(shownBoxes.size(), 2u);
            EXPECT_EQ(shownBoxes[0].text, dlg.Traits().closeQuestion);
            if (refuse)
                EXPECT_EQ(shownBoxes.back().caption, "错误提示") << shownBoxes.back().text.toStdString();
            else
                EXPECT_EQ(shownBoxes[1].caption, "警告");
        }
        EXPECT_FALSE(dlg.IsEnded());
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(dlg.HasPendingChanges());
        EXPECT_EQ(ListRows(dlg.m_List), shown);
        EXPECT_TRUE(dlg.GetDlgItem(dlg.Traits().saveId)->isEnabled());
        EXPECT_EQ(course.Rows(), before) << "nothing written";

        // The work is still there to be saved.
        if (refuse)
            course.Db().ExecuteScript("DROP TRIGGER refuse;");
        {
            MessageBoxRecorder boxes;
            boxes.Answer(IDYES);
            Click(dlg, dlg.Traits().saveId);
        }
        EXPECT_FALSE(dlg.HasPendingChanges());
        EXPECT_NE(course.Rows(), before);
        MessageBoxRecorder boxes;
        dlg.close();
        EXPECT_TRUE(dlg.IsEnded());
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    g_pConnection = std::make_unique<platform::db::Connection>();
}

}  // namespace

// Whatever stops the save behind 是 to the close question keeps the dialog and its work: a 否 at
// a warning (a deletion, a type change, a grade's lowered class count) or a write the course
// refuses.
TEST(ClosingWithPendingWork, AnUnfinishedSaveKeepsTheDialogOpenWithItsChanges) {
    const std::function<void(CSubjectInfoDlg&)> toSelfStudy = [](CSubjectInfoDlg& dlg) {
        ClickName(dlg, "语文");
        test_support::ChooseComboRow(dlg.m_ComboType, dlg.m_ComboType->findText(QStringLiteral("自习")));
        Click(dlg, 1010);
    };
    const std::function<void(CSubjectInfoDlg&)> deleteSubject = [](CSubjectInfoDlg& dlg) {
        ClickName(dlg, "英语");
        Click(dlg, 1011);
        Rename(dlg, "数学", "数学课");
    };
    ExpectCloseKeepsWork<CSubjectInfoDlg>("科目信息", toSelfStudy, kDeclined);
    ExpectCloseKeepsWork<CSubjectInfoDlg>("科目信息", deleteSubject, kDeclined);
    ExpectCloseKeepsWork<CSubjectInfoDlg>("科目信息", toSelfStudy, Refused("SubjectInfo"));

    const std::function<void(CGradeInfoDlg&)> fewerClasses = [](CGradeInfoDlg& dlg) {
        ClickName(dlg, "高一");
        test_support::TypeInto(dlg.Item<QLineEdit>(1016), QStringLiteral("2"));
        Click(dlg, 1010);
    };
    const std::function<void(CGradeInfoDlg&)> deleteGrade = [](CGradeInfoDlg& dlg) {
        ClickName(dlg, "高一");
        Click(dlg, 1011);
    };
    ExpectCloseKeepsWork<CGradeInfoDlg>("年级信息", fewerClasses, kDeclined);
    ExpectCloseKeepsWork<CGradeInfoDlg>("年级信息", deleteGrade, kDeclined);
    ExpectCloseKeepsWork<CGradeInfoDlg>("年级信息", fewerClasses, Refused("GradeInfo"));

    const std::function<void(CTeacherInfoDlg&)> deleteTeacher = [](CTeacherInfoDlg& dlg) {
        ClickName(dlg, "王");
        Click(dlg, 1011);
        Rename(dlg, "张", "张老师");
    };
    ExpectCloseKeepsWork<CTeacherInfoDlg>("教师信息", deleteTeacher, kDeclined);
    ExpectCloseKeepsWork<CTeacherInfoDlg>(
        "教师信息", [](CTeacherInfoDlg& dlg) { Rename(dlg, "张", "张老师"); }, Refused("TeacherInfo"));

    ExpectCloseKeepsWork<CJiaoyanzuDlg>(
        "教研组", [](CJiaoyanzuDlg& dlg) { Rename(dlg, "语文组", "语文教研组"); }, Refused("JiaoyanzuInfo"));
    ExpectCloseKeepsWork<CBanjiInfoDlg>(
        "班级", [](CBanjiInfoDlg& dlg) { Rename(dlg, "高一(1)班", "高一一班"); }, Refused("BanjiInfo"));
    ExpectCloseKeepsWork<CQingjiaXingzhiDlg>(
        "请假性质", [](CQingjiaXingzhiDlg& dlg) { Rename(dlg, "病假", "病事假"); }, Refused("QingjiaXingzhi"));
}
