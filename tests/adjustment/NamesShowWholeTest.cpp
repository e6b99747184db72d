#include "TiaokeWindow.h"

#include "platform/gdi/FontSubstitution.h"
#include "support/MessageBoxRecorder.h"
#include "support/ShownWhole.h"

#include <gtest/gtest.h>

using namespace tiaoke_test;

// A large school's class and teacher names show whole in the adjustment window's lists,
// whichever class or teacher the user shows.
TEST(TiaokeWindow, NamesOfTheCourseShowWholeInItsLists) {
    platform::gdi::InstallFontSubstitutions();
    test_support::MessageBoxRecorder boxes;
    Window w([](CourseFixture& c) {
        test_support::LongNamesSchool(c);
        c.Lesson(MakeLesson(S("10001"), S("00110"), S("002"), S("001"), 111));
        c.Lesson(MakeLesson(S("10002"), S("00110"), S("001"), S("002"), 112));
        c.Lesson(MakeLesson(S("10003"), S("00211"), S("004"), S("003"), 121));
    });
    const QStringList cut = test_support::CutTextsWhileChoosing(w.frame);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}
