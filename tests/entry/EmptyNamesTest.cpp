// Every entry dialog refuses a record without a name, whichever way the name would be lost:
// typed as nothing or as blanks, on adding or on modifying; a class also needs its short name,
// which lesson cells and class trees show.
#include "CascadeCourse.h"

#include "entry/CBanjiInfoDlg.h"
#include "entry/CGradeInfoDlg.h"
#include "entry/CJiaoyanzuDlg.h"
#include "entry/CQingjiaXingzhiDlg.h"
#include "entry/CSubjectInfoDlg.h"
#include "entry/CTeacherInfoDlg.h"

#include "platform/ui/ListCtrl.h"
#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace platform::ui;
using test_support::MessageBoxRecorder;

namespace {

// Empties an edit as a user does: select all, then Backspace.
void Clear(QLineEdit* edit) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
}

void Click(QWidget* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

QStringList Rows(const ListCtrl* list) {
    QStringList rows;
    for (int i = 0; i < list->GetItemCount(); ++i)
        rows << list->GetItemText(i, 0) + "|" + list->GetItemText(i, 1) + "|" + list->GetItemText(i, 2);
    return rows;
}

// One entry dialog: how it opens, what it says for an empty full name, its 保存 button, and
// whether (and how) it adds.
struct EntryCase {
    const char* what;
    std::function<std::unique_ptr<Dialog>()> open;
    QString refusal;
    int saveId;
    bool adds;
    std::function<void(Dialog&)> beforeAdd;  // what else adding needs; may be empty
};

template <class Dlg>
std::unique_ptr<Dialog> Make() {
    auto dlg = std::make_unique<Dlg>();
    dlg->Create();
    dlg->show();
    return dlg;
}

std::vector<EntryCase> Cases() {
    return {
        {"group", Make<CJiaoyanzuDlg>, "教研组全称不能为空!", 1038, true, {}},
        {"class", Make<CBanjiInfoDlg>, "班级全称不能为空!", 1038, false, {}},
        {"leave type", Make<CQingjiaXingzhiDlg>, "请假性质全称不能为空!", 1038, true, {}},
        {"grade", Make<CGradeInfoDlg>, "年级全称不能为空!", 1012, true, {}},
        {"subject", Make<CSubjectInfoDlg>, "科目全称不能为空!", 1012, true,
         [](Dialog& d) { test_support::ChooseComboRow(d.Item<QComboBox>(1007), 0); }},
        {"teacher", Make<CTeacherInfoDlg>, "教师全称不能为空!", 1012, true, {}},
    };
}

// The cascade course with a group and a leave type besides its grade, classes, subjects and
// teachers, opened on the shared connection.
class EmptyNames : public ::testing::Test {
protected:
    void SetUp() override {
        course.Jiaoyanzu("01", "语文组", "语");
        course.Row("QingjiaXingzhi", {{"ID", "00"}, {"Quancheng", "病假"}, {"Jiancheng", "病"}});
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
    }
    void TearDown() override { g_pConnection = std::make_unique<platform::db::Connection>(); }

    entry_test::CascadeCourse course;
};

}  // namespace

// A full name typed as nothing, as blanks or as a full-width blank is refused with the dialog's
// message, on 增加 and on 修改 alike: no row is added or changed, nothing is pending, and the
// focus is back in the full-name edit. A real name afterwards goes through.
TEST_F(EmptyNames, EveryEntryDialogRefusesAnEmptyFullNameOnAddingAndModifying) {
    for (const EntryCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Dialog> dlg = c.open();
        auto* list = dlg->Item<ListCtrl>(1008);
        auto* fullName = dlg->Item<QLineEdit>(1001);
        auto* shortName = dlg->Item<QLineEdit>(1002);
        const QStringList before = Rows(list);
        ASSERT_FALSE(before.isEmpty());
        MessageBoxRecorder boxes;

        if (c.adds) {
            for (const QString typed : {QString(" \u3000 "), QString()}) {
                boxes.Clear();
                if (c.beforeAdd)
                    c.beforeAdd(*dlg);
                if (typed.isEmpty())
                    Clear(fullName);
                else
                    test_support::TypeInto(fullName, typed);
                test_support::TypeInto(shortName, "简");
                Click(dlg->GetDlgItem(1009));
                ASSERT_EQ(boxes.Boxes().size(), 1u) << typed.size();
                EXPECT_EQ(boxes.Boxes()[0].text, c.refusal);
                EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
                EXPECT_EQ(Rows(list), before);
                EXPECT_FALSE(dlg->GetDlgItem(c.saveId)->isEnabled());
                EXPECT_EQ(dlg->focusWidget(), fullName);
            }
        }

        test_support::ClickRow(list, 0);
        ASSERT_EQ(fullName->text(), list->GetItemText(0, 1));
        boxes.Clear();
        Clear(fullName);
        Click(dlg->GetDlgItem(1010));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.refusal);
        EXPECT_EQ(Rows(list), before);
        EXPECT_FALSE(dlg->GetDlgItem(c.saveId)->isEnabled());
        EXPECT_EQ(dlg->focusWidget(), fullName);

        // A name is all it took.
        boxes.Clear();
        test_support::TypeInto(fullName, "新名");
        Click(dlg->GetDlgItem(1010));
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(list->GetItemText(0, 1), "新名");
        EXPECT_TRUE(dlg->GetDlgItem(c.saveId)->isEnabled());
    }
}

// A class is shown by its short name in lesson cells and trees: emptying it is refused too. The
// other records may go without one.
TEST_F(EmptyNames, AClassKeepsItsShortNameOthersMayGoWithout) {
    {
        CBanjiInfoDlg dlg;
        dlg.Create();
        dlg.show();
        const QStringList before = Rows(dlg.m_List);
        test_support::ClickRow(dlg.m_List, 0);
        MessageBoxRecorder boxes;
        Clear(dlg.Item<QLineEdit>(1002));
        Click(dlg.GetDlgItem(1010));
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{"班级简称不能为空!"});
        EXPECT_EQ(Rows(dlg.m_List), before);
        EXPECT_FALSE(dlg.HasPendingChanges());
        EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(1002));
    }
    CJiaoyanzuDlg dlg;
    dlg.Create();
    dlg.show();
    MessageBoxRecorder boxes;
    test_support::TypeInto(dlg.Item<QLineEdit>(1001), "数学组");
    Clear(dlg.Item<QLineEdit>(1002));
    Click(dlg.GetDlgItem(1009));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Rows(dlg.m_List).last(), "00|数学组|");
}
