#include "scheduling/CPaikeDlg.h"

#include "platform/gdi/FontSubstitution.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ShownWhole.h"

#include <gtest/gtest.h>

// A large school's grade and class names show whole in 排课's class tree.
TEST(PaikeDlg, NamesOfTheCourseShowWholeInTheClassTree) {
    platform::gdi::InstallFontSubstitutions();
    test_support::MessageBoxRecorder boxes;
    test_support::CourseFixture course;
    test_support::LongNamesSchool(course);
    const QStringList cut = test_support::CutTextsOfDialog<CPaikeDlg>(&course.Db());
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}
