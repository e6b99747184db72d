#include "data/CourseShape.h"

#include "data/DefaultLiteral.h"
#include "data/NewRowCost.h"
#include "data/Schema.h"
#include "data/SchemaRows.h"
#include "data/SchoolRecordCheck.h"
#include "data/SqlTokens.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/RowCursor.h"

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

// The collations every SQLite connection has; the program's connection has no other.
bool builtInCollation(const QString& name) {
    return SameSqlName(name, QStringLiteral("BINARY")) || SameSqlName(name, QStringLiteral("NOCASE")) ||
           SameSqlName(name, QStringLiteral("RTRIM"));
}

QString missingCollationRule(const QString& collation) {
    return QStringLiteral("本程序没有排序规则 %1(它属于另一个程序),保存这个表时无法按它比较,保存就会失败")
        .arg(collation);
}

const QString kCollationRule =
    QStringLiteral("程序逐字区分大小写地比较这一列的值,它的排序规则应是 BINARY,否则 A01 和 a01 这样不同的值会被当作同一个");
const QString kCheckRule = QStringLiteral("程序不要求这一条件,程序要保存的值可能不满足它,保存就会失败");
const QString kConflictRule =
    QStringLiteral("它让 SQLite 在保存时按自己的办法处理冲突,程序写入的行可能被悄悄丢弃或改动,保存却报告成功");
const QString kExpressionRule =
    QStringLiteral("程序每次保存都要计算这个表达式,本程序不计算课程文件声明的表达式,它可能使保存失败或耗尽内存");

// A column as SQLite built it (PRAGMA table_xinfo).
struct TableColumn {
    QString name;
    QByteArray type;
    bool notNull = false;
    std::optional<QString> defaultText;  // the default as declared, never computed
    int hidden = 0;                      // 2 and 3: computed from other columns
    int pk = 0;
};

std::vector<TableColumn> columnsOf(platform::db::Connection& connection, const QString& table) {
    std::vector<TableColumn> columns;
    platform::db::RowCursor rows(
        connection,
        QStringLiteral(
            "SELECT name, type, \"notnull\", dflt_value, hidden, pk FROM pragma_table_xinfo(?, 'main') ORDER BY cid"),
        {table});
    while (rows.Next())
        columns.push_back({rows.Text(0), rows.Text(1).toUtf8(), rows.Int32(2) != 0,
                           rows.StorageType(3) == SQLITE_NULL ? std::nullopt : std::optional<QString>(rows.Text(3)),
                           rows.Int32(4), rows.Int32(5)});
    return columns;
}

// The column of the file under a name, in any case, or none.
const TableColumn* fileColumn(const std::vector<TableColumn>& columns, const QString& name) {
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [&](const TableColumn& c) { return SameSqlName(c.name, name); });
    return found == columns.end() ? nullptr : &*found;
}

const schema::Column* schemaColumn(const schema::Table& table, const QString& name) {
    for (const schema::Column& column : table.columns)
        if (SameSqlName(name, QLatin1String(column.name)))
            return &column;
    return nullptr;
}

// The columns the program's saves find a table's rows by, or none.
const schema::Key* keyOf(const schema::Table& table) {
    for (const schema::Key& key : schema::CourseSaveKeys())
        if (qstrcmp(key.table, table.name) == 0)
            return &key;
    return nullptr;
}

bool isKeyColumn(const schema::Key* key, const QString& name) {
    return key && std::any_of(key->columns.begin(), key->columns.end(),
                              [&](const char* k) { return SameSqlName(name, QLatin1String(k)); });
}

QString keyText(const schema::Key& key) {
    QStringList columns;
    for (const char* column : key.columns)
        columns << QLatin1String(column);
    return columns.join(u'、');
}

// How the table itself is kept: STRICT tables refuse a value of another type than the column's.
bool isStrict(platform::db::Connection& connection, const QString& table) {
    platform::db::RowCursor row(connection, QStringLiteral("SELECT strict FROM pragma_table_list(?) WHERE schema = 'main'"),
                                {table});
    return row.Next() && row.Int32(0) != 0;
}

// An INTEGER PRIMARY KEY of a table with rowids: SQLite numbers the rows by it itself.
bool numbersRows(const std::vector<TableColumn>& columns, const TableColumn& column, bool pkIndexed) {
    return !pkIndexed && column.pk == 1 &&
           std::count_if(columns.begin(), columns.end(), [](const TableColumn& c) { return c.pk > 0; }) == 1 &&
           SameSqlName(QString::fromUtf8(column.type.trimmed()), QStringLiteral("INTEGER"));
}

using Literal = DefaultLiteral::Kind;

// Every row the program adds stores the default of each column it does not write: a constant
// longer than this would make a course grow by that much with every lesson saved.
constexpr qsizetype kLongestDefault = 1024;

// Whether a constant suits a column: what the program stores there for one of its columns, what
// a STRICT table takes for a column of another program's.
bool literalSuits(Literal literal, const schema::Column* column, const QByteArray& declared, bool strict) {
    if (literal == Literal::Null)
        return true;
    if (column) {
        if (qstrcmp(column->type, "TEXT") == 0)
            return literal == Literal::Text;
        if (qstrcmp(column->type, "DATETIME") == 0)
            return literal == Literal::Integer || literal == Literal::Real;
        return literal == Literal::Integer;
    }
    if (!strict)
        return true;
    const QByteArray type = declared.trimmed().toUpper();
    if (type == "INT" || type == "INTEGER")
        return literal == Literal::Integer;
    if (type == "REAL")
        return literal == Literal::Integer || literal == Literal::Real;
    if (type == "TEXT")
        return literal == Literal::Text;
    if (type == "BLOB")
        return literal == Literal::Blob;
    return true;  // ANY
}

QString collationOf(platform::db::Connection& connection, const QString& table, const QString& column) {
    const QByteArray tableName = table.toUtf8();
    const QByteArray columnName = column.toUtf8();
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(connection.Handle(), "main", tableName.constData(), columnName.constData(),
                                      nullptr, &collation, nullptr, nullptr, nullptr) != SQLITE_OK ||
        !collation)
        return QStringLiteral("BINARY");
    return QString::fromUtf8(collation);
}

// The program's columns keep their types, compare as written and are written by the program;
// they may be required (NOT NULL) only where every save fills them, in the key. A column of
// another program's is left out of every row the program adds: it takes its default, a
// constant, or stays empty.
void checkColumns(platform::db::Connection& connection, const schema::Table& table,
                  const std::vector<TableColumn>& columns, bool pkIndexed, bool strict) {
    const QString tableName = QString::fromLatin1(table.name);
    const schema::Key* key = keyOf(table);
    for (const TableColumn& column : columns) {
        const schema::Column* own = schemaColumn(table, column.name);
        if (column.hidden >= 2)
            throw CourseValueError::Declared(
                tableName, column.name, shownType(column.type) + QStringLiteral(" GENERATED ALWAYS"),
                own ? QStringLiteral("这一列由其他列计算而来,程序保存时不能写入它") : kExpressionRule);
        if (own && !typeKeeps(*own, column.type))
            throw CourseValueError::Declared(tableName, column.name, shownType(column.type), typeRule(*own));
        const QString collation = collationOf(connection, tableName, column.name);
        if (!builtInCollation(collation))
            throw CourseValueError::Declared(tableName, column.name,
                                             shownType(column.type) + QStringLiteral(" COLLATE ") + collation,
                                             missingCollationRule(collation));
        if (own && !SameSqlName(collation, QStringLiteral("BINARY")))
            throw CourseValueError::Declared(tableName, column.name,
                                             shownType(column.type) + QStringLiteral(" COLLATE ") + collation,
                                             kCollationRule);
        const std::optional<DefaultLiteral> constant =
            column.defaultText ? ReadDefaultLiteral(*column.defaultText) : DefaultLiteral{Literal::Null, 0};
        const std::optional<Literal> literal = constant ? std::optional<Literal>(constant->kind) : std::nullopt;
        const QString declaredDefault =
            column.defaultText ? QStringLiteral(" DEFAULT ") + ShownShort(*column.defaultText) : QString();
        if (!literal)
            throw CourseValueError::Declared(
                tableName, column.name, shownType(column.type) + declaredDefault,
                QStringLiteral("默认值是要计算的表达式,程序新增行时 SQLite 要计算它,它可能使保存失败或耗尽内存;默认值只能是常量"));
        if (constant->bytes > kLongestDefault)
            throw CourseValueError::Declared(
                tableName, column.name, shownType(column.type) + declaredDefault,
                QStringLiteral("默认值是长达 %1 字节的常量,程序新增的每一行都要存入一份,一次保存就可能让课程文件增大许多倍;"
                               "常量默认值不能超过 %2 字节")
                    .arg(constant->bytes)
                    .arg(kLongestDefault));
        if (!literalSuits(*literal, own, column.type, strict))
            throw CourseValueError::Declared(
                tableName, column.name, shownType(column.type) + declaredDefault,
                QStringLiteral("默认值不是这一列存放的那类值,程序新增的行不写这一列时,存入它会失败或存入不合适的值"));
        if (!column.notNull || numbersRows(columns, column, pkIndexed))
            continue;
        if (own && !isKeyColumn(key, column.name))
            throw CourseValueError::Declared(
                tableName, column.name, shownType(column.type) + QStringLiteral(" NOT NULL") + declaredDefault,
                QStringLiteral("程序不保证这一列有值(例如没有日期的代课),它应允许为空,否则保存就会失败"));
        if (!own && *literal == Literal::Null)
            throw CourseValueError::Declared(
                tableName, column.name, shownType(column.type) + QStringLiteral(" NOT NULL") + declaredDefault,
                QStringLiteral("程序不写这一列,它应允许为空或有默认值,否则程序新增的行都存不进去"));
    }
}

// An index of a table, or a unique constraint: its columns as they are compared.
struct Index {
    QString name;
    QString origin;    // c for CREATE INDEX, u for UNIQUE, pk for PRIMARY KEY
    QString declared;  // how it was declared, for the message
    bool unique = false;
    bool partial = false;
    struct Part {
        QString column;  // empty for an expression (or the row number)
        QString collation;
        int cid = -1;  // the column's place in the table
    };
    std::vector<Part> parts;

    bool Plain() const {
        return std::none_of(parts.begin(), parts.end(), [](const Part& part) { return part.column.isEmpty(); });
    }
};

std::vector<Index> indexesOf(platform::db::Connection& connection, const QString& table) {
    std::vector<Index> found;
    {
        platform::db::RowCursor rows(
            connection, QStringLiteral("SELECT name, origin, \"unique\", partial FROM pragma_index_list(?, 'main')"),
            {table});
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
            connection,
            QStringLiteral("SELECT cid, name, coll FROM pragma_index_xinfo(?, 'main') WHERE \"key\" ORDER BY seqno"),
            {index.name});
        while (parts.Next())
            index.parts.push_back({parts.Int32(0) < 0 ? QString() : parts.Text(1), parts.Text(2), parts.Int32(0)});
    }
    return found;
}

// The columns of the table that tokens [from, to) name, in the order they are first named.
QStringList columnsNamedIn(const SqlTokens& declaration, size_t from, size_t to,
                           const std::vector<TableColumn>& columns) {
    QStringList named;
    for (size_t i = from; i < to && i < declaration.tokens.size(); ++i) {
        const SqlToken& token = declaration.tokens[i];
        if (!token.IsName() || (i + 1 < to && declaration.tokens[i + 1].Is("(")))
            continue;
        if (const TableColumn* column = fileColumn(columns, token.text); column && !named.contains(column->name))
            named << column->name;
    }
    return named;
}

// An index's terms after ON and the table's name, as written, and the columns they name.
std::pair<QString, QStringList> indexTerms(platform::db::Connection& connection, const Index& index,
                                           const std::vector<TableColumn>& columns) {
    const SqlTokens declaration(IndexDeclaration(connection, index.name).value_or(QString()));
    const std::vector<SqlToken>& tokens = declaration.tokens;
    size_t open = 0;
    while (open < tokens.size() && !tokens[open].IsWord("ON"))
        ++open;
    while (open < tokens.size() && !tokens[open].Is("("))
        ++open;
    return {declaration.Shown(open, tokens.size()), columnsNamedIn(declaration, open, tokens.size(), columns)};
}

// Every index is kept up to date by every save: it may only list columns, each compared by a
// collation every connection has. A unique one refuses a row the program saves unless it takes
// in every column the program finds the table's rows by, only columns the program writes, and
// compares them as written.
void checkIndexes(platform::db::Connection& connection, const schema::Table& table,
                  const std::vector<TableColumn>& columns, const std::vector<Index>& indexes) {
    const QString tableName = QString::fromLatin1(table.name);
    const schema::Key* key = keyOf(table);
    for (const Index& index : indexes) {
        QStringList names;
        for (const Index::Part& part : index.parts)
            names << (part.column.isEmpty() ? QStringLiteral("(表达式)") : part.column);
        const QString shownColumns = names.join(u'、');
        for (const Index::Part& part : index.parts)
            if (!builtInCollation(part.collation))
                throw CourseValueError::Declared(tableName, part.column.isEmpty() ? QStringLiteral("(表达式)") : part.column,
                                                 index.declared + QStringLiteral(" COLLATE ") + part.collation,
                                                 missingCollationRule(part.collation));
        if (index.unique) {
            QString collations;
            for (const Index::Part& part : index.parts)
                if (!part.column.isEmpty() && !SameSqlName(part.collation, QStringLiteral("BINARY")))
                    collations = QStringLiteral(" COLLATE ") + part.collation;
            if (!index.Plain() || !collations.isEmpty())
                throw CourseValueError::Declared(tableName, shownColumns, index.declared + collations, kCollationRule);
            const bool coversKey =
                key && std::all_of(key->columns.begin(), key->columns.end(), [&](const char* k) {
                    return std::any_of(index.parts.begin(), index.parts.end(),
                                       [&](const Index::Part& part) { return SameSqlName(part.column, QLatin1String(k)); });
                });
            const bool ownColumns = std::all_of(index.parts.begin(), index.parts.end(), [&](const Index::Part& part) {
                return schemaColumn(table, part.column) != nullptr;
            });
            if (index.partial || !coversKey || !ownColumns) {
                const QString rule = key ? QStringLiteral("程序只要求 %1 不重复,这一约束会拒绝程序要保存的行").arg(keyText(*key))
                                         : QStringLiteral("程序允许这个表中有相同的行,这一约束会拒绝程序要保存的行");
                throw CourseValueError::Declared(
                    tableName, shownColumns,
                    index.declared + (index.partial ? QStringLiteral("(部分行)") : QString()), rule);
            }
            continue;
        }
        if (index.Plain() && !index.partial)
            continue;
        const auto [terms, named] = indexTerms(connection, index, columns);
        throw CourseValueError::Declared(
            tableName, named.isEmpty() ? QStringLiteral("(表达式)") : named.join(u'、'), index.declared + u' ' + terms,
            index.partial ? QStringLiteral("索引带有条件(WHERE),程序每次保存都要计算这一条件,本程序不计算课程文件声明的条件")
                          : kExpressionRule);
    }
}

// An INTEGER PRIMARY KEY on one of the program's columns is a unique key with no index. On a
// column of another program's it numbers the rows the program adds: SQLite picks each new
// number, and with AUTOINCREMENT never one used before, so once the numbers run out every row
// the program adds is refused, told as a full disk.
void checkRowNumber(const schema::Table& table, const std::vector<TableColumn>& columns, bool pkIndexed,
                    const SqlTokens& declaration) {
    for (const TableColumn& column : columns) {
        if (!numbersRows(columns, column, pkIndexed))
            continue;
        const QString tableName = QString::fromLatin1(table.name);
        if (!schemaColumn(table, column.name)) {
            const bool autoincrement = std::any_of(declaration.tokens.begin(), declaration.tokens.end(),
                                                   [](const SqlToken& token) { return token.IsWord("AUTOINCREMENT"); });
            throw CourseValueError::Declared(
                tableName, column.name,
                QStringLiteral("INTEGER PRIMARY KEY") + (autoincrement ? QStringLiteral(" AUTOINCREMENT") : QString()),
                QStringLiteral("这一列给每一行编号,程序新增的行由 SQLite 接着编号;编号用尽时程序新增的行都存不进去,"
                               "还会被说成磁盘已满"));
        }
        const schema::Key* key = keyOf(table);
        if (key && key->columns.size() == 1 && SameSqlName(column.name, QLatin1String(key->columns.front())))
            continue;
        throw CourseValueError::Declared(
            tableName, column.name, QStringLiteral("PRIMARY KEY"),
            key ? QStringLiteral("程序只要求 %1 不重复,这一约束会拒绝程序要保存的行").arg(keyText(*key))
                : QStringLiteral("程序允许这个表中有相同的行,这一约束会拒绝程序要保存的行"));
    }
}

// What no PRAGMA shows: conditions (CHECK) and how conflicts are settled (ON CONFLICT). The
// declaration's text is only cut into tokens; any such word outside strings and quoted names
// refuses the table, naming the definition it stands in.
void checkClauses(const SqlTokens& declaration, const QString& tableName, const std::vector<TableColumn>& columns) {
    const std::vector<SqlToken>& tokens = declaration.tokens;
    // The definitions between the commas of the outer parentheses.
    std::vector<size_t> starts{0};
    int depth = 0;
    size_t open = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Is("(") && ++depth == 1 && open == tokens.size()) {
            open = i;
            starts = {i + 1};
        } else if (tokens[i].Is(")")) {
            --depth;
        } else if (tokens[i].Is(",") && depth == 1) {
            starts.push_back(i + 1);
        }
    }
    const auto definitionAt = [&](size_t at) {
        size_t from = 0;
        for (const size_t start : starts)
            if (start <= at)
                from = start;
        size_t to = from;
        for (int level = 0; to < tokens.size(); ++to) {
            if (tokens[to].Is("("))
                ++level;
            else if (tokens[to].Is(")") && --level < 0)
                break;
            else if (tokens[to].Is(",") && level == 0)
                break;
        }
        return std::pair{from, to};
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const bool check = tokens[i].IsWord("CHECK");
        const bool conflict = tokens[i].IsWord("ON") && i + 1 < tokens.size() && tokens[i + 1].IsWord("CONFLICT");
        if (!check && !conflict)
            continue;
        const auto [from, to] = definitionAt(i);
        const bool ofColumn = from < tokens.size() && from > open && open < tokens.size() &&
                              tokens[from].IsName() && fileColumn(columns, tokens[from].text) &&
                              !tokens[from].IsWord("CONSTRAINT");
        if (check) {
            const size_t close = i + 1 < tokens.size() && tokens[i + 1].Is("(") ? declaration.Closing(i + 1) : i;
            const QStringList named = columnsNamedIn(declaration, i + 2, close, columns);
            throw CourseValueError::Declared(
                tableName,
                !named.isEmpty() ? named.join(u'、') : ofColumn ? tokens[from].text : QStringLiteral("(表达式)"),
                QStringLiteral("CHECK (%1)").arg(declaration.Shown(i + 2, close)), kCheckRule);
        }
        const QStringList named = columnsNamedIn(declaration, from, to, columns);
        throw CourseValueError::Declared(tableName,
                                         ofColumn          ? tokens[from].text
                                         : named.isEmpty() ? QStringLiteral("(整个表)")
                                                           : named.join(u'、'),
                                         declaration.Shown(from, to), kConflictRule);
    }
}

// The program's statements are made ready once more, which needs no row and changes nothing:
// whatever the judgement above has not foreseen shows here, in SQLite's words.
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
        QStringLiteral("INSERT INTO main.\"%1\" (%2) VALUES (%3)").arg(tableName, names.join(u','), values.join(u',')),
        QStringLiteral("UPDATE main.\"%1\" SET %2").arg(tableName, sets.join(u',')),
        QStringLiteral("DELETE FROM main.\"%1\" WHERE %2").arg(tableName, sets.front()),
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

// Every default is a constant of bounded length by now, and every index lists columns only.
void checkNewRowCost(const QString& tableName, const std::vector<TableColumn>& columns,
                     const std::vector<Index>& indexes) {
    std::vector<NewRowColumn> costs;
    costs.reserve(columns.size());
    for (const TableColumn& column : columns) {
        const std::optional<DefaultLiteral> constant =
            column.defaultText ? ReadDefaultLiteral(*column.defaultText) : std::nullopt;
        costs.push_back({column.name, constant ? constant->bytes : 0});
    }
    std::vector<NewRowIndex> listings;
    listings.reserve(indexes.size());
    for (const Index& index : indexes) {
        NewRowIndex& listing = listings.emplace_back();
        for (const Index::Part& part : index.parts)
            listing.columns.push_back(part.cid);
    }
    CheckNewRowCost(tableName, costs, listings);
}

// Another program's tables are never written by the program, but opening checks that the pages of
// the whole file agree, and that check reads every required or STRICT column of every row: a
// column computed from the others (VIRTUAL) would be computed there. Such a column is refused;
// everything else another program declares is left as it is and never computed.
void checkOtherTables(platform::db::Connection& connection) {
    QStringList others;
    {
        platform::db::RowCursor rows(
            connection, QStringLiteral("SELECT name, substr(sql, 1, 64) FROM main.sqlite_master WHERE type = 'table'"));
        while (rows.Next()) {
            const QString name = rows.Text(0);
            const SqlTokens head(rows.Text(1));
            const bool isVirtual = head.tokens.size() > 1 && head.tokens[1].IsWord("VIRTUAL");
            const bool own = std::any_of(schema::CourseTables().begin(), schema::CourseTables().end(),
                                         [&](const schema::Table& t) { return SameSqlName(name, QLatin1String(t.name)); });
            if (!own && !isVirtual && !name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                others << name;
        }
    }
    for (const QString& table : others) {
        const bool strict = isStrict(connection, table);
        for (const TableColumn& column : columnsOf(connection, table))
            if (column.hidden == 2 && (column.notNull || strict))
                throw CourseValueError::Declared(
                    table, column.name,
                    shownType(column.type) + QStringLiteral(" GENERATED ALWAYS") +
                        (column.notNull ? QStringLiteral(" NOT NULL") : QString()),
                    QStringLiteral("打开课程时要检查文件中的数据是否相互一致,检查时 SQLite 要计算这一列;"
                                   "本程序不计算课程文件声明的表达式"));
    }
}

// A course table's declaration longer than this is no course's: it is refused before it is read
// into tokens.
constexpr qint64 kLongestDeclaration = 1 << 20;

}  // namespace

void CheckCourseShape(platform::db::Connection& connection) {
    CheckSchemaRows(connection);
    for (const schema::Table& table : schema::CourseTables()) {
        const QString name = QString::fromLatin1(table.name);
        const std::optional<DeclarationText> text = TableDeclaration(connection, name, kLongestDeclaration);
        if (!text)
            continue;  // told by the value check, which needs every column
        if (text->length > kLongestDeclaration)
            throw CourseValueError::Declared(name, QStringLiteral("(整个表)"),
                                             QStringLiteral("%1 个字符长的声明").arg(text->length),
                                             QStringLiteral("课程的表用不着这么长的声明"));
        const std::vector<TableColumn> columns = columnsOf(connection, name);
        const std::vector<Index> indexes = indexesOf(connection, name);
        const bool pkIndexed = std::any_of(indexes.begin(), indexes.end(),
                                           [](const Index& index) { return index.origin == QLatin1String("pk"); });
        checkColumns(connection, table, columns, pkIndexed, isStrict(connection, name));
        const SqlTokens declaration(text->sql);
        checkRowNumber(table, columns, pkIndexed, declaration);
        checkIndexes(connection, table, columns, indexes);
        checkNewRowCost(name, columns, indexes);
        checkClauses(declaration, name, columns);
        checkWritable(connection, table, columns);
    }
    checkOtherTables(connection);
}
