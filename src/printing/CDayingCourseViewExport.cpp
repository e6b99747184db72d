/*
 * Writes timetables to workbooks through HandOverWorkbook. Each export passes a builder lambda and
 * a default file name. ExportSheetsToExcel writes the shown sheet, or every sheet collected for
 * print-all, and reports when print-all finds nothing. The other four build the school-wide master
 * tables from the loaded indexes.
 */
#include "printing/CDayingCourseView.h"

#include "platform/sheet/HandOver.h"
#include "platform/sheet/SheetError.h"
#include "platform/ui/MessageBox.h"
#include "printing/CDisplayCourseCtrl.h"
#include "printing/MasterTimetables.h"
#include "printing/SheetExport.h"
#include "shell/WorkbookHandOver.h"
#include "shell/ShowComError.h"

void CDayingCourseView::ExportSheetsToExcel() {
    COURSEBIAO shown = m_Preview->GetSheet();
    // Fonts are fitted on the shown sheet first, so each copy that CollectSheets makes starts from
    // fitted fonts.
    m_Preview->FitSheetFonts(nullptr, shown);

    QString name;
    bool none = false;
    std::vector<COURSEBIAO> sheets;
    if (m_bPrintAll)
        sheets = CollectSheets(shown, m_nMode, true, &name, &none);
    else
        sheets.push_back(shown);
    // 打印全部 that finds nothing to write says so instead of handing over an empty workbook.
    if (sheets.empty()) {
        SayNoSheets(none, QStringLiteral("导出"));
        return;
    }

    // A print-all of classes gives 全部班级课程表.xlsx. A single-sheet export leaves the name empty and
    // so gets 课程表.xlsx.
    const QString defaultName = name.isEmpty() ? QStringLiteral("课程表.xlsx") : name + QStringLiteral(".xlsx");
    HandOverWorkbook(
        [&] { return BuildTimetableWorkbook(sheets, shown, m_SchoolRecord, m_Xianshi, m_Preview->LogPixelsY()); },
        defaultName, this);
}

void CDayingCourseView::ExportSchoolLog() {
    // The same builder as ExportClassesAcross, with its last argument 3 instead of 2.
    HandOverWorkbook([this] { return BuildClassesAcrossWorkbook(Sources(), m_SchoolRecord, 3); },
                     QStringLiteral("校务日志.xlsx"), this);
}

void CDayingCourseView::ExportClassesAcross() {
    HandOverWorkbook([this] { return BuildClassesAcrossWorkbook(Sources(), m_SchoolRecord, 2); },
                     QStringLiteral("班级横向总课表.xlsx"), this);
}

void CDayingCourseView::ExportTeachersAcross() {
    HandOverWorkbook([this] { return BuildTeachersAcrossWorkbook(Sources(), m_SchoolRecord); },
                     QStringLiteral("教师总课表.xlsx"), this);
}

void CDayingCourseView::ExportClassesDown() {
    HandOverWorkbook([this] { return BuildClassesDownWorkbook(Sources(), m_SchoolRecord); },
                     QStringLiteral("班级竖向总课表.xlsx"), this);
}
