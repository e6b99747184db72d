#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "support/MessageBoxRecorder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace selection_test {

// The user chooses the entry with this text (or this index) in a combo box.
inline bool Choose(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text);
    if (i < 0)
        return false;
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    return true;
}

// The user takes the entry with this text from the combo box with the keyboard: F4 opens the
// list, Home and the down arrow walk to the entry, Enter takes it. The combo's window must be
// shown. False when the combo has no such entry or did not take it.
inline bool PickInCombo(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text);
    if (i < 0)
        return false;
    if (!combo->window()->isVisible())
        combo->window()->show();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView* list = combo->view();
    if (!list->isVisible())
        return false;
    QTest::keyClick(list, Qt::Key_Home);
    for (int k = 0; k < i; ++k)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    return combo->currentIndex() == i && !list->isVisible();
}

// The first row of a report view whose first two columns hold these texts (the second
// ignored when empty); -1 when there is none.
inline int RowWith(const QTableWidget* list, const QString& first, const QString& second = {}) {
    for (int r = 0; r < list->rowCount(); ++r) {
        const auto text = [&](int c) { return list->item(r, c) ? list->item(r, c)->text() : QString(); };
        if (text(0) == first && (second.isEmpty() || text(1) == second))
            return r;
    }
    return -1;
}

inline QStringList ComboTexts(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The answers to a dialog's close question over a pending deletion (是 is followed by the
// warning before deletions), and what each must leave: whether the dialog closed and whether the
// deletion was written.
struct CloseAnswers {
    const char* name;
    std::vector<int> answers;
    bool saveFails;  // the course refuses the write
    bool closed;
    bool written;
};
inline std::vector<CloseAnswers> CloseQuestionCases() {
    using namespace platform::ui;
    return {
        {"取消 stays", {IDCANCEL}, false, false, false},
        {"否 closes without writing", {IDNO}, false, true, false},
        {"是 saves and closes", {IDYES, IDYES}, false, true, true},
        {"是 declined at the deletion warning stays", {IDYES, IDNO}, false, false, false},
        {"是 with a failing save stays", {IDYES, IDYES}, true, false, false},
    };
}

// Escape, then the close box, on a dialog whose only way out is its close box, with the answers
// of `c`: Escape says nothing and ends nothing; the close box asks `question` first.
inline void EscapeThenCloseBox(platform::ui::Dialog& dlg, const CloseAnswers& c, const QString& question) {
    test_support::MessageBoxRecorder boxes;
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(boxes.Boxes().empty()) << c.name;
    EXPECT_FALSE(dlg.IsEnded()) << c.name;
    for (int a : c.answers)
        boxes.Answer(a);
    dlg.close();
    ASSERT_FALSE(boxes.Boxes().empty()) << c.name;
    EXPECT_EQ(boxes.Boxes()[0].text, question) << c.name;
    EXPECT_EQ(boxes.Boxes()[0].caption, QStringLiteral("提示")) << c.name;
    EXPECT_EQ(dlg.IsEnded(), c.closed) << c.name;
}

}  // namespace selection_test
