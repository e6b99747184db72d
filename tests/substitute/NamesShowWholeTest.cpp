/*
 * Builds a course from the long-names school with one substitution record carrying long class and
 * subject names, then opens the register frame on it over the global connection. It checks that no
 * text is cut in the frame, then in the add dialog while its choices are made. Teardown runs in
 * reverse: the frame goes inside the block, before the global connection closes.
 */
#include "SubstituteFixture.h"

#include "platform/gdi/FontSubstitution.h"
#include "shell/Globals.h"
#include "substitute/CDaikeFrame.h"
#include "substitute/CDaikeView.h"
#include "support/MessageBoxRecorder.h"
#include "support/ShownWhole.h"

#include <QPointer>

#include <gtest/gtest.h>

using namespace substitute_test;

// A large school's names show whole in the substitution register's lists and combos and in
// its 增加代课 dialog, whatever the user chooses there.
TEST(SubstituteWindows, NamesOfTheCourseShowWholeInTheirCombosAndLists) {
    platform::gdi::InstallFontSubstitutions();
    FixedClock clock;
    test_support::MessageBoxRecorder boxes;
    test_support::CourseFixture course;
    test_support::LongNamesSchool(course);
    // The stored record below refers to leave nature "01", so this row is what it resolves
    // against.
    course.Row(S("QingjiaXingzhi"), {{S("ID"), S("01")}, {S("Quancheng"), S("外出培训")}, {S("Jiancheng"), S("培")}});
    course.Lesson(test_support::MakeLesson(S("00001"), S("00110"), S("002"), S("001"), 312));
    course.Lesson(test_support::MakeLesson(S("00002"), S("00110"), S("004"), S("003"), 313));
    tagDAIKE record = Record("欧阳明华", "司马文静", 312, Day(2024, 3, 4), "01", "外出培训");
    record.Banji = S("10班");
    record.Subject = S("信息技术");
    StoreDaike(course, record);
    g_pConnection->Open(course.Path());
    {
        // QPointer turns null if DestroyWindow already deleted the frame, so the later delete of
        // frame.data() is then a delete of null and does nothing.
        QPointer<CDaikeFrame> frame = new CDaikeFrame;
        auto* view = new CDaikeView;
        frame->SetView(view);
        frame->resize(1200, 700);
        frame->OnInitialUpdate();
        frame->show();
        const QStringList cut = test_support::CutTexts(frame);
        EXPECT_TRUE(cut.isEmpty()) << "代课:\n" << cut.join('\n').toStdString();

        // The assertion that follows requires this command to have shown m_AddDlg; the dialog is
        // then driven through its choices.
        view->SendCommand(1015);
        ASSERT_TRUE(view->m_AddDlg.isVisible());
        const QStringList cutInAdding = test_support::CutTextsWhileChoosing(&view->m_AddDlg);
        EXPECT_TRUE(cutInAdding.isEmpty()) << "增加代课:\n" << cutInAdding.join('\n').toStdString();
        frame->DestroyWindow();
        delete frame.data();
    }
    g_pConnection->Close();
}
