#include "TiaokeWindow.h"

#include "platform/gdi/FontSubstitution.h"
#include "platform/gdi/TextFitBounds.h"
#include "support/MessageBoxRecorder.h"
#include "support/PaintedTexts.h"
#include "support/ShownWhole.h"

#include <gtest/gtest.h>

using namespace tiaoke_test;

namespace {

// A week as schools keep it (早读, five periods in the morning, four in the afternoon, three in the
// evening), with class 高一(10)班's lessons in every part of Monday.
void FullWeek(CourseFixture& c) {
    c.Week({1, 2, 3, 4, 5}, 1, 5, 4, 3);
    c.Grade(S("001"), S("高一"), 12);
    for (int i = 1; i <= 4; ++i)
        c.Banji(QStringLiteral("0010%1").arg(i), QStringLiteral("高一(%1)班").arg(i), QStringLiteral("高一(%1)班").arg(i));
    c.Banji(S("00110"), S("高一(10)班"), S("高一(10)班"));
    c.Subject(S("001"), S("语文"), 1).Subject(S("002"), S("信息技术"), 1).Subject(S("003"), S("英语早读"), 3);
    c.Subject(S("004"), S("晚自习"), 4).Subject(S("005"), S("体育与健康"), 1);
    c.Teacher(S("001"), S("欧阳明华")).Teacher(S("002"), S("司马文静")).Teacher(S("003"), S("张伟"));
    c.Assign(S("001"), S("002"), S("00110"), 2).Assign(S("002"), S("001"), S("00110"), 5);
    c.Assign(S("002"), S("001"), S("00101"), 5);
    c.Heban(S("01"), S("005"), S("003"), 2, {S("00101"), S("00102"), S("00103"), S("00104")});
    c.Lesson(MakeLesson(S("10001"), S("00110"), S("002"), S("001"), 111));
    c.Lesson(MakeLesson(S("10002"), S("00110"), S("001"), S("002"), 121));
    c.Lesson(MakeLesson(S("10003"), S("00101"), S("001"), S("002"), 122));
    c.Lesson(MakeLesson(S("10004"), S("00110"), S("003"), S("002"), 101));
    c.Lesson(MakeLesson(S("10005"), S("00110"), S("004"), S("001"), 131));
    for (int i = 1; i <= 4; ++i)
        c.Lesson(MakeLesson(QStringLiteral("1001%1").arg(i), QStringLiteral("0010%1").arg(i), S("005"), S("003"), 112, 2,
                            S("01")));
}

}  // namespace

// At 1366 x 768 the names inside the lesson cells are drawn at a size a clerk can read, whether
// the grid shows a teacher (class names, four of them in a combined class) or a class (teachers'
// names); a line too long for its cell at that size is cut at the cell's edge.
TEST(TiaokeWindow, NamesInTheLessonCellsAreDrawnLegibly) {
    platform::gdi::InstallFontSubstitutions();
    test_support::MessageBoxRecorder boxes;
    Window w(FullWeek);
    w.frame->resize(1366, 768 - 140);  // the main window's client area below menu, tool and status bars
    QStringList painted;
    const auto check = [&](const char* shown, std::initializer_list<int> codes) {
        for (int code : codes)
            for (const test_support::PaintedText& t : test_support::PaintedTexts(w.Cell(code))) {
                painted << t.text;
                EXPECT_GE(t.pixelSize, platform::gdi::LegiblePixels()) << shown << " " << code << ": " << t.text.toStdString();
            }
    };
    for (const char* teacher : {"司马文静", "欧阳明华", "张伟"}) {
        w.ShowTeacher(teacher);
        check(teacher, {101, 111, 112, 121, 122, 131});
    }
    for (const char* banji : {"高一(10)班", "高一(1)班"}) {
        w.ShowClass(banji);
        check(banji, {101, 111, 112, 121, 131});
    }
    EXPECT_TRUE(painted.contains(S("高一(1)班")));
    EXPECT_TRUE(painted.filter(S("高一(4)班 高一(3)班")).size() == 1) << painted.join('|').toStdString();
}

// A course from outside whose class and teacher names run to twenty thousand characters: the
// window opens and shows every class and teacher, and fitting never measures more of a name than
// its place can show.
TEST(TiaokeWindow, FittingNeverMeasuresMoreOfANameThanItsPlaceCanShow) {
    platform::gdi::InstallFontSubstitutions();
    test_support::MessageBoxRecorder boxes;
    platform::gdi::ResetFitMeasured();
    Window w([&](CourseFixture& c) {
        FullWeek(c);
        test_support::LengthenNames(c.Db(), 20000);
    });
    w.frame->resize(1366, 768 - 140);
    for (QListWidget* list : {w.view->m_ClassList, w.view->m_TeacherList})
        for (int row = 0; row < list->count(); ++row) {
            test_support::ClickListRow(list, row);
            w.frame->grab();
        }
    test_support::ExpectFittingBounded(1366);
}
