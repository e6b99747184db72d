/*
 * Strips, trims or tests blanks as IsBlank defines them, so every caller agrees on what counts as
 * a blank.
 */
#include "platform/variant/Blanks.h"

namespace platform {

QString WithoutBlanks(QStringView text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (!IsBlank(c))
            kept += c;
    return kept;
}

QString BlanksTrimmed(const QString& text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && IsBlank(text[first]))
        ++first;
    while (end > first && IsBlank(text[end - 1]))
        --end;
    // When nothing was trimmed, the same string comes back. A text of blanks alone gives an empty
    // one, since first reaches end.
    if (first == 0 && end == text.size())
        return text;
    return text.sliced(first, end - first);
}

bool IsBlankText(QStringView text) {
    if (text.size() > kLongestBlankText)
        return false;
    for (const QChar c : text)
        if (!IsBlank(c))
            return false;
    return true;
}

}  // namespace platform
