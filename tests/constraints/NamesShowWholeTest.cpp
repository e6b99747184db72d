#include "constraints/CSubjectResDlg.h"
#include "constraints/CTeacherResDlg.h"

#include "platform/gdi/FontSubstitution.h"
#include "support/ShownWhole.h"

#include <gtest/gtest.h>

using test_support::CutTextsOfDialog;

// The names of a large school's course show whole in every combo and list of the subject and
// teacher constraint dialogs, whatever the user chooses.
TEST(ConstraintDialogs, NamesOfTheCourseShowWholeInTheirCombosAndLists) {
    platform::gdi::InstallFontSubstitutions();
    test_support::ExpectNamesShowWhole({
        {"科目约束设置", [](auto* db) { return CutTextsOfDialog<CSubjectResDlg>(db); }},
        {"教师约束设置", [](auto* db) { return CutTextsOfDialog<CTeacherResDlg>(db); }},
    });
}
