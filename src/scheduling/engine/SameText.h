#pragma once

#include <QString>

namespace paike {

// For the caches that remember the last key asked for.
//
// Whether `asked` is a copy of `last`, sharing its characters: then it is the same text.
inline bool SharesText(const QString& asked, const QString& last) {
    return asked.constData() == last.constData() && asked.size() == last.size();
}
// Whether `asked` has the characters of `last`. An equal text held elsewhere takes the place of
// `last`, so that the next question with it is settled by SharesText.
inline bool SameTextAsLast(const QString& asked, QString& last) {
    if (SharesText(asked, last))
        return true;
    if (asked != last)
        return false;
    last = asked;
    return true;
}

}  // namespace paike
