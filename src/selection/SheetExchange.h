#pragma once

#include "platform/sheet/SheetReader.h"
#include "platform/sheet/Workbook.h"

#include <QString>

#include <functional>

class QWidget;

// The file side of the selection dialogs' spreadsheet buttons: choosing and reading a sheet to
// import, and saving a built workbook under a chosen name and showing it to the user.
namespace selection {

enum class SheetReadOutcome { Cancelled, Missing, Failed, Empty, Read };

// The open dialog with the caption and initial name given and OK-button text "导入"; a missing
// file says "<path> 不存在!" (owned by `owner`), a file that is no readable spreadsheet shows the
// file's fault (ShowImportFileFault), a sheet without any value says so (Empty). `sheet` holds the first worksheet when the result is Read.
SheetReadOutcome ChooseAndReadSheet(QWidget* owner, const QString& caption, const QString& initialName,
                                    platform::sheet::SheetData& sheet);

// The summary of a selection import: "共导入成功%d门任课\r\n有%d门任课已有", and a line for the
// assignments refused for values the course cannot hold when there are any.
QString AssignmentImportSummary(int imported, int present, int refused);

// Builds the workbook (a failure shows the common error box), asks where to save it (as .xlsx,
// the initial name given), writes it and opens it with the desktop's spreadsheet program. Nothing
// is written when the user cancels; a failed write says so over `owner`, a file that no
// program could show is named in a message. True when the file was written.
bool SaveWorkbookForUser(QWidget* owner, const QString& caption, const QString& initialName,
                         const std::function<platform::sheet::Workbook()>& build);

}  // namespace selection
