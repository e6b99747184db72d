/*
 * Turns laid-out timetable sheets into one worksheet, stacking the sheets down the rows.
 * BuildTimetableWorkbook sizes the columns from the shown sheet. For each sheet it then sets row
 * heights from that sheet's rectangles, merges the title, information and break rows and the block
 * label columns, draws borders and writes the texts. Writer turns each fitted pixel font into a
 * point size on a run of characters. SheetInfoLine and SheetLessonValue build a cell's text
 * together with the character runs, counted from 1, that get each font.
 */
#include "printing/SheetExport.h"

#include "data/SchoolRecord.h"
#include "platform/sheet/Range.h"
#include "platform/sheet/SheetConstants.h"
#include "printing/sheet/SheetFonts.h"

#include <algorithm>

namespace sh = platform::sheet;

namespace {

constexpr double kColumnUnitsPerPixel = 0.11573061557752311;
constexpr double kPointsPerPixel = 0.7324195833333333;
constexpr int kAutomatic = -4105;

double Width(const RECT& r) { return (r.right - r.left) * kColumnUnitsPerPixel; }
double Height(const RECT& r) { return (r.bottom - r.top) * kPointsPerPixel; }

class Writer {
public:
    // A resolution that is not positive falls back to 96, so the point conversion never divides by
    // zero or flips sign.
    Writer(sh::Worksheet& ws, int dpi) : m_ws(ws), m_dpi(dpi > 0 ? dpi : 96) {}

    // A fitted font on a run of characters; a font that was never fitted (an empty text) is
    // left alone, and sizes stay within what a spreadsheet accepts.
    void Font(sh::FontSetter setter, const LOGFONTW& font) {
        if (font.lfHeight <= 0)
            return;
        // Pixels become points: a 16-pixel font at 96 dpi is 16 × 72 / 96 = 12 points, and a
        // 1000-pixel font is clamped to 409.
        const double points = std::clamp(font.lfHeight * 72.0 / m_dpi, 1.0, 409.0);
        // Any weight of 600 or more is written as bold.
        setter.SetSize(points).SetBold(font.lfWeight >= 600);
        if (!font.lfFaceName.isEmpty())
            setter.SetName(font.lfFaceName);
    }
    void Text(int row, int column, const QString& text, const LOGFONTW& font) {
        sh::Range cell = m_ws.Cells(row, column);
        cell.SetValue2(platform::Variant(text));
        // An empty cell gets no font, since it has no characters to carry one.
        if (!text.isEmpty())
            Font(cell.Characters(), font);
    }
    sh::Range Row(int row, int left, int right) { return m_ws.RangeOf(row, left, row, right); }

    sh::Worksheet& m_ws;
    int m_dpi;
};

// A linear search by the cell's code; it returns null when the sheet has no cell for that slot,
// and the lesson loop skips such slots.
const COURSEBIAOKEJIE* FindCell(const COURSEBIAO& sheet, int code) {
    for (const auto& c : sheet.cells)
        if (c.Code() == code)
            return &c;
    return nullptr;
}

}  // namespace

InfoLine SheetInfoLine(const COURSEBIAOHEAD& head) {
    InfoLine line;
    // Without a name the line stays empty, and the caller then writes nothing into the information
    // row.
    if (head.nameLine.isEmpty())
        return line;
    const QString blanks10(10, QLatin1Char(' '));
    QString& t = line.text;
    t = QStringLiteral("  ");
    // Positions count from 1: after the two leading blanks the name starts at 3. A three-character
    // name plus ten blanks reaches 15, and with subjects ten more blanks put their start at 26.
    line.nameStart = static_cast<int>(t.size()) + 1;
    line.nameLength = static_cast<int>(head.nameLine.size());
    t += head.nameLine + blanks10;
    if (!head.subjectsLine.isEmpty()) {
        t += blanks10;
        line.subjectsStart = static_cast<int>(t.size()) + 1;
        line.subjectsLength = static_cast<int>(head.subjectsLine.size());
        t += head.subjectsLine + QString(5, QLatin1Char(' '));
    } else {
        // Thirty blanks stand where the subjects and their padding would be.
        t += QString(30, QLatin1Char(' '));
    }
    line.totalStart = static_cast<int>(t.size()) + 1;
    // The run length is measured on 总节数: plus the number; for example, 30 periods give 4 + 2 = 6
    // characters.
    line.totalLength = static_cast<int>(QString::asprintf("总节数:%d", head.totalPeriods).size());
    t += TotalPeriodsText(head.totalPeriods) + QString(9, QLatin1Char(' '));
    const QString date = SheetDateText(head.printDate);
    line.dateStart = static_cast<int>(t.size()) + 1;
    line.dateLength = static_cast<int>(date.size());
    t += date;
    return line;
}

// The cell text is either the subject line alone (subjectOnly) or the subject line over the second
// line, and each line joins both halves with one blank only when both halves have a subject.
LessonValue SheetLessonValue(const COURSEBIAOKEJIE& cell, const COURSEBIAOXIANSHI& flags) {
    const COURSECELLTEXT_HALF& F = cell.half1;
    const COURSECELLTEXT_HALF& S = cell.half2;
    const QString blank = QStringLiteral(" ");
    const QString crlf = QStringLiteral("\r\n");
    LessonValue v;
    if (flags.subjectOnly)
        v.text = S.line1.isEmpty() ? F.line1 : F.line1 + blank + S.line1;
    else if (S.line1.isEmpty())
        v.text = F.line1 + crlf + F.line2;
    else if (F.line1.isEmpty())
        v.text = S.line1 + crlf + S.line2;
    else
        v.text = F.line1 + blank + S.line1 + crlf + F.line2 + blank + S.line2;

    // The first run covers the subject line as written into the text; when the first half has no
    // subject, the run takes its font from the second half.
    const QString first = S.line1.isEmpty() ? F.line1 : F.line1.isEmpty() ? S.line1 : F.line1 + blank + S.line1;
    // An evening cell with eveningTeacherOnly set gets no font run on its first line.
    if (!first.isEmpty() && !(cell.Wubie == 3 && flags.eveningTeacherOnly)) {
        v.firstLength = static_cast<int>(first.size());
        v.firstFromS = F.line1.isEmpty();
        v.secondStart = v.firstLength + 1;
    }
    const QString second = S.line1.isEmpty() ? F.line2 : F.line1.isEmpty() ? S.line2 : F.line2 + blank + S.line2;
    // Under subjectOnly the text has no second line, so no second run is set.
    if (!second.isEmpty() && !flags.subjectOnly) {
        v.secondRun = true;
        v.secondFromS = F.line1.isEmpty();
    }
    return v;
}

// Every sheet is laid out with the day and period counts of `shown`, while row heights and texts
// come from each sheet itself. Column widths come from `shown` alone because all sheets share the
// columns.
sh::Workbook BuildTimetableWorkbook(const std::vector<COURSEBIAO>& sheets, const COURSEBIAO& shown,
                                    const CSchoolRecord& school, const COURSEBIAOXIANSHI& flags, int screenDpiY) {
    sh::Workbook book;
    sh::Worksheet& ws = book.Worksheets(1);
    Writer w(ws, screenDpiY);

    const int D = static_cast<int>(shown.dayHeads.size());
    const int W = D + 2;
    const int Pm = static_cast<int>(shown.morning.periodLabels.size());
    const int Pa = static_cast<int>(shown.afternoon.periodLabels.size());
    const int Pe = static_cast<int>(shown.evening.periodLabels.size());
    const bool midday = Pm > 0 && Pa > 0;
    const bool activity = Pe > 0 && (Pm > 0 || Pa > 0);
    // Rows per sheet are the title, information and heading rows, the periods, and a break row
    // between adjacent blocks that both have periods. For example, 5 days with Pm 4, Pa 3 and Pe 2
    // give W = 7 and R = 3 + 9 + 1 + 1 = 14.
    const int R = 3 + Pm + Pa + Pe + (midday ? 1 : 0) + (activity ? 1 : 0);

    ws.Cells(2, 4).Select();

    const double col1 = Width(shown.morning.strip);
    ws.Cells(1, 1).SetColumnWidth(col1);
    // Column B takes the rest of the corner's width and never goes negative.
    ws.Cells(1, 2).SetColumnWidth(std::max(0.0, Width(shown.corner.rect) - col1));
    // All day columns take the first day heading's width; with no days, none is set.
    if (D > 0)
        ws.RangeOf(1, 3, 1, W).SetColumnWidth(Width(shown.dayHeads[0].rect));

    int r = 1;
    // Each sheet takes R rows plus one hidden separator row, so in the example the second sheet
    // starts at row 16.
    for (const COURSEBIAO& sheet : sheets) {
        // Rows of the blocks and break rows of this sheet.
        const int morningTop = r + 3;
        const int middayRow = morningTop + Pm;
        const int afternoonTop = middayRow + (midday ? 1 : 0);
        const int activityRow = afternoonTop + Pa;
        const int eveningTop = activityRow + (activity ? 1 : 0);

        // (a) heights and alignments
        w.Row(r, 1, W).SetHorizontalAlignment(sh::xlCenter).SetRowHeight(Height(sheet.title.rect));
        ws.Cells(r + 1, 1).SetRowHeight(Height(sheet.head.rect));
        ws.RangeOf(r + 2, 1, r + 2, 2).SetHorizontalAlignment(sh::xlCenter).SetRowHeight(Height(sheet.corner.rect));
        // Every period row takes the height of its block's first period label, so a sheet's block
        // needs at least one label whenever the shown count is positive.
        auto periodRows = [&](int top, int count, const COURSEBIAOWUBIE& block) {
            for (int i = 0; i < count; ++i)
                ws.Cells(top + i, 2).SetRowHeight(Height(block.periodLabels[0].rect)).SetHorizontalAlignment(sh::xlCenter);
        };
        periodRows(morningTop, Pm, sheet.morning);
        if (midday)
            ws.Cells(middayRow, 2).SetRowHeight(Height(sheet.middayBreak.rect)).SetHorizontalAlignment(sh::xlCenter);
        periodRows(afternoonTop, Pa, sheet.afternoon);
        if (activity)
            ws.Cells(activityRow, 2).SetRowHeight(Height(sheet.activityBreak.rect)).SetHorizontalAlignment(sh::xlCenter);
        periodRows(eveningTop, Pe, sheet.evening);

        // (b) merges
        auto merge = [&](int top, int left, int bottom, int right) { ws.RangeOf(top, left, bottom, right).Select().Merge(); };
        merge(r, 1, r, W);
        merge(r + 1, 1, r + 1, W);
        ws.RangeOf(r + 2, 1, r + 2, 2).Select().SetHorizontalAlignment(sh::xlCenter).Merge();
        if (Pm > 0)
            merge(morningTop, 1, morningTop + Pm - 1, 1);
        if (midday)
            merge(middayRow, 1, middayRow, W);
        if (Pa > 0)
            merge(afternoonTop, 1, afternoonTop + Pa - 1, 1);
        if (activity)
            merge(activityRow, 1, activityRow, W);
        if (Pe > 0)
            merge(eveningTop, 1, eveningTop + Pe - 1, 1);

        // (c) borders
        if (R > 3) {
            // With periods, the border covers the heading row down to the last period row;
            // otherwise only the heading row is framed.
            sh::Range table = ws.RangeOf(r + 2, 1, r + R - 1, W);
            table.Borders().SetColorIndex(kAutomatic).SetWeight(sh::xlThin);
            table.SetHorizontalAlignment(sh::xlCenter);
        } else {
            sh::Range table = w.Row(r + 2, 1, W);
            table.Borders().SetColorIndex(kAutomatic).SetWeight(sh::xlThin);
            table.SetHorizontalAlignment(sh::xlCenter);
        }
        // The diagonal splits the merged corner between the two captions written into it below.
        ws.RangeOf(r + 2, 1, r + 2, 2).Borders(sh::xlDiagonalDown).SetWeight(sh::xlThin).SetColorIndex(kAutomatic).SetLineStyle(sh::xlContinuous);

        // (d) title
        w.Text(r, 1, sheet.title.text, sheet.title.font);

        // (e) information line
        const InfoLine info = SheetInfoLine(sheet.head);
        if (!info.text.isEmpty()) {
            sh::Range cell = ws.Cells(r + 1, 1);
            cell.SetValue2(platform::Variant(info.text));
            w.Font(cell.Characters(info.nameStart, info.nameLength), sheet.head.nameFont);
            // Without subjects there is no run for them.
            if (info.subjectsLength > 0)
                w.Font(cell.Characters(info.subjectsStart, info.subjectsLength), sheet.head.subjectsFont);
            w.Font(cell.Characters(info.totalStart, info.totalLength), sheet.head.totalFont);
            w.Font(cell.Characters(info.dateStart, info.dateLength), sheet.head.dateFont);
        }

        // (f) corner and headings
        ws.Cells(r + 2, 1).SetHorizontalAlignment(sh::xlLeft);
        // The leading blanks push 星期 to the right of the first line, while 课节 starts the second
        // line, so the two captions fall on either side of the diagonal.
        w.Text(r + 2, 1, QStringLiteral("          星期\r\n课节"), sheet.corner.font);
        // Writing stops at the shown sheet's day count even when a sheet has more heads.
        for (int i = 0; i < static_cast<int>(sheet.dayHeads.size()) && i < D; ++i)
            w.Text(r + 2, 3 + i, sheet.dayHeads[i].text, sheet.dayHeads[i].font);

        // (g) block labels, period labels and break texts
        auto block = [&](int top, int count, const COURSEBIAOWUBIE& b, const QString& label) {
            // A block without periods gets no label.
            if (count == 0)
                return;
            w.Text(top, 1, label, b.labelFont);
            for (int i = 0; i < count && i < static_cast<int>(b.periodLabels.size()); ++i)
                w.Text(top + i, 2, b.periodLabels[i].text, b.periodLabels[i].font);
        };
        block(morningTop, Pm, sheet.morning, QStringLiteral("上\r\n\r\n午"));
        if (midday)
            w.Text(middayRow, 1, sheet.middayBreak.text, sheet.middayBreak.font);
        block(afternoonTop, Pa, sheet.afternoon, QStringLiteral("下\r\n\r\n午"));
        if (activity)
            w.Text(activityRow, 1, sheet.activityBreak.text, sheet.activityBreak.font);
        block(eveningTop, Pe, sheet.evening, QStringLiteral("晚\r\n\r\n上"));

        // (h) lessons, part by part in the order of the rows
        const int counts[4] = {school.WubieJieshu[0], school.WubieJieshu[1], school.WubieJieshu[2], school.WubieJieshu[3]};
        // Parts 0 and 1 fill the morning rows one after the other; parts 2 and 3 jump to the
        // afternoon and evening tops, past the break rows.
        int row = morningTop;
        for (int part = 0; part < 4; ++part) {
            if (part == 2)
                row = afternoonTop;
            if (part == 3)
                row = eveningTop;
            for (int k = 1; k <= counts[part]; ++k, ++row) {
                for (int i = 0; i < static_cast<int>(school.XingqiList.size()); ++i) {
                    // The cell code is weekday × 100 + part × 10 + period; for example, weekday 3,
                    // part 2, period 4 gives 324.
                    const COURSEBIAOKEJIE* cell = FindCell(sheet, school.XingqiList[i] * 100 + part * 10 + k);
                    if (!cell)
                        continue;
                    const LessonValue v = SheetLessonValue(*cell, flags);
                    sh::Range target = ws.Cells(row, 3 + i);
                    target.SetValue2(platform::Variant(v.text));
                    const COURSECELLTEXT_HALF& firstHalf = v.firstFromS ? cell->half2 : cell->half1;
                    if (v.firstLength > 0)
                        w.Font(target.Characters(1, v.firstLength), firstHalf.font1);
                    // This run goes from the second run's start to the end of the text. For 语文
                    // over 张三 the text has 6 characters, firstLength 2 and secondStart 3, so rest
                    // = 6 − 3 + 1 = 4, which covers the line break and the name.
                    const int rest = static_cast<int>(v.text.size()) - v.secondStart + 1;
                    if (v.secondRun && rest > 0)
                        w.Font(target.Characters(v.secondStart, rest), (v.secondFromS ? cell->half2 : cell->half1).font2);
                }
            }
        }

        // (i) the hidden separator row
        ws.Cells(r + R, 1).SetRowHeight(0);
        // Row r + R is hidden at height zero, and the next sheet starts after it.
        r += R + 1;
    }
    return book;
}
