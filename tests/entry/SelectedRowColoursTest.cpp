// The selected row of each entry dialog's list, as drawn on the screen: the dialog's own text
// colour on its own background, whether the list has the focus or not.
#include "EntryFixture.h"

#include "entry/CBanjiInfoDlg.h"
#include "entry/CGradeInfoDlg.h"
#include "entry/CJiaoyanzuDlg.h"
#include "entry/CQingjiaXingzhiDlg.h"
#include "entry/CSubjectInfoDlg.h"
#include "entry/CTeacherInfoDlg.h"

#include "platform/gdi/FontSubstitution.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

using platform::ui::ListCtrl;

namespace {

// The pixels inside the cell's grid lines: how many are the text colour, and how many are
// neither it nor the background.
struct Ink {
    int text = 0;
    int other = 0;
};
// Scans only the pixels strictly inside the cell rectangle, one pixel in from each edge, so the
// grid lines are never counted. A pixel counts only on an exact colour match, so any blended shade
// falls under other.
Ink inkOf(const QImage& image, const QRect& cell, const QColor& text, const QColor& back) {
    Ink ink;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        for (int x = cell.left() + 1; x < cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == text)
                ++ink.text;
            else if (c != back)
                ++ink.other;
        }
    return ink;
}

// Adds one row for each dialog's table, so every list has a row 0 to select.
class SelectedRowColours : public entry_test::EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        course.Grade("001", "高一", 1).Banji("00101", "高一(1)班", "一1");
        course.Jiaoyanzu("01", "语文组", "语");
        course.Subject("001", "语文", 1);
        course.Teacher("001", "张三", "01");
        course.Row("QingjiaXingzhi", {{"ID", "01"}, {"Quancheng", "病假"}, {"Jiancheng", "病"}});
    }
};

struct Case {
    const char* dialog;
    std::function<std::unique_ptr<platform::ui::Dialog>()> open;
    QColor text;
    QColor back;
};

// A factory, so each case builds its dialog only when reached and destroys it at the end of that
// iteration.
template <class Dlg>
std::function<std::unique_ptr<platform::ui::Dialog>()> opener() {
    return [] { return std::make_unique<Dlg>(); };
}

}  // namespace

TEST_F(SelectedRowColours, EachDialogDrawsItsSelectedRowInItsOwnColoursFocusedOrNot) {
    const Case cases[] = {
        {"年级", opener<CGradeInfoDlg>(), QColor(255, 255, 0), QColor(0, 0, 255)},
        {"科目", opener<CSubjectInfoDlg>(), QColor(255, 255, 0), QColor(0, 0, 255)},
        {"教师", opener<CTeacherInfoDlg>(), QColor(255, 255, 255), QColor(0, 0, 200)},
        {"教研组", opener<CJiaoyanzuDlg>(), QColor(255, 255, 255), QColor(0, 0, 225)},
        {"请假性质", opener<CQingjiaXingzhiDlg>(), QColor(255, 255, 255), QColor(0, 0, 225)},
        {"班级", opener<CBanjiInfoDlg>(), QColor(255, 255, 255), QColor(0, 0, 225)},
    };
    test_support::MessageBoxRecorder boxes;
    // The program's own font: 宋体 9.
    platform::gdi::InstallFontSubstitutions();
    // Kept so the test restores the application font at the end.
    const QFont font = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    for (const Case& c : cases) {
        const std::unique_ptr<platform::ui::Dialog> dlg = c.open();
        dlg->Create();
        dlg->show();
        dlg->activateWindow();
        // Making the dialog the active window means the only difference between the two passes is
        // which widget inside it has the focus.
        QApplication::setActiveWindow(dlg.get());
        // Control 1008 is the list; in the unfocused pass the focus moves to line edit 1001.
        auto* list = dlg->Item<ListCtrl>(1008);
        ASSERT_NE(list, nullptr) << c.dialog;
        ASSERT_GT(list->GetItemCount(), 0) << c.dialog;
        test_support::ClickRow(list, 0);
        ASSERT_EQ(list->GetSelectedItems(), std::vector<int>{0}) << c.dialog;
        for (const bool focused : {true, false}) {
            if (focused)
                list->setFocus();
            else
                dlg->Item<QLineEdit>(1001)->setFocus();
            ASSERT_EQ(list->hasFocus(), focused) << c.dialog;
            const QImage image = list->viewport()->grab().toImage();
            // visualRect is in logical pixels and the grab is in device pixels, so the rectangle
            // is scaled: at ratio 2, a cell from x 10 to 60 covers pixels 20 to 120.
            const qreal ratio = image.devicePixelRatio();
            for (int column = 0; column < 3; ++column) {
                const QRect r = list->visualRect(list->model()->index(0, column));
                const QRect cell(QPoint(int(r.left() * ratio), int(r.top() * ratio)),
                                 QPoint(int(r.right() * ratio), int(r.bottom() * ratio)));
                const std::string where = std::string(c.dialog) + (focused ? ", focused" : ", not focused") +
                                          ", column " + std::to_string(column);
                // Two pixels in from the corner, inside the grid line and before any text, must be
                // the background.
                EXPECT_EQ(image.pixelColor(cell.left() + 2, cell.top() + 2), c.back) << where;
                // The characters are drawn in the text colour itself, not in shades between it
                // and the background, which the thin strokes of 宋体 turn grey.
                const Ink ink = inkOf(image, cell, c.text, c.back);
                // At least 20 pixels in the exact text colour show that the cell's text was drawn;
                // zero other pixels rules out anti-aliased edges.
                EXPECT_GE(ink.text, 20) << where;
                EXPECT_EQ(ink.other, 0) << where;
            }
        }
    }
    QApplication::setFont(font);
}
