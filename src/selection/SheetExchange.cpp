/*
 * Wraps the file dialogs and spreadsheet reading and writing behind the import and export buttons.
 * ChooseAndReadSheet runs the open dialog, then checks the path, reads the sheet and rejects one
 * without values. Each failure is shown to the user and reported as its own SheetReadOutcome.
 * SaveWorkbookForUser builds the workbook before asking for a name, so a failed build never shows
 * the save dialog, then hands the file to SaveAndOpen. AssignmentImportSummary formats an import's
 * counts.
 */
#include "selection/SheetExchange.h"

#include "platform/sheet/HandOver.h"
#include "platform/sheet/ImportCells.h"
#include "platform/sheet/SheetError.h"
#include "platform/ui/MessageBox.h"
#include "shell/CCourseFileDlg.h"
#include "shell/ImportFileFault.h"
#include "shell/ShowComError.h"

#include <QFileInfo>

namespace selection {

SheetReadOutcome ChooseAndReadSheet(QWidget* owner, const QString& caption, const QString& initialName,
                                    platform::sheet::SheetData& sheet) {
    // The older .xls files still open, and so do the .xlsx files of our own exports.
    CCourseFileDlg fileDlg(true, QStringLiteral("*.xls"), initialName,
                           QStringLiteral("Excel文件(*.xls;*.xlsx;*.ods)|*.xls;*.xlsx;*.ods|所有文件(*.*)|*.*|"), owner);
    fileDlg.m_strCaption = caption;
    fileDlg.m_strOkText = QStringLiteral("导入");
    // Any result other than IDOK counts as Cancelled.
    if (fileDlg.DoModal() != platform::ui::IDOK)
        return SheetReadOutcome::Cancelled;
    const QString path = fileDlg.GetPathName();
    // isFile is false for a directory as well as for a path that does not exist.
    if (!QFileInfo(path).isFile()) {
        platform::ui::MessageBox(owner, path + QStringLiteral(" 不存在!"), {}, platform::ui::MB_OK);
        return SheetReadOutcome::Missing;
    }
    // The result converts to false on failure, with the reason in `detail` for
    // ShowImportFileFault.
    const platform::sheet::SheetResult read = platform::sheet::ReadImportSheet(path, sheet);
    if (!read) {
        ShowImportFileFault(owner, read.detail);
        return SheetReadOutcome::Failed;
    }
    // A file that reads without error but holds no value gets its own message and outcome.
    if (sheet.ValueCount() == 0) {
        platform::ui::MessageBox(owner, QString::fromUtf16(platform::sheet::kEmptySheetText), {}, platform::ui::MB_OK);
        return SheetReadOutcome::Empty;
    }
    return SheetReadOutcome::Read;
}

QString AssignmentImportSummary(int imported, int present, int refused) {
    // The first two lines are always present: 3 imported and 0 present give
    // "共导入成功3门任课\r\n有0门任课已有".
    QString summary = QString::asprintf("共导入成功%d门任课\r\n有%d门任课已有", imported, present);
    if (refused > 0)
        summary += QString::asprintf("\r\n有%d门任课的节数超出允许的范围,未导入", refused);
    return summary;
}

bool SaveWorkbookForUser(QWidget* owner, const QString& caption, const QString& initialName,
                         const std::function<platform::sheet::Workbook()>& build) {
    platform::sheet::Workbook book;
    try {
        // Only SheetError is caught here; any other exception from `build` passes to the caller.
        book = build();
    } catch (const platform::sheet::SheetError& e) {
        ShowComError(e.Source(), e.Description(), {});
        return false;
    }
    CCourseFileDlg fileDlg(false, QStringLiteral("xlsx"), platform::sheet::XlsxFileName(initialName),
                           QStringLiteral("Excel文件(*.xlsx)|*.xlsx|"), owner);
    fileDlg.m_strCaption = caption;
    if (fileDlg.DoModal() != platform::ui::IDOK)
        return false;
    const platform::sheet::HandOverResult handed = platform::sheet::SaveAndOpen(book, fileDlg.GetPathName());
    // A file that could not be written is told as the file's fault; one saved that no program
    // could show, with where it is.
    if (!handed.written) {
        platform::ui::MessageBox(owner, platform::sheet::HandOverMessage(handed), {}, platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
        return false;
    }
    if (!handed.opened)
        platform::ui::AfxMessageBox(handed.detail);  // saved, but no program to show it: say where it is
    // True once the file is written, even when no program could open it.
    return true;
}

}  // namespace selection
