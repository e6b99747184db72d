/*
 * Draws a report-style ListCtrl under three colour providers that leave some colours unset and
 * samples the grabbed viewport. Row 0 stays unselected and row 1 is selected, and for each
 * provider both rows must show text on a background that is not black.
 */
#include "platform/ui/ListCtrl.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The share of the row's pixels that differ from the colour at its left edge (its background).
double inkShare(const QImage& image, const QRect& row) {
    // The background is sampled one pixel inside the left edge at mid-height; only pixels strictly
    // inside the rect are counted, and an empty rect gives 0 instead of a division by zero.
    const QRgb background = image.pixel(row.left() + 1, row.center().y());
    int differ = 0, all = 0;
    for (int y = row.top() + 1; y < row.bottom(); ++y)
        for (int x = row.left() + 1; x < row.right(); ++x, ++all)
            differ += image.pixel(x, y) != background;
    return all ? double(differ) / all : 0;
}

}  // namespace

TEST(ListCtrl, RowsWithoutOwnColoursTakeTheStylesAndStayReadable) {
    using platform::ui::ListCtrl;
    struct Case {
        const char* name;
        ListCtrl::ColorProvider colours;
    };
    // An empty QColor in a returned pair means the row has no colour of its own there.
    const Case cases[] = {
        {"selected rows coloured, others unset",
         [](int, int, bool selected) -> std::pair<QColor, QColor> {
             if (selected)
                 return {Qt::white, QColor(0, 0, 225)};
             return {};
         }},
        {"nothing set", [](int, int, bool) -> std::pair<QColor, QColor> { return {}; }},
        {"only the text set", [](int, int, bool) -> std::pair<QColor, QColor> { return {QColor(200, 0, 0), QColor()}; }},
    };
    for (const Case& c : cases) {
        ListCtrl list;
        list.SetExtendedStyle(platform::ui::LVS_EX_FULLROWSELECT);
        list.InsertColumn(0, QStringLiteral("名称"), platform::ui::LVCFMT_LEFT, 150);
        for (const char* text : {"早读", "第一节", "第二节"})
            list.InsertItem(list.GetItemCount(), QString::fromUtf8(text));
        list.SetColorProvider(c.colours);
        list.resize(200, 120);
        list.show();
        list.SetItemSelected(1, true);
        const QImage image = list.viewport()->grab().toImage();
        for (int row : {0, 1}) {
            const QRect rect = list.visualItemRect(list.item(row, 0));
            // Text counts as readable once more than 2% of the inner pixels differ from the
            // background.
            EXPECT_GT(inkShare(image, rect), 0.02) << c.name << ", row " << row << ": no text to read";
            EXPECT_NE(QColor(image.pixel(rect.left() + 1, rect.center().y())), QColor(Qt::black)) << c.name << ", row " << row;
        }
    }
}
