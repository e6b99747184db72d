#include "entry/CBanjiInfoDlg.h"
#include "entry/CGradeInfoDlg.h"
#include "entry/CJiaoyanzuDlg.h"
#include "entry/CQingjiaXingzhiDlg.h"
#include "entry/CSchoolDlg.h"
#include "entry/CSubjectInfoDlg.h"
#include "entry/CTeacherInfoDlg.h"
#include "entry/CZhuke_ZaoduDlg.h"

#include "platform/gdi/FontSubstitution.h"
#include "platform/gdi/TextFitBounds.h"
#include "shell/Globals.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ShownWhole.h"

#include <gtest/gtest.h>

#include <functional>

using test_support::CutTextsOfDialog;

// The names of a large school's course show whole in every combo and list of the entry
// dialogs, as they lay them out on the screen, whatever the user chooses in them.
TEST(EntryDialogs, NamesOfTheCourseShowWholeInTheirCombosAndLists) {
    platform::gdi::InstallFontSubstitutions();
    const std::pair<const char*, std::function<QStringList()>> dialogs[] = {
        {"学校信息设置", [] { return CutTextsOfDialog<CSchoolDlg>(); }},
        {"科目信息录入", [] { return CutTextsOfDialog<CSubjectInfoDlg>(); }},
        {"教研组基本信息录入", [] { return CutTextsOfDialog<CJiaoyanzuDlg>(); }},
        {"年级基本信息录入", [] { return CutTextsOfDialog<CGradeInfoDlg>(); }},
        {"教师基本信息录入", [] { return CutTextsOfDialog<CTeacherInfoDlg>(); }},
        {"关联早读", [] { return CutTextsOfDialog<CZhuke_ZaoduDlg>(); }},
        {"班级基本信息录入", [] { return CutTextsOfDialog<CBanjiInfoDlg>(); }},
        {"请假性质", [] { return CutTextsOfDialog<CQingjiaXingzhiDlg>(); }},
    };
    for (const auto& [title, cutTexts] : dialogs) {
        test_support::CourseFixture course;
        test_support::LongNamesSchool(course);
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
        test_support::MessageBoxRecorder boxes;
        const QStringList cut = cutTexts();
        EXPECT_TRUE(cut.isEmpty()) << title << ":\n" << cut.join('\n').toStdString();
        g_pConnection = std::make_unique<platform::db::Connection>();
    }
}

// A course from outside whose class, teacher and subject names run to twenty thousand characters
// (more than any screen shows): each entry dialog opens, and choosing every entry of its lists and
// combos never has fitting measure more of a name than its place can show.
TEST(EntryDialogs, FittingNeverMeasuresMoreOfANameThanItsPlaceCanShow) {
    platform::gdi::InstallFontSubstitutions();
    const std::pair<const char*, std::function<QStringList()>> dialogs[] = {
        {"科目信息录入", [] { return CutTextsOfDialog<CSubjectInfoDlg>(); }},
        {"教师基本信息录入", [] { return CutTextsOfDialog<CTeacherInfoDlg>(); }},
        {"班级基本信息录入", [] { return CutTextsOfDialog<CBanjiInfoDlg>(); }},
    };
    for (const auto& [title, choose] : dialogs) {
        test_support::CourseFixture course;
        test_support::LongNamesSchool(course);
        test_support::LengthenNames(course.Db(), 20000);
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
        test_support::MessageBoxRecorder boxes;
        platform::gdi::ResetFitMeasured();
        choose();
        test_support::ExpectFittingBounded(1366, title);
        g_pConnection = std::make_unique<platform::db::Connection>();
    }
}
