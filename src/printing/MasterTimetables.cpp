#include "printing/MasterTimetables.h"

#include "data/SchoolRecord.h"
#include "platform/sheet/Range.h"
#include "platform/sheet/SheetConstants.h"
#include "platform/sheet/TextLines.h"

#include <algorithm>
#include <vector>

namespace sh = platform::sheet;
using platform::Variant;

namespace {

constexpr long kBlack = 0;
constexpr long kDarkBlue = 11141120;  // red + 256 × green + 65536 × blue: blue 170

// One column (across) or one pair of rows (down) of the sheet.
struct Owner {
    QString id;
    QString name;
};

// Classes in ascending ID: the ID-ordered class table read from its end.
std::vector<Owner> ClassesAscending(const CInfoIndex& banji) {
    std::vector<Owner> out;
    for (int i = banji.GetSize() - 1; i >= 0; --i) {
        const tagINFO b = banji.GetAt(i);
        out.push_back({b.ID, b.Quancheng});
    }
    return out;
}

// Teachers in descending ID: the ID-ordered teacher table as it stands.
std::vector<Owner> TeachersDescending(const CTeacherIndex& teachers) {
    std::vector<Owner> out;
    for (int i = 0; i < teachers.GetSize(); ++i) {
        const tagTEACHERINFO t = teachers.GetAt(i);
        out.push_back({t.ID, t.Quancheng});
    }
    return out;
}

// A part whose count is not positive has no periods.
int PeriodsOf(const CSchoolRecord& school, int part) { return std::max(0, school.WubieJieshu[part]); }

int PeriodsPerDay(const CSchoolRecord& school) {
    int total = 0;
    for (int part = 0; part < 4; ++part)
        total += PeriodsOf(school, part);
    return total;
}

const QChar kDayChars[7] = {u'一', u'二', u'三', u'四', u'五', u'六', u'日'};

// The day label standing in a tall merged column: blank and character per line, a blank line
// between them. A weekday outside Monday to Sunday shows its number in the last place.
QString StackedDayLabel(int weekday) {
    const QString last = weekday >= 1 && weekday <= 7 ? QString(kDayChars[weekday - 1]) : QString::number(weekday);
    return QStringLiteral(" 星\r\n\r\n 期\r\n\r\n ") + last;
}

QString InlineDayLabel(int weekday) {
    if (weekday >= 1 && weekday <= 7)
        return QStringLiteral(" 星 期 ") + kDayChars[weekday - 1];
    return QString::asprintf("星期%d", weekday);
}

QString StackedPartLabel(int part) {
    static const QString labels[4] = {QStringLiteral("早\r\n读"), QStringLiteral("上\r\n\r\n午"),
                                      QStringLiteral("下\r\n\r\n午"), QStringLiteral("晚\r\n\r\n上")};
    return labels[part];
}

QString InlinePartLabel(int part) {
    static const QString labels[4] = {QStringLiteral("早 读"), QStringLiteral("上 午"), QStringLiteral("下 午"),
                                      QStringLiteral("晚 上")};
    return labels[part];
}

QString PeriodLabel(int k) { return QString::asprintf("第%d节", k); }

// A label over a merged range, centred both ways; a width of 0 leaves the column alone. Its
// lines show one under the other, so a label of more lines than its rows hold (a part of one
// period in two rows) makes them as high as the lines need instead of running over its
// neighbours.
void MergedLabel(sh::Worksheet& ws, sh::Range range, double width, const QString& text) {
    range.Merge();
    if (width > 0)
        range.SetColumnWidth(width);
    range.SetHorizontalAlignment(sh::xlCenter).SetVerticalAlignment(sh::xlCenter).SetValue2(Variant(text));
    sh::FitRowsToText(ws, range.Area(), sh::kDefaultRowHeight);
}

// Writes the two lines of an owner's slot into (row, column) and the cell below; nothing when
// the owner has no lesson there.
void WriteSlot(sh::Worksheet& ws, const SheetSources& from, bool forClass, const QString& id,
               const tagTIMESLICE& slice, int row, int column) {
    COURSECELLTEXT text;
    if (!SlotCellText(from, forClass, id, slice, text))
        return;
    const SlotLines lines = JoinedSlotLines(text);
    ws.Cells(row, column).SetValue2(Variant(lines.subjects));
    ws.Cells(row + 1, column).SetValue2(Variant(lines.second));
}

struct AcrossLayout {
    bool classes = true;  // owners are classes (second line: teachers), else teachers (classes)
    int rowsPerPeriod = 2;
    long frameColor = kBlack;
    bool shrinkToFit = true;
    bool selectFrame = false;
};

// Owners across the columns from D, the week down the rows: day, part and period labels in
// columns A to C, `rowsPerPeriod` rows per period and a merged separator row after every day.
sh::Workbook BuildAcross(const SheetSources& from, const CSchoolRecord& school, const std::vector<Owner>& owners,
                         const AcrossLayout& layout) {
    sh::Workbook book;
    sh::Worksheet& ws = book.Worksheets(1);
    ws.Cells(2, 4).Select();
    ws.FreezePanes(true);

    int lastColumn = 3;
    for (const Owner& owner : owners)
        ws.Cells(1, ++lastColumn).SetColumnWidth(12).SetHorizontalAlignment(sh::xlCenter).SetValue2(Variant(owner.name));

    const int R = layout.rowsPerPeriod;
    const int P = PeriodsPerDay(school);
    const int days = static_cast<int>(school.XingqiList.size());
    // A week without periods has no day blocks; the frame is then the header row alone.
    const int lastRow = P > 0 && days > 0 ? (R * P + 1) * days : 1;
    for (int d = 0; P > 0 && d < days; ++d) {
        const int weekday = school.XingqiList[std::size_t(d)];
        int F = (R * P + 1) * d + 2;
        const int L = F + R * P - 1;
        MergedLabel(ws, ws.RangeOf(F, 1, L, 1), 6, StackedDayLabel(weekday));
        ws.RangeOf(L + 1, 1, L + 1, lastColumn).Merge();
        for (int part = 0; part < 4; ++part) {
            const int count = PeriodsOf(school, part);
            if (count == 0)
                continue;
            const int E = F + R * count - 1;
            MergedLabel(ws, ws.RangeOf(F, 2, E, 2), 6, StackedPartLabel(part));
            for (int k = 1; k <= count; ++k, F += R) {
                MergedLabel(ws, ws.RangeOf(F, 3, F + R - 1, 3), 10, PeriodLabel(k));
                const tagTIMESLICE slice{weekday, k, part};
                for (std::size_t j = 0; j < owners.size(); ++j)
                    WriteSlot(ws, from, layout.classes, owners[j].id, slice, F, 4 + int(j));
            }
        }
    }

    sh::Range frame = ws.RangeOf(1, 1, lastRow, lastColumn);
    frame.Borders().SetColor(layout.frameColor).SetWeight(sh::xlThin);
    frame.SetHorizontalAlignment(sh::xlCenter);
    if (layout.shrinkToFit)
        frame.SetShrinkToFit(true);
    if (layout.selectFrame)
        frame.Select();
    return book;
}

}  // namespace

SlotLines JoinedSlotLines(const COURSECELLTEXT& text) {
    const QChar blank(u' ');
    return {text.half1.line1 + blank + text.half2.line1, text.half1.line2 + blank + text.half2.line2};
}

sh::Workbook BuildClassesAcrossWorkbook(const SheetSources& from, const CSchoolRecord& school, int rowsPerPeriod) {
    AcrossLayout layout;
    layout.rowsPerPeriod = rowsPerPeriod;
    return BuildAcross(from, school, ClassesAscending(from.banji), layout);
}

sh::Workbook BuildTeachersAcrossWorkbook(const SheetSources& from, const CSchoolRecord& school) {
    AcrossLayout layout;
    layout.classes = false;
    layout.frameColor = kDarkBlue;
    layout.shrinkToFit = false;
    layout.selectFrame = true;
    return BuildAcross(from, school, TeachersDescending(from.teachers), layout);
}

sh::Workbook BuildClassesDownWorkbook(const SheetSources& from, const CSchoolRecord& school) {
    sh::Workbook book;
    sh::Worksheet& ws = book.Worksheets(1);
    ws.Cells(4, 2).Select();
    ws.FreezePanes(true);

    const std::vector<Owner> classes = ClassesAscending(from.banji);
    int row = 2;
    for (const Owner& c : classes) {
        row += 2;
        ws.RangeOf(row, 1, row + 1, 1).Merge().SetColumnWidth(12).SetHorizontalAlignment(sh::xlCenter).SetValue2(Variant(c.name));
    }
    const int lastClassRow = row + 1;

    const int T = PeriodsPerDay(school);
    const int days = static_cast<int>(school.XingqiList.size());
    // A week without periods has no day blocks; the frame is then column A alone.
    const int lastColumn = T > 0 && days > 0 ? (T + 1) * days : 1;
    for (int d = 0; T > 0 && d < days; ++d) {
        const int weekday = school.XingqiList[std::size_t(d)];
        int F = (T + 1) * d + 2;
        const int L = F + T - 1;
        MergedLabel(ws, ws.RangeOf(1, F, 1, L), 0, InlineDayLabel(weekday));
        ws.RangeOf(1, L + 1, lastClassRow, L + 1).Merge().SetColumnWidth(2);
        for (int part = 0; part < 4; ++part) {
            const int count = PeriodsOf(school, part);
            if (count == 0)
                continue;
            MergedLabel(ws, ws.RangeOf(2, F, 2, F + count - 1), 0, InlinePartLabel(part));
            for (int k = 1; k <= count; ++k, ++F) {
                ws.Cells(3, F).SetHorizontalAlignment(sh::xlCenter).SetVerticalAlignment(sh::xlCenter).SetValue2(
                    Variant(PeriodLabel(k)));
                const tagTIMESLICE slice{weekday, k, part};
                for (std::size_t j = 0; j < classes.size(); ++j)
                    WriteSlot(ws, from, true, classes[j].id, slice, 4 + 2 * int(j), F);
            }
        }
    }

    sh::Range frame = ws.RangeOf(1, 1, lastClassRow, lastColumn);
    frame.Borders().SetColor(kBlack).SetWeight(sh::xlThin);
    frame.SetHorizontalAlignment(sh::xlCenter).SetShrinkToFit(true);
    return book;
}
