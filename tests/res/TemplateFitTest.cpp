/*
 * Builds every resource dialog template into live widgets and checks the result. It checks that
 * each control's text fits, that combo boxes take their height from the font, that no combo covers
 * a control under it, that only a list with the horizontal-bar style scrolls sideways, and that a
 * spin button's buddy field can be clicked, typed into and stepped. Each test installs the font
 * substitutions before building anything. builtControls pairs widget i with template control i,
 * and the tests that index by position first assert that the counts agree.
 */
#include "platform/gdi/FontSubstitution.h"
#include "platform/ui/DialogBuilder.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TextFit.h"
#include "res/Dialogs.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform::ui;

namespace {

// The widgets the builder made, one per control of the template, in template order.
std::vector<QWidget*> builtControls(QWidget& page, const DialogTemplate& dialog) {
    // The page's widget children come back in stacking order, bottom first, and the group-box
    // lowering described below reorders them.
    BuildControls(&page, dialog, nullptr, nullptr);
    std::vector<QWidget*> made;
    for (QObject* child : page.children())
        if (auto* w = qobject_cast<QWidget*>(child))
            made.push_back(w);
    // The builder lowers the group boxes behind the other controls, one after the other: the
    // last box first, then the others in reverse, then the rest in template order.
    std::vector<QWidget*> boxes, others;
    // The lowered group boxes sit at the front of the children list, so knowing their number is
    // enough to split that list into boxes and the other controls.
    const auto boxCount = std::count_if(dialog.controls.begin(), dialog.controls.end(),
                                        [](const ControlTemplate& c) { return c.kind == ControlKind::GroupBox; });
    // If the widget count differs from the template's control count, there is no way to pair them;
    // the unsorted list is returned, and the caller's size assertion names the dialog.
    if (made.size() != dialog.controls.size())
        return made;
    // The reverse range starts at index boxCount-1 and runs back to 0. For example, template G1 L1
    // G2 E1 is built as G2 G1 L1 E1, which gives boxes G1 G2 and others L1 E1.
    boxes.assign(made.rbegin() + long(made.size() - boxCount), made.rend());
    others.assign(made.begin() + boxCount, made.end());
    std::vector<QWidget*> widgets;
    for (const ControlTemplate& c : dialog.controls) {
        // Each queue is used front to back, so the rebuilt list follows template order: G1 L1 G2
        // E1 in the example.
        std::vector<QWidget*>& from = c.kind == ControlKind::GroupBox ? boxes : others;
        widgets.push_back(from.front());
        from.erase(from.begin());
    }
    return widgets;
}

}  // namespace

TEST(TemplateFit, EveryTextFitsItsControl) {
    platform::gdi::InstallFontSubstitutions();
    for (const DialogTemplate* dialog : res::AllDialogs()) {
        QWidget page;
        const std::vector<QWidget*> widgets = builtControls(page, *dialog);
        ASSERT_EQ(widgets.size(), dialog->controls.size()) << dialog->id;
        for (size_t i = 0; i < widgets.size(); ++i) {
            const ControlTemplate& c = dialog->controls[i];
            // Empty texts, icon controls and hidden controls have nothing visible to measure; the
            // style test skips a control if either the BS_ICON bit or the WS_HIDDEN bit is set.
            if (c.text.isEmpty() || c.kind == ControlKind::Icon || (c.style & (BS_ICON | WS_HIDDEN)))
                continue;
            // The text the widget actually shows is read back from a label, button or group box;
            // any other widget kind falls back to the template text, so the check below holds for
            // it trivially.
            const QString shown = qobject_cast<QLabel*>(widgets[i])            ? qobject_cast<QLabel*>(widgets[i])->text()
                                  : qobject_cast<QAbstractButton*>(widgets[i]) ? qobject_cast<QAbstractButton*>(widgets[i])->text()
                                  : qobject_cast<QGroupBox*>(widgets[i])       ? qobject_cast<QGroupBox*>(widgets[i])->title()
                                                                               : c.text;
            // This proves the positional pairing is right before overflow is judged; without it, a
            // mismatch would measure one control's text against another control's width.
            ASSERT_EQ(shown, c.text) << "dialog " << dialog->id << ": the control is not the template's";
            // TextOverflow must report no overflow; on failure, the font's pixel size and the
            // widget width are printed to show by how much the text missed.
            EXPECT_EQ(TextOverflow(widgets[i], c.kind, c.text), 0)
                << "dialog " << dialog->id << " control " << c.id << " \"" << c.text.toStdString() << "\" at "
                << widgets[i]->font().pixelSize() << " px in " << widgets[i]->width() << " px";
        }
    }
}

TEST(TemplateFit, CombosTakeTheFontsHeightAndDropTheirTemplateHeight) {
    platform::gdi::InstallFontSubstitutions();
    int tall = 0;
    for (const DialogTemplate* dialog : res::AllDialogs()) {
        QWidget page;
        BuildControls(&page, *dialog, nullptr, nullptr);
        // Template coordinates are in dialog units of the dialog's own font, and units.Y turns
        // them into pixels.
        const DialogUnits units = UnitsOf(TemplateFont(*dialog));
        for (const ControlTemplate& c : dialog->controls) {
            if (c.kind != ControlKind::ComboBox && c.kind != ControlKind::DropDownList && c.kind != ControlKind::SimpleCombo)
                continue;
            auto* combo = qobject_cast<QComboBox*>(GetDlgItem(&page, c.id));
            ASSERT_NE(combo, nullptr) << dialog->id << "/" << c.id;
            // A built combo may not be taller than Qt's preferred height, whatever height the
            // template gave it.
            EXPECT_LE(combo->height(), combo->sizeHint().height()) << dialog->id << "/" << c.id;
            // The height is taken as the difference of the converted bottom and top edges, so
            // rounding matches the edges the builder places.
            const int template_ = units.Y(c.y + c.cy) - units.Y(c.y);
            // Only templates more than four times the preferred height count as tall. For example,
            // if the template is 200 px, the combo is 24 px and the font is 16 px, the popup must
            // show at least (200-24)/(16+2) = 9 items.
            if (template_ > 4 * combo->sizeHint().height()) {
                ++tall;
                EXPECT_GE(combo->maxVisibleItems(), (template_ - combo->height()) / (combo->fontMetrics().height() + 2))
                    << dialog->id << "/" << c.id;
            }
        }
    }
    // At least one tall combo must exist, or the popup check above was never run.
    EXPECT_GT(tall, 0);
}

// A combo standing over the top of a list or field below it hides that control's first row.
TEST(TemplateFit, NoComboCoversAControlBelowIt) {
    platform::gdi::InstallFontSubstitutions();
    for (const DialogTemplate* dialog : res::AllDialogs()) {
        QWidget page;
        const std::vector<QWidget*> widgets = builtControls(page, *dialog);
        ASSERT_EQ(widgets.size(), dialog->controls.size()) << dialog->id;
        for (size_t i = 0; i < widgets.size(); ++i) {
            auto* combo = qobject_cast<QComboBox*>(widgets[i]);
            if (!combo || (dialog->controls[i].style & WS_HIDDEN))
                continue;
            // A combo shorter than a line of text plus 4 px would clip its own text.
            EXPECT_GE(combo->height(), combo->fontMetrics().height() + 4) << dialog->id << "/" << dialog->controls[i].id;
            for (size_t j = 0; j < widgets.size(); ++j) {
                const QRect other = widgets[j]->geometry();
                // Group boxes are skipped because they enclose other controls by design; hidden
                // controls cannot be covered visibly.
                if (j == i || (dialog->controls[j].style & WS_HIDDEN) || qobject_cast<QGroupBox*>(widgets[j]))
                    continue;
                // Only controls whose top lies strictly below the combo's top and whose horizontal
                // range overlaps it can be hidden by it; the failure is a top edge that falls
                // inside the combo's height.
                const bool below = other.top() > combo->geometry().top();
                const bool sideBySide = other.left() <= combo->geometry().right() && other.right() >= combo->geometry().left();
                EXPECT_FALSE(below && sideBySide && other.top() <= combo->geometry().bottom())
                    << "dialog " << dialog->id << ": combo " << dialog->controls[i].id << " " << combo->geometry().top()
                    << "–" << combo->geometry().bottom() << " covers control " << dialog->controls[j].id << " at "
                    << other.top();
            }
        }
    }
}

TEST(TemplateFit, OnlyAListDrawnWithAHorizontalBarScrollsSideways) {
    platform::gdi::InstallFontSubstitutions();
    // The dialog has two list boxes of equal size; only control 2 carries WS_HSCROLL.
    const DialogTemplate dialog{1, {}, 200, 100, QStringLiteral("宋体"), 9, DS_CHILD,
                                {{1, ControlKind::ListBox, {}, 2, 2, 40, 80, WS_BORDER | WS_VSCROLL, {}},
                                 {2, ControlKind::ListBox, {}, 50, 2, 40, 80, WS_BORDER | WS_VSCROLL | WS_HSCROLL, {}}}};
    QWidget page;
    page.resize(400, 200);
    BuildControls(&page, dialog, nullptr, nullptr);
    // The page is shown so that isVisible on the scroll bars reflects real layout rather than an
    // unshown parent.
    page.show();
    for (int id : {1, 2}) {
        auto* list = qobject_cast<QListWidget*>(GetDlgItem(&page, id));
        ASSERT_NE(list, nullptr);
        list->addItem(QStringLiteral("体育与健康组 体育与健康组 体育与健康组"));
        // Processing events lets the list lay out the long item before the scroll bar is queried.
        QApplication::processEvents();
        EXPECT_EQ(list->horizontalScrollBar()->isVisible(), id == 2) << id;
    }
}

TEST(TemplateFit, ASpinsBuddyTakesClicksTypedDigitsAndArrowKeys) {
    platform::gdi::InstallFontSubstitutions();
    int buddies = 0;
    for (const DialogTemplate* dialog : res::AllDialogs()) {
        QWidget page;
        // The page takes the size BuildControls returns, so childAt below sees the controls inside
        // its bounds.
        page.resize(BuildControls(&page, *dialog, nullptr, nullptr));
        for (auto* spin : page.findChildren<SpinButton*>()) {
            QWidget* buddy = spin->GetBuddy();
            if (!buddy || spin->isHidden())
                continue;
            ++buddies;
            // The spin and its buddy must not overlap; otherwise part of the field would lie under
            // the arrows.
            EXPECT_FALSE(spin->geometry().intersects(buddy->geometry())) << dialog->id << "/" << GetDlgCtrlID(spin);
            // The widget found at the centre of the buddy must be the buddy itself, so a click
            // there reaches the field rather than another control.
            EXPECT_EQ(page.childAt(buddy->geometry().center()), buddy) << dialog->id << "/" << GetDlgCtrlID(spin);
        }
    }
    // At least one visible spin with a buddy must exist across all dialogs.
    EXPECT_GT(buddies, 0);

    // 年级信息's class count: click into it, type, step with the arrow keys.
    for (const DialogTemplate* dialog : res::AllDialogs())
        if (dialog->id == 133) {
            QWidget grades;
            grades.resize(BuildControls(&grades, *dialog, nullptr, nullptr));
            auto* count = qobject_cast<QLineEdit*>(GetDlgItem(&grades, 1016));
            auto* spin = qobject_cast<SpinButton*>(GetDlgItem(&grades, 1019));
            ASSERT_TRUE(count && spin);
            // A range of 1 to 30 and a start of 3 make every value the steps below produce lie
            // inside the range.
            spin->SetRange(1, 30);
            spin->SetPos(3);
            // Focus is given to whatever widget lies at the field's centre, as a click would; the
            // assertion then proves it was the field.
            test_support::FocusWidget(grades.childAt(count->geometry().center()));
            ASSERT_EQ(QApplication::focusWidget(), count);
            // Ctrl+A selects the existing "3", so typing "12" replaces it instead of appending.
            QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(count, QStringLiteral("12"));
            EXPECT_EQ(count->text(), QStringLiteral("12"));
            // The arrow key in the field steps the spin: 12 becomes 13, and the spin's position
            // follows the text.
            QTest::keyClick(count, Qt::Key_Up);
            EXPECT_EQ(count->text(), QStringLiteral("13"));
            EXPECT_EQ(spin->GetPos(), 13);
            // Two downward steps from 13 give 11.
            QTest::keyClick(count, Qt::Key_Down);
            QTest::keyClick(count, Qt::Key_Down);
            EXPECT_EQ(count->text(), QStringLiteral("11"));
        }
}
