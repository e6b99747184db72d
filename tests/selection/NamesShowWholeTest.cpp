#include "selection/CDanshuangkeDlg.h"
#include "selection/CGradeSubjectDlg.h"
#include "selection/CHebankeDlg.h"
#include "selection/CTeacherSubjectDlg.h"

#include "platform/gdi/FontSubstitution.h"
#include "platform/gdi/TextFitBounds.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ShownWhole.h"

#include <gtest/gtest.h>

using test_support::CutTextsOfDialog;

// The names of a large school's course show whole in every combo and list of the course
// selection dialogs, as the dialogs lay them out on the screen, whatever the user chooses.
TEST(SelectionDialogs, NamesOfTheCourseShowWholeInTheirCombosAndLists) {
    platform::gdi::InstallFontSubstitutions();
    test_support::ExpectNamesShowWhole({
        {"年级选课", [](auto* db) { return CutTextsOfDialog<CGradeSubjectDlg>(db); }},
        {"教师选课", [](auto* db) { return CutTextsOfDialog<CTeacherSubjectDlg>(db); }},
        {"合班课", [](auto* db) { return CutTextsOfDialog<CHebankeDlg>(db); }},
        {"单双周课", [](auto* db) { return CutTextsOfDialog<CDanshuangkeDlg>(db); }},
    });
}

// A course from outside whose class, teacher and subject names run to twenty thousand characters
// (more than any screen shows): 教师选课 opens, and choosing every entry of its lists and combos
// never has fitting measure more of a name than its place can show.
TEST(SelectionDialogs, FittingNeverMeasuresMoreOfANameThanItsPlaceCanShow) {
    platform::gdi::InstallFontSubstitutions();
    test_support::CourseFixture course;
    test_support::LongNamesSchool(course);
    test_support::LengthenNames(course.Db(), 20000);
    test_support::MessageBoxRecorder boxes;
    platform::gdi::ResetFitMeasured();
    CutTextsOfDialog<CTeacherSubjectDlg>(&course.Db());
    test_support::ExpectFittingBounded(1366);
}
