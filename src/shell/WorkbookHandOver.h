#pragma once

#include "platform/sheet/Workbook.h"

#include <QString>

#include <functional>

class QWidget;

// An export's last steps: the workbook is built (a failure of the model shows the error box),
// saved under a name the user chooses in the save dialog and opened with the desktop's
// spreadsheet program; a file that could not be written or opened is reported with its reason.
void HandOverWorkbook(const std::function<platform::sheet::Workbook()>& build, const QString& defaultName,
                      QWidget* owner);
