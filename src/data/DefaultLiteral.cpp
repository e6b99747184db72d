#include "data/DefaultLiteral.h"

#include "data/SqlTokens.h"

#include <QRegularExpression>

#include <algorithm>

// Quoted texts and blobs are read by hand: a pattern over a long literal gives up and would take
// it for an expression.

namespace {

// A literal between two `quote` characters, one inside written twice, from `from` to the end.
bool quotedToEnd(const QString& value, qsizetype from, QChar quote) {
    if (value.size() - from < 2 || value[from] != quote || value.back() != quote)
        return false;
    for (qsizetype i = from + 1; i < value.size() - 1; ++i) {
        if (value[i] != quote)
            continue;
        if (i + 1 >= value.size() - 1 || value[i + 1] != quote)
            return false;
        ++i;
    }
    return true;
}

// The text between the quotes as stored: UTF-8, a doubled quote once.
qsizetype unquotedBytes(const QString& value, QChar quote) {
    return value.mid(1, value.size() - 2).replace(QString(2, quote), QString(quote)).toUtf8().size();
}

bool isHexBlob(const QString& value) {
    if (value.size() < 3 || (value[0] != u'x' && value[0] != u'X') || !quotedToEnd(value, 1, u'\'') ||
        value.size() % 2 == 0)
        return false;
    return std::all_of(value.begin() + 2, value.end() - 1, [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

}  // namespace

std::optional<DefaultLiteral> ReadDefaultLiteral(const QString& declared) {
    using Kind = DefaultLiteral::Kind;
    static const QRegularExpression integer(QStringLiteral("^[+-]?(?:[0-9]+|0[xX][0-9a-fA-F]+)$"));
    static const QRegularExpression real(QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    const QString value = declared.trimmed();
    if (SameSqlName(value, QStringLiteral("NULL")))
        return DefaultLiteral{Kind::Null, 0};
    for (const QChar quote : {QChar(u'\''), QChar(u'"')})
        if (quotedToEnd(value, 0, quote))
            return DefaultLiteral{Kind::Text, unquotedBytes(value, quote)};
    // The time of the insertion as text: HH:MM:SS, YYYY-MM-DD, or both.
    const std::pair<const char*, qsizetype> clocks[] = {
        {"CURRENT_TIME", 8}, {"CURRENT_DATE", 10}, {"CURRENT_TIMESTAMP", 19}};
    for (const auto& [word, bytes] : clocks)
        if (SameSqlName(value, QLatin1String(word)))
            return DefaultLiteral{Kind::Text, bytes};
    if (isHexBlob(value))
        return DefaultLiteral{Kind::Blob, (value.size() - 3) / 2};
    // Numbers as written: a bound on the few bytes SQLite stores of them.
    if (SameSqlName(value, QStringLiteral("TRUE")) || SameSqlName(value, QStringLiteral("FALSE")) ||
        integer.match(value).hasMatch())
        return DefaultLiteral{Kind::Integer, value.size()};
    if (real.match(value).hasMatch())
        return DefaultLiteral{Kind::Real, value.size()};
    return std::nullopt;
}
