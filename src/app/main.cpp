#include "app/Registrations.h"

#include "platform/gdi/FontSubstitution.h"
#include "platform/ui/ChineseLocale.h"
#include "res/ProgramIcon.h"
#include "shell/CCourseApp.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvari"));
    QApplication::setApplicationDisplayName(QString());
    // Date pickers, calendars and the toolkit's own windows speak the program's language.
    platform::ui::UseChineseLocale();
    platform::gdi::InstallFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("宋体"), 9));
    res::RegisterIcons();
    QApplication::setWindowIcon(res::ProgramIcon());
    RegisterWindows();

    CCourseApp theApp;
    if (!theApp.InitInstance())
        return 0;
    return app.exec();
}
