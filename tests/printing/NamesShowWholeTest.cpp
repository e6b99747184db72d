/*
 * Checks that no name in the print window's lists and combos, the schedule form's items or the
 * page-setup dialog is drawn cut short, on a school with long names. It fixes the font faces, the
 * 96 dpi resolution, today's date and the screen resolution, and records message boxes instead of
 * showing them. It then opens the global connection on the fixture's course and asks each window
 * in turn for the texts it found cut while every choice was made. At the end it replaces the
 * connection and undoes the overrides in the same pairs it set them.
 */
#include "platform/gdi/FontSubstitution.h"
#include "platform/gdi/Resolution.h"
#include "printing/CDayingCourseView.h"
#include "printing/CSetCourseBiaoDayingYemian.h"
#include "printing/schedule/CZuoxiShijianView.h"
#include "shell/Globals.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/ShownWhole.h"

#include <gtest/gtest.h>

#include <memory>

// A large school's names show whole in the print window's lists and combos, whichever grade,
// class or teacher the user chooses; so do the schedule form's items in 作息时间 and the paper
// sizes of 页面设置.
TEST(PrintingWindows, NamesOfTheCourseShowWholeInTheirCombosAndLists) {
    // The drawn widths depend on the faces and the dpi, so both are fixed before any window
    // measures a name.
    platform::gdi::InstallFontSubstitutions();
    platform::gdi::SetLogPixelsForTesting(96);
    CZuoxiShijianView::SetTodayForTesting(QDate(2024, 3, 5));
    CZuoxiShijianView::SetScreenResolutionForTesting(96, 96);
    // Any box raised while choosing is caught here rather than left waiting on a click.
    test_support::MessageBoxRecorder boxes;
    test_support::CourseFixture course;
    test_support::LongNamesSchool(course);
    // One lesson at code 111 is added on top of what LongNamesSchool put in.
    course.Lesson(test_support::MakeLesson(QStringLiteral("10001"), QStringLiteral("00110"), QStringLiteral("002"),
                                           QStringLiteral("001"), 111));
    // Both views read the course through this global connection, so it has to be open before
    // either is created.
    g_pConnection = std::make_unique<platform::db::Connection>();
    g_pConnection->Open(course.Path());
    {
        CDayingCourseView view;
        view.resize(1000, 800);
        view.show();
        view.Create();
        // The helper gathers the texts it finds cut while each row of each list and combo is
        // chosen; an empty list means every name fit.
        const QStringList cut = test_support::CutTextsWhileChoosing(&view);
        EXPECT_TRUE(cut.isEmpty()) << "打印:\n" << cut.join('\n').toStdString();
    }
    {
        CZuoxiShijianView view;
        view.resize(1200, 800);
        view.show();
        view.Create();
        const QStringList cut = test_support::CutTextsWhileChoosing(&view);
        EXPECT_TRUE(cut.isEmpty()) << "作息时间:\n" << cut.join('\n').toStdString();
    }
    // The page-setup dialog is created by the helper itself, so no view is open here.
    const QStringList cutInPage = test_support::CutTextsOfDialog<CSetCourseBiaoDayingYemian>();
    EXPECT_TRUE(cutInPage.isEmpty()) << "页面设置:\n" << cutInPage.join('\n').toStdString();
    // The old connection, still open on the course, is destroyed here while the course fixture
    // still exists.
    g_pConnection = std::make_unique<platform::db::Connection>();
    CZuoxiShijianView::SetTodayForTesting({});
    CZuoxiShijianView::SetScreenResolutionForTesting(0, 0);
    platform::gdi::SetLogPixelsForTesting(0);
}
