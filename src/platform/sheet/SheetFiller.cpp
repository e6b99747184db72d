/*
 * Takes the cells read from a file at 0-based positions and passes them 1-based to the output
 * sheet. Every value is first checked against the sheet size and the configured limits, and
 * counted. Text is charged to a character budget, and shared strings are charged once per naming
 * cell. FormattedRow gathers runs of formatted columns per row band and touches only their
 * corners, so the used area grows. Free helpers decode escapes, turn ISO dates, times and
 * durations into day serials, and tell date formats.
 */
#include "platform/sheet/SheetFiller.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace platform::sheet::detail {

// Positions are 0-based, so row kMaxRows - 1 is the last row. Out-of-range values throw here,
// while Touch and FormattedCell ignore them.
void SheetFiller::CheckPosition(long long row, long long column) {
    if (row < 0 || column < 0 || row >= kMaxRows || column >= kMaxColumns)
        throw ReadRefused(QStringLiteral("单元格位置超出工作表范围"));
}

namespace {

QString TooManyValues() { return QStringLiteral("工作表中的数据过多,无法导入"); }
QString TooMuchText() { return QStringLiteral("工作簿中的文字过多,无法导入"); }

}  // namespace

void SheetFiller::Put(long long row, long long column, const Variant& value) {
    // An empty value is neither counted nor checked for position.
    if (value.isEmpty()) return;
    CountValue(row, column);
    // Direct text is charged once, for a single cell.
    if (value.vt() == VT_BSTR) Deliver(value.text().size(), 1);
    m_out.Put(int(row) + 1, int(column) + 1, value);
}

// The cell is counted now, but its text is charged later in GiveText.
void SheetFiller::PutLater(long long row, long long column, quint32 key) {
    CountValue(row, column);
    m_out.PutLater(int(row) + 1, int(column) + 1, key);
}

void SheetFiller::PutUncomputed(long long row, long long column) {
    CountValue(row, column);
    ++m_counters.formulasUncomputed;
    m_out.PutUncomputed(int(row) + 1, int(column) + 1);
}

void SheetFiller::CountValue(long long row, long long column) {
    CheckPosition(row, column);
    // The limit is checked before the increment, so exactly maxValues values pass and the next one
    // is refused.
    if (m_counters.valuesDelivered >= m_limits.maxValues) throw ReadRefused(TooManyValues());
    ++m_counters.valuesDelivered;
}

quint32 SheetFiller::GiveText(const QString& characters, qint64 cells) {
    Deliver(characters.size(), cells);
    return m_out.AddText(characters);
}

void SheetFiller::Deliver(qint64 characters, qint64 cells) {
    // The product is taken in long double so a huge character count times many cells cannot
    // overflow qint64. For example, 1000 characters named by 3 cells charge 3000.
    if (static_cast<long double>(characters) * cells + m_counters.charactersDelivered > m_limits.maxTextCharacters)
        throw ReadRefused(TooMuchText());
    m_counters.charactersDelivered += characters * cells;
}

// Announced totals are checked without being counted, so a reader can refuse a file before
// delivering its cells.
void SheetFiller::Expect(long double values, long double characters) const {
    if (values + m_counters.valuesDelivered > m_limits.maxValues) throw ReadRefused(TooManyValues());
    if (characters + m_counters.charactersDelivered > m_limits.maxTextCharacters) throw ReadRefused(TooMuchText());
}

void SheetFiller::Touch(long long row, long long column) {
    if (row < 0 || column < 0 || row >= kMaxRows || column >= kMaxColumns) return;
    m_out.Touch(int(row) + 1, int(column) + 1);
}

void SheetFiller::TouchFormatted(long long row, long long lastRow, long long column, long long lastColumn) {
    // Reversed runs are skipped, as are runs reaching the last row or column kWholeRowColumns - 1.
    // Touching two corners is enough to widen the used area.
    if (lastRow >= kMaxRows - 1 || lastColumn >= kWholeRowColumns - 1 || row > lastRow || column > lastColumn) return;
    Touch(row, column);
    Touch(lastRow, lastColumn);
}

void SheetFiller::FormattedCell(long long row, long long column) {
    if (row < 0 || column < 0 || row >= kMaxRows || column >= kMaxColumns) return;
    // Cells are ordered as row * 16384 + column and counted only past the last one counted. (0,5)
    // gives 5, and a following (0,3) gives 3 and is not counted.
    const long long at = row * kMaxColumns + column;
    if (at <= m_lastFormatted) return;
    m_lastFormatted = at;
    ++m_counters.formattedCells;
}

void FormattedRow::Add(long long row, long long lastRow, long long first, long long last, const QString& format) {
    // A different row band ends the pending runs first.
    if (!m_runs.empty() && (m_runs.back().row != row || m_runs.back().lastRow != lastRow)) End();
    // Cells that go on where the last run of their format stopped extend it (a format written
    // cell by cell is one run).
    if (!m_runs.empty() && m_runs.back().format == format && m_runs.back().last + 1 == first) {
        // Its format is kept already: a run that stays left of kWholeRowColumns only grows.
        if (last < kWholeRowColumns - 1) {
            // For example, a run over columns 2..4 in format F takes Add(5,5,F) and becomes 2..5.
            m_runs.back().last = last;
            return;
        }
        // A joined run reaching the wide column is dropped and handled below from its first
        // column.
        first = m_runs.back().first;
        m_runs.pop_back();
    }
    // A run reaching the column marks nothing itself; only the formats of the runs kept matter.
    if (last >= kWholeRowColumns - 1) {
        // A whole-row format counts only if a kept run has it. End then drops the runs of that
        // format untouched.
        if (m_formats.contains(format)) m_whole.insert(format);
        return;
    }
    // Cells in column order make no more runs than the columns before kWholeRowColumns; cells
    // out of order beyond that are taken as they are, so what is kept stays that small.
    if (qint64(m_runs.size()) >= kWholeRowColumns) End();
    m_runs.push_back({row, lastRow, first, last, format});
    m_formats.insert(format);
}

void FormattedRow::End() {
    for (const Run& run : m_runs)
        if (!m_whole.contains(run.format)) m_filler.TouchFormatted(run.row, run.lastRow, run.first, run.last);
    m_runs.clear();
    m_formats.clear();
    m_whole.clear();
}

QString PasswordProtected() { return QStringLiteral("文件有密码保护,无法导入。请在电子表格程序中取消密码后再导入"); }

QString TooLongText(qint64 maxLength) {
    return QStringLiteral("单元格中的文字过长(超过 %1 个字符),无法导入").arg(maxLength);
}

void SheetFiller::Text(qint64 added, qint64 cellLength) {
    // The longest length is recorded before the check, so the counter still shows the length that
    // was refused.
    m_counters.longestCell = std::max(m_counters.longestCell, cellLength);
    if (cellLength > m_limits.maxCellCharacters)
        throw ReadRefused(TooLongText(m_limits.maxCellCharacters));
    // charactersRead counts what is parsed, separately from charactersDelivered. Both are held to
    // maxTextCharacters.
    m_counters.charactersRead += added;
    if (m_counters.charactersRead > m_limits.maxTextCharacters)
        throw ReadRefused(TooMuchText());
}

void SheetFiller::Number(qint64 length) {
    m_counters.longestNumber = std::max(m_counters.longestNumber, length);
    if (length > m_limits.maxNumberCharacters)
        throw ReadRefused(QStringLiteral("单元格中的数值过长(超过 %1 个字符),无法导入").arg(m_limits.maxNumberCharacters));
}

bool SheetFiller::DateFormat(int builtinId, const QString& code) {
    m_counters.formatCharacters += code.size();
    return IsDateFormat(builtinId, code);
}

void SheetFiller::Finish() const {
    const CellRange used = m_out.Used();
    // The whole used rectangle is checked, including the corners touched for formats.
    if (used.CellCount() > m_limits.maxScannedCells)
        throw ReadRefused(QStringLiteral("工作表过大(%1行 × %2列),无法导入").arg(used.Rows()).arg(used.Columns()));
}

namespace {

int HexDigit(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// The letters of a number format that show a part of a date or a time.
bool IsDatePart(QChar c) {
    switch (c.unicode()) {
    case 'y': case 'm': case 'd': case 'h': case 's':
    case 'Y': case 'M': case 'D': case 'H': case 'S': return true;
    default: return false;
    }
}

}  // namespace

QString DecodeEscapes(const QString& text) {
    // Text without "_x" is returned as it is, without copying.
    if (!text.contains(QLatin1String("_x"))) return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        // An escape takes seven characters, so "_x0041_" becomes "A" (hex 41 is 65).
        if (text[i] == QLatin1Char('_') && i + 6 < n && text[i + 1] == QLatin1Char('x') && text[i + 6] == QLatin1Char('_')) {
            int code = 0;
            bool hex = true;
            for (int k = 2; k < 6 && hex; ++k) {
                const int d = HexDigit(text[i + k]);
                hex = d >= 0;
                code = code * 16 + d;
            }
            // A non-hex body such as "_xZZZZ_" falls through. Its underscore is copied and the
            // scan goes on from the next character.
            if (hex) {
                out.append(QChar(char16_t(code)));
                i += 7;
                continue;
            }
        }
        out.append(text[i]);
        ++i;
    }
    return out;
}

double SerialOf(int year, int month, int day, double secondsOfDay) {
    // Days are counted from the base day. The next day gives 1, and 06:00 adds 21600 / 86400 =
    // 0.25.
    static const qint64 base = QDate(1899, 12, 30).toJulianDay();
    return double(QDate(year, month, day).toJulianDay() - base) + secondsOfDay / 86400.0;
}

std::optional<double> SerialOfIso(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(-?\d{4,})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2}(?:\.\d+)?))?)?(?:Z|[+-]\d{2}:?\d{2})?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int year = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int day = m.captured(3).toInt();
    if (!QDate::isValid(year, month, day)) return std::nullopt;
    const double hours = m.captured(4).toDouble();
    const double minutes = m.captured(5).toDouble();
    const double seconds = m.captured(6).toDouble();
    // The hours may reach 24 and the seconds may be up to 60.999, allowing a leap second.
    if (hours > 24 || minutes > 59 || seconds >= 61) return std::nullopt;
    return SerialOf(year, month, day, hours * 3600 + minutes * 60 + seconds);
}

std::optional<double> DayFractionOfIsoTime(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{2}):(\d{2})(?::(\d{2}(?:\.\d+)?))?(?:Z|[+-]\d{2}:?\d{2})?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const double hours = m.captured(1).toDouble();
    const double minutes = m.captured(2).toDouble();
    const double seconds = m.captured(3).toDouble();
    // 24:00:00 is the end of the day; no other time is past it.
    if (hours > 24 || minutes > 59 || seconds >= 61 || (hours == 24 && minutes + seconds > 0)) return std::nullopt;
    // For example, "18:00" gives 64800 / 86400 = 0.75, and "24:00" gives 1.
    return (hours * 3600 + minutes * 60 + seconds) / 86400;
}

std::optional<double> DaysOfDuration(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(-)?P(?:(\d+)D)?(?:T(?:(\d+)H)?(?:(\d+)M)?(?:(\d+(?:\.\d+)?)S)?)?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    // For example, "P1DT12H" gives 1 + 12/24 = 1.5, and "-PT30M" gives -30/1440. A bare "P" gives
    // 0.
    const double days = m.captured(2).toDouble() + m.captured(3).toDouble() / 24 + m.captured(4).toDouble() / 1440 +
                        m.captured(5).toDouble() / 86400;
    if (!std::isfinite(days)) return std::nullopt;
    return m.captured(1).isEmpty() ? days : -days;
}

bool IsDateFormat(int builtinId, const QString& code) {
    // With no code, only the built-in ids 14–22, 27–36, 45–47 and 50–58 count as dates.
    if (code.isEmpty())
        return (builtinId >= 14 && builtinId <= 22) || (builtinId >= 27 && builtinId <= 36) ||
               (builtinId >= 45 && builtinId <= 47) || (builtinId >= 50 && builtinId <= 58);
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            // Quoted literal text is skipped up to its closing quote, so 0 "d" is not a date.
            quoted = c != QLatin1Char('"');
            continue;
        }
        if (c == QLatin1Char('"')) quoted = true;
        else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) ++i;
        else if (c == QLatin1Char('[')) ++bracket;
        else if (c == QLatin1Char(']')) bracket = std::max(0, bracket - 1);
        else if (bracket == 0 && IsDatePart(c)) return true;
    }
    return false;
}

}  // namespace platform::sheet::detail
