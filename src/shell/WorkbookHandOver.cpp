/*
 * Builds the workbook first, then asks for a file name, then saves and opens the file, stopping
 * quietly at a cancelled dialog.
 */
#include "shell/WorkbookHandOver.h"

#include "platform/sheet/HandOver.h"
#include "platform/sheet/SheetError.h"
#include "platform/ui/MessageBox.h"
#include "shell/CCourseFileDlg.h"
#include "shell/ShowComError.h"

void HandOverWorkbook(const std::function<platform::sheet::Workbook()>& build, const QString& defaultName,
                      QWidget* owner) {
    platform::sheet::Workbook book;
    try {
        // Building comes before the dialog, so a failed build never asks for a file name.
        book = build();
    } catch (const platform::sheet::SheetError& e) {
        // Only SheetError is caught here; the empty system text makes the box read 未指定的错误.
        ShowComError(e.Source(), e.Description(), {});
        return;
    }
    CCourseFileDlg fileDlg(false, QStringLiteral("xlsx"), defaultName, QStringLiteral("Excel文件(*.xlsx)|*.xlsx|"), owner);
    // A cancel drops the built workbook without writing anything.
    if (fileDlg.DoModal() != platform::ui::IDOK)
        return;
    const platform::sheet::HandOverResult handed = platform::sheet::SaveAndOpen(book, fileDlg.GetPathName());
    if (const QString said = platform::sheet::HandOverMessage(handed); !said.isEmpty())
        platform::ui::AfxMessageBox(said);
}
