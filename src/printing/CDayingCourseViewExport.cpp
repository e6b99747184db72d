#include "printing/CDayingCourseView.h"

#include "platform/sheet/HandOver.h"
#include "platform/sheet/SheetError.h"
#include "platform/ui/MessageBox.h"
#include "printing/CDisplayCourseCtrl.h"
#include "printing/SheetExport.h"
#include "shell/CCourseFileDlg.h"
#include "shell/ShowComError.h"

void CDayingCourseView::ExportSheetsToExcel() {
    COURSEBIAO shown = m_Preview->GetSheet();
    m_Preview->FitSheetFonts(nullptr, shown);

    QString name;
    bool none = false;
    std::vector<COURSEBIAO> sheets;
    if (m_bPrintAll)
        sheets = CollectSheets(shown, m_nMode, true, &name, &none);
    else
        sheets.push_back(shown);

    platform::sheet::Workbook book;
    try {
        book = BuildTimetableWorkbook(sheets, shown, m_SchoolRecord, m_Xianshi, m_Preview->LogPixelsY());
    } catch (const platform::sheet::SheetError& e) {
        ShowComError(e.Source(), e.Description(), {});
        return;
    }
    // The workbook goes to a file the user names, then to the desktop's spreadsheet program.
    const QString defaultName = name.isEmpty() ? QStringLiteral("课程表.xlsx") : name + QStringLiteral(".xlsx");
    CCourseFileDlg fileDlg(false, QStringLiteral("xlsx"), defaultName, QStringLiteral("Excel文件(*.xlsx)|*.xlsx|"), this);
    if (fileDlg.DoModal() != platform::ui::IDOK)
        return;
    const platform::sheet::HandOverResult handed = platform::sheet::SaveAndOpen(book, fileDlg.GetPathName());
    if (const QString said = platform::sheet::HandOverMessage(handed); !said.isEmpty())
        platform::ui::AfxMessageBox(said);
}
