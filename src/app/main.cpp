#include "app/Registrations.h"

#include "platform/gdi/FontSubstitution.h"
#include "res/ProgramIcon.h"
#include "shell/CCourseApp.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvari"));
    QApplication::setApplicationDisplayName(QString());
    // The standard windows of the toolkit (file dialogs, edit menus) speak the program's language.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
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
