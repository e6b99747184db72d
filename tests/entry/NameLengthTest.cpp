// A name typed into an entry dialog is no longer than a course may hold when it opens again.
#include "EntryFixture.h"

#include "entry/CBanjiInfoDlg.h"
#include "entry/CGradeInfoDlg.h"
#include "entry/CJiaoyanzuDlg.h"
#include "entry/CQingjiaXingzhiDlg.h"
#include "entry/CSchoolDlg.h"
#include "entry/CSubjectInfoDlg.h"
#include "entry/CTeacherInfoDlg.h"

#include "data/SchoolRecordCheck.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class NameLength : public entry_test::EntryTest {};

// Types a name longer than any school's into the dialog's name edits, as a user does; returns
// how many characters each edit took.
template <class Dlg>
QStringList TypedNames() {
    Dlg dlg;
    dlg.Create();
    QStringList typed;
    for (const int id : {1001, 1002}) {
        auto* edit = dlg.template Item<QLineEdit>(id);
        if (!edit)
            return {QStringLiteral("no edit %1").arg(id)};
        test_support::TypeInto(edit, QString(kMaxClassNameLength + 6, u'长'));
        typed << QString::number(edit->text().size());
    }
    return typed;
}

}  // namespace

TEST_F(NameLength, EveryNameEditTakesNoMoreThanACourseHolds) {
    course.Week({1, 2, 3, 4, 5}, 1, 4, 4, 2);
    test_support::MessageBoxRecorder boxes;
    const std::pair<const char*, std::function<QStringList()>> dialogs[] = {
        {"学校信息设置", TypedNames<CSchoolDlg>},       {"年级基本信息录入", TypedNames<CGradeInfoDlg>},
        {"班级基本信息录入", TypedNames<CBanjiInfoDlg>}, {"教研组基本信息录入", TypedNames<CJiaoyanzuDlg>},
        {"请假性质", TypedNames<CQingjiaXingzhiDlg>},    {"科目信息录入", TypedNames<CSubjectInfoDlg>},
        {"教师基本信息录入", TypedNames<CTeacherInfoDlg>},
    };
    // A class's names, made of its grade's and its number, may be longer than other names.
    for (const auto& [title, typed] : dialogs) {
        const QString longest =
            QString::number(QString(title) == "班级基本信息录入" ? kMaxClassNameLength : kMaxNameLength);
        EXPECT_EQ(typed(), (QStringList{longest, longest})) << title;
    }
}

// The longest names a dialog takes are saved, and the course still opens: also the full names of
// a hundred classes that a grade of the longest name makes.
TEST_F(NameLength, SavedNamesOfTheLongestLengthStillOpen) {
    const QString tooLong(kMaxNameLength + 30, u'组');
    test_support::MessageBoxRecorder boxes;
    boxes.Answer(platform::ui::IDYES);
    {
        CJiaoyanzuDlg dlg;
        dlg.Create();
        test_support::TypeInto(dlg.Item<QLineEdit>(1001), tooLong);
        QTest::mouseClick(dlg.Item<QPushButton>(1009), Qt::LeftButton);  // 增加
        QTest::mouseClick(dlg.Item<QPushButton>(1038), Qt::LeftButton);  // 保存
    }
    {
        CGradeInfoDlg dlg;
        dlg.Create();
        test_support::TypeInto(dlg.Item<QLineEdit>(1001), tooLong);
        test_support::TypeInto(dlg.Item<QLineEdit>(1002), tooLong);
        test_support::TypeInto(dlg.Item<QLineEdit>(1016), QString::number(kMaxClassesPerGrade));
        QTest::mouseClick(dlg.Item<QPushButton>(1009), Qt::LeftButton);  // 增加
        QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);  // 保存
    }
    const QString longest(kMaxNameLength, u'组');
    EXPECT_EQ(Stored("JiaoyanzuInfo"), QStringList{"00|" + longest + "|"});
    EXPECT_EQ(Stored("BanjiInfo").size(), kMaxClassesPerGrade);
    EXPECT_TRUE(Stored("BanjiInfo").contains("000100|" + longest + "(100)班|" + longest + "(100)"));
    EXPECT_NO_THROW(CheckCourseValues(course.Db()));
}

// A class's full name made of a grade's longest name is longer than other names; changing the
// class's short name in 班级基本信息录入 keeps that full name whole, as it shows it whole; a
// short name typed there takes no more than a class's name may hold.
TEST_F(NameLength, AClassNameMadeOfTheLongestGradeNameSurvivesAChangeOfItsShortName) {
    const QString grade(kMaxNameLength, u'级');
    {
        test_support::MessageBoxRecorder boxes;
        CGradeInfoDlg dlg;
        dlg.Create();
        test_support::TypeInto(dlg.Item<QLineEdit>(1001), grade);
        test_support::TypeInto(dlg.Item<QLineEdit>(1002), "短");
        test_support::TypeInto(dlg.Item<QLineEdit>(1016), "12");
        QTest::mouseClick(dlg.Item<QPushButton>(1009), Qt::LeftButton);  // 增加
        QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);  // 保存
    }
    const QString twelfth = grade + "(12)班";
    ASSERT_TRUE(Stored("BanjiInfo").contains("00012|" + twelfth + "|短(12)"));
    {
        test_support::MessageBoxRecorder boxes;
        CBanjiInfoDlg dlg;
        dlg.Create();
        dlg.show();
        int row = -1;
        for (int i = 0; i < dlg.m_List->GetItemCount(); ++i)
            if (dlg.m_List->GetItemText(i, 0) == "00012")
                row = i;
        ASSERT_GE(row, 0);
        test_support::ClickRow(dlg.m_List, row);
        EXPECT_EQ(dlg.Item<QLineEdit>(1001)->text(), twelfth);
        test_support::TypeInto(dlg.Item<QLineEdit>(1002), QString(kMaxClassNameLength + 6, u'班'));
        QTest::mouseClick(dlg.Item<QPushButton>(1010), Qt::LeftButton);  // 修改
        QTest::mouseClick(dlg.Item<QPushButton>(1038), Qt::LeftButton);  // 保存
        EXPECT_TRUE(boxes.Texts().empty());
    }
    EXPECT_TRUE(Stored("BanjiInfo").contains("00012|" + twelfth + "|" + QString(kMaxClassNameLength, u'班')));
    EXPECT_NO_THROW(CheckCourseValues(course.Db()));
}
