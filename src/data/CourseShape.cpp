#include "data/CourseShape.h"

#include "data/Schema.h"
#include "data/SchoolRecordCheck.h"
#include "platform/db/Connection.h"
#include "platform/db/RowCursor.h"

#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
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

// A unique index or constraint: its columns as they are compared.
struct Unique {
    QString declared;  // how it was declared, for the message
    bool partial = false;
    struct Part {
        QString column;  // empty for an expression
        QString collation;
    };
    std::vector<Part> parts;
};

std::vector<Unique> uniquesOf(platform::db::Connection& connection, const schema::Table& course,
                              const std::vector<TableColumn>& columns) {
    const QString table = QString::fromLatin1(course.name);
    std::vector<Unique> found;
    bool pkIndexed = false;
    QStringList indexes;
    {
        platform::db::RowCursor rows(connection,
                                     QStringLiteral("SELECT name, origin, partial FROM pragma_index_list(?) WHERE \"unique\""),
                                     {table});
        while (rows.Next()) {
            const QString origin = rows.Text(1);
            pkIndexed |= origin == QLatin1String("pk");
            const QString what = origin == QLatin1String("pk")  ? QStringLiteral("PRIMARY KEY")
                                 : origin == QLatin1String("u") ? QStringLiteral("UNIQUE")
                                                                : QStringLiteral("唯一索引 ") + rows.Text(0);
            found.push_back({what, rows.Int32(2) != 0, {}});
            indexes << rows.Text(0);
        }
    }
    for (size_t i = 0; i < found.size(); ++i) {
        platform::db::RowCursor parts(
            connection, QStringLiteral("SELECT cid, name, coll FROM pragma_index_xinfo(?) WHERE \"key\" ORDER BY seqno"),
            {indexes[qsizetype(i)]});
        while (parts.Next())
            found[i].parts.push_back({parts.Int32(0) == -2 ? QString() : parts.Text(1), parts.Text(2)});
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
            found.push_back({QStringLiteral("PRIMARY KEY"), false, {{pk.front()->name, QStringLiteral("BINARY")}}});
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

void checkUniques(platform::db::Connection& connection, const schema::Table& table,
                  const std::vector<TableColumn>& columns) {
    const QString tableName = QString::fromLatin1(table.name);
    const schema::Key* key = keyOf(table);
    for (const Unique& unique : uniquesOf(connection, table, columns)) {
        // Every row the program adds leaves such a column empty, and no two empty values are
        // the same to a unique constraint: it refuses none of them.
        if (std::any_of(unique.parts.begin(), unique.parts.end(),
                        [&](const Unique::Part& part) { return leftEmpty(table, columns, part.column); }))
            continue;
        QStringList names;
        QString collations;
        bool plain = true;
        for (const Unique::Part& part : unique.parts) {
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

}  // namespace

void CheckCourseShape(platform::db::Connection& connection) {
    for (const schema::Table& table : schema::CourseTables()) {
        const std::vector<TableColumn> columns = columnsOf(connection, QString::fromLatin1(table.name));
        checkColumns(connection, table, columns);
        checkUniques(connection, table, columns);
    }
}
