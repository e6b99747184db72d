#pragma once

#include "platform/sheet/Workbook.h"

#include <QString>

#include <functional>

namespace platform::sheet {

// Opens a file with the desktop's default program; true when the desktop accepted the request.
using DesktopOpener = std::function<bool(const QString& path)>;

// While it lives, files are "opened" through the given function instead of the desktop, so that
// tests record what would have been shown without starting a spreadsheet program.
class DesktopOpenerOverride {
public:
    explicit DesktopOpenerOverride(DesktopOpener opener);
    ~DesktopOpenerOverride();
    DesktopOpenerOverride(const DesktopOpenerOverride&) = delete;
    DesktopOpenerOverride& operator=(const DesktopOpenerOverride&) = delete;

private:
    DesktopOpener m_previous;
};

// Opens the file with the desktop's default program (or the override in force).
bool OpenWithDesktop(const QString& path);

// The name an export is saved under: the chosen name with the extension .xlsx (an .xls name,
// as older defaults have, takes .xlsx instead, since the content is of the newer format).
QString XlsxFileName(const QString& chosen);

struct HandOverResult {
    bool written = false;  // the file exists and is complete
    bool opened = false;   // the desktop was asked to show it
    QString path;          // where it was written
    QString detail;        // what went wrong, when something did
};

// Where an export used to leave its workbook open in the spreadsheet program: write it under
// the name the user chose (in the save dialog of the caller), then open it for the user.
HandOverResult SaveAndOpen(const Workbook& book, const QString& chosenPath);

// What the user is told about a hand-over that did not end with the file shown: a file that could
// not be written says so with the reason; "无法启动Excel服务器!" is kept for a written file that no
// spreadsheet program could be started for, followed by where the file is. Empty on success.
QString HandOverMessage(const HandOverResult& result);

}  // namespace platform::sheet
