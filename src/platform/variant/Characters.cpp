/*
 * Counts characters with a surrogate pair as one, and maps full-width forms to their half-width
 * ones, one UTF-16 unit at a time.
 */
#include "platform/variant/Characters.h"

#include <algorithm>

namespace platform {

qsizetype CharacterCount(QStringView text) {
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
            --count;
    return count;
}

bool MoreCharactersThan(QStringView text, qsizetype limit) {
    if (text.size() <= limit)
        return false;
    // Past 2 × (limit + 1) units the text holds more than `limit` characters whatever they are.
    return CharacterCount(text.first(std::min(text.size(), 2 * (limit + 1)))) > limit;
}

QChar HalfWidthForm(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'\uFF01' && u <= u'\uFF5E')
        return QChar(char16_t(u - 0xFEE0));
    if (u == u'\u3000')
        return QChar(u' ');
    return c;
}

QString HalfWidthForms(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += HalfWidthForm(c);
    return out;
}

}  // namespace platform
