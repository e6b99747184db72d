#include "constraints/CSubjectResDlg.h"
#include "constraints/CTeacherResDlg.h"

#include "platform/gdi/FontSubstitution.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ShownWhole.h"

#include <gtest/gtest.h>

#include <functional>

using test_support::CutTextsOfDialog;

// The names of a large school's course show whole in every combo and list of the subject and
// teacher constraint dialogs, whatever the user chooses.
TEST(ConstraintDialogs, NamesOfTheCourseShowWholeInTheirCombosAndLists) {
    platform::gdi::InstallFontSubstitutions();
    const std::pair<const char*, std::function<QStringList(platform::db::Connection*)>> dialogs[] = {
        {"科目约束设置", [](auto* db) { return CutTextsOfDialog<CSubjectResDlg>(db); }},
        {"教师约束设置", [](auto* db) { return CutTextsOfDialog<CTeacherResDlg>(db); }},
    };
    for (const auto& [title, cutTexts] : dialogs) {
        test_support::CourseFixture course;
        test_support::LongNamesSchool(course);
        test_support::MessageBoxRecorder boxes;
        const QStringList cut = cutTexts(&course.Db());
        EXPECT_TRUE(cut.isEmpty()) << title << ":\n" << cut.join('\n').toStdString();
    }
}
