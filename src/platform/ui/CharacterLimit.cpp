#include "platform/ui/CharacterLimit.h"

#include "platform/variant/Characters.h"

#include <QLineEdit>
#include <QString>
#include <QValidator>

#include <algorithm>

namespace platform::ui {

namespace {

// The start of the character that ends just before `end`.
qsizetype previousCharacter(const QString& text, qsizetype end) {
    --end;
    if (end > 0 && text[end].isLowSurrogate() && text[end - 1].isHighSurrogate())
        --end;
    return end;
}

class CharacterValidator : public QValidator {
public:
    CharacterValidator(int characters, QLineEdit* edit)
        : QValidator(edit), m_characters(characters), m_last(edit->text()) {}

    State validate(QString& input, int& pos) const override {
        qsizetype excess = platform::CharacterCount(input) - m_characters;
        if (excess <= 0) {
            m_last = input;
            return Acceptable;
        }
        // The characters just before the cursor are the ones inserted last; a text set whole
        // has the cursor at its end.
        qsizetype end = std::clamp<qsizetype>(pos, 0, input.size());
        qsizetype start = end;
        for (; excess > 0 && start > 0; --excess)
            start = previousCharacter(input, start);
        input.remove(start, end - start);
        pos = int(start);
        for (; excess > 0 && !input.isEmpty(); --excess)
            input.truncate(previousCharacter(input, input.size()));
        pos = std::min(pos, int(input.size()));
        // Nothing of what was typed or pasted is left (a key typed into a full edit): the edit
        // refuses it as its own length limit does, keeping the steps to undo. A text cut in part
        // is set anew, which drops them. A text set whole (it has no steps to undo) is always
        // cut, never left over the bound.
        const auto* edit = qobject_cast<const QLineEdit*>(parent());
        if (input == m_last && edit && edit->isUndoAvailable())
            return Invalid;
        m_last = input;
        return Acceptable;
    }

private:
    int m_characters;
    mutable QString m_last;  // the edit's text as last accepted
};

}  // namespace

QString LeftCharacters(const QString& text, int characters) {
    qsizetype end = 0;
    for (int taken = 0; taken < characters && end < text.size(); ++taken)
        end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
    return text.left(end);
}

void LimitCharacters(QLineEdit* edit, int characters) {
    if (!edit)
        return;
    // Units are no limit of their own: every character takes at most two.
    edit->setMaxLength(2 * characters);
    edit->setValidator(new CharacterValidator(characters, edit));
}

}  // namespace platform::ui
