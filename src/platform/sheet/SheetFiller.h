#pragma once

// What the readers of the three formats share: filling the sheet within the bounds, the
// escapes of the workbook format, and dates as serial numbers.

#include "platform/sheet/SheetReader.h"

#include <QSet>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

namespace platform::sheet::detail {

// Ends a reading with a message for the user (thrown inside a reader, caught at its top).
class ReadRefused : public std::runtime_error {
public:
    explicit ReadRefused(const QString& why) : std::runtime_error("refused"), m_why(why) {}
    const QString& Why() const { return m_why; }

private:
    QString m_why;
};

// A format reaching this column (the last of older LibreOffice versions, which still writes
// whole-row formats as cells up to it) is one of whole rows, not of cells.
constexpr long long kWholeRowColumns = 1024;

// Puts values at sheet positions counted from 0, refusing what the bounds do not allow, and
// counts the text the cells take.
class SheetFiller {
public:
    SheetFiller(const ReadLimits& limits, ReadCounters& counters, SheetData& out)
        : m_limits(limits), m_counters(counters), m_out(out) {}
    // Every value put counts against the bound on values, and a text against the bound on the
    // cells' texts, as often as it is put: a repeated cell or a shared string costs what a
    // cell of its own would.
    void Put(long long row, long long column, const Variant& value);
    // `values` values holding `characters` of text in all are about to be put: refused when
    // they would pass the bounds, before any of them is made.
    void Expect(long double values, long double characters) const;
    // A text read after the cells that hold it (a shared string, after the sheet naming it):
    // PutLater puts its key into a cell (counted as a value at once), and GiveText keeps its
    // characters, counted for each of the `cells` holding it, and says where they are kept.
    void PutLater(long long row, long long column, quint32 key);
    quint32 GiveText(const QString& characters, qint64 cells);
    // A formula cell whose result the file does not hold: counted as a value, none read.
    void PutUncomputed(long long row, long long column);
    ReadCounters& Counters() { return m_counters; }
    SheetData& Out() { return m_out; }
    void Touch(long long row, long long column);
    // Empty cells in one format of their own, rows `row` to `lastRow` by columns `column` to
    // `lastColumn`: they belong to the used range as in the spreadsheet programs (a sheet whose
    // empty first column is framed starts at that column), unless they reach column
    // kWholeRowColumns or the sheet's last row. Those are the formats of whole rows or columns,
    // which mark no cell: the used range is the same whichever format wrote the sheet.
    void TouchFormatted(long long row, long long lastRow, long long column, long long lastColumn);
    // An empty cell with a format of its own was met: counted (ReadCounters::formattedCells)
    // when it lies on the sheet after the last one counted.
    void FormattedCell(long long row, long long column);
    // The used range must fit the bound on scanned cells.
    void Finish() const;

    // `added` characters of text were kept, making the text of one cell `cellLength` long:
    // refused when the cell or all texts together pass their bounds. Readers call it as a text
    // grows, so a refusal comes before the text is made.
    void Text(qint64 added, qint64 cellLength);
    // A number (or a date, a time, a truth value, an index) is written `length` characters long
    // so far: refused beyond its bound. Readers call it as the text grows.
    void Number(qint64 length);
    // Whether a number format shows a date (IsDateFormat), its code counted as examined.
    bool DateFormat(int builtinId, const QString& code);
    const ReadLimits& Limits() const { return m_limits; }

private:
    static void CheckPosition(long long row, long long column);
    // A value is about to be put at the position: refused outside the sheet or beyond the bound.
    void CountValue(long long row, long long column);
    // `characters` of text put into each of `cells` cells.
    void Deliver(qint64 characters, qint64 cells);
    const ReadLimits& m_limits;
    ReadCounters& m_counters;
    SheetData& m_out;
    long long m_lastFormatted = -1;  // where the last formatted cell counted lies, row by row
};

// The empty cells with a format of their own in one row (or in rows repeated alike), in runs
// of one format, until the row ends: a format whose run reaches column kWholeRowColumns is the
// whole row's, and marks no cell anywhere in the row, also where cells with values interrupt
// its run (a title typed into a coloured row). The other runs are touched as
// SheetFiller::TouchFormatted does.
class FormattedRow {
public:
    explicit FormattedRow(SheetFiller& filler) : m_filler(filler) {}
    // A run of another row ends the row first; a run that goes on from the last one, in its
    // format, extends it.
    void Add(long long row, long long lastRow, long long first, long long last, const QString& format);
    void End();

private:
    struct Run {
        long long row, lastRow, first, last;
        QString format;
    };
    SheetFiller& m_filler;
    std::vector<Run> m_runs;  // the runs left of kWholeRowColumns
    QSet<QString> m_formats;  // their formats
    QSet<QString> m_whole;    // those of them that also run to kWholeRowColumns
};

// What a reading says of a cell text longer than `maxLength` characters.
QString TooLongText(qint64 maxLength);

// What a reading says of a workbook saved with a password, in every format.
QString PasswordProtected();

// The workbook format writes characters that XML cannot carry as _xHHHH_ ("_x005F_" is the
// underscore itself). Decoded in one pass.
QString DecodeEscapes(const QString& text);

// Days since 30 December 1899, as spreadsheets count them, of a date and time of day.
double SerialOf(int year, int month, int day, double secondsOfDay = 0);
// An ISO 8601 date ("2025-12-14", "2025-12-14T08:30:00.5", a zone suffix is ignored).
std::optional<double> SerialOfIso(const QString& text);
// An ISO 8601 time of day alone ("08:30", "08:30:00", "08:30:00.25", a zone suffix is ignored),
// as a fraction of a day: how the workbook format's date cells hold a time without a date.
std::optional<double> DayFractionOfIsoTime(const QString& text);
// An ISO 8601 duration as a time of day ("PT08H30M00S"), in days.
std::optional<double> DaysOfDuration(const QString& text);

// Whether a number format shows a date or a time.
bool IsDateFormat(int builtinId, const QString& code);

}  // namespace platform::sheet::detail
