/*
 * Tests for the scrolling strip of lesson buttons. The static size rules are checked first: the
 * size a button gets when the strip is attached, the size after a resize, and a button's rectangle
 * at a given index and scroll offset. Buttons added with AddCourse are placed at a fixed pitch,
 * and the total scroll size grows with them; RemoveAll resets the size and the offset. The strip
 * lays out from the scroll offset, rewrites its buttons' notification codes into its own codes,
 * and copes with a handler that empties the strip from inside a button's notification.
 */
#include "ControlsTestSupport.h"
#include "controls/ControlCodes.h"
#include "controls/CourseNoCtrl.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace controls_test;

namespace {

// Builds a lesson of type 1 for a fixed class ID. The slot defaults to an empty timeslice.
tagCOURSEALL Lesson(const QString& id, tagTIMESLICE slot = {}) {
    tagCOURSEALL c;
    c.ID = id;
    c.BanjiID = QStringLiteral("00101");
    c.Timeslice = slot;
    c.Type = 1;
    return c;
}

}  // namespace

TEST(CourseStrip, ButtonSizeRules) {
    struct Case {
        bool horizontal;
        int outerW, outerH;
        QSize attach, resize;
    };
    const Case cases[] = {
        {true, 600, 100, {71, 75}, {120, 75}},    // 575 / 8 = 71
        {true, 460, 100, {50, 75}, {120, 75}},    // 54 is below 55
        {true, 1000, 100, {121, 75}, {121, 75}},  // 975 / 8
        {true, 600, 60, {71, 50}, {120, 50}},     // 35 is below 50
        {false, 100, 600, {80, 71}, {120, 71}},
        {false, 200, 300, {175, 50}, {175, 50}},
        {true, 0, 0, {50, 50}, {120, 50}},        // no size at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << " " << c.outerW << "x" << c.outerH);
        // The size functions take the inner size, which is the outer size minus 25.
        EXPECT_EQ(CourseNoCtrl::AttachButtonSize(c.horizontal, c.outerW - 25, c.outerH - 25), c.attach);
        EXPECT_EQ(CourseNoCtrl::ResizeButtonSize(c.horizontal, c.outerW - 25, c.outerH - 25), c.resize);
    }
    // Buttons sit at margin + index × (size + 5) along the strip, minus the scroll offset. With
    // offset 300, index 0 starts at 5 − 300 = −295; index 2 starts at 5 + 2 × 125 = 255 across, or
    // at 5 + 2 × 55 = 115 down.
    EXPECT_EQ(CourseNoCtrl::ButtonRect(true, 0, {120, 50}, {5, 5}, {300, 0}).left(), -295);
    EXPECT_EQ(CourseNoCtrl::ButtonRect(true, 2, {120, 50}, {5, 5}, {0, 0}), QRect(255, 5, 120, 50));
    EXPECT_EQ(CourseNoCtrl::ButtonRect(false, 2, {120, 50}, {5, 5}, {0, 0}), QRect(5, 115, 120, 50));
}

TEST(CourseStrip, AddsButtonsAtTheirPitchAndGrowsTheScrollRange) {
    CourseNoCtrl strip;
    strip.resize(600, 100);
    // PreSubclassWindow applies the attach rule (575 / 8 = 71 wide). The later OnSize call
    // switches to the resize rule, which gives 120 for the same strip.
    strip.PreSubclassWindow();
    EXPECT_EQ(strip.m_szButton, QSize(71, 75));
    strip.OnSize(0, 0, 0);
    EXPECT_EQ(strip.m_szButton, QSize(120, 75));
    // Fixing the size makes the pitch 125 and the height 50 for the totals below.
    strip.m_szButton = QSize(120, 50);
    COURSECELLTEXT text;
    text.half1.line1 = QStringLiteral("数学");
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(strip.AddCourse(n == 2 ? 2 : 1, Lesson(QString::number(n), tagTIMESLICE{1, n, 1}), text), n - 1);
        // Width is the 5 margin, a 125 pitch for each earlier button, the last button's 120 and 30
        // more: 530 for four buttons. Height is 5 + 50 + 30 = 85.
        EXPECT_EQ(strip.GetTotalSize(), QSize(5 + 125 * (n - 1) + 120 + 30, 85));
    }
    CCourseButton* first = strip.GetButton(0);
    EXPECT_EQ(first->geometry().topLeft(), QPoint(5, 5));
    EXPECT_EQ(strip.GetButton(1)->m_nKind, 2);
    // The fourth lesson's slot {1, 4, 1} gives code 114 on the button and in its stored course.
    EXPECT_EQ(strip.GetButton(3)->m_Timeslice.Code(), 114);
    EXPECT_EQ(strip.GetButton(3)->GetCourse().Timeslice.Code(), 114);
    EXPECT_EQ(first->m_CellText.half1.line1, "数学");
    EXPECT_EQ(first->objectName(), "100");
    // Buttons live in the scroll area's viewport, not on the strip widget itself.
    EXPECT_EQ(first->parentWidget(), strip.viewport());

    strip.RemoveAll();
    FlushDeletions();
    EXPECT_EQ(strip.GetCount(), 0);
    EXPECT_TRUE(strip.viewport()->findChildren<CCourseButton*>().isEmpty());
    EXPECT_EQ(strip.GetTotalSize(), QSize(0, 0));
    // RemoveAll also resets the scroll offset, so the next button starts again at (5, 5).
    EXPECT_EQ(strip.m_ptOffset, QPoint(0, 0));
    EXPECT_EQ(strip.AddCourse(1, Lesson(QStringLiteral("9")), text), 0);
    EXPECT_EQ(strip.GetButton(0)->geometry().topLeft(), QPoint(5, 5));

    // Drawn: the background between buttons and a button's gradient and grid line.
    strip.show();
    QImage image(strip.viewport()->size(), QImage::Format_RGB32);
    strip.viewport()->render(&image);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(240, 240, 240));
    // The column at x = 5 is the button's left edge, which is drawn as a black grid line.
    EXPECT_EQ(image.pixelColor(5, 20), QColor(Qt::black));
    const QRect button = strip.GetButton(0)->geometry();
    EXPECT_TRUE(Near(image.pixelColor(button.left() + button.width() / 2 + 1, button.top() + button.height() / 2 + 1),
                     QColor(0, 187, 204), 10));
}

TEST(CourseStrip, ScrolledStripLaysOutFromTheOffset) {
    CourseNoCtrl strip;
    strip.resize(600, 100);
    strip.show();
    strip.OnSize(0, 0, 0);
    for (int i = 0; i < 10; ++i)
        strip.AddCourse(1, Lesson(QString::number(i)), COURSECELLTEXT{});
    // Setting the horizontal scroll position updates m_ptOffset. The buttons move only when OnSize
    // lays them out again.
    strip.SetScrollPos(CDialogScrollView::SB_HORZ, 300);
    EXPECT_EQ(strip.m_ptOffset.x(), 300);
    strip.OnSize(0, 0, 0);
    // Button 0 ends up at 5 − 300. Each further button adds the 125 pitch.
    EXPECT_EQ(strip.GetButton(0)->geometry().left(), -295);
    EXPECT_EQ(strip.GetButton(1)->geometry().left(), -295 + 125);
    // A resize keeps the range in step with the new button width.
    strip.resize(1000, 100);
    EXPECT_EQ(strip.m_szButton.width(), 121);
    // At 1000 wide the attach rule gives 975 / 8 = 121, above 120, so the pitch becomes 126 and
    // the width 5 + 1134 + 121 + 30 = 1290.
    EXPECT_EQ(strip.GetTotalSize().width(), 5 + 126 * 9 + 121 + 30);
    // The owner clamps a remembered position to the bar's limit after a refill.
    EXPECT_EQ(strip.GetScrollLimit(CDialogScrollView::SB_HORZ),
              strip.GetTotalSize().width() - strip.viewport()->width());
}

TEST(CourseStrip, RewritesTheButtonsCodes) {
    EXPECT_EQ(CourseNoCtrl::StripCode(NM_COURSE_LBUTTONDOWN), unsigned(NM_STRIP_LBUTTONDOWN));
    EXPECT_EQ(CourseNoCtrl::StripCode(NM_COURSE_RBUTTONDOWN), 0x13DBu);
    EXPECT_EQ(CourseNoCtrl::StripCode(NM_COURSE_RBUTTONUP), 0x13DAu);
    EXPECT_EQ(CourseNoCtrl::StripCode(NM_COURSE_MOUSELEAVE), 0x13DDu);
    // A code the strip does not know maps to 0.
    EXPECT_EQ(CourseNoCtrl::StripCode(40017), 0u);

    QWidget owner;
    auto* strip = new CourseNoCtrl(&owner);
    strip->resize(600, 100);
    strip->OnSize(0, 0, 0);
    strip->AddCourse(1, Lesson(QStringLiteral("0007"), tagTIMESLICE{2, 1, 1}), COURSECELLTEXT{});
    owner.show();
    QSignalSpy spy(strip, &CourseNoCtrl::Notify);
    CCourseButton* button = strip->GetButton(0);
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(10, 11));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(12, 13));
    ASSERT_EQ(spy.count(), 4);
    // The right click is sent first, then the left, each as a press followed by a release.
    const unsigned expected[] = {0x13DB, 0x13DA, 0x13D8, 0x13D9};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spy.at(i).at(0).toInt(), 0);  // the strip sends every code with wParam 0
        const auto block = spy.at(i).at(1).value<NMCOURSEBUTTON>();
        EXPECT_EQ(block.hdr.code, expected[i]);
        EXPECT_EQ(block.hdr.idFrom, 100u);
        EXPECT_EQ(block.hdr.hwndFrom, button);
        EXPECT_EQ(block.sender, button);
        EXPECT_EQ(block.course.ID, "0007");
        EXPECT_EQ(block.course.Timeslice.Code(), 211);
    }
    EXPECT_EQ(spy.at(0).at(1).value<NMCOURSEBUTTON>().x, 10);
    // The button's own block now carries the strip's code.
    EXPECT_EQ(button->m_pNotify->hdr.code, 0x13D9u);
}

TEST(CourseStrip, AButtonMayBeRemovedFromInsideItsOwnNotification) {
    QWidget owner;
    auto* strip = new CourseNoCtrl(&owner);
    strip->resize(600, 100);
    strip->AddCourse(1, Lesson(QStringLiteral("1")), COURSECELLTEXT{});
    owner.show();
    // The owner refills the strip when a strip lesson is chosen.
    QObject::connect(strip, &CourseNoCtrl::Notify, strip, [strip](int, const NMCOURSEBUTTON& b) {
        if (b.hdr.code == NM_STRIP_LBUTTONDOWN) {
            // Emptying the strip deletes the button that is still sending the notification. The
            // test relies on that deletion waiting until the handler returns.
            strip->RemoveAll();
            strip->AddCourse(1, Lesson(QStringLiteral("2")), COURSECELLTEXT{});
        }
    });
    QTest::mouseClick(strip->GetButton(0), Qt::LeftButton, {}, QPoint(5, 5));
    // Only after the flush are the old buttons gone, leaving just the new one.
    FlushDeletions();
    ASSERT_EQ(strip->GetCount(), 1);
    EXPECT_EQ(strip->GetButton(0)->GetCourse().ID, "2");
}
