#include "platform/ui/CharacterLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kFace = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units

qsizetype characters(const QString& text) { return text.toUcs4().size(); }

}  // namespace

// A text at the bound shows whole, whatever its characters; what is typed or pasted beyond the
// bound is cut where it went in, and a character is never cut in half.
TEST(CharacterLimit, TheBoundCountsCharactersAndCutsWhatWentInLast) {
    QLineEdit edit;
    platform::ui::LimitCharacters(&edit, 5);
    edit.setText(kFace.repeated(5));
    EXPECT_EQ(edit.text(), kFace.repeated(5));
    edit.setText(kFace.repeated(7));
    EXPECT_EQ(edit.text(), kFace.repeated(5));

    edit.setText("abcd");
    edit.setFocus();
    edit.setCursorPosition(2);
    QTest::keyClicks(&edit, "XYZ");
    EXPECT_EQ(edit.text(), "abXcd");

    edit.setText("abc");
    edit.setCursorPosition(1);
    QApplication::clipboard()->setText(kFace.repeated(4));
    edit.paste();
    EXPECT_EQ(edit.text(), "a" + kFace.repeated(2) + "bc");
    EXPECT_EQ(characters(edit.text()), 5);
    EXPECT_EQ(edit.cursorPosition(), 1 + 2 * 2);
}

// A key typed into a full edit is refused as the edit's own length limit refuses it: the text
// stays, nothing reports a change, and what was typed before can still be undone.
TEST(CharacterLimit, AKeyTypedIntoAFullEditKeepsWhatCanBeUndone) {
    QLineEdit edit;
    platform::ui::LimitCharacters(&edit, 5);
    edit.show();
    edit.setText("abc");
    edit.setFocus();
    edit.setCursorPosition(3);
    QTest::keyClicks(&edit, "de");
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    QTest::keyClicks(&edit, "f");
    EXPECT_EQ(edit.text(), "abcde");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(edit.isModified());
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), "abc");
}
