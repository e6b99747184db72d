/*
 * Prints the timetable sheets or hands them to export. OnBnClickedPrint chooses by the to-Excel
 * flag. CollectSheets picks the sheets, each a copy of the shown sheet refilled for one class or
 * teacher, and both paths use it. PrintSheets opens the default printer, applies the page record's
 * paper, lays out each sheet for the printer's printable area and draws it scaled by the ratio of
 * printer to preview resolution.
 */
#include "printing/CDayingCourseView.h"

#include "platform/print/DefaultPrinter.h"
#include "platform/print/PrintDocument.h"
#include "platform/print/PrintFailure.h"
#include "platform/ui/MessageBox.h"
#include "printing/CDisplayCourseCtrl.h"

#include <QListWidget>
#include <QPainter>
#include <QPrinter>

namespace {

// Gives -1 for a row with no item. The list itself must not be null.
int itemData(const QListWidget* list, int row) {
    const QListWidgetItem* item = list->item(row);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

// Paper and orientation of the page record on the printer. 16K has no standard size: it goes as
// a size of its own, given upright so that the orientation turns it like the others.
void applyPaper(platform::print::PrintDocument& doc, const DAYINGYEMIAN& page) {
    // Orientation is set first, so the upright 16K size below is turned by it.
    doc.SetOrientation(page.orientation == ORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait);
    switch (page.paperCode) {
    case PAPER_A4: doc.SetPaper(QPageSize::A4); break;
    case PAPER_A3: doc.SetPaper(QPageSize::A3); break;
    case PAPER_16K: {
        // The shorter side becomes the width. A stored 300 by 200 and a stored 200 by 300 both
        // give 200 wide and 300 high.
        const int w = std::min(page.paperWidthMm, page.paperHeightMm);
        const int h = std::max(page.paperWidthMm, page.paperHeightMm);
        doc.Printer().setPageSize(QPageSize(QSizeF(w, h), QPageSize::Millimeter, QStringLiteral("16K"),
                                            QPageSize::ExactMatch));
        break;
    }
    // Other paper codes leave the printer's paper as it is.
    default: break;
    }
}

}  // namespace

void CDayingCourseView::OnBnClickedPrint() {
    if (m_bToExcel)
        ExportSheetsToExcel();
    else
        PrintSheets();
}

// Every sheet starts as a copy of the shown one and is refilled, and its fonts are fitted. Classes
// or teachers with an empty ID or no lessons are skipped, so the result can be empty.
std::vector<COURSEBIAO> CDayingCourseView::CollectSheets(const COURSEBIAO& shown, int mode, bool fromLists,
                                                         QString* documentName, bool* none) const {
    std::vector<COURSEBIAO> sheets;
    *none = false;
    auto classSheet = [&](const tagINFO& banji) {
        if (banji.ID.isEmpty() || m_CourseAll.CountByBanjiID(banji.ID) == 0)
            return;
        COURSEBIAO sheet = shown;
        FillClassSheet(sheet, Sources(), banji, m_Xianshi.subjectOnly != 0);
        m_Preview->FitSheetFonts(nullptr, sheet);
        sheets.push_back(std::move(sheet));
    };
    auto teacherSheet = [&](const tagTEACHERINFO& teacher) {
        if (teacher.ID.isEmpty() || m_CourseAll.CountByTeacherID(teacher.ID) == 0)
            return;
        COURSEBIAO sheet = shown;
        FillTeacherSheet(sheet, Sources(), teacher, m_Xianshi.subjectOnly != 0);
        m_Preview->FitSheetFonts(nullptr, sheet);
        sheets.push_back(std::move(sheet));
    };
    // With fromLists, the lists are walked from the top row down, in the order on screen. In mode
    // 0, no sheet has been shown yet, so `none` is set.
    if (fromLists) {
        if (mode == 1) {
            *documentName = QStringLiteral("全部班级课程表");
            for (int row = 0; row < m_ListBanji->count(); ++row)
                classSheet(m_Banji.GetAt(itemData(m_ListBanji, row)));
        } else if (mode == 2) {
            *documentName = QStringLiteral("全部教师课程表");
            for (int row = 0; row < m_ListTeacher->count(); ++row)
                teacherSheet(m_Teachers.GetAt(itemData(m_ListTeacher, row)));
        } else {
            *none = true;
        }
        return sheets;
    }
    // The selected stores count only when they match the current mode and are not empty. Otherwise
    // the shown sheet goes out alone, named by its name line.
    if (mode == 1 && m_SelectedBanji.GetSize() > 0) {
        *documentName = QStringLiteral("打印选中班级课程表");
        for (int i = 0; i < m_SelectedBanji.GetSize(); ++i)
            classSheet(m_SelectedBanji.GetAt(i));
    } else if (mode == 2 && m_SelectedTeachers.GetSize() > 0) {
        *documentName = QStringLiteral("选中教师课程表");
        for (int i = 0; i < m_SelectedTeachers.GetSize(); ++i)
            teacherSheet(m_SelectedTeachers.GetAt(i));
    } else {
        *documentName = shown.head.nameLine;
        sheets.push_back(shown);
    }
    return sheets;
}

void CDayingCourseView::SayNoSheets(bool none, const QString& action) {
    // %1 becomes the action word. `none` picks the "nothing selected yet" text; otherwise the text
    // says that the listed entries have no lessons.
    platform::ui::MessageBox(this,
                             (none ? QStringLiteral("尚未选择班级或教师,没有可%1的课程表!")
                                   : QStringLiteral("列表中的班级或教师都没有课程,没有可%1的课程表!"))
                                 .arg(action),
                             QStringLiteral("提示"), platform::ui::MB_OK);
}

void CDayingCourseView::PrintSheets() {
    std::unique_ptr<QPrinter> printer = platform::print::OpenDefaultPrinter();
    // With no default printer, only an error message is shown.
    if (!printer) {
        platform::ui::MessageBox(this, QStringLiteral("请检查默认打印机设置!"), QStringLiteral("错误"),
                                 platform::ui::MB_OK);
        return;
    }
    platform::print::PrintDocument doc(*printer);
    applyPaper(doc, m_DayingYemian);

    const PagePixels page = PageInPixels(m_DayingYemian, doc.LogPixelsX(), doc.LogPixelsY());
    // For example, a 600 dpi printer and a 96 dpi preview give a scale of 6.25.
    const double scale = static_cast<double>(doc.LogPixelsY()) / m_Preview->LogPixelsY();
    const COURSEBIAO shown = m_Preview->GetSheet();

    QString name;
    bool none = false;
    std::vector<COURSEBIAO> sheets = CollectSheets(shown, m_nMode, m_bPrintAll != 0, &name, &none);
    // No document is started for nothing, and the clerk learns why no paper comes.
    if (sheets.empty()) {
        SayNoSheets(none, QStringLiteral("打印"));
        return;
    }
    // The document is started only once at least one sheet exists.
    doc.StartDoc(name);
    bool refused = false;
    for (COURSEBIAO& sheet : sheets) {
        // Lays out the collected copy for the printer's printable area, not the preview's own
        // sheet.
        m_Preview->LayoutSheet(sheet, page.printable);
        // A refused page stops the loop, and the failure is reported after EndDoc.
        if (!doc.StartPage()) {
            refused = true;
            break;
        }
        // Without a painter, the page is ended blank.
        if (QPainter* painter = doc.Painter())
            m_Preview->DrawSheet(*painter, sheet, scale);
        doc.EndPage();
    }
    // Reports a failure when EndDoc fails or a page was refused.
    if (!doc.EndDoc() || refused)
        platform::print::ReportPrintFailure(this, doc);
}
