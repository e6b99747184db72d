#include "data/SchoolRecordCheck.h"

#include "data/FieldReaders.h"
#include "data/SchoolRecord.h"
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

enum class Kind { Range, Slot };

struct Rule {
    const char* column;
    Kind kind;
    int lowest;
    int highest;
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

// The value in a message: short, also for an absurd real number.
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
    const std::optional<int> read = readAsLoaded(value);
    return read && acceptable(rule, *read);
}

QString ruleText(const Rule& rule) {
    if (rule.kind == Kind::Slot)
        return QStringLiteral("上课时间应由星期(1到7)、时段(0到3)和节次(1到9)组成");
    return QStringLiteral("%1应在 %2 到 %3 之间").arg(QString::fromUtf8(rule.meaning)).arg(rule.lowest).arg(rule.highest);
}

}  // namespace

CourseValueError::CourseValueError(const QString& table, const QString& column, const QString& value,
                                   const QString& rule)
    : platform::db::DbError(
          QStringLiteral("课程文件"),
          QStringLiteral("课程文件中有不合理的数据,不能打开:表 %1 中 %2 的值是 %3,%4。").arg(table, column, value, rule),
          SQLITE_RANGE, QStringLiteral("数值超出范围")) {}

void CheckCourseValues(platform::db::Connection& connection) {
    // Stepped through row by row, the columns found once per table: a course of many lessons is
    // checked in one pass over its rows, each plain number compared as it is stored.
    for (const TableRules& table : courseRules()) {
        QStringList columns;
        for (const Rule& rule : table.rules)
            columns << QString::fromLatin1(rule.column);
        const QString name = QString::fromLatin1(table.table);
        platform::db::RowCursor rows(connection, QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), name));
        std::vector<int> at;
        for (const QString& column : columns)
            at.push_back(rows.RequireColumn(column));
        while (rows.Next()) {
            for (size_t k = 0; k < table.rules.size(); ++k) {
                const Rule& rule = table.rules[k];
                const int i = at[k];
                if (rows.IsInt32(i) ? acceptable(rule, rows.Int32(i)) : acceptable(rule, rows.Value(i)))
                    continue;
                throw CourseValueError(name, columns[qsizetype(k)], shown(rows.Value(i)), ruleText(rule));
            }
        }
    }
}

namespace {

bool inWeek(const CSchoolRecord& week, int code) {
    const tagTIMESLICE s = SplitTimeslice(code);
    return std::find(week.XingqiList.begin(), week.XingqiList.end(), s.Xingqi) != week.XingqiList.end() &&
           s.Wubie >= 0 && s.Wubie <= 3 && s.Kejie >= 1 && s.Kejie <= week.WubieJieshu[s.Wubie];
}

}  // namespace

bool CourseValueFits(const QString& table, const QString& column, const platform::Variant& value,
                     const CSchoolRecord* week) {
    for (const TableRules& rules : courseRules()) {
        if (table.compare(QLatin1String(rules.table), Qt::CaseInsensitive) != 0)
            continue;
        for (const Rule& rule : rules.rules) {
            if (column.compare(QLatin1String(rule.column), Qt::CaseInsensitive) != 0)
                continue;
            if (!acceptable(rule, value))
                return false;
            if (rule.kind == Kind::Slot && week && !inWeek(*week, VariantToInt(value)))
                return false;
        }
    }
    return true;
}

bool CourseRowFits(const QString& table, std::initializer_list<std::pair<const char*, platform::Variant>> row,
                   const CSchoolRecord* week) {
    return std::all_of(row.begin(), row.end(), [&](const std::pair<const char*, platform::Variant>& field) {
        return CourseValueFits(table, QString::fromLatin1(field.first), field.second, week);
    });
}
