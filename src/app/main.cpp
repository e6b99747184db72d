#include "app/Registrations.h"
#include "app/TestDrive.h"

#include "platform/gdi/FontSubstitution.h"
#include "platform/ui/ChineseLocale.h"
#include "platform/ui/LockWaitCursor.h"
#include "res/ProgramIcon.h"
#include "shell/CCourseApp.h"

#include <QApplication>
#include <QFont>

#include <clocale>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The toolkit takes the system's C locale; numbers written into spreadsheet files must keep
    // a decimal point whatever the system's language is.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Tolvari"));
    QApplication::setApplicationDisplayName(QString());
    // Date pickers, calendars and the toolkit's own windows speak the program's language.
    platform::ui::UseChineseLocale();
    // A save into a course another program holds waits a few seconds; the cursor says so.
    platform::ui::ShowBusyCursorWhileWaitingForLocks();
    platform::gdi::InstallFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    res::RegisterIcons();
    QApplication::setWindowIcon(res::ProgramIcon());
    RegisterWindows();

    PrepareTestDriveIfAsked();
    CCourseApp theApp;
    int code = 0;
    if (theApp.InitInstance()) {
        StartTestDriveIfAsked(theApp.MainFrame());
        code = app.exec();
    }
    theApp.ExitInstance();
    return code;
}
