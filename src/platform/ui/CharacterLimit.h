#pragma once

class QLineEdit;

namespace platform::ui {

// Lets an edit hold at most `characters` characters, counted as the stored text counts them: a
// character beyond the basic plane (two UTF-16 units) counts once, so a text of the bound shows
// whole whatever its characters. What is typed or pasted beyond the bound is cut where it was
// inserted, as an edit's own length limit does.
void LimitCharacters(QLineEdit* edit, int characters);

}  // namespace platform::ui
