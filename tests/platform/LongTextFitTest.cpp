#include "platform/gdi/FontSubstitution.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FittingItemDelegate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "support/ShownWhole.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

// A dialog page with the templates' usual font.
struct Page {
    QWidget window;
    Page() {
        platform::gdi::InstallFontSubstitutions();
        window.setFont(QFont(QStringLiteral("Microsoft Sans Serif"), 11));
        window.resize(400, 300);
    }
    int pixels() const { return QFontInfo(window.font()).pixelSize(); }
};

int entryPixels(const QAbstractItemView& view, int row, int column = 0) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    option.font = view.font();
    const QModelIndex index = view.model()->index(row, column);
    option.rect = view.visualRect(index);
    static_cast<FittingItemDelegate*>(view.itemDelegate())->initStyleOption(&option, index);
    return QFontInfo(option.font).pixelSize();
}

}  // namespace

// Only the entries that need it draw smaller, just enough to show whole; rows keep the list's
// height; where even the smallest readable size is too wide the entry stays cut (and the check
// says so).
TEST(LongTexts, ListEntriesTooWideForTheirCellDrawSmallerAndWhole) {
    Page page;
    ListBox list(&page.window);
    list.setGeometry(0, 0, 90, 200);
    list.addItems({S("体育与健康 (正课)"), S("语文")});
    ListCtrl report(&page.window);
    report.setGeometry(100, 0, 250, 200);
    report.InsertColumn(0, S("科目"), LVCFMT_LEFT, 90);
    report.InsertColumn(1, S("节数"), LVCFMT_LEFT, 60);
    report.InsertItem(0, S("体育与健康 (正课)"));
    report.SetItemText(0, 1, S("2"));
    page.window.show();

    EXPECT_EQ(test_support::CutTexts(&page.window), QStringList());
    EXPECT_LT(entryPixels(list, 0), page.pixels());
    EXPECT_GE(entryPixels(list, 0), 10);
    EXPECT_EQ(entryPixels(list, 1), page.pixels());
    EXPECT_EQ(list.visualRect(list.model()->index(0, 0)).height(), list.visualRect(list.model()->index(1, 0)).height());
    EXPECT_LT(entryPixels(report, 0, 0), page.pixels());
    EXPECT_EQ(entryPixels(report, 0, 1), page.pixels());

    list.setGeometry(0, 0, 40, 200);
    EXPECT_EQ(test_support::CutTexts(&page.window).size(), 1);
}

// The closed field fits the current text (and returns to the page's font for a short one); the
// dropped list is as wide as its longest entry.
TEST(LongTexts, AComboFitsItsCurrentTextAndDropsAListWideEnoughForEveryEntry) {
    Page page;
    ComboBox groups(&page.window);
    groups.setGeometry(0, 0, 90, 24);
    groups.addItems({S("语文组"), S("信息技术组"), S("体育与健康组")});
    ComboBox classes(&page.window);
    classes.setEditable(true);
    classes.setGeometry(0, 40, 80, 24);
    classes.addItems({S("1班"), S("高一(10)班")});
    page.window.show();

    for (ComboBox* combo : {&groups, &classes})
        for (int i = 0; i < combo->count(); ++i) {
            combo->setCurrentIndex(i);
            EXPECT_EQ(test_support::CutTexts(&page.window).join('\n').toStdString(), "");
        }
    groups.setCurrentIndex(2);
    EXPECT_LT(QFontInfo(groups.font()).pixelSize(), page.pixels());
    groups.setCurrentIndex(0);
    EXPECT_EQ(QFontInfo(groups.font()).pixelSize(), page.pixels());
    EXPECT_LT(QFontInfo(classes.lineEdit()->font()).pixelSize(), page.pixels());
    classes.setCurrentIndex(0);
    EXPECT_EQ(QFontInfo(classes.lineEdit()->font()).pixelSize(), page.pixels());

    // A short entry is current: the list keeps the page's font and widens for the long one.
    classes.addItem(S("体育与健康 (正课)"));
    EXPECT_EQ(test_support::CutTexts(&page.window).join('\n').toStdString(), "");
}
