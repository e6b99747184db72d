#include "selection/CDanshuangkeDlg.h"
#include "selection/CGradeSubjectDlg.h"
#include "selection/CHebankeDlg.h"
#include "selection/CTeacherSubjectDlg.h"

#include "platform/gdi/FontSubstitution.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ShownWhole.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using test_support::CourseFixture;

namespace {

struct Case {
    const char* title;
    std::function<std::unique_ptr<platform::ui::Dialog>(platform::db::Connection*)> open;
};

template <class Dlg>
Case dialog(const char* title) {
    return {title, [](platform::db::Connection* db) -> std::unique_ptr<platform::ui::Dialog> {
                auto dlg = std::make_unique<Dlg>(db);
                dlg->Create();
                return dlg;
            }};
}

}  // namespace

// The names of a large school's course show whole in every combo and list of the course
// selection dialogs, as the dialogs lay them out on the screen, whatever the user chooses.
TEST(SelectionDialogs, NamesOfTheCourseShowWholeInTheirCombosAndLists) {
    platform::gdi::InstallFontSubstitutions();
    for (const Case& c : {dialog<CGradeSubjectDlg>("年级选课"), dialog<CTeacherSubjectDlg>("教师选课"),
                          dialog<CHebankeDlg>("合班课"), dialog<CDanshuangkeDlg>("单双周课")}) {
        CourseFixture course;
        test_support::LongNamesSchool(course);
        test_support::MessageBoxRecorder boxes;
        const std::unique_ptr<platform::ui::Dialog> dlg = c.open(&course.Db());
        dlg->show();
        const QStringList cut = test_support::CutTextsWhileChoosing(dlg.get());
        EXPECT_TRUE(cut.isEmpty()) << c.title << ":\n" << cut.join('\n').toStdString();
    }
}
