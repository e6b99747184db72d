#include "data/SchemaRows.h"

#include "data/SchoolRecordCheck.h"
#include "data/SqlTokens.h"
#include "platform/db/RowCursor.h"

#include <QHash>

#include <algorithm>
#include <iterator>

#include <sqlite3.h>

namespace {

// A name as SQLite looks it up: ASCII letters without regard to case.
QString lookupKey(const QString& name) {
    QString key = name;
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return key;
}

// Whether a text declares an object of a kind under a name, as SQLite writes it: CREATE, the
// kind's words, then the name (SQLite keeps neither TEMP, IF NOT EXISTS nor a schema there).
bool declares(const QString& head, const QString& type, const QString& name) {
    const SqlTokens text(head);
    const std::vector<SqlToken>& t = text.tokens;
    size_t i = 0;
    const auto word = [&](const char* w) {
        if (i < t.size() && t[i].IsWord(w)) {
            ++i;
            return true;
        }
        return false;
    };
    if (!word("CREATE"))
        return false;
    bool kind = false;
    if (type == QLatin1String("table"))
        kind = word("TABLE") || (word("VIRTUAL") && word("TABLE"));
    else if (type == QLatin1String("index"))
        kind = word("INDEX") || (word("UNIQUE") && word("INDEX"));
    else if (type == QLatin1String("view"))
        kind = word("VIEW");
    else if (type == QLatin1String("trigger"))
        kind = word("TRIGGER");
    // A name may also stand in single quotes, as SQLite's own modules write their tables' names.
    return kind && i < t.size() && (t[i].IsName() || t[i].kind == SqlToken::Kind::String) &&
           SameSqlName(t[i].text, name);
}

std::optional<QString> declarationOf(platform::db::Connection& connection, const char* type, const QString& name) {
    platform::db::RowCursor row(
        connection, QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"),
        {QString::fromLatin1(type), name});
    if (!row.Next())
        return std::nullopt;
    return row.IsText(0) ? row.Text(0) : QString();
}

// The types SQLite writes, exactly so.
const char* const kTypes[] = {"table", "index", "view", "trigger"};

}  // namespace

void CheckSchemaRows(platform::db::Connection& connection) {
    QHash<QString, int> rowsPerName;
    // Only the head of each text is read: enough for the kind and the name, whatever the rest holds.
    platform::db::RowCursor rows(connection,
                                 QStringLiteral("SELECT type, name, substr(sql, 1, 2 * length(name) + 64), sql IS NULL, "
                                                "typeof(type), typeof(name), typeof(sql) FROM main.sqlite_master"));
    while (rows.Next()) {
        if (rows.Text(5) != QLatin1String("text"))
            throw CourseValueError::DamagedSchema(QStringLiteral("有一行没有名称"));
        const QString type = rows.Text(0);
        const QString name = rows.Text(1);
        const QString shown = ShownShort(name);
        const bool sqlitesType = rows.Text(4) == QLatin1String("text") &&
                                 std::any_of(std::begin(kTypes), std::end(kTypes),
                                             [&](const char* own) { return type == QLatin1String(own); });
        if (!sqlitesType)
            throw CourseValueError::DamagedSchema(
                QStringLiteral("%1 的类型是“%2”,不是 SQLite 所用的 table、index、view、trigger 之一")
                    .arg(shown, ShownShort(type)));
        if (++rowsPerName[lookupKey(name)] > 1)
            throw CourseValueError::DamagedSchema(QStringLiteral("名为 %1 的对象不止一行").arg(shown));
        const bool ownIndex = rows.Int32(3) != 0;
        const bool declared = ownIndex ? type == QLatin1String("index")
                                       : rows.Text(6) == QLatin1String("text") && declares(rows.Text(2), type, name);
        if (!declared)
            throw CourseValueError::DamagedSchema(QStringLiteral("%1 的声明不是它自己的").arg(shown));
    }
}

std::optional<DeclarationText> TableDeclaration(platform::db::Connection& connection, const QString& table,
                                                qint64 longest) {
    platform::db::RowCursor row(connection,
                                QStringLiteral("SELECT CASE WHEN length(sql) <= ? THEN sql END, length(sql) "
                                               "FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                                {platform::Variant::Integer(platform::VT_I8, longest), table});
    if (!row.Next())
        return std::nullopt;
    return DeclarationText{row.IsText(0) ? row.Text(0) : QString(), row.StorageType(1) == SQLITE_NULL ? 0 : row.Value(1).intBits()};
}

std::optional<QString> IndexDeclaration(platform::db::Connection& connection, const QString& index) {
    return declarationOf(connection, "index", index);
}
