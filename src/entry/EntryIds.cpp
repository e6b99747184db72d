/*
 * Counts up from zero through zero-padded numbers of the given width until the caller's test finds
 * one free.
 */
#include "entry/EntryIds.h"

namespace entry {

QString AllocateID(int width, const std::function<bool(const QString&)>& taken) {
    // Nine digits is the most whose power of ten still fits in an int.
    if (width <= 0 || width > 9)
        return {};
    int last = 1;
    for (int i = 0; i < width; ++i)
        last *= 10;
    for (int n = 0; n < last; ++n) {
        const QString id = QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
        if (!taken(id))
            return id;
    }
    return {};
}

}  // namespace entry
