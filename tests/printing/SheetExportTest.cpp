/*
 * Checks how timetable sheets are exported to a spreadsheet workbook, from single cell values up
 * to a full export started from the class view. Sheets are built with `BuildSheetGrid` and filled
 * by hand. `BuildTimetableWorkbook` then stacks them one below the other on the first worksheet,
 * and the tests read back its merges, texts, hidden rows and sizes. `SheetInfoLine` and
 * `SheetLessonValue` are tested directly for their text and their 1-based character runs. The last
 * test drives the print button with the file chooser and the desktop opener replaced, so nothing
 * interactive runs.
 */
#include "PrintCourse.h"
#include "data/SchoolRecord.h"
#include "platform/gdi/Resolution.h"
#include "platform/sheet/HandOver.h"
#include "platform/sheet/Range.h"
#include "printing/CDayingCourseView.h"
#include "printing/CDisplayCourseCtrl.h"
#include "printing/SheetExport.h"
#include "printing/sheet/SheetLayout.h"
#include "shell/CCourseFileDlg.h"
#include "shell/Globals.h"
#include "support/UserInput.h"
#include "support/MessageBoxRecorder.h"

#include <QAbstractButton>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sh = platform::sheet;

namespace {

// Builds a school record with the given weekday list, copying the four counts into `WubieJieshu`
// in order; the row layout of a sheet depends on these counts.
CSchoolRecord Week(std::vector<int> days, int c0, int c1, int c2, int c3) {
    CSchoolRecord s;
    s.XingqiList = std::move(days);
    const int counts[4] = {c0, c1, c2, c3};
    std::copy(counts, counts + 4, s.WubieJieshu);
    return s;
}

// Lays the grid out in a fixed rectangle with default ratios, then sets a title with an explicit
// font and a header. The title font is what the export later turns into points.
COURSEBIAO Sheet(const CSchoolRecord& week, const QString& name) {
    COURSEBIAO s;
    BuildSheetGrid(s, week, {75, 75, 1047, 718}, SheetRatios{});
    s.title.text = QStringLiteral("第一中学课程表");
    s.title.font.lfHeight = 32;
    s.title.font.lfWeight = 400;
    s.title.font.lfFaceName = QStringLiteral("黑体");
    s.head.nameLine = name;
    s.head.printDate = COleDateTime(2024, 9, 15, 0, 0, 0);
    return s;
}

// Reads back a cell's plain text, so each check is a single comparison.
QString Text(const sh::Worksheet& ws, int row, int column) { return ws.Value(row, column).text(); }

TEST(SheetExport, TwoSheetsOneBelowTheOther) {
    // The counts 1, 4, 3, 2 give 16 rows per sheet: title, information, header, one early row,
    // four morning rows, midday break, three afternoon rows, activity break, two evening rows, and
    // a hidden last row. Seven columns are two label columns plus five days.
    const CSchoolRecord week = Week({1, 2, 3, 4, 5}, 1, 4, 3, 2);
    COURSEBIAO first = Sheet(week, QStringLiteral("  班级: 高一(1)班"));
    first.SetKejie(1, 1, 1, COURSECELLTEXT{{QStringLiteral("语文"), QStringLiteral("王老师"), {}, {}}, {}}, 1);
    const COURSEBIAO second = Sheet(week, QStringLiteral("  班级: 高一(2)班"));
    // The first sheet in the list also supplies the layout from which column widths and row
    // heights are taken.
    const sh::Workbook book = BuildTimetableWorkbook({first, second}, first, week, COURSEBIAOXIANSHI{}, 96);
    const sh::Worksheet& ws = book.Worksheets(1);

    // Every merge selects its range first, so the last merge is the selection left behind.
    EXPECT_EQ(ws.Selection(), (sh::CellRange{30, 1, 31, 1}));
    // Rows 1 to 16 hold the first sheet, so the second sheet's title lands on row 17.
    EXPECT_EQ(Text(ws, 1, 1), QStringLiteral("第一中学课程表"));
    // The information line puts two more blanks before the name line, so only its start is
    // compared.
    EXPECT_TRUE(Text(ws, 2, 1).startsWith(QStringLiteral("    班级: 高一(1)班")));
    EXPECT_EQ(Text(ws, 3, 1), QStringLiteral("          星期\r\n课节"));
    EXPECT_EQ(Text(ws, 3, 3), QStringLiteral("星期一"));
    // Row 4 opens the morning: its label merges rows 4 to 8, which is the one early row plus four
    // periods.
    EXPECT_EQ(Text(ws, 4, 1), QStringLiteral("上\r\n\r\n午"));
    EXPECT_EQ(Text(ws, 4, 2), QStringLiteral("早 读"));
    EXPECT_EQ(Text(ws, 5, 2), QStringLiteral("第1节"));
    // The filled lesson joins its two lines with a carriage return and line feed.
    EXPECT_EQ(Text(ws, 5, 3), QStringLiteral("语文\r\n王老师"));
    EXPECT_EQ(Text(ws, 9, 1), first.middayBreak.text);
    EXPECT_EQ(Text(ws, 10, 1), QStringLiteral("下\r\n\r\n午"));
    EXPECT_EQ(Text(ws, 13, 1), first.activityBreak.text);
    EXPECT_EQ(Text(ws, 14, 1), QStringLiteral("晚\r\n\r\n上"));
    EXPECT_EQ(Text(ws, 15, 2), QStringLiteral("第2节"));
    EXPECT_TRUE(ws.RowHidden(16));
    EXPECT_EQ(Text(ws, 17, 1), QStringLiteral("第一中学课程表"));
    EXPECT_TRUE(Text(ws, 18, 1).contains(QStringLiteral("高一(2)班")));
    // Row 32 is the second sheet's hidden last row (16 + 16), while row 15, its first sheet's last
    // evening period, stays visible.
    EXPECT_TRUE(ws.RowHidden(32));
    EXPECT_FALSE(ws.RowHidden(15));

    // The second sheet repeats the first one's merges shifted by 16 rows; for example the morning
    // label at 4..8 becomes 20..24, and the evening label at 14..15 becomes 30..31, the selection
    // checked above.
    for (const sh::CellRange& merged : {sh::CellRange{1, 1, 1, 7}, sh::CellRange{2, 1, 2, 7}, sh::CellRange{3, 1, 3, 2},
                                        sh::CellRange{4, 1, 8, 1}, sh::CellRange{9, 1, 9, 7}, sh::CellRange{10, 1, 12, 1},
                                        sh::CellRange{13, 1, 13, 7}, sh::CellRange{14, 1, 15, 1}, sh::CellRange{20, 1, 24, 1}})
        EXPECT_EQ(ws.MergeAreaOf(merged.top, merged.left), merged) << merged.top;

    // Sizes from the shown sheet's screen layout.
    EXPECT_NEAR(*ws.ColumnWidth(1), (first.morning.strip.right - first.morning.strip.left) * 0.11573061557752311, 1e-9);
    EXPECT_NEAR(*ws.ColumnWidth(3), (first.dayHeads[0].rect.right - first.dayHeads[0].rect.left) * 0.11573061557752311, 1e-9);
    EXPECT_NEAR(*ws.RowHeight(1), (first.title.rect.bottom - first.title.rect.top) * 0.7324195833333333, 1e-9);
    EXPECT_NEAR(*ws.RowHeight(5), (first.morning.periodLabels[0].rect.bottom - first.morning.periodLabels[0].rect.top) * 0.7324195833333333, 1e-9);
    // The title takes its fitted font: 32 pixels at 96 dpi are 24 points.
    const sh::Font titleFont = ws.FontOf(1, 1);
    const auto fragments = ws.Fragments(1, 1);
    ASSERT_FALSE(fragments.empty());
    EXPECT_EQ(fragments[0].font.name, QStringLiteral("黑体"));
    EXPECT_DOUBLE_EQ(fragments[0].font.size, 24.0);
    (void)titleFont;
}

// With no weekdays only the two label columns exist, so the title merges just columns 1 and 2 and
// column 3 has no width.
TEST(SheetExport, AWeekWithoutDaysHasTwoColumns) {
    const CSchoolRecord week = Week({}, 1, 4, 4, 2);
    COURSEBIAO s;
    BuildSheetGrid(s, week, {0, 0, 1000, 700}, SheetRatios{});
    s.title.text = QStringLiteral("课程表");
    const sh::Workbook book = BuildTimetableWorkbook({s}, s, week, COURSEBIAOXIANSHI{}, 96);
    const sh::Worksheet& ws = book.Worksheets(1);
    EXPECT_EQ(ws.MergeAreaOf(1, 1), (sh::CellRange{1, 1, 1, 2}));
    EXPECT_EQ(Text(ws, 1, 1), QStringLiteral("课程表"));
    EXPECT_TRUE(Text(ws, 2, 1).isEmpty());  // no name line: the information row stays empty
    EXPECT_TRUE(ws.RowHidden(4));
    EXPECT_FALSE(ws.ColumnWidth(3).has_value());
}

// Runs are 1-based character positions into the line, hence the `- 1` before each `mid`. The gaps
// between parts are fixed runs of blanks: 20, 5 and 9 here.
TEST(SheetExport, InformationLineAndItsRuns) {
    COURSEBIAOHEAD head;
    head.nameLine = QStringLiteral("  教师: 王老师");
    head.subjectsLine = QStringLiteral("任教学科:语文 ");
    head.totalPeriods = 12;
    head.printDate = COleDateTime(2024, 3, 5, 0, 0, 0);
    InfoLine line = SheetInfoLine(head);
    EXPECT_EQ(line.text, QStringLiteral("    教师: 王老师") + QString(20, ' ') + QStringLiteral("任教学科:语文 ") + QString(5, ' ') +
                             QStringLiteral("总节数:12 节") + QString(9, ' ') + QStringLiteral("2024年3月5日"));
    // The name line's own text, with its two leading blanks, starts at position 3 after the two
    // blanks added in front.
    EXPECT_EQ(line.nameStart, 3);
    EXPECT_EQ(line.text.mid(line.subjectsStart - 1, line.subjectsLength), head.subjectsLine);
    EXPECT_EQ(line.text.mid(line.totalStart - 1, line.totalLength), QStringLiteral("总节数:12"));
    EXPECT_EQ(line.text.mid(line.dateStart - 1, line.dateLength), QStringLiteral("2024年3月5日"));

    // An empty subjects part leaves a zero-length run, and the gap before the total grows to 40
    // blanks. An invalid date prints as -1 for year, month and day.
    head.subjectsLine.clear();
    head.printDate.SetStatus(COleDateTime::invalid);
    line = SheetInfoLine(head);
    EXPECT_EQ(line.subjectsLength, 0);
    EXPECT_TRUE(line.text.contains(QString(40, ' ') + QStringLiteral("总节数:12 节")));
    EXPECT_TRUE(line.text.endsWith(QStringLiteral("-1年-1月-1日")));
    // Without a name line the whole information line is empty, even though a total and other parts
    // are still set.
    head.nameLine.clear();
    EXPECT_TRUE(SheetInfoLine(head).text.isEmpty());
}

// Each case fixes both halves of a cell, its `Wubie` value and the display flags. It then checks
// the joined text, the length of the first run, the 1-based start of the second and whether a
// second run exists. In every case `secondStart` is `firstLength + 1`.
TEST(SheetExport, LessonValuesAndRuns) {
    struct Case {
        QString f1, f2, s1, s2;
        int wubie;
        COURSEBIAOXIANSHI flags;
        QString value;
        int firstLength;
        int secondStart;
        bool secondRun;
    };
    COURSEBIAOXIANSHI subjectOnly;
    subjectOnly.subjectOnly = 1;
    COURSEBIAOXIANSHI evening;
    evening.eveningTeacherOnly = 1;
    const Case cases[] = {
        {"语文", "王老师", "", "", 1, {}, "语文\r\n王老师", 2, 3, true},
        {"数学", "张老师(单)", "语文", "王老师(双)", 1, {}, "数学 语文\r\n张老师(单) 王老师(双)", 5, 6, true},
        {"", "", "语文", "1班(双)", 1, {}, "语文\r\n1班(双)", 2, 3, true},
        // The run counts from the value's first character, the blank before the subject included.
        {"", "", "语文", "1班(双)", 1, subjectOnly, " 语文", 2, 3, false},
        {"", "", "", "", 1, {}, "\r\n", 0, 1, false},
        {"", "", "", "", 1, subjectOnly, "", 0, 1, false},
        {"晚自习", "李老师", "", "", 3, evening, "晚自习\r\n李老师", 0, 1, true},
        {"晚自习", "李老师", "", "", 3, subjectOnly, "晚自习", 3, 4, false},
    };
    for (const Case& c : cases) {
        COURSEBIAOKEJIE cell;
        cell.half1.line1 = c.f1;
        cell.half1.line2 = c.f2;
        cell.half2.line1 = c.s1;
        cell.half2.line2 = c.s2;
        cell.Wubie = c.wubie;
        const LessonValue v = SheetLessonValue(cell, c.flags);
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(v.text, c.value);
        EXPECT_EQ(v.firstLength, c.firstLength);
        EXPECT_EQ(v.secondStart, c.secondStart);
        EXPECT_EQ(v.secondRun, c.secondRun);
    }
}

// Uses 96 dpi so sizes match the other tests, and fills a course that has an extra class. The
// opener records paths instead of launching anything, and the chooser records the suggested file
// name while answering with a path in a temporary directory.
TEST(SheetExport, ToExcelWritesTheListedSheetsAndHandsThemOver) {
    platform::gdi::SetLogPixelsForTesting(96);
    test_support::CourseFixture course;
    printing_test::FillPrintCourse(course);
    course.Banji(QStringLiteral("00301"), QStringLiteral("高三(1)班"), QStringLiteral("7班"));
    g_pConnection->Open(course.Path());
    QTemporaryDir dir;
    QStringList opened;
    sh::DesktopOpenerOverride opener([&](const QString& path) {
        opened << path;
        return true;
    });
    QString offered;
    auto previous = CCourseFileDlg::SetTestChooser([&](const CCourseFileDlg& dlg) -> std::optional<QString> {
        offered = dlg.InitialFileName();
        return dir.filePath(QStringLiteral("classes.xlsx"));
    });
    {
        // The view is scoped so it is destroyed before the chooser is restored and the connection
        // is closed.
        CDayingCourseView v;
        v.resize(1000, 800);
        v.Create();
        test_support::ClickListRow(v.m_ListBanji, 0);
        v.Item<QAbstractButton>(1178)->click();
        v.Item<QAbstractButton>(1143)->click();
        // The preview's sheet is saved so the test can check that exporting every class leaves the
        // shown sheet's name line as it was.
        const COURSEBIAO before = v.m_Preview->m_Sheet;
        v.OnBnClickedPrint();
        EXPECT_EQ(offered, QStringLiteral("全部班级课程表.xlsx"));
        // Exactly one file is handed over, and it exists on disk by the time the handover happens.
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(QFile::exists(opened[0]));
        EXPECT_EQ(v.m_Preview->m_Sheet.head.nameLine, before.head.nameLine);
    }
    // Restores the earlier chooser and clears the dpi override so later tests see the normal
    // state.
    CCourseFileDlg::SetTestChooser(previous);
    g_pConnection->Close();
    platform::gdi::SetLogPixelsForTesting(0);
}

}  // namespace
