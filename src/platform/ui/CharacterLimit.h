#pragma once

class QLineEdit;
class QString;

namespace platform::ui {

// Lets an edit hold at most `characters` characters, counted as the stored text counts them: a
// character beyond the basic plane (two UTF-16 units) counts once, so a text of the bound shows
// whole whatever its characters. What is typed or pasted beyond the bound is cut where it was
// inserted, as an edit's own length limit does.
void LimitCharacters(QLineEdit* edit, int characters);

// The first `characters` characters of `text`, counted the same way: a character beyond the
// basic plane is kept whole or left out, never cut in half. For a text that no edit bounds while
// it is typed (a multi-line one), cut when it is taken.
QString LeftCharacters(const QString& text, int characters);

}  // namespace platform::ui
