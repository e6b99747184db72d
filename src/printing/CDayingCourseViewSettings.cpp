#include "printing/CDayingCourseView.h"

#include "printing/CDisplayCourseCtrl.h"
#include "printing/CSetCourseBiaoDayingInfo.h"
#include "printing/CSetCourseBiaoDayingYemian.h"

void CDayingCourseView::OnTableSettings() {
    CSetCourseBiaoDayingInfo dlg;
    const COURSEBIAO shown = m_Preview->GetSheet();
    dlg.m_BiaoFont = m_BiaoFont;
    dlg.m_PrintDate = shown.head.printDate;
    const qsizetype n = m_SchoolRecord.Quancheng.size();
    dlg.m_strSemester = shown.title.text.size() > n ? shown.title.text.mid(n) : QString();
    if (dlg.DoModal() != platform::ui::IDOK)
        return;

    COURSEBIAO sheet = m_Preview->GetSheet();
    sheet.head.dateText = SheetDateText(dlg.m_PrintDate);
    sheet.head.printDate = dlg.m_PrintDate;
    sheet.title.text = m_SchoolRecord.Quancheng + dlg.m_strSemester;
    m_BiaoFont = dlg.m_BiaoFont;
    m_Preview->m_BiaoFont = dlg.m_BiaoFont;
    m_Preview->FitSheetFonts(nullptr, sheet);
    m_Preview->SetSheet(sheet);
}

void CDayingCourseView::OnPageSetup() {
    CSetCourseBiaoDayingYemian dlg;
    dlg.m_Yemian = m_DayingYemian;
    if (dlg.DoModal() != platform::ui::IDOK)
        return;
    m_DayingYemian = dlg.m_Yemian;
    const PagePixels page = ScreenPage();
    m_Preview->SetScrollSizes(CDisplayCourseCtrl::MM_TEXT, QSize(page.width, page.height));
    m_Preview->LayoutSheet(m_Preview->m_Sheet, page.printable);
}
