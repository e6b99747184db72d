/*
 * Tests a lesson cell button against the notifications it sends, its colours and the way it draws
 * its texts. The fixture creates one CCourseButton in a host widget through CreateCell, sets its
 * lesson and records each Notify signal with its wParam, a copy of the block and the block's
 * address. Mouse tests send events through the ControlsTestSupport helpers and compare the
 * sequence of notification codes. Hover tests replace the cursor position with a lambda and call
 * OnTimer directly instead of waiting for the timer. Paint tests render the button alone and check
 * single pixels or the texts it painted.
 */
#include "ControlsTestSupport.h"
#include "controls/CCourseButton.h"
#include "controls/CellColours.h"
#include "controls/ControlCodes.h"
#include "controls/DesktopSeams.h"
#include "platform/gdi/FontSubstitution.h"
#include "platform/gdi/FramePattern.h"
#include "platform/gdi/TextFitBounds.h"
#include "support/PaintedTexts.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>

using namespace controls_test;

namespace {

// The copy holds the block's contents at the moment it was sent, and the address shows whether
// every report reuses one block.
struct Seen {
    int wParam;
    NMCOURSEBUTTON block;
    const NMCOURSEBUTTON* address;
};

// A host window with one lesson button, recording every notification as it arrives.
class CourseButtonFixture : public testing::Test {
protected:
    void SetUp() override {
        host.resize(300, 200);
        host.move(100, 100);
        lesson.ID = QStringLiteral("00042");
        lesson.BanjiID = QStringLiteral("00101");
        lesson.SubjectID = QStringLiteral("001");
        lesson.TeacherID = QStringLiteral("007");
        lesson.Type = 1;
        // The cell sits at (10,10)-(110,60) in the host. idFrom is 100 both here and in the test
        // that passes id 0, so it does not come from this id.
        ASSERT_TRUE(button->CreateCell(tagTIMESLICE{2, 3, 1}, QString(), controls::WS_CHILD | controls::WS_VISIBLE,
                                       RECT{10, 10, 110, 60}, &host, IDC_COURSE_CELL));
        button->m_Course = lesson;
        // The block is copied into Seen while the signal is delivered, but its address is also
        // kept for the reuse check.
        QObject::connect(button, &CCourseButton::Notify, button, [this](int w, const NMCOURSEBUTTON& b) {
            seen.push_back({w, b, &b});
        });
        host.show();
    }
    // The cursor hook is reset because the hover test's lambda captures a local variable by
    // reference, and that lambda must not outlive the test.
    void TearDown() override { controls::SetCursorPosForTesting({}); }

    std::vector<unsigned> codes() const {
        std::vector<unsigned> out;
        for (const auto& s : seen)
            out.push_back(s.block.hdr.code);
        return out;
    }

    QWidget host;
    CCourseButton* button = new CCourseButton;
    tagCOURSEALL lesson;
    std::vector<Seen> seen;
};

}  // namespace

// The point is in the button's own coordinates: (12,7) is reported as 12,7 even though the button
// lies at (10,10) in the host.
TEST_F(CourseButtonFixture, AClickReportsDownAndUpWithPointAndLesson) {
    Click(button, Qt::LeftButton, QPoint(12, 7), 1000);
    ASSERT_EQ(codes(), (std::vector<unsigned>{NM_COURSE_LBUTTONDOWN, NM_COURSE_LBUTTONUP}));
    for (const Seen& s : seen) {
        EXPECT_EQ(s.wParam, 0);
        EXPECT_EQ(s.block.hdr.idFrom, 100u);
        EXPECT_EQ(s.block.hdr.hwndFrom, button);
        EXPECT_EQ(s.block.sender, button);
        EXPECT_EQ(s.block.x, 12);
        EXPECT_EQ(s.block.y, 7);
        EXPECT_EQ(s.block.course, lesson);
        EXPECT_EQ(s.address, button->m_pNotify);  // one block, reused
    }
}

// Both reports come from a single click: the press carries wParam 100 and the release carries 0.
TEST_F(CourseButtonFixture, RightButtonCarriesWParam100OnItsPressOnly) {
    Click(button, Qt::RightButton, QPoint(3, 4), 1000);
    ASSERT_EQ(codes(), (std::vector<unsigned>{NM_COURSE_RBUTTONDOWN, NM_COURSE_RBUTTONUP}));
    EXPECT_EQ(seen[0].wParam, 100);
    EXPECT_EQ(seen[1].wParam, 0);
    EXPECT_FALSE(button->isDown());  // a right press does not press the button
}

TEST_F(CourseButtonFixture, ADoubleClickReportsOnePress) {
    // The second press of a double click is the double click, left to the button's default handling.
    DoubleClick(button, Qt::LeftButton, QPoint(5, 5), 5000);
    EXPECT_EQ(codes(), (std::vector<unsigned>{NM_COURSE_LBUTTONDOWN, NM_COURSE_LBUTTONUP, NM_COURSE_LBUTTONUP}));
    // Two clicks far apart in time are two clicks.
    seen.clear();
    // These clicks are 10000 apart, far beyond the 100 that DoubleClick uses between its presses.
    Click(button, Qt::LeftButton, QPoint(5, 5), 20000);
    Click(button, Qt::LeftButton, QPoint(5, 5), 30000);
    EXPECT_EQ(codes(), (std::vector<unsigned>{NM_COURSE_LBUTTONDOWN, NM_COURSE_LBUTTONUP, NM_COURSE_LBUTTONDOWN,
                                              NM_COURSE_LBUTTONUP}));
}

TEST_F(CourseButtonFixture, HoverEntersOnceAndLeavesWhenTheTimerFindsTheCursorOutside) {
    // The hook returns the global position of (20,20), inside the button, so the timer finds the
    // cursor there until the test moves it.
    QPoint cursor = button->mapToGlobal(QPoint(20, 20));
    controls::SetCursorPosForTesting([&] { return cursor; });
    Move(button, QPoint(20, 21));
    // The second move inside the button adds no report, and the enter report keeps the first
    // move's point (20,21).
    Move(button, QPoint(30, 25));
    ASSERT_EQ(codes(), (std::vector<unsigned>{NM_COURSE_MOUSEENTER}));
    EXPECT_EQ(seen[0].block.x, 20);
    EXPECT_EQ(seen[0].block.y, 21);
    EXPECT_EQ(button->m_bHover, 1);
    EXPECT_TRUE(button->IsHoverTimerActive());

    button->OnTimer(TIMER_COURSE_HOVER);  // still inside
    EXPECT_EQ(seen.size(), 1u);

    // x 150 lies beyond the button's width of 100, so the next tick finds the cursor outside.
    cursor = button->mapToGlobal(QPoint(150, 20));
    button->OnTimer(TIMER_COURSE_HOVER);
    ASSERT_EQ(codes(), (std::vector<unsigned>{NM_COURSE_MOUSEENTER, NM_COURSE_MOUSELEAVE}));
    // The leave report keeps the point of the report before it.
    EXPECT_EQ(seen[1].block.x, 20);
    EXPECT_EQ(seen[1].block.y, 21);
    EXPECT_EQ(button->m_bHover, 0);
    EXPECT_FALSE(button->IsHoverTimerActive());
}

TEST_F(CourseButtonFixture, TheOwnersReplayReportsPointZero) {
    // The handler is called directly, as an owner replays a press, and its point (0,0) is reported
    // as given.
    button->OnLButtonDown(0, QPoint(0, 0));
    ASSERT_EQ(codes(), (std::vector<unsigned>{NM_COURSE_LBUTTONDOWN}));
    EXPECT_EQ(seen[0].block.x, 0);
    EXPECT_EQ(seen[0].block.y, 0);
    EXPECT_EQ(button->GetCourse(), lesson);
}

TEST(CourseButton, DrawsItsStateColoursTheGridLineAndTheFrame) {
    struct Case {
        int selected, mark, hover;
        QColor centre;
    };
    // Each case gives selected, mark, hover and the colour expected at the centre. The hover case
    // keeps the unselected, unmarked colour, so hovering changes only the frame.
    const Case cases[] = {
        {0, 0, 0, QColor(0, 187, 204)},   {0, 1, 0, QColor(255, 255, 112)}, {0, 2, 0, QColor(85, 153, 153)},
        {1, 2, 0, QColor(221, 221, 221)}, {0, 0, 1, QColor(0, 187, 204)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << c.mark << c.hover);
        CCourseButton b;
        b.resize(100, 50);
        b.m_nKind = 0;
        b.m_bSelected = c.selected;
        b.m_nMark = c.mark;
        b.m_bHover = c.hover;
        const QImage image = Render(&b);
        // Pixels (0,0) and (0,30) on the left edge are the black grid line, whatever the state.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(0, 30), QColor(Qt::black));
        EXPECT_TRUE(Near(image.pixelColor(51, 26), c.centre));
        const QColor frame = platform::gdi::FramePatternBitmap().pixelColor(0, 3);
        // The frame pattern's colour appears at (40,3) exactly when the cell is selected or
        // hovered. Otherwise the corner (1,1) shows the mark's edge colour within 8.
        EXPECT_EQ(image.pixelColor(40, 3) == frame, c.selected || c.hover);
        if (!c.selected && !c.hover) {
            EXPECT_TRUE(Near(image.pixelColor(1, 1), controls::CourseCellColours(0, c.mark).edge, 8));
        }
    }
}

TEST(CourseButton, DrawsItsTextsAndSurvivesTinySizes) {
    CCourseButton b;
    b.resize(100, 50);
    b.m_nKind = 1;
    b.m_CellText.half1.line1 = QStringLiteral("语文");
    b.m_CellText.half1.line2 = QStringLiteral("张三");
    const QImage withText = Render(&b);
    b.m_nKind = 0;
    const QImage empty = Render(&b);
    int differing = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            differing += withText.pixelColor(x, y) != empty.pixelColor(x, y);
    // More than 20 differing pixels between kind 1 and kind 0 shows that the texts were actually
    // drawn.
    EXPECT_GT(differing, 20);

    for (QSize size : {QSize(0, 0), QSize(1, 1), QSize(3, 200), QSize(200, 3), QSize(7, 7)}) {
        // Kind 9 is outside the layouts tested for LessonCellTexts. Every size and kind must
        // render without a fatal failure.
        for (int kind : {0, 1, 2, 3, 4, 9}) {
            b.resize(size);
            b.m_nKind = kind;
            // Copying half1 into half2 gives kind 3 a text in both halves.
            b.m_CellText.half2 = b.m_CellText.half1;
            EXPECT_NO_FATAL_FAILURE(Render(&b));
        }
    }
}

TEST(CourseButton, CreateCellNeedsAParentAndKeepsTheBlocksID) {
    CCourseButton b;
    // Without a parent, creation fails and the button has no handle.
    EXPECT_FALSE(b.CreateCell(tagTIMESLICE{1, 1, 1}, QString(), controls::WS_CHILD, RECT{0, 0, 10, 10}, nullptr, 0));
    EXPECT_EQ(b.GetSafeHwnd(), nullptr);
    QWidget host;
    auto* xiao = new CXiaoKebiaoButton;
    EXPECT_TRUE(xiao->CreateCell(tagTIMESLICE{1, 2, 3}, QString(), controls::WS_CHILD, RECT{0, 0, 10, 10}, &host, 0));
    // The timeslice {1,2,3} is kept and its Code() is 132. A CXiaoKebiaoButton starts as kind 2,
    // and without WS_VISIBLE it stays hidden after creation.
    EXPECT_EQ(xiao->m_Timeslice.Code(), 132);
    EXPECT_EQ(xiao->m_pNotify->hdr.idFrom, 100u);
    EXPECT_EQ(xiao->m_nKind, 2);
    EXPECT_FALSE(xiao->isVisible());
}

// Every text of a lesson cell is drawn at the legible size, also where the cell is too low for
// the rule's own sizes: the first line of each half then shows whole (an em of it at least) and
// the line under it is drawn at the floor too, cut at the cell's edge. A name too long for its
// box at that size shows how it begins, from the box's left edge, and is cut at its right edge.
// Cells the rule fits keep their texts centred, whole, as before.
TEST(CourseButton, TextsOfLowCellsAndLongNamesAreDrawnLegiblyFromTheirBeginning) {
    // Substitutions are installed before LegiblePixels is read, so em is measured with the same
    // faces the drawing uses.
    platform::gdi::InstallFontSubstitutions();
    const int em = platform::gdi::LegiblePixels();
    // Painted texts are keyed by their string, so the size check below counts distinct texts.
    const auto painted = [](CCourseButton& b) {
        std::map<QString, test_support::PaintedText> byText;
        for (const test_support::PaintedText& t : test_support::PaintedTexts(&b))
            byText[t.text] = t;
        return byText;
    };
    CCourseButton b;
    b.m_CellText.half1 = {QStringLiteral("语文"), QStringLiteral("张三"), {}, {}};
    b.m_CellText.half2 = {QStringLiteral("数学"), QStringLiteral("李四"), {}, {}};
    for (int kind : {1, 2, 3, 4})
        for (int height : {10, 12, 14, 50}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", 100 x " << height);
            b.m_nKind = kind;
            b.resize(100, height);
            const auto texts = painted(b);
            const std::vector<QString> expected =
                kind == 3   ? std::vector<QString>{"语文", "张三", "数学", "李四"}
                : kind == 4 ? std::vector<QString>{"语文"}
                            : std::vector<QString>{"语文", "张三"};
            ASSERT_EQ(texts.size(), expected.size());
            for (const QString& text : expected) {
                ASSERT_EQ(texts.count(text), 1u) << text.toStdString();
                EXPECT_GE(texts.at(text).pixelSize, em) << text.toStdString();
            }
            for (const QString& first : {QStringLiteral("语文"), QStringLiteral("数学")})
                if (texts.count(first))
                    EXPECT_GE(texts.at(first).shown.height(), em) << first.toStdString();
            if (height == 50 && kind != 3)
                for (const auto& [text, t] : texts)
                    EXPECT_EQ(t.shown.left(), (100 - t.shown.width()) / 2) << text.toStdString() << ": centred";
        }

    const QString longName = QStringLiteral("信息技术与通用技术");
    // In a 60-wide box the rule's size for this name falls below the floor, so it is drawn at the
    // floor from x 0 and cut at the right.
    b.resize(60, 48);
    b.m_nKind = 1;
    b.m_CellText.half1.line1 = longName;
    ASSERT_EQ(painted(b).count(longName), 1u);
    EXPECT_EQ(painted(b).at(longName).at.x(), 0) << "its beginning at the cell's left edge";
    EXPECT_EQ(painted(b).at(longName).shown.left(), 0);
    // At width 101, kind 3 places the right half's box at x 50, as in the layout test, so the long
    // name starts there.
    b.resize(101, 48);
    b.m_nKind = 3;
    b.m_CellText.half1.line1 = QStringLiteral("语文");
    b.m_CellText.half2.line1 = longName;
    ASSERT_EQ(painted(b).count(longName), 1u);
    EXPECT_EQ(painted(b).at(longName).at.x(), 50) << "its beginning at the right half's left edge";
}
