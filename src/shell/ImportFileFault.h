#pragma once

#include <QString>

class QWidget;

// A file an import could not read is the file's fault, not the database's: a box over the window
// that says the file was not imported, names it and says why, in Chinese. `detail` is the
// reading's own account: the file's path, a line break, the reason.
QString ImportFileFaultText(const QString& detail);
void ShowImportFileFault(QWidget* owner, const QString& detail);
