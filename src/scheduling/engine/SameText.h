#pragma once

#include <QString>

namespace paike {

// Whether `asked` has the characters of `last`, for the caches that remember the last key asked
// for. Copies of one text share their characters, which settles it at once; an equal text held
// elsewhere takes the place of `last`, so that the next question with it is settled at once too.
inline bool SameTextAsLast(const QString& asked, QString& last) {
    if (asked.constData() == last.constData() && asked.size() == last.size())
        return true;
    if (asked != last)
        return false;
    last = asked;
    return true;
}

}  // namespace paike
