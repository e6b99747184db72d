#include "app/Registrations.h"

#include "platform/gdi/FontSubstitution.h"
#include "res/ProgramIcon.h"
#include "shell/CCourseApp.h"

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvari"));
    QApplication::setApplicationDisplayName(QString());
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
