#include "data/SchoolRecordCheck.h"

#include "data/CourseShape.h"
#include "data/CourseTableTitles.h"
#include "data/FieldReaders.h"
#include "data/Schema.h"
#include "data/SchoolRecord.h"
#include "data/TimeSlice.h"
#include "data/WeekAndClassFit.h"
#include "platform/db/RowCursor.h"
#include "platform/variant/Characters.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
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
Rule className(const char* column) { return {column, Kind::Text, 0, kMaxClassNameLength, "名称"}; }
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
        {"CourseAll", {slot("Timeslice"), range("DS", 0, 2, "单双周(0 不分单双周,1 单周,2 双周)"),
                       range("Type", 1, 4, "课的类型(1 普通,2 合班,3 单双周,4 自习)")}},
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
        {"BanjiInfo", {key("ID", kMaxLongIdLength), className("Quancheng"), className("Jiancheng")}},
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
        // A substitution keeps the names of its teachers, subject, class and leave type.
        {"Daike", {name("YTeacher"), name("MTeacher"), name("Subject"), className("Banji"), remark("Yuanyin"),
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

// Whether a value passes a rule; the opening check takes plain numbers through the overload
// above. The check of one value before an import takes it judges here as well, so a kind of
// rule judged here holds for imports too.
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

QString shownText(const QString& text) {
    const qsizetype characters = platform::CharacterCount(text);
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
    if (characters < rule.lowest)
        return QStringLiteral("%1不能为空").arg(QString::fromUtf8(rule.meaning));
    if (characters > rule.highest)
        return QStringLiteral("%1应不超过 %2 个字符").arg(QString::fromUtf8(rule.meaning)).arg(rule.highest);
    return std::nullopt;
}

QString textRuleText(const Rule& rule) {
    const QString meaning = QString::fromUtf8(rule.meaning);
    if (rule.lowest > 0)
        return QStringLiteral("%1不能为空,且应不超过 %2 个字符").arg(meaning).arg(rule.highest);
    return QStringLiteral("%1应不超过 %2 个字符").arg(meaning).arg(rule.highest);
}

// A value for a text column, as the loaders read it: no binary data, a length the rule allows
// and no broken text. The length is judged first and counted no further than one past the
// bound, so an import row holding a text of a million characters costs what the bound does.
bool acceptableText(const Rule& rule, const Variant& value) {
    if (value.vt() == platform::VT_BLOB || value.vt() == platform::VT_BLOB_OBJECT ||
        value.vt() == (platform::VT_ARRAY | platform::VT_UI1))
        return false;
    const QString text = VariantToString(value);
    if (text.isEmpty() ? rule.lowest > 0 : platform::MoreCharactersThan(text, rule.highest))
        return false;
    return value.vt() != platform::VT_BSTR || QStringView(text).isValidUtf16();
}

// ---- Every row of every table ----

// The rules of a column: those of every entry of its table (names in any case).
std::vector<const Rule*> rulesOf(const char* table, const char* column) {
    std::vector<const Rule*> found;
    for (const TableRules& entry : courseRules())
        if (qstricmp(entry.table, table) == 0)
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

// ---- Rows that cannot stand together ----

// A column that names a record of another table: a lesson, assignment, combined class or pair
// naming a record that is not there would be scheduled and saved for nobody. Every target
// comes before the tables naming it in the course's table order, so its IDs are known when
// their rows are read.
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

// The record a row of a combined class, a pair or a main-subject link belongs to, as a clerk
// knows it: a row naming a teacher, subject or class that is gone is told with it, so the
// message says which group, pair or link holds the missing record.
struct Owner {
    const char* table;
    const char* text;  // %1 (and %2): the values of the columns below
    std::vector<const char*> columns;
};

const std::vector<Owner>& owners() {
    static const std::vector<Owner> all = {
        {"HebankeTS", "合班课 %1 ", {"ID"}},
        {"HebankeB", "合班课 %1 ", {"ID"}},
        {"DanshuangkeB", "单双周课 %1 ", {"ID"}},
        {"DanshuangkeTS", "单双周课 %1 一方", {"ID"}},
        {"Zhuke_Zaodu", "主课 %1 与早读课 %2 的关联", {"ZhukeID", "ZaoduID"}},
    };
    return all;
}

// What the pass over the rows keeps for the checks across rows and tables: per table with a
// key, how many rows hold each key (as the loaders read it); and per odd/even-week pair, in the
// order of its rows, how many sides it has and which (bit 1 odd, bit 2 even).
using KeyCounts = std::unordered_map<std::string, int>;
struct Held {
    std::map<std::string, KeyCounts, std::less<>> keys;
    std::vector<std::string> pairs;
    std::unordered_map<std::string, std::pair<int, int>> sides;
    TaughtWeek week;                                          // from the school row and days
    std::unordered_map<std::string, int> classesOfGrade;  // per grade ID, its class count
};

// A field as the loaders read it: a text's bytes, a number's digits, nothing for NULL.
std::string readAsKey(const platform::db::RowCursor& rows, int at) {
    switch (rows.StorageType(at)) {
    case SQLITE_TEXT: {
        const QByteArrayView bytes = rows.TextBytes(at);
        return std::string(bytes.data(), size_t(bytes.size()));
    }
    case SQLITE_NULL:
        return {};
    default:
        return std::to_string(rows.IsInt32(at) ? rows.Int32(at) : VariantToInt(rows.Value(at)));
    }
}

// The key and references of one table, found once.
struct TablePlan {
    std::vector<int> key;  // the key's columns
    QStringList keyNames;
    KeyCounts* keyCounts = nullptr;
    struct Named {
        int at;
        const Reference* reference;
        const KeyCounts* target;
    };
    std::vector<Named> named;
    const Owner* owner = nullptr;  // whose the rows are, for the message of a missing record
    std::vector<int> ownerColumns;
    bool pairs = false;  // the rows are odd/even-week pairs
    int sideID = -1;     // the rows are pair sides: their pair and their DS
    int sideDS = -1;
    // The rows are the school row, a school day, grades, classes or lessons: the columns read.
    std::vector<int> weekCounts;  // zaonum, Mornum, Aftnum, Evenum
    int weekDay = -1;
    int gradeID = -1, gradeClasses = -1;
    int classID = -1;
    int lessonSlot = -1, lessonType = -1, lessonDS = -1;
};

TablePlan planOf(const schema::Table& table, const platform::db::RowCursor& rows, Held& held) {
    TablePlan plan;
    for (const schema::Key& unique : schema::CourseKeys()) {
        if (qstrcmp(unique.table, table.name) != 0)
            continue;
        for (const char* column : unique.columns) {
            plan.key.push_back(rows.ColumnIndex(QString::fromLatin1(column)));
            plan.keyNames << QString::fromLatin1(column);
        }
        plan.keyCounts = &held.keys[table.name];
    }
    for (const Reference& reference : references())
        if (qstrcmp(reference.table, table.name) == 0)
            plan.named.push_back({rows.ColumnIndex(QString::fromLatin1(reference.column)), &reference,
                                  &held.keys[reference.target]});
    for (const Owner& owner : owners()) {
        if (qstrcmp(owner.table, table.name) != 0)
            continue;
        plan.owner = &owner;
        for (const char* column : owner.columns)
            plan.ownerColumns.push_back(rows.ColumnIndex(QString::fromLatin1(column)));
    }
    const auto at = [&](const char* column) { return rows.ColumnIndex(QString::fromLatin1(column)); };
    if (qstrcmp(table.name, "SchoolInfo") == 0)
        plan.weekCounts = {at("zaonum"), at("Mornum"), at("Aftnum"), at("Evenum")};
    if (qstrcmp(table.name, "SchoolXingqi") == 0)
        plan.weekDay = at("Xingqi");
    if (qstrcmp(table.name, "GradeInfo") == 0)
        plan.gradeID = at("ID"), plan.gradeClasses = at("Banjishu");
    if (qstrcmp(table.name, "BanjiInfo") == 0)
        plan.classID = at("ID");
    if (qstrcmp(table.name, "CourseAll") == 0)
        plan.lessonSlot = at("Timeslice"), plan.lessonType = at("Type"), plan.lessonDS = at("DS");
    plan.pairs = qstrcmp(table.name, "DanshuangkeB") == 0;
    if (qstrcmp(table.name, "DanshuangkeTS") == 0) {
        plan.sideID = rows.ColumnIndex(QStringLiteral("ID"));
        plan.sideDS = rows.ColumnIndex(QStringLiteral("DS"));
    }
    return plan;
}

// A number field as the loaders read it (already found in range).
int readAsInt(const platform::db::RowCursor& rows, int at) {
    return rows.IsInt32(at) ? rows.Int32(at) : VariantToInt(rows.Value(at));
}

// What a row tells of the week and the grades, and whether a class or lesson fits them: the
// school row and days come before every lesson, a grade before every class.
void fitRow(const platform::db::RowCursor& rows, const QString& table, const TablePlan& plan, Held& held) {
    for (size_t part = 0; part < plan.weekCounts.size(); ++part)
        held.week.periods[part] = readAsInt(rows, plan.weekCounts[part]);
    if (plan.weekDay >= 0)
        held.week.days |= 1u << readAsInt(rows, plan.weekDay);
    if (plan.gradeID >= 0)
        held.classesOfGrade[readAsKey(rows, plan.gradeID)] = readAsInt(rows, plan.gradeClasses);
    if (plan.classID >= 0) {
        const auto classesOf = [&](const QString& grade) -> std::optional<int> {
            const auto found = held.classesOfGrade.find(grade.toStdString());
            return found == held.classesOfGrade.end() ? std::nullopt : std::optional<int>(found->second);
        };
        if (const std::optional<QString> problem =
                ClassNotOfItsGrade(QString::fromStdString(readAsKey(rows, plan.classID)), classesOf))
            throw CourseValueError(table, QStringLiteral("ID"), shownField(rows, plan.classID), *problem);
    }
    if (plan.lessonSlot >= 0) {
        // The side of an odd/even-week lesson decides its half of the cell: two lessons of one
        // pair on no side would be drawn over each other.
        if (readAsInt(rows, plan.lessonType) == 3 && readAsInt(rows, plan.lessonDS) == 0)
            throw CourseValueError(table, QStringLiteral("DS"), shown(rows.Value(plan.lessonDS)),
                                   QStringLiteral("单双周课(Type 为 3)应是单周(1)或双周(2)的一方"));
        if (const std::optional<QString> problem = SlotOutsideWeek(held.week, readAsInt(rows, plan.lessonSlot)))
            throw CourseValueError(table, QStringLiteral("Timeslice"), shown(rows.Value(plan.lessonSlot)), *problem);
    }
}

// The first key of a table held by two rows: its values as shown, and the key.
struct HeldTwice {
    QStringList shown;
    std::string key;
};

// A row's references looked up, its key counted, a pair or side noted.
void holdRow(const platform::db::RowCursor& rows, const QString& table, const TablePlan& plan, Held& held,
             std::optional<HeldTwice>& twice) {
    for (const TablePlan::Named& named : plan.named) {
        const std::string id = readAsKey(rows, named.at);
        if ((id.empty() && named.reference->mayBeEmpty) || named.target->count(id) > 0)
            continue;
        const QString what = QString::fromUtf8(named.reference->what);
        QString rule =
            QStringLiteral("%1中没有这个%2").arg(ShownCourseTable(QLatin1String(named.reference->target)), what);
        // The row's own ID naming nothing is told by the rule alone.
        if (plan.owner && qstrcmp(named.reference->column, "ID") != 0) {
            QString owner = QString::fromUtf8(plan.owner->text);
            for (const int at : plan.ownerColumns)
                owner = owner.arg(shownField(rows, at));
            rule += QStringLiteral(":%1所用的%2已不存在").arg(owner, what);
        }
        throw CourseValueError(table, QString::fromLatin1(named.reference->column), shownField(rows, named.at), rule);
    }
    if (plan.keyCounts) {
        // One column is the key as read, which the references look up; the parts of a longer
        // key go each after its length.
        std::string key = readAsKey(rows, plan.key.front());
        if (plan.key.size() > 1) {
            key = std::to_string(key.size()) + ':' + key;
            for (size_t k = 1; k < plan.key.size(); ++k) {
                const std::string part = readAsKey(rows, plan.key[k]);
                key += std::to_string(part.size()) + ':' + part;
            }
        }
        if (++(*plan.keyCounts)[key] == 2 && !twice) {
            twice = HeldTwice{{}, key};
            for (const int at : plan.key)
                twice->shown << shownField(rows, at);
        }
    }
    if (plan.pairs)
        held.pairs.push_back(readAsKey(rows, plan.key.front()));
    if (plan.sideID >= 0) {
        auto& [count, which] = held.sides[readAsKey(rows, plan.sideID)];
        ++count;
        which |= rows.IsInt32(plan.sideDS) ? rows.Int32(plan.sideDS) : VariantToInt(rows.Value(plan.sideDS));
    }
}

// Stepped through row by row, the columns found once per table: a course of many lessons is
// checked in one pass over its rows, each plain number compared as it is stored, each key and
// reference looked up in memory. In a row the numbers go first, then the texts, then what the
// row names; a key held twice is told once the table is read, with how often it is held.
void checkRows(platform::db::Connection& connection, const schema::Table& table, Held& held) {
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
    const TablePlan plan = planOf(table, rows, held);
    std::optional<HeldTwice> twice;
    while (rows.Next()) {
        for (const ColumnCheck& column : numbers)
            checkNumber(rows, tableName, column);
        for (const ColumnCheck& column : texts)
            checkText(rows, tableName, column);
        fitRow(rows, tableName, plan, held);
        holdRow(rows, tableName, plan, held, twice);
    }
    if (twice)
        throw CourseValueError(tableName, plan.keyNames.join(u'、'), twice->shown.join(u'、'),
                               QStringLiteral("同样的值出现了 %1 次,应只有一行").arg(plan.keyCounts->at(twice->key)));
}

// A course has one school row: the school settings update it and would find nothing to update,
// or update two.
void checkSchoolRow(platform::db::Connection& connection) {
    platform::db::RowCursor count(connection, QStringLiteral("SELECT count(*) FROM SchoolInfo"));
    const qint64 rows = count.Next() ? count.Text(0).toLongLong() : 0;
    if (rows != 1)
        throw CourseValueError::RowCount(QStringLiteral("SchoolInfo"), rows, QStringLiteral("学校信息应正好有一行"));
}

// An odd/even-week pair has exactly two sides, one odd (DS 1) and one even (DS 2): with one or
// three a class gets two lessons in one slot, or a week with a hole.
void checkPairSides(const Held& held) {
    const QString rule = QStringLiteral("单双周课应有单周(DS 为 1)和双周(DS 为 2)各一方");
    for (const std::string& pair : held.pairs) {
        const auto found = held.sides.find(pair);
        const auto [count, which] = found == held.sides.end() ? std::pair(0, 0) : found->second;
        if (count == 2 && which == 3)
            continue;
        const QString id = shownText(QString::fromStdString(pair));
        if (count == 0)
            throw CourseValueError(
                QStringLiteral("DanshuangkeB"), QStringLiteral("ID"), id,
                rule + QStringLiteral(",%1中没有它的任何一方").arg(ShownCourseTable(QStringLiteral("DanshuangkeTS"))));
        throw CourseValueError(QStringLiteral("DanshuangkeTS"), QStringLiteral("ID"), id,
                               count == 2 ? rule + QStringLiteral(",它的两方都是单周或都是双周")
                                          : rule + QStringLiteral(",它有 %1 方").arg(count));
    }
}

}  // namespace

CourseValueError::CourseValueError(const QString& table, const QString& column, const QString& value,
                                   const QString& rule)
    : platform::db::DbError(
          QStringLiteral("课程文件"),
          QStringLiteral("课程文件中有不合理的数据,不能打开:%1中 %2 的值是 %3,%4。\r\n")
                  .arg(ShownCourseTable(table), column, value, rule) +
              kOpenBackupAdvice,
          SQLITE_RANGE, QStringLiteral("数值超出范围")) {}

CourseValueError::CourseValueError(const QString& description)
    : platform::db::DbError(QStringLiteral("课程文件"), description + QStringLiteral("\r\n") + kOpenBackupAdvice,
                            SQLITE_RANGE, QStringLiteral("数值超出范围")) {}

CourseValueError CourseValueError::MissingColumn(const QString& table, const QString& column) {
    return CourseValueError(
        QStringLiteral("课程文件缺少数据,不能打开:%1中没有列 %2。").arg(ShownCourseTable(table), column));
}

CourseValueError CourseValueError::Declared(const QString& table, const QString& columns, const QString& declared,
                                            const QString& rule) {
    return CourseValueError(QStringLiteral("课程文件的表结构不合适,不能打开:%1中 %2 的声明是 %3,%4。")
                                .arg(ShownCourseTable(table), columns, declared, rule));
}

CourseValueError CourseValueError::Unwritable(const QString& table, const QString& reason) {
    return CourseValueError(
        QStringLiteral("课程文件的表结构不合适,不能打开:保存%1时 SQLite 报错(%2),程序要保存的行都存不进去。")
            .arg(ShownCourseTable(table), reason));
}

CourseValueError CourseValueError::DamagedSchema(const QString& what) {
    return CourseValueError(QStringLiteral("课程文件的表结构已损坏,不能打开:表结构的记录中%1。").arg(what));
}

CourseValueError CourseValueError::RowCount(const QString& table, qint64 rows, const QString& rule) {
    return CourseValueError(
        QStringLiteral("课程文件中有不合理的数据,不能打开:%1有 %2 行,%3。")
            .arg(ShownCourseTable(table))
            .arg(rows)
            .arg(rule));
}

void CheckCourseValues(platform::db::Connection& connection) {
    CheckCourseShape(connection);
    CheckCourseRows(connection);
}

void CheckCourseRows(platform::db::Connection& connection) {
    // The one school row gives the week every lesson is judged by.
    checkSchoolRow(connection);
    Held held;
    for (const schema::Table& table : schema::CourseTables())
        checkRows(connection, table, held);
    checkPairSides(held);
}

namespace {

bool inWeek(const CSchoolRecord& week, int code) { return !SlotOutsideWeek(TaughtWeek::Of(week), code); }

}  // namespace

bool CourseValueFits(const QString& table, const QString& column, const platform::Variant& value,
                     const CSchoolRecord* week) {
    for (const Rule* rule : rulesOf(table.toLatin1().constData(), column.toLatin1().constData())) {
        if (!acceptable(*rule, value))
            return false;
        if (rule->kind == Kind::Slot && week && !inWeek(*week, VariantToInt(value)))
            return false;
    }
    return true;
}

int CourseTextLongest(const QString& table, const QString& column) {
    int longest = 0;
    for (const Rule* rule : rulesOf(table.toLatin1().constData(), column.toLatin1().constData()))
        if (rule->kind == Kind::Text)
            longest = longest ? std::min(longest, rule->highest) : rule->highest;
    return longest;
}

bool CourseRowFits(const QString& table, std::initializer_list<std::pair<const char*, platform::Variant>> row,
                   const CSchoolRecord* week) {
    return std::all_of(row.begin(), row.end(), [&](const std::pair<const char*, platform::Variant>& field) {
        return CourseValueFits(table, QString::fromLatin1(field.first), field.second, week);
    });
}
