#include "printing/CDayingCourseView.h"

#include "printing/CDisplayCourseCtrl.h"
#include "printing/CSetCourseBiaoDayingInfo.h"
#include "printing/CSetCourseBiaoDayingYemian.h"

void CDayingCourseView::OnTableSettings() {
    CSetCourseBiaoDayingInfo dlg;
    const COURSEBIAO shown = m_Preview->GetSheet();
    dlg.m_BiaoFont = m_BiaoFont;
    dlg.m_PrintDate = shown.head.printDate;
    // The semester text is the title after the school name that really heads it; a title that
    // does not start with it is offered whole, so that 确定 never cuts a title it did not build.
    const QString& title = shown.title.text;
    dlg.m_strSemester = title.startsWith(m_strTitleSchool) ? title.mid(m_strTitleSchool.size()) : title;
    if (dlg.DoModal() != platform::ui::IDOK)
        return;

    COURSEBIAO sheet = m_Preview->GetSheet();
    sheet.head.dateText = SheetDateText(dlg.m_PrintDate);
    sheet.head.printDate = dlg.m_PrintDate;
    m_strTitleSchool = m_SchoolRecord.Quancheng;
    sheet.title.text = m_strTitleSchool + dlg.m_strSemester;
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
