#include "printing/CDayingCourseView.h"

#include "platform/sheet/HandOver.h"
#include "platform/sheet/SheetError.h"
#include "platform/ui/MessageBox.h"
#include "printing/CDisplayCourseCtrl.h"
#include "printing/MasterTimetables.h"
#include "printing/SheetExport.h"
#include "shell/CCourseFileDlg.h"
#include "shell/ShowComError.h"

namespace {

// Builds a workbook and hands it over: a failure of the workbook model shows the error box; the
// workbook goes to a file the user names, then to the desktop's spreadsheet program.
template <class Build>
void HandOver(Build build, const QString& defaultName, QWidget* owner) {
    platform::sheet::Workbook book;
    try {
        book = build();
    } catch (const platform::sheet::SheetError& e) {
        ShowComError(e.Source(), e.Description(), {});
        return;
    }
    CCourseFileDlg fileDlg(false, QStringLiteral("xlsx"), defaultName, QStringLiteral("Excel文件(*.xlsx)|*.xlsx|"), owner);
    if (fileDlg.DoModal() != platform::ui::IDOK)
        return;
    const platform::sheet::HandOverResult handed = platform::sheet::SaveAndOpen(book, fileDlg.GetPathName());
    if (const QString said = platform::sheet::HandOverMessage(handed); !said.isEmpty())
        platform::ui::AfxMessageBox(said);
}

}  // namespace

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

    const QString defaultName = name.isEmpty() ? QStringLiteral("课程表.xlsx") : name + QStringLiteral(".xlsx");
    HandOver([&] { return BuildTimetableWorkbook(sheets, shown, m_SchoolRecord, m_Xianshi, m_Preview->LogPixelsY()); },
             defaultName, this);
}

void CDayingCourseView::ExportSchoolLog() {
    HandOver([this] { return BuildClassesAcrossWorkbook(Sources(), m_SchoolRecord, 3); }, QStringLiteral("校务日志.xlsx"),
             this);
}

void CDayingCourseView::ExportClassesAcross() {
    HandOver([this] { return BuildClassesAcrossWorkbook(Sources(), m_SchoolRecord, 2); },
             QStringLiteral("班级横向总课表.xlsx"), this);
}

void CDayingCourseView::ExportTeachersAcross() {
    HandOver([this] { return BuildTeachersAcrossWorkbook(Sources(), m_SchoolRecord); },
             QStringLiteral("教师总课表.xlsx"), this);
}

void CDayingCourseView::ExportClassesDown() {
    HandOver([this] { return BuildClassesDownWorkbook(Sources(), m_SchoolRecord); },
             QStringLiteral("班级竖向总课表.xlsx"), this);
}
