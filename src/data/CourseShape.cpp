#include "data/CourseShape.h"

#include "data/Schema.h"
#include "data/SchoolRecordCheck.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RowCursor.h"

#include <QHash>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

enum class Affinity { Integer, Text, Blob, Real, Numeric };

// The affinity SQLite gives a declared type: its rules, in their order.
Affinity affinityOf(const QByteArray& declared) {
    const QByteArray type = declared.toUpper();
    if (type.contains("INT"))
        return Affinity::Integer;
    if (type.contains("CHAR") || type.contains("CLOB") || type.contains("TEXT"))
        return Affinity::Text;
    if (type.contains("BLOB") || type.trimmed().isEmpty())
        return Affinity::Blob;
    if (type.contains("REAL") || type.contains("FLOA") || type.contains("DOUB"))
        return Affinity::Real;
    return Affinity::Numeric;
}

QString shownType(const QByteArray& declared) {
    return declared.trimmed().isEmpty() ? QStringLiteral("(无类型)") : QString::fromUtf8(declared);
}

// Whether a column declared so keeps what the program writes into a column of its schema, and
// reads back as the program reads it. INTEGER and NUMERIC store the program's numbers alike.
bool typeKeeps(const schema::Column& column, const QByteArray& declared) {
    const Affinity affinity = affinityOf(declared);
    const bool readAsDate = platform::db::DeclaredAsDate(declared.constData());
    if (qstrcmp(column.type, "TEXT") == 0)
        return affinity == Affinity::Text && !readAsDate;
    const bool date = qstrcmp(column.type, "DATETIME") == 0;
    return (affinity == Affinity::Integer || affinity == Affinity::Numeric) && readAsDate == date;
}

QString typeRule(const schema::Column& column) {
    if (qstrcmp(column.type, "TEXT") == 0)
        return QStringLiteral("这一列存放文字,应声明为 TEXT 一类的类型(如 TEXT、VARCHAR(20)),程序写入的 ID 和名称才能原样保存");
    if (qstrcmp(column.type, "DATETIME") == 0)
        return QStringLiteral("这一列存放日期,应声明为 DATETIME,程序写入的日期才能原样保存和读出");
    return QStringLiteral("这一列存放整数,应声明为 INTEGER 一类的类型(如 INTEGER、INT),程序写入的数字才能原样保存");
}

// A collation of another program's, which the program's connection does not have.
QString missingCollationRule(const QString& collation) {
    return QStringLiteral("本程序没有排序规则 %1(它属于另一个程序),保存这个表时无法按它比较,保存就会失败")
        .arg(collation);
}

const QString kCollationRule =
    QStringLiteral("程序逐字区分大小写地比较这一列的值,它的排序规则应是 BINARY,否则 A01 和 a01 这样不同的值会被当作同一个");

struct TableColumn {
    QString name;
    QByteArray type;
    bool notNull = false;
    bool hasDefault = false;
    int hidden = 0;  // 2 and 3: computed from other columns
    int pk = 0;
};

std::vector<TableColumn> columnsOf(platform::db::Connection& connection, const QString& table) {
    std::vector<TableColumn> columns;
    platform::db::RowCursor rows(
        connection, QStringLiteral("SELECT name, type, \"notnull\", dflt_value IS NOT NULL, hidden, pk "
                                   "FROM pragma_table_xinfo(?)"),
        {table});
    while (rows.Next())
        columns.push_back({rows.Text(0), rows.Text(1).toUtf8(), rows.Int32(2) != 0, rows.Int32(3) != 0,
                           rows.Int32(4), rows.Int32(5)});
    return columns;
}

// The column of the file under a name, in any case, or none.
const TableColumn* fileColumn(const std::vector<TableColumn>& columns, const QString& name) {
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [&](const TableColumn& c) { return c.name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == columns.end() ? nullptr : &*found;
}

const schema::Column* schemaColumn(const schema::Table& table, const QString& name) {
    for (const schema::Column& column : table.columns)
        if (name.compare(QLatin1String(column.name), Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

void checkColumns(platform::db::Connection& connection, const schema::Table& table,
                  const std::vector<TableColumn>& columns) {
    const QString tableName = QString::fromLatin1(table.name);
    for (const schema::Column& column : table.columns) {
        const QString name = QString::fromLatin1(column.name);
        const TableColumn* found = fileColumn(columns, name);
        if (!found)
            continue;  // told by the value check, which needs every column
        if (found->hidden >= 2)
            throw CourseValueError::Declared(tableName, name, shownType(found->type) + QStringLiteral(" GENERATED ALWAYS"),
                                             QStringLiteral("这一列由其他列计算而来,程序保存时不能写入它"));
        if (!typeKeeps(column, found->type))
            throw CourseValueError::Declared(tableName, name, shownType(found->type), typeRule(column));
        const char* collation = nullptr;
        if (sqlite3_table_column_metadata(connection.Handle(), "main", table.name, column.name, nullptr, &collation,
                                          nullptr, nullptr, nullptr) == SQLITE_OK &&
            collation && qstricmp(collation, "BINARY") != 0)
            throw CourseValueError::Declared(tableName, name,
                                             shownType(found->type) + QStringLiteral(" COLLATE ") + QString::fromUtf8(collation),
                                             kCollationRule);
    }
    // A column of its own that another program added: the program's insertions leave it out.
    for (const TableColumn& column : columns) {
        if (schemaColumn(table, column.name) || column.hidden != 0 || !column.notNull || column.hasDefault)
            continue;
        // An INTEGER PRIMARY KEY numbers the rows by itself.
        if (column.pk == 1 && column.type.trimmed().compare("INTEGER", Qt::CaseInsensitive) == 0)
            continue;
        throw CourseValueError::Declared(tableName, column.name, shownType(column.type) + QStringLiteral(" NOT NULL"),
                                         QStringLiteral("程序不写这一列,它应允许为空或有默认值,否则程序新增的行都存不进去"));
    }
}

// The key the program holds a table's rows once by, or none.
const schema::Key* keyOf(const schema::Table& table) {
    for (const schema::Key& key : schema::CourseKeys())
        if (qstrcmp(key.table, table.name) == 0)
            return &key;
    return nullptr;
}

QString keyText(const schema::Key& key) {
    QStringList columns;
    for (const char* column : key.columns)
        columns << QLatin1String(column);
    return columns.join(u'、');
}

// An index of a table, or a unique constraint: its columns as they are compared.
struct Index {
    QString name;
    QString origin;    // c for CREATE INDEX, u for UNIQUE, pk for PRIMARY KEY
    QString declared;  // how it was declared, for the message
    bool unique = false;
    bool partial = false;
    struct Part {
        QString column;  // empty for an expression
        QString collation;
    };
    std::vector<Part> parts;
};

std::vector<Index> indexesOf(platform::db::Connection& connection, const QString& table) {
    std::vector<Index> found;
    {
        platform::db::RowCursor rows(
            connection, QStringLiteral("SELECT name, origin, \"unique\", partial FROM pragma_index_list(?)"), {table});
        while (rows.Next()) {
            Index index{rows.Text(0), rows.Text(1), {}, rows.Int32(2) != 0, rows.Int32(3) != 0, {}};
            index.declared = index.origin == QLatin1String("pk")  ? QStringLiteral("PRIMARY KEY")
                             : index.origin == QLatin1String("u") ? QStringLiteral("UNIQUE")
                             : index.unique                       ? QStringLiteral("唯一索引 ") + index.name
                                                                  : QStringLiteral("索引 ") + index.name;
            found.push_back(std::move(index));
        }
    }
    for (Index& index : found) {
        platform::db::RowCursor parts(
            connection, QStringLiteral("SELECT cid, name, coll FROM pragma_index_xinfo(?) WHERE \"key\" ORDER BY seqno"),
            {index.name});
        while (parts.Next())
            index.parts.push_back({parts.Int32(0) == -2 ? QString() : parts.Text(1), parts.Text(2)});
    }
    return found;
}

// The unique indexes and constraints of a table.
std::vector<Index> uniquesOf(const schema::Table& course, const std::vector<TableColumn>& columns,
                             const std::vector<Index>& indexes) {
    std::vector<Index> found;
    bool pkIndexed = false;
    for (const Index& index : indexes) {
        pkIndexed |= index.origin == QLatin1String("pk");
        if (index.unique)
            found.push_back(index);
    }
    // An INTEGER PRIMARY KEY has no index: the rows are numbered by it. On a column of another
    // program (an import's running number) SQLite numbers each row the program adds by itself,
    // so it refuses none of them.
    if (!pkIndexed) {
        std::vector<const TableColumn*> pk;
        for (const TableColumn& column : columns)
            if (column.pk > 0)
                pk.push_back(&column);
        if (pk.size() == 1 && schemaColumn(course, pk.front()->name))
            found.push_back({{}, QStringLiteral("pk"), QStringLiteral("PRIMARY KEY"), true, false,
                             {{pk.front()->name, QStringLiteral("BINARY")}}});
    }
    return found;
}

// A column of another program's that the program's insertions leave empty: it may be empty and
// has no default.
bool leftEmpty(const schema::Table& table, const std::vector<TableColumn>& columns, const QString& name) {
    if (name.isEmpty() || schemaColumn(table, name))
        return false;
    const TableColumn* column = fileColumn(columns, name);
    return column && column->hidden == 0 && !column->notNull && !column->hasDefault;
}

void checkUniques(const schema::Table& table, const std::vector<TableColumn>& columns,
                  const std::vector<Index>& indexes) {
    const QString tableName = QString::fromLatin1(table.name);
    const schema::Key* key = keyOf(table);
    for (const Index& unique : uniquesOf(table, columns, indexes)) {
        // Every row the program adds leaves such a column empty, and no two empty values are
        // the same to a unique constraint: it refuses none of them.
        if (std::any_of(unique.parts.begin(), unique.parts.end(),
                        [&](const Index::Part& part) { return leftEmpty(table, columns, part.column); }))
            continue;
        QStringList names;
        QString collations;
        bool plain = true;
        for (const Index::Part& part : unique.parts) {
            names << (part.column.isEmpty() ? QStringLiteral("(表达式)") : part.column);
            if (part.column.isEmpty() || part.collation.compare(QLatin1String("BINARY"), Qt::CaseInsensitive) != 0) {
                plain = false;
                if (!part.column.isEmpty())
                    collations = QStringLiteral(" COLLATE ") + part.collation;
            }
        }
        const QString shownColumns = names.join(u'、');
        if (!plain)
            throw CourseValueError::Declared(tableName, shownColumns, unique.declared + collations, kCollationRule);
        // The program holds rows once by their key and lets any other values repeat; a narrower
        // constraint would refuse rows it saves.
        const bool coversKey = key && std::all_of(key->columns.begin(), key->columns.end(), [&](const char* k) {
            return names.contains(QLatin1String(k), Qt::CaseInsensitive);
        });
        if (unique.partial || !coversKey) {
            const QString rule = key ? QStringLiteral("程序只要求 %1 不重复,这一约束会拒绝程序要保存的行").arg(keyText(*key))
                                     : QStringLiteral("程序允许这个表中有相同的行,这一约束会拒绝程序要保存的行");
            throw CourseValueError::Declared(tableName, shownColumns,
                                             unique.declared + (unique.partial ? QStringLiteral("(部分行)") : QString()),
                                             rule);
        }
    }
}

// A piece of a declaration as SQLite reads it: a word, a quoted name (without its quotes), a
// string, or a sign.
struct Token {
    enum class Kind { Word, Quoted, String, Sign };
    Kind kind;
    QString text;
    qsizetype begin = 0;  // where it stands in the declaration
    qsizetype end = 0;

    bool Is(const char* sign) const { return kind == Kind::Sign && text == QLatin1String(sign); }
    bool IsWord(const char* word) const {
        return kind == Kind::Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool IsName() const { return kind == Kind::Word || kind == Kind::Quoted; }
};

// A table or index as the file declares it, read into tokens.
struct Declaration {
    QString sql;
    std::vector<Token> tokens;

    explicit Declaration(QString text) : sql(std::move(text)) {
        const qsizetype n = sql.size();
        const auto wordChar = [](QChar c) {
            return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80;
        };
        for (qsizetype i = 0; i < n;) {
            const QChar c = sql[i];
            const qsizetype begin = i;
            if (c.isSpace()) {
                ++i;
            } else if (sql.mid(i, 2) == QLatin1String("--")) {
                i = sql.indexOf(u'\n', i);
                i = i < 0 ? n : i;
            } else if (sql.mid(i, 2) == QLatin1String("/*")) {
                i = sql.indexOf(QLatin1String("*/"), i + 2);
                i = i < 0 ? n : i + 2;
            } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
                const QChar close = c == u'[' ? QChar(u']') : c;
                QString text;
                for (++i; i < n; ++i) {
                    if (sql[i] != close) {
                        text += sql[i];
                    } else if (close != u']' && i + 1 < n && sql[i + 1] == close) {
                        text += close;  // a quote doubled inside the quotes
                        ++i;
                    } else {
                        break;
                    }
                }
                i = std::min(i + 1, n);
                tokens.push_back({c == u'\'' ? Token::Kind::String : Token::Kind::Quoted, text, begin, i});
            } else if (wordChar(c)) {
                while (i < n && wordChar(sql[i]))
                    ++i;
                tokens.push_back({Token::Kind::Word, sql.mid(begin, i - begin), begin, i});
            } else {
                ++i;
                tokens.push_back({Token::Kind::Sign, sql.mid(begin, i - begin), begin, i});
            }
        }
    }

    // The token closing the parenthesis opened at a token, or the end.
    size_t Closing(size_t open) const {
        int depth = 0;
        for (size_t i = open; i < tokens.size(); ++i) {
            depth += tokens[i].Is("(") ? 1 : tokens[i].Is(")") ? -1 : 0;
            if (depth == 0)
                return i;
        }
        return tokens.size();
    }

    // The text of tokens [from, to) as written, cut short for a message: a hostile file's may be long.
    QString Shown(size_t from, size_t to) const {
        constexpr qsizetype kShown = 60;
        const QString text = Text(from, to);
        if (text.size() <= kShown)
            return text;
        return text.left(text[kShown - 1].isHighSurrogate() ? kShown + 1 : kShown) + u'…';
    }
    QString Text(size_t from, size_t to) const {
        if (from >= to || to > tokens.size())
            return QString();
        return sql.mid(tokens[from].begin, tokens[to - 1].end - tokens[from].begin);
    }
};

Declaration declarationOf(platform::db::Connection& connection, const char* type, const QString& name) {
    platform::db::RowCursor row(
        connection, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"),
        {QString::fromLatin1(type), name});
    return Declaration(row.Next() && row.IsText(0) ? row.Text(0) : QString());
}

// The columns of the table that tokens [from, to) name, in the order they are first named.
QStringList columnsNamedIn(const Declaration& declaration, size_t from, size_t to,
                           const std::vector<TableColumn>& columns) {
    QStringList named;
    for (size_t i = from; i < to; ++i) {
        const Token& token = declaration.tokens[i];
        if (!token.IsName() || (i + 1 < to && declaration.tokens[i + 1].Is("(")))
            continue;
        if (const TableColumn* column = fileColumn(columns, token.text); column && !named.contains(column->name))
            named << column->name;
    }
    return named;
}

// What the program's connection computes with: SQLite's own collations and functions.
class Known {
public:
    explicit Known(platform::db::Connection& connection) : m_connection(connection) {
        platform::db::RowCursor rows(connection, QStringLiteral("SELECT DISTINCT name FROM pragma_function_list"));
        while (rows.Next())
            m_functions << rows.Text(0);
    }

    bool Function(const QString& name) const { return m_functions.contains(name, Qt::CaseInsensitive); }

    // Tried on a comparison: the connection's list of collations also holds the names it has
    // met in the file's declarations without having them.
    bool Collation(const QString& name) const {
        const QString key = name.toLower();
        if (!m_collations.contains(key)) {
            QString quoted = name;
            quoted.replace(u'"', QLatin1String("\"\""));
            try {
                platform::db::RowCursor compare(m_connection, QStringLiteral("SELECT '' < '' COLLATE \"%1\"").arg(quoted));
                m_collations.insert(key, true);
            } catch (const platform::db::DbError&) {
                m_collations.insert(key, false);
            }
        }
        return m_collations.value(key);
    }

private:
    platform::db::Connection& m_connection;
    QStringList m_functions;
    mutable QHash<QString, bool> m_collations;
};

// Words of SQL that a parenthesis may follow without being a function's.
bool keywordBeforeParenthesis(const Token& token) {
    static const char* const words[] = {"AND", "OR",   "NOT",  "IN",   "IS",     "LIKE",   "GLOB",    "BETWEEN",
                                        "CASE", "WHEN", "THEN", "ELSE", "END",    "CAST",   "ESCAPE",  "EXISTS",
                                        "AS",  "ON",   "WHERE", "ISNULL", "NOTNULL", "COLLATE", "DISTINCT"};
    return std::any_of(std::begin(words), std::end(words), [&](const char* word) { return token.IsWord(word); });
}

// Why the program's connection cannot compute tokens [from, to), as the rule of the message: a
// collation or function of another program's that it lacks.
std::optional<QString> uncomputable(const Declaration& declaration, size_t from, size_t to, const Known& known) {
    const std::vector<Token>& tokens = declaration.tokens;
    for (size_t i = from; i < to; ++i) {
        const Token& token = tokens[i];
        if (token.IsWord("COLLATE") && i + 1 < to && tokens[i + 1].IsName() && !known.Collation(tokens[i + 1].text))
            return missingCollationRule(tokens[i + 1].text);
        QString function;
        if (token.IsWord("REGEXP") || token.IsWord("MATCH"))
            function = token.text.toLower();  // operators that call the function of their name
        else if (token.IsName() && i + 1 < to && tokens[i + 1].Is("(") && !keywordBeforeParenthesis(token))
            function = token.text;
        if (!function.isEmpty() && !known.Function(function))
            return QStringLiteral("本程序没有函数 %1(它属于另一个程序),保存这个表时无法计算它,保存就会失败")
                .arg(function);
    }
    return std::nullopt;
}

// Every index is kept up to date by every save: its collations and expressions must be ones the
// program's connection computes for any row.
void checkIndexes(platform::db::Connection& connection, const schema::Table& table,
                  const std::vector<TableColumn>& columns, const std::vector<Index>& indexes, const Known& known) {
    const QString tableName = QString::fromLatin1(table.name);
    for (const Index& index : indexes) {
        for (const Index::Part& part : index.parts)
            if (!known.Collation(part.collation))
                throw CourseValueError::Declared(tableName, part.column.isEmpty() ? QStringLiteral("(表达式)") : part.column,
                                                 index.declared + QStringLiteral(" COLLATE ") + part.collation,
                                                 missingCollationRule(part.collation));
        const bool expression = std::any_of(index.parts.begin(), index.parts.end(),
                                            [](const Index::Part& part) { return part.column.isEmpty(); });
        if (index.origin != QLatin1String("c") || (!expression && !index.partial))
            continue;
        // Its terms after ON and the table's name, and the condition after them.
        const Declaration declaration = declarationOf(connection, "index", index.name);
        const std::vector<Token>& tokens = declaration.tokens;
        size_t open = 0;
        while (open < tokens.size() && !tokens[open].IsWord("ON"))
            ++open;
        while (open < tokens.size() && !tokens[open].Is("("))
            ++open;
        if (open >= tokens.size())
            continue;
        if (const auto problem = uncomputable(declaration, open + 1, tokens.size(), known)) {
            const QStringList named = columnsNamedIn(declaration, open + 1, tokens.size(), columns);
            throw CourseValueError::Declared(tableName, named.isEmpty() ? QStringLiteral("(表达式)") : named.join(u'、'),
                                             index.declared + u' ' + declaration.Shown(open, tokens.size()),
                                             *problem);
        }
    }
}

// The conditions (CHECK) and computed columns of a table, each by the tokens of its expression.
struct Clause {
    QString column;  // the column it is declared on, empty for a constraint of the table
    size_t from = 0;
    size_t to = 0;
};

void clausesOf(const Declaration& declaration, std::vector<Clause>& checks, std::vector<Clause>& computed) {
    const std::vector<Token>& tokens = declaration.tokens;
    size_t open = 0;
    while (open < tokens.size() && !tokens[open].Is("("))
        ++open;
    const size_t close = declaration.Closing(open);
    // One definition, a column's or the table's constraint, between commas.
    const auto definition = [&](size_t from, size_t to) {
        if (from >= to)
            return;
        static const char* const constraints[] = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"};
        const bool ofTable = std::any_of(std::begin(constraints), std::end(constraints),
                                         [&](const char* word) { return tokens[from].IsWord(word); });
        const QString column = ofTable ? QString() : tokens[from].text;
        for (size_t i = from; i < to; ++i) {
            const bool check = tokens[i].IsWord("CHECK");
            if (i + 1 < to && tokens[i + 1].Is("(") && (check || (!ofTable && tokens[i].IsWord("AS")))) {
                const size_t end = declaration.Closing(i + 1);
                (check ? checks : computed).push_back({column, i + 2, std::min(end, to)});
                i = end;
            } else if (tokens[i].Is("(")) {
                i = declaration.Closing(i);
            }
        }
    };
    size_t from = open + 1;
    for (size_t i = open + 1; i < close && i < tokens.size(); ++i) {
        if (tokens[i].Is(",")) {
            definition(from, i);
            from = i + 1;
        } else if (tokens[i].Is("(")) {
            i = declaration.Closing(i);
        }
    }
    definition(from, std::min(close, tokens.size()));
}

// Whether a condition on columns that the program's rows leave empty lets such a row in: SQLite
// refuses a row only where its condition is false, not where it is unknown.
bool holdsOnEmpty(platform::db::Connection& connection, const QString& table, const QString& condition,
                  const QStringList& columns) {
    QStringList empty;
    for (QString column : columns)
        empty << QStringLiteral("NULL AS \"%1\"").arg(column.replace(u'"', QLatin1String("\"\"")));
    if (empty.isEmpty())
        empty << QStringLiteral("NULL");
    try {
        platform::db::RowCursor row(connection, QStringLiteral("SELECT coalesce(NOT (%1), 0) FROM (SELECT %2) AS \"%3\"")
                                                    .arg(condition, empty.join(QLatin1String(", ")), table));
        return row.Next() && row.IsInt32(0) && row.Int32(0) == 0;
    } catch (const platform::db::DbError&) {
        return false;  // a condition the connection cannot compute holds on nothing
    }
}

// The program declares no condition on its tables and cannot tell which values another
// program's would refuse: a condition stands only on columns that the program's rows leave
// empty, and only if it lets an empty one in. A computed column of another program's must be
// computed for every row the program saves.
void checkClauses(platform::db::Connection& connection, const schema::Table& table,
                  const std::vector<TableColumn>& columns, const Known& known) {
    const QString tableName = QString::fromLatin1(table.name);
    const Declaration declaration = declarationOf(connection, "table", tableName);
    std::vector<Clause> checks, computed;
    clausesOf(declaration, checks, computed);
    for (const Clause& check : checks) {
        const QStringList named = columnsNamedIn(declaration, check.from, check.to, columns);
        if (std::all_of(named.begin(), named.end(), [&](const QString& name) { return leftEmpty(table, columns, name); }) &&
            holdsOnEmpty(connection, tableName, declaration.Text(check.from, check.to), named))
            continue;
        throw CourseValueError::Declared(
            tableName, !named.isEmpty() ? named.join(u'、') : !check.column.isEmpty() ? check.column : QStringLiteral("(表达式)"),
            QStringLiteral("CHECK (%1)").arg(declaration.Shown(check.from, check.to)),
            uncomputable(declaration, check.from, check.to, known)
                .value_or(QStringLiteral("程序不要求这一条件,程序要保存的值可能不满足它,保存就会失败")));
    }
    for (const Clause& column : computed) {
        const TableColumn* found = fileColumn(columns, column.column);
        if (!found || schemaColumn(table, column.column))
            continue;  // a computed column of the program's is refused by itself
        const QString declared =
            shownType(found->type) + QStringLiteral(" AS (%1)").arg(declaration.Shown(column.from, column.to));
        if (found->notNull)
            throw CourseValueError::Declared(tableName, found->name, declared + QStringLiteral(" NOT NULL"),
                                             QStringLiteral("这一列由程序写入的列计算而来而不能为空,程序要保存的值可能使它为空,保存就会失败"));
        if (const auto problem = uncomputable(declaration, column.from, column.to, known))
            throw CourseValueError::Declared(tableName, found->name, declared, *problem);
    }
}

// Whatever else keeps SQLite from writing the program's rows shows when their statements are
// made ready, which needs no row and changes nothing.
void checkWritable(platform::db::Connection& connection, const schema::Table& table,
                   const std::vector<TableColumn>& columns) {
    QStringList names, values, sets;
    for (const schema::Column& column : table.columns)
        if (fileColumn(columns, QLatin1String(column.name))) {
            names << QStringLiteral("\"%1\"").arg(QLatin1String(column.name));
            values << QStringLiteral("?");
            sets << names.back() + QStringLiteral(" = ?");
        }
    if (names.isEmpty())
        return;  // told by the value check
    const QString tableName = QString::fromLatin1(table.name);
    const QString statements[] = {
        QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(tableName, names.join(u','), values.join(u',')),
        QStringLiteral("UPDATE \"%1\" SET %2").arg(tableName, sets.join(u',')),
        QStringLiteral("DELETE FROM \"%1\" WHERE %2").arg(tableName, sets.front()),
    };
    sqlite3* db = connection.Handle();
    for (const QString& statement : statements) {
        const QByteArray sql = statement.toUtf8();
        sqlite3_mutex_enter(sqlite3_db_mutex(db));
        sqlite3_stmt* prepared = nullptr;
        const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &prepared, nullptr);
        const QString reason = rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(prepared);
        sqlite3_mutex_leave(sqlite3_db_mutex(db));
        if (rc != SQLITE_OK)
            throw CourseValueError::Unwritable(tableName, reason);
    }
}

}  // namespace

void CheckCourseShape(platform::db::Connection& connection) {
    const Known known(connection);
    for (const schema::Table& table : schema::CourseTables()) {
        const QString name = QString::fromLatin1(table.name);
        const std::vector<TableColumn> columns = columnsOf(connection, name);
        checkColumns(connection, table, columns);
        const std::vector<Index> indexes = indexesOf(connection, name);
        checkUniques(table, columns, indexes);
        checkIndexes(connection, table, columns, indexes, known);
        checkClauses(connection, table, columns, known);
        checkWritable(connection, table, columns);
    }
}
