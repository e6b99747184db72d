#include "data/SchoolRecordCheck.h"

#include "data/FieldReaders.h"
#include "data/Schema.h"
#include "data/TimeSlice.h"
#include "platform/db/RowCursor.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using platform::Variant;

enum class Kind { Range, Slot, Text };

struct Rule {
    const char* column;
    Kind kind;
    int lowest;   // for a text: 1 when it may not be empty
    int highest;  // for a text: its most characters
    const char* meaning;  // what the column holds, for the message
};

struct TableRules {
    const char* table;
    std::vector<Rule> rules;
};

constexpr int kWeek = kMaxPeriodsPerWeek;

Rule range(const char* column, int lowest, int highest, const char* meaning) {
    return {column, Kind::Range, lowest, highest, meaning};
}
Rule slot(const char* column) { return {column, Kind::Slot, 0, 0, "上课时间"}; }
Rule weekly(const char* column) { return range(column, 0, kWeek, "节数"); }
Rule part(const char* column) { return range(column, 0, 3, "时段"); }
Rule period(const char* column) { return range(column, 1, kMaxPeriodsPerPart, "节次"); }

// Texts: an ID a row cannot do without (its key, or a record it names), an ID that may be
// empty, and names and remarks, which may be empty.
Rule key(const char* column, int longest = kMaxShortIdLength) { return {column, Kind::Text, 1, longest, "ID"}; }
Rule optionalId(const char* column, int longest = kMaxShortIdLength) {
    return {column, Kind::Text, 0, longest, "ID"};
}
Rule name(const char* column) { return {column, Kind::Text, 0, kMaxNameLength, "名称"}; }
Rule remark(const char* column) { return {column, Kind::Text, 0, kMaxRemarkLength, "文字"}; }

std::vector<Rule> dayLimits() {
    return {range("Xingqi", 0, 7, "星期"), weekly("MorMostNum"), weekly("AftMostNum"), weekly("EveMostNum"),
            weekly("MorLeastNum"), weekly("AftLeastNum"), weekly("EveLeastNum"), weekly("Tongshi"),
            weekly("QuantianMost")};
}

const std::vector<TableRules>& courseRules() {
    static const std::vector<TableRules> rules = {
        {"SchoolInfo",
         {range("zaonum", 0, kMaxPeriodsPerPart, "每天早读节数"), range("Mornum", 0, kMaxPeriodsPerPart, "每天上午节数"),
          range("Aftnum", 0, kMaxPeriodsPerPart, "每天下午节数"), range("Evenum", 0, kMaxPeriodsPerPart, "每天晚自习节数"),
          range("Tianshu", 0, 7, "上课天数"), range("Gradenum", 0, 999, "年级数")}},
        {"SchoolXingqi", {range("Xingqi", 1, 7, "上课日(星期)")}},
        {"GradeInfo", {range("Banjishu", 0, kMaxClassesPerGrade, "班级数"), range("Tianshu", 0, 7, "上课天数")}},
        {"TeacherInfo", {weekly("Num")}},
        {"GradeSubject", {weekly("Num")}},
        {"TeacherSubject", {weekly("Num")}},
        {"HebankeTS", {weekly("Jieshu")}},
        {"DanshuangkeB", {weekly("Jieshu")}},
        {"CourseAll", {slot("Timeslice")}},
        {"SubjectResTimeslice", {slot("Timeslice"), range("Tag", 0, 4, "时间状态")}},
        {"TeacherResTimeslice", {slot("Timeslice"), range("Tag", 0, 4, "时间状态")}},
        {"SubjectResMost", dayLimits()},
        {"TeacherResMost", dayLimits()},
        {"SubjectTimesliceMost", {part("Wubie"), period("Kejie"), weekly("MostNum"), weekly("LeastNum")}},
        {"SubjectWubieMost", {part("Wubie"), weekly("MostNum"), weekly("LeastNum")}},
        {"TeacherTimesliceMost", {part("Wubie"), period("Kejie"), weekly("MostNum"), weekly("LeastNum")}},
        {"TeacherWubieMost", {part("Wubie"), weekly("MostNum"), weekly("LeastNum")}},
        {"Daike", {slot("Timeslice")}},
        // The texts: every ID, name and remark of the course. A table's rules are those of
        // all its entries.
        {"SchoolInfo", {name("Quancheng"), name("Jiancheng")}},
        {"GradeInfo", {key("ID"), name("Quancheng"), name("Jiancheng")}},
        {"BanjiInfo", {key("ID", kMaxLongIdLength), name("Quancheng"), name("Jiancheng")}},
        {"JiaoyanzuInfo", {key("ID"), name("Quancheng"), name("Jiancheng")}},
        {"QingjiaXingzhi", {key("ID"), name("Quancheng"), name("Jiancheng")}},
        {"SubjectInfo", {key("ID"), name("Quancheng"), name("Jiancheng")}},
        {"TeacherInfo", {key("ID"), name("Quancheng"), name("Jiancheng"), optionalId("JiaoyanID"), optionalId("GradeID")}},
        {"GradeSubject", {key("GradeID"), key("SubjectID")}},
        {"TeacherSubject", {key("TeacherID"), key("SubjectID"), key("BanjiID", kMaxLongIdLength)}},
        {"HebankeTS", {key("ID"), key("TeacherID"), key("SubjectID")}},
        {"HebankeB", {key("ID"), key("BanjiID", kMaxLongIdLength)}},
        {"DanshuangkeB", {key("ID"), key("BanjiID", kMaxLongIdLength)}},
        {"DanshuangkeTS", {key("ID"), key("TeacherID"), key("SubjectID")}},
        {"CourseAll", {key("ID", kMaxLongIdLength), key("BanjiID", kMaxLongIdLength), key("SubjectID"),
                       optionalId("TeacherID"), optionalId("HebanID"), optionalId("DanshuangID")}},
        {"Zhuke_Zaodu", {key("ZhukeID"), key("ZaoduID")}},
        {"SubjectResTimeslice", {optionalId("GradeID"), optionalId("SubjectID")}},
        {"SubjectResMost", {optionalId("GradeID"), optionalId("SubjectID")}},
        {"SubjectTimesliceMost", {optionalId("GradeID"), optionalId("SubjectID")}},
        {"SubjectWubieMost", {optionalId("GradeID"), optionalId("SubjectID")}},
        {"TeacherResTimeslice", {optionalId("TeacherID")}},
        {"TeacherResMost", {optionalId("TeacherID")}},
        {"TeacherTimesliceMost", {optionalId("TeacherID")}},
        {"TeacherWubieMost", {optionalId("TeacherID")}},
        {"Daike", {name("YTeacher"), name("MTeacher"), name("Subject"), name("Banji"), remark("Yuanyin"),
                   remark("Beizhu"), name("Xingzhi")}},
        {"ZuoxiShijian", {name("wubie"), name("name")}},
        // The side of an odd/even-week pair: one odd, one even.
        {"DanshuangkeTS", {range("DS", 1, 2, "单双周(1 单周,2 双周)")}},
    };
    return rules;
}

// The value as the loaders will read it, or nothing when it is beyond any 32-bit number (a
// 64-bit integer, or a real number such as 1e300 that the loaders would saturate).
std::optional<int> readAsLoaded(const Variant& value) {
    switch (value.vt()) {
    case platform::VT_I8:
    case platform::VT_UI8:
        return std::nullopt;
    case platform::VT_R4:
    case platform::VT_R8: {
        const double d = value.realValue();
        if (!std::isfinite(d) || std::fabs(d) > 1e9)
            return std::nullopt;
        return VariantToInt(value);
    }
    default:
        return VariantToInt(value);
    }
}

// The rules of texts, below.
bool acceptableText(const Rule& rule, const Variant& value);
QString textRuleText(const Rule& rule);
QString shownText(const QString& text);

// The value in a message: short, also for an absurd real number or a huge text.
QString shown(const Variant& value) {
    switch (value.vt()) {
    case platform::VT_NULL:
    case platform::VT_EMPTY:
        return QStringLiteral("空");
    case platform::VT_R4:
    case platform::VT_R8:
        return QString::number(value.realValue(), 'g', 12);
    case platform::VT_I8:
    case platform::VT_UI8:
        return QString::number(value.intBits());
    case platform::VT_BSTR:
        return shownText(value.text());
    case platform::VT_BLOB:
        return QStringLiteral("二进制数据(%1 字节)").arg(value.blob().size());
    default:
        return VariantToString(value);
    }
}

bool validSlot(int code) {
    const tagTIMESLICE s = SplitTimeslice(code);
    return code > 0 && s.Xingqi >= 1 && s.Xingqi <= 7 && s.Wubie >= 0 && s.Wubie <= 3 && s.Kejie >= 1 &&
           s.Kejie <= kMaxPeriodsPerPart;
}

bool acceptable(const Rule& rule, int read) {
    if (rule.kind == Kind::Slot)
        return validSlot(read);
    return read >= rule.lowest && read <= rule.highest;
}

bool acceptable(const Rule& rule, const Variant& value) {
    if (rule.kind == Kind::Text)
        return acceptableText(rule, value);
    const std::optional<int> read = readAsLoaded(value);
    return read && acceptable(rule, *read);
}

QString ruleText(const Rule& rule) {
    if (rule.kind == Kind::Text)
        return textRuleText(rule);
    if (rule.kind == Kind::Slot)
        return QStringLiteral("上课时间应由星期(1到7)、时段(0到3)和节次(1到9)组成");
    return QStringLiteral("%1应在 %2 到 %3 之间").arg(QString::fromUtf8(rule.meaning)).arg(rule.lowest).arg(rule.highest);
}

// ---- Texts ----

// The most characters of a text shown in a message: a name of megabytes is shown by its start.
constexpr qsizetype kShownCharacters = 20;

// The characters of a stored text, or nothing when its bytes are no UTF-8 text: an invalid
// byte, a sequence cut short, an overlong form, a surrogate or a code point beyond Unicode.
// Such bytes would read as replacement characters, so that two different IDs read as one.
std::optional<qsizetype> utf8Length(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype count = 0;
    for (qsizetype i = 0; i < n; ++count) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        char32_t code = 0;
        char32_t least = 0;
        if ((lead & 0xE0) == 0xC0) {
            more = 1, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3, code = lead & 0x07, least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (n - i <= more)
            return std::nullopt;
        for (int k = 1; k <= more; ++k) {
            const unsigned char next = p[i + k];
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        i += more + 1;
    }
    return count;
}

// The characters of a text held in memory (a pair of surrogates is one).
qsizetype characterCount(QStringView text) {
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
            --count;
    return count;
}

QString shownText(const QString& text) {
    const qsizetype characters = characterCount(text);
    if (characters == 0)
        return QStringLiteral("空");
    if (characters <= kShownCharacters)
        return text;
    qsizetype end = kShownCharacters;
    if (text[end - 1].isHighSurrogate())
        ++end;
    return text.left(end) + QStringLiteral("…(共 %1 个字符)").arg(characters);
}

// A stored text of valid UTF-8 in a message, converting no more than is shown.
QString shownUtf8(QByteArrayView bytes, qsizetype characters) {
    if (characters <= kShownCharacters)
        return shownText(QString::fromUtf8(bytes));
    qsizetype end = 0;
    for (qsizetype seen = 0; end < bytes.size(); ++end)
        if ((static_cast<unsigned char>(bytes[end]) & 0xC0) != 0x80 && seen++ == kShownCharacters)
            break;
    return QString::fromUtf8(bytes.first(end)) + QStringLiteral("…(共 %1 个字符)").arg(characters);
}

// Bytes that are no text, in a message: their first bytes in hexadecimal.
QString shownBytes(QByteArrayView bytes) {
    const qsizetype count = std::min<qsizetype>(bytes.size(), 16);
    return QStringLiteral("字节 %1%2").arg(QString::fromLatin1(bytes.first(count).toByteArray().toHex(' ').toUpper()),
                                         bytes.size() > count ? QStringLiteral(" …") : QString());
}

// What is wrong with a text of so many characters, or nothing.
std::optional<QString> textProblem(const Rule& rule, qsizetype characters) {
    const QString meaning = QString::fromUtf8(rule.meaning);
    if (characters < rule.lowest)
        return QStringLiteral("%1不能为空").arg(meaning);
    if (characters > rule.highest)
        return QStringLiteral("%1应不超过 %2 个字符").arg(meaning).arg(rule.highest);
    return std::nullopt;
}

QString textRuleText(const Rule& rule) {
    const QString meaning = QString::fromUtf8(rule.meaning);
    if (rule.lowest > 0)
        return QStringLiteral("%1不能为空,且应不超过 %2 个字符").arg(meaning).arg(rule.highest);
    return QStringLiteral("%1应不超过 %2 个字符").arg(meaning).arg(rule.highest);
}

// A value for a text column, as the loaders read it: no binary data, no broken text, and a
// length the rule allows.
bool acceptableText(const Rule& rule, const Variant& value) {
    if (value.vt() == platform::VT_BLOB || value.vt() == platform::VT_BLOB_OBJECT ||
        value.vt() == (platform::VT_ARRAY | platform::VT_UI1))
        return false;
    if (value.vt() == platform::VT_BSTR && !QStringView(value.text()).isValidUtf16())
        return false;
    return !textProblem(rule, characterCount(VariantToString(value)));
}

// ---- Every row of every table ----

// The rules of a column: those of every entry of its table.
std::vector<const Rule*> rulesOf(const char* table, const char* column) {
    std::vector<const Rule*> found;
    for (const TableRules& entry : courseRules())
        if (qstrcmp(entry.table, table) == 0)
            for (const Rule& rule : entry.rules)
                if (qstricmp(rule.column, column) == 0)
                    found.push_back(&rule);
    return found;
}

struct ColumnCheck {
    QString name;
    int at = -1;
    bool date = false;
    std::vector<const Rule*> rules;
};

// A stored field in a message, whatever it holds.
QString shownField(const platform::db::RowCursor& rows, int at) {
    switch (rows.StorageType(at)) {
    case SQLITE_TEXT: {
        const QByteArrayView bytes = rows.TextBytes(at);
        const std::optional<qsizetype> characters = utf8Length(bytes);
        return characters ? shownUtf8(bytes, *characters) : shownBytes(bytes);
    }
    default:
        return shown(rows.Value(at));
    }
}

// A number column holds numbers (or nothing): a text or binary value would be read as 0 or as
// its leading digits.
void checkNumber(const platform::db::RowCursor& rows, const QString& table, const ColumnCheck& column) {
    const int i = column.at;
    const int stored = rows.StorageType(i);
    if (stored == SQLITE_TEXT || stored == SQLITE_BLOB)
        throw CourseValueError(table, column.name, shownField(rows, i),
                               column.date ? QStringLiteral("这一列只能存放日期(数字)")
                                           : QStringLiteral("这一列只能存放数字"));
    for (const Rule* rule : column.rules)
        if (!(rows.IsInt32(i) ? acceptable(*rule, rows.Int32(i)) : acceptable(*rule, rows.Value(i))))
            throw CourseValueError(table, column.name, shown(rows.Value(i)), ruleText(*rule));
}

// A text column holds valid text (or a whole number, read as its digits, or nothing) of the
// length its rule allows.
void checkText(const platform::db::RowCursor& rows, const QString& table, const ColumnCheck& column) {
    const int i = column.at;
    qsizetype characters = 0;
    switch (rows.StorageType(i)) {
    case SQLITE_NULL:
        break;
    case SQLITE_TEXT: {
        const QByteArrayView bytes = rows.TextBytes(i);
        const std::optional<qsizetype> read = utf8Length(bytes);
        if (!read)
            throw CourseValueError(table, column.name, shownBytes(bytes),
                                   QStringLiteral("这不是有效的文字(UTF-8 编码有误)"));
        characters = *read;
        break;
    }
    case SQLITE_INTEGER:
        if (rows.IsInt32(i)) {
            characters = QByteArray::number(rows.Int32(i)).size();
            break;
        }
        [[fallthrough]];
    default:
        throw CourseValueError(table, column.name, shownField(rows, i), QStringLiteral("这一列只能存放文字"));
    }
    for (const Rule* rule : column.rules)
        if (const std::optional<QString> problem = textProblem(*rule, characters))
            throw CourseValueError(table, column.name, shownField(rows, i), *problem);
}

// Stepped through row by row, the columns found once per table: a course of many lessons is
// checked in one pass over its rows, each plain number compared as it is stored. In a row the
// numbers go first, then the texts.
void checkRows(platform::db::Connection& connection, const schema::Table& table) {
    const QString tableName = QString::fromLatin1(table.name);
    platform::db::RowCursor rows(connection, QStringLiteral("SELECT * FROM %1").arg(tableName));
    std::vector<ColumnCheck> numbers;
    std::vector<ColumnCheck> texts;
    for (const schema::Column& column : table.columns) {
        ColumnCheck check{QString::fromLatin1(column.name), -1, qstrcmp(column.type, "DATETIME") == 0,
                          rulesOf(table.name, column.name)};
        check.at = rows.ColumnIndex(check.name);
        if (check.at < 0)
            throw CourseValueError::MissingColumn(tableName, check.name);
        (qstrcmp(column.type, "TEXT") == 0 ? texts : numbers).push_back(std::move(check));
    }
    while (rows.Next()) {
        for (const ColumnCheck& column : numbers)
            checkNumber(rows, tableName, column);
        for (const ColumnCheck& column : texts)
            checkText(rows, tableName, column);
    }
}

// ---- Rows that cannot stand together ----
// Each found by one query over a table, so that a large course is checked in a few sorts.

// A text column as the loaders read it: NULL as an empty text, a number as its digits, compared
// byte for byte whatever the column's collation.
QString asRead(const char* column) {
    return QStringLiteral("coalesce(CAST(%1 AS TEXT), '') COLLATE BINARY").arg(QLatin1String(column));
}
// A number column as the loaders read it, once its range is known to be sound.
QString numberAsRead(const char* column) {
    return QStringLiteral("CAST(round(%1) AS INTEGER)").arg(QLatin1String(column));
}

// The first row of a query, if any, with its fields as texts.
std::optional<QStringList> firstRow(platform::db::Connection& connection, const QString& sql) {
    platform::db::RowCursor rows(connection, sql);
    if (!rows.Next())
        return std::nullopt;
    QStringList fields;
    for (int i = 0; i < rows.Columns().size(); ++i)
        fields << rows.Text(i);
    return fields;
}

// A course has one school row: the school settings update it and would find nothing to update,
// or update two.
void checkSchoolRow(platform::db::Connection& connection) {
    const auto count = firstRow(connection, QStringLiteral("SELECT count(*) FROM SchoolInfo"));
    const qint64 rows = count ? count->front().toLongLong() : 0;
    if (rows != 1)
        throw CourseValueError::RowCount(QStringLiteral("SchoolInfo"), rows,
                                         QStringLiteral("学校信息应正好有一行"));
}

// The columns that name a row: two rows under one name would be read as one record, or as two
// records that every lookup confuses.
struct UniqueKey {
    const char* table;
    std::vector<const char*> columns;
    bool number = false;
};

const std::vector<UniqueKey>& uniqueKeys() {
    static const std::vector<UniqueKey> keys = {
        {"SchoolXingqi", {"Xingqi"}, true},
        {"GradeInfo", {"ID"}},
        {"BanjiInfo", {"ID"}},
        {"JiaoyanzuInfo", {"ID"}},
        {"QingjiaXingzhi", {"ID"}},
        {"SubjectInfo", {"ID"}},
        {"TeacherInfo", {"ID"}},
        {"GradeSubject", {"GradeID", "SubjectID"}},
        {"TeacherSubject", {"TeacherID", "SubjectID", "BanjiID"}},
        {"HebankeTS", {"ID"}},
        {"HebankeB", {"ID", "BanjiID"}},
        {"DanshuangkeB", {"ID"}},
        {"CourseAll", {"ID"}},
        {"Zhuke_Zaodu", {"ZhukeID", "ZaoduID"}},
    };
    return keys;
}

void checkUniqueKeys(platform::db::Connection& connection) {
    for (const UniqueKey& unique : uniqueKeys()) {
        QStringList fields;
        QStringList groups;
        QStringList names;
        for (size_t k = 0; k < unique.columns.size(); ++k) {
            const char* column = unique.columns[k];
            fields << QStringLiteral("%1 AS k%2").arg(unique.number ? numberAsRead(column) : asRead(column)).arg(k);
            groups << QStringLiteral("k%1").arg(k);
            names << QString::fromLatin1(column);
        }
        auto twice = firstRow(connection,
                              QStringLiteral("SELECT %1, count(*) FROM %2 GROUP BY %3 HAVING count(*) > 1 LIMIT 1")
                                  .arg(fields.join(u','), QLatin1String(unique.table), groups.join(u',')));
        if (!twice)
            continue;
        const QString times = twice->takeLast();
        QStringList values;
        for (const QString& value : *twice)
            values << shownText(value);
        throw CourseValueError(QString::fromLatin1(unique.table), names.join(u'、'), values.join(u'、'),
                               QStringLiteral("同样的值出现了 %1 次,应只有一行").arg(times));
    }
}

// A column that names a record of another table: a lesson, assignment, combined class or pair
// naming a record that is not there would be scheduled and saved for nobody.
struct Reference {
    const char* table;
    const char* column;
    const char* target;  // its ID column is ID
    const char* what;
    bool mayBeEmpty = false;  // a self-study lesson has no teacher, an ordinary one no group or pair
};

const std::vector<Reference>& references() {
    static const std::vector<Reference> all = {
        {"GradeSubject", "GradeID", "GradeInfo", "年级"},
        {"GradeSubject", "SubjectID", "SubjectInfo", "科目"},
        {"TeacherSubject", "TeacherID", "TeacherInfo", "教师"},
        {"TeacherSubject", "SubjectID", "SubjectInfo", "科目"},
        {"TeacherSubject", "BanjiID", "BanjiInfo", "班级"},
        {"HebankeTS", "TeacherID", "TeacherInfo", "教师"},
        {"HebankeTS", "SubjectID", "SubjectInfo", "科目"},
        {"HebankeB", "ID", "HebankeTS", "合班课"},
        {"HebankeB", "BanjiID", "BanjiInfo", "班级"},
        {"DanshuangkeB", "BanjiID", "BanjiInfo", "班级"},
        {"DanshuangkeTS", "ID", "DanshuangkeB", "单双周课"},
        {"DanshuangkeTS", "TeacherID", "TeacherInfo", "教师"},
        {"DanshuangkeTS", "SubjectID", "SubjectInfo", "科目"},
        {"CourseAll", "BanjiID", "BanjiInfo", "班级"},
        {"CourseAll", "SubjectID", "SubjectInfo", "科目"},
        {"CourseAll", "TeacherID", "TeacherInfo", "教师", true},
        {"CourseAll", "HebanID", "HebankeTS", "合班课", true},
        {"CourseAll", "DanshuangID", "DanshuangkeB", "单双周课", true},
        {"Zhuke_Zaodu", "ZhukeID", "SubjectInfo", "科目"},
        {"Zhuke_Zaodu", "ZaoduID", "SubjectInfo", "科目"},
    };
    return all;
}

void checkReferences(platform::db::Connection& connection) {
    for (const Reference& reference : references()) {
        const QString value = asRead(reference.column);
        const auto missing = firstRow(
            connection, QStringLiteral("SELECT %1 FROM %2 WHERE %1 NOT IN (SELECT %3 FROM %4)%5 LIMIT 1")
                            .arg(value, QLatin1String(reference.table), asRead("ID"), QLatin1String(reference.target),
                                 reference.mayBeEmpty ? QStringLiteral(" AND %1 <> ''").arg(value) : QString()));
        if (missing)
            throw CourseValueError(QString::fromLatin1(reference.table), QString::fromLatin1(reference.column),
                                   shownText(missing->front()),
                                   QStringLiteral("表 %1 中没有这个%2")
                                       .arg(QLatin1String(reference.target), QString::fromUtf8(reference.what)));
    }
}

// An odd/even-week pair has exactly two sides, one odd (DS 1) and one even (DS 2): with one or
// three a class gets two lessons in one slot, or a week with a hole.
void checkPairSides(platform::db::Connection& connection) {
    const QString rule = QStringLiteral("单双周课应有单周(DS 为 1)和双周(DS 为 2)各一方");
    if (const auto alone = firstRow(connection, QStringLiteral("SELECT %1 FROM DanshuangkeB WHERE %1 NOT IN "
                                                                "(SELECT %1 FROM DanshuangkeTS) LIMIT 1")
                                                     .arg(asRead("ID"))))
        throw CourseValueError(QStringLiteral("DanshuangkeB"), QStringLiteral("ID"), shownText(alone->front()),
                               rule + QStringLiteral(",表 DanshuangkeTS 中没有它的任何一方"));
    const auto odd = firstRow(connection, QStringLiteral("SELECT %1 AS k, count(*) AS n, count(DISTINCT %2) AS d "
                                                         "FROM DanshuangkeTS GROUP BY k HAVING n <> 2 OR d <> 2 LIMIT 1")
                                              .arg(asRead("ID"), numberAsRead("DS")));
    if (!odd)
        return;
    const QString sides = (*odd)[1];
    throw CourseValueError(QStringLiteral("DanshuangkeTS"), QStringLiteral("ID"), shownText(odd->front()),
                           sides == QLatin1String("2")
                               ? rule + QStringLiteral(",它的两方都是单周或都是双周")
                               : rule + QStringLiteral(",它有 %1 方").arg(sides));
}

}  // namespace

CourseValueError::CourseValueError(const QString& table, const QString& column, const QString& value,
                                   const QString& rule)
    : platform::db::DbError(
          QStringLiteral("课程文件"),
          QStringLiteral("课程文件中有不合理的数据,不能打开:表 %1 中 %2 的值是 %3,%4。").arg(table, column, value, rule),
          SQLITE_RANGE, QStringLiteral("数值超出范围")) {}

CourseValueError::CourseValueError(const QString& description)
    : platform::db::DbError(QStringLiteral("课程文件"), description, SQLITE_RANGE, QStringLiteral("数值超出范围")) {}

CourseValueError CourseValueError::MissingColumn(const QString& table, const QString& column) {
    return CourseValueError(QStringLiteral("课程文件缺少数据,不能打开:表 %1 中没有列 %2。").arg(table, column));
}

CourseValueError CourseValueError::RowCount(const QString& table, qint64 rows, const QString& rule) {
    return CourseValueError(
        QStringLiteral("课程文件中有不合理的数据,不能打开:表 %1 有 %2 行,%3。").arg(table).arg(rows).arg(rule));
}

void CheckCourseValues(platform::db::Connection& connection) {
    for (const schema::Table& table : schema::CourseTables())
        checkRows(connection, table);
    checkSchoolRow(connection);
    checkUniqueKeys(connection);
    checkReferences(connection);
    checkPairSides(connection);
}
