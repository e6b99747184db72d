/*
 * Cuts SQL text into tokens the way SQLite's tokenizer does, and compares names as SQLite does.
 * The constructor walks the text once. It drops spaces and comments and records each token with
 * its begin and end offsets into the kept text. Closing, Text and Shown then work on token
 * indices, and Text uses those offsets to cut the original spelling back out of the text.
 */
#include "data/SqlTokens.h"

namespace {

// Folds only A to Z, so letters beyond ASCII keep their case and must match exactly.
QChar asciiLower(QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c; }

// SQLite takes every character beyond ASCII as part of a name; spaces are ASCII's only (a
// vertical tab among them, after another space).
bool isSpace(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool isWordChar(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'$' || c.unicode() >= 0x80;
}

}  // namespace

bool SameSqlName(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

bool SqlToken::IsWord(const char* word) const { return kind == Kind::Word && SameSqlName(text, QLatin1String(word)); }

SqlTokens::SqlTokens(QString text) : sql(std::move(text)) {
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        const qsizetype begin = i;
        if (isSpace(c)) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // A line comment runs up to the newline, which the next pass takes as a space; without
            // a newline it runs to the end.
            i = sql.indexOf(u'\n', i);
            i = i < 0 ? n : i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            // An unclosed block comment takes in the rest of the text.
            i = sql.indexOf(QLatin1String("*/"), i + 2);
            i = i < 0 ? n : i + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            QString quoted;
            for (++i; i < n; ++i) {
                if (sql[i] != close) {
                    quoted += sql[i];
                } else if (close != u']' && i + 1 < n && sql[i + 1] == close) {
                    quoted += close;  // a quote doubled inside the quotes
                    ++i;
                } else {
                    break;
                }
            }
            // Steps past the closing mark; a quote that is never closed ends its token at the end
            // of the text.
            i = std::min(i + 1, n);
            tokens.push_back({c == u'\'' ? SqlToken::Kind::String : SqlToken::Kind::Quoted, quoted, begin, i});
        } else if (isWordChar(c)) {
            while (i < n && isWordChar(sql[i]))
                ++i;
            tokens.push_back({SqlToken::Kind::Word, sql.mid(begin, i - begin), begin, i});
        } else {
            // Every other character is a sign of one character, so '<=' becomes two signs.
            ++i;
            tokens.push_back({SqlToken::Kind::Sign, sql.mid(begin, i - begin), begin, i});
        }
    }
}

size_t SqlTokens::Closing(size_t open) const {
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        depth += tokens[i].Is("(") ? 1 : tokens[i].Is(")") ? -1 : 0;
        // Depth is counted from the token at open itself. If that token is not '(', depth is
        // already 0 and open is returned; a '(' that is never closed returns tokens.size().
        if (depth == 0)
            return i;
    }
    return tokens.size();
}

QString SqlTokens::Text(size_t from, size_t to) const {
    // An empty or out-of-range span gives an empty string instead of reading past the tokens.
    if (from >= to || to > tokens.size())
        return QString();
    return sql.mid(tokens[from].begin, tokens[to - 1].end - tokens[from].begin);
}

QString SqlTokens::Shown(size_t from, size_t to) const { return ShownShort(Text(from, to)); }

QString ShownShort(const QString& text) {
    constexpr qsizetype kShown = 60;
    if (text.size() <= kShown)
        return text;
    // Takes one more code unit when the 60th is a high surrogate, so a surrogate pair is never
    // split before the ellipsis.
    return text.left(text[kShown - 1].isHighSurrogate() ? kShown + 1 : kShown) + u'…';
}
