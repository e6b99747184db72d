#include "selection/CDanshuangkeDlg.h"
#include "selection/CGradeSubjectDlg.h"
#include "selection/CHebankeDlg.h"
#include "selection/CTeacherSubjectDlg.h"

#include "platform/gdi/FontSubstitution.h"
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
