#pragma once

#include <QString>

#include <vector>

// A piece of SQL text as SQLite's tokenizer cuts it: a word, a quoted name (without its quotes),
// a string literal (without its quotes), or a sign. Spaces and comments are dropped. The text is
// only read, never run.
struct SqlToken {
    enum class Kind { Word, Quoted, String, Sign };
    Kind kind;
    QString text;
    qsizetype begin = 0;  // where it stands in the text
    qsizetype end = 0;

    bool Is(const char* sign) const { return kind == Kind::Sign && text == QLatin1String(sign); }
    // A word compared as SQLite compares keywords: ASCII letters without regard to case.
    bool IsWord(const char* word) const;
    bool IsName() const { return kind == Kind::Word || kind == Kind::Quoted; }
};

// A declaration of the file, read into tokens.
struct SqlTokens {
    QString sql;
    std::vector<SqlToken> tokens;

    explicit SqlTokens(QString text);

    // The token closing the parenthesis opened at a token, or the end.
    size_t Closing(size_t open) const;
    // The text of tokens [from, to) as written, and the same cut short for a message: a hostile
    // file's may be long.
    QString Text(size_t from, size_t to) const;
    QString Shown(size_t from, size_t to) const;
};

// A text of the file cut short for a message: a hostile file's may be long.
QString ShownShort(const QString& text);

// Whether two names of the file are one name to SQLite: equal but for the case of ASCII letters.
bool SameSqlName(const QString& a, const QString& b);
