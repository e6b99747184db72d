/*
 * Checks CDialogScrollView's scroll range, position and clamping on a view of known size, then
 * checks that a dialog template naming a registered grid class builds a working CRestrictedCtrl.
 * The first test also renders the viewport, which confirms that content moves by the scroll
 * offset. The second test constructs each control once, so that its class name is registered
 * before BuildControls reads the template.
 */
#include "ControlsTestSupport.h"
#include "controls/CDialogScrollView.h"
#include "controls/CRestrictedCtrl.h"
#include "controls/CourseNoCtrl.h"
#include "controls/WindowClasses.h"
#include "platform/ui/DialogBuilder.h"

#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace controls_test;

namespace {

// A view drawing a mark at a content point, to see where the scrolled content lands.
class MarkView : public CDialogScrollView {
public:
    using CDialogScrollView::CDialogScrollView;
    // The mark sits at content x 300, outside the 200-pixel-wide view, so it only shows after
    // scrolling. At offset 250 it lands at viewport x 50 to 55 and y 10 to 15.
    void OnDraw(QPainter& painter) override { painter.fillRect(QRect(300, 10, 5, 5), Qt::red); }
};

}  // namespace

TEST(DialogScrollView, ScrollSizesSetTheRangeAndTheContentMovesWithThePosition) {
    MarkView view;
    view.resize(200, 100);
    view.show();
    view.SetScrollSizes(CDialogScrollView::MM_TEXT, QSize(1000, 50));
    // The viewport is narrower than the 200-pixel widget by the frame and any vertical scroll bar,
    // so the expected range is computed from its width rather than from 200.
    const int client = view.viewport()->width();
    int minimum = -1, maximum = -1;
    view.GetScrollRange(CDialogScrollView::SB_HORZ, &minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 1000 - client);
    EXPECT_EQ(view.GetScrollLimit(CDialogScrollView::SB_HORZ), 1000 - client);
    // SetScrollPos returns the previous position, which is 0 before any scrolling.
    EXPECT_EQ(view.SetScrollPos(CDialogScrollView::SB_HORZ, 250), 0);
    EXPECT_EQ(view.GetScrollPos(CDialogScrollView::SB_HORZ), 250);
    EXPECT_EQ(view.GetScrollPosition(), QPoint(250, 0));
    // The clamped position is the top of the range, 1000 minus the viewport width.
    view.SetScrollPos(CDialogScrollView::SB_HORZ, 5000);  // beyond the range: clamped
    EXPECT_EQ(view.GetScrollPos(CDialogScrollView::SB_HORZ), 1000 - client);

    view.ScrollToPosition(QPoint(250, 0));
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    view.viewport()->render(&image);
    // Pixel (52, 12) is content point (302, 12) after the 250 shift, inside the 300..305 by 10..15
    // mark. The y value is unchanged because there is no vertical scroll.
    EXPECT_EQ(image.pixelColor(52, 12), QColor(Qt::red));

    // A zero content size leaves no range, so both the limit and the position fall back to 0.
    view.SetScrollSizes(CDialogScrollView::MM_TEXT, QSize(0, 0));
    EXPECT_EQ(view.GetScrollLimit(CDialogScrollView::SB_HORZ), 0);
    EXPECT_EQ(view.GetScrollPos(CDialogScrollView::SB_HORZ), 0);
}

TEST(WindowClasses, TemplatesNamingTheGridClassesGetWorkingControls) {
    // The constructors register the classes.
    { CRestrictedCtrl grid; CourseNoCtrl strip; }
    EXPECT_TRUE(controls::IsWindowClassRegistered(QStringLiteral("RestrictedCtrl")));
    EXPECT_TRUE(controls::IsWindowClassRegistered(QStringLiteral("CourseNoCtrl")));
    // An unregistered name reports false, so the two checks above depend on the constructors.
    EXPECT_FALSE(controls::IsWindowClassRegistered(QStringLiteral("NoSuchCtrl")));

    platform::ui::DialogTemplate dialog;
    dialog.cx = 300;
    dialog.cy = 200;
    platform::ui::ControlTemplate grid;
    grid.id = 1086;
    grid.kind = platform::ui::ControlKind::Custom;
    grid.x = 10, grid.y = 10, grid.cx = 200, grid.cy = 150;
    grid.className = QStringLiteral("RestrictedCtrl");
    dialog.controls.push_back(grid);
    QWidget host;
    // BuildControls creates each template control as a child of host under its id, and
    // GetDlgItemAs finds it by that id and type.
    platform::ui::BuildControls(&host, dialog, {}, {});
    auto* built = platform::ui::GetDlgItemAs<CRestrictedCtrl>(&host, 1086);
    ASSERT_NE(built, nullptr);
    // Three days with four rows each give the 12 cells checked next.
    built->BuildGrid(Week({1, 2, 3}, 0, 4, 0, 0));
    EXPECT_EQ(built->m_Cells.size(), 12u);
}
