#include "shell/CCourseApp.h"

#include "shell/CAboutDlg.h"
#include "shell/CCourseFileDlg.h"
#include "shell/CDengluDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CSchoolNameDlg.h"
#include "shell/CourseFile.h"
#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include "platform/db/DbError.h"
#include "platform/sys/CourseSettings.h"
#include "platform/sys/SingleInstance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowPlacement.h"
#include "res/Strings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>


using namespace platform::ui;

// One copy per user: the socket lives in the user's private runtime folder, so another user's
// copy on the same machine neither answers for this one nor blocks its name.
CCourseApp::CCourseApp() : m_instanceName(g_strInstanceProp) {}

CCourseApp::~CCourseApp() = default;

void CCourseApp::OnAppAbout() {
    CAboutDlg dlg;
    dlg.DoModal();
}

void CCourseApp::bringForward() {
    // Before the main frame exists (the login, the question about the course) the window the
    // user has to answer comes forward instead.
    QWidget* window = m_pMainWnd ? static_cast<QWidget*>(m_pMainWnd.get()) : QApplication::activeModalWidget();
    if (!window)
        return;
    if (window == m_pMainWnd.get() && window->isMinimized())
        window->showMaximized();
    window->show();
    window->raise();
    window->activateWindow();
}

void CCourseApp::ExitInstance() {
    m_pMainWnd.reset();
    if (g_pConnection)
        g_pConnection->Close();
    m_instance.reset();
}

bool CCourseApp::InitInstance() {
    // 1. One copy per user: a later start brings this one forward and ends without a word.
    // When the check cannot be made (no private folder, a socket that cannot be made), the
    // program starts all the same.
    m_instance = std::make_unique<platform::sys::SingleInstance>(m_instanceName, m_instanceFolder);
    if (m_instance->NotifyRunningInstance())
        return false;
    m_instance->Listen();
    QObject::connect(m_instance.get(), &platform::sys::SingleInstance::activationRequested, m_instance.get(),
                     [this] { bringForward(); });

    // 5, 6. The connection object and the program folder.
    if (!g_pConnection)
        g_pConnection = std::make_unique<platform::db::Connection>();
    g_strAppDir = QDir::cleanPath(m_programFolder.isEmpty() ? QDir::currentPath() : m_programFolder);
    if (g_strSchoolName.isEmpty())
        g_strSchoolName = ReadInstallationSchoolName();

    // 7. Login.
    {
        CDengluDlg login;
        if (login.DoModal() != IDOK)
            return false;
    }

    // A fresh installation has no school name yet: ask for it before anything else is done.
    if (g_strSchoolName.isEmpty())
        AskInstallationSchoolName();

    // 8. The last course.
    ReadLastCourse(g_strCourseName, g_strCoursePath);

    // 9. No course stored: offer to open one.
    if (g_strCoursePath.isEmpty()) {
        if (MessageBox(nullptr, QStringLiteral("\r\n选择'是'打开已有的课程."), QStringLiteral(""), MB_YESNO) == IDYES) {
            CCourseFileDlg dlg(true, kCourseExt, QString(), kCourseFilter);
            if (dlg.DoModal() != IDOK)
                return false;
            g_strCoursePath = dlg.GetPathName();
            if (!QFileInfo::exists(g_strCoursePath)) {
                MessageBox(nullptr, g_strCoursePath + QStringLiteral(" 不存在!"), QStringLiteral("错误"), MB_OKCANCEL);
                g_strCoursePath.clear();
                return false;
            }
            g_strCourseName = dlg.GetFileTitle();
        } else {
            g_strCourseName.clear();
        }
    }

    // 10. Connect; a course that cannot be opened leaves the program without a course. Nothing
    // waits here, before the main window shows: a course another program is writing right now
    // is opened once the window is up, waiting there for the write to end.
    bool keepLastCourse = false;
    QString openOnceShown, openOnceShownTitle;
    if (!g_strCoursePath.isEmpty()) {
        try {
            // The checked connection itself becomes the program's, keeping its hold on the file.
            if (const std::unique_ptr<platform::db::Connection> opened =
                    OpenCourseAsClerk(g_strCoursePath, platform::db::Connection::WriterWait::DontWait)) {
                g_pConnection->TakeOver(*opened);
            } else {
                g_pConnection->Close();
                g_strCoursePath.clear();
                g_strCourseName.clear();
            }
        } catch (const platform::db::DbError& e) {
            const auto* inUse = dynamic_cast<const CourseInUseError*>(&e);
            if (inUse && inUse->Why() == platform::db::HoldRefusal::OtherWriter) {
                openOnceShown = g_strCoursePath;
                openOnceShownTitle = g_strCourseName;
            } else {
                ShowCourseOpenError(e);
            }
            // A course another copy or program has open is only busy for now: it stays the last
            // course, so the next start opens it once it is free.
            keepLastCourse = inUse != nullptr;
            g_pConnection->Close();
            g_strCoursePath.clear();
            g_strCourseName.clear();
        }
        if (IsCourseConnectionOpen()) {
            WarnIfCourseNotWritable(*g_pConnection, g_strCoursePath);
            WarnOfPairsNeverPlaced(*g_pConnection);
        }
    } else {
        g_strCourseName.clear();
    }

    // 11. Write the course back, also when there is none, so the next start asks again.
    if (!keepLastCourse)
        WriteLastCourse(g_strCourseName, g_strCoursePath);

    // 12. The main frame.
    m_pMainWnd = std::make_unique<CMainFrame>();
    if (!m_pMainWnd->LoadFrame()) {
        m_pMainWnd.reset();
        return false;
    }

    // 14. Caption and show.
    m_pMainWnd->setWindowTitle(res::LoadString(128) + QStringLiteral("--") + g_strCourseName);
    platform::ui::PlaceMainWindow(m_pMainWnd.get());  // where the desktop does not maximise
    if (m_showMainWindow)
        m_pMainWnd->showMaximized();
    if (!openOnceShown.isEmpty()) {
        // Drawn before the wait, so the clerk sees the program and the wait cursor meanwhile.
        QCoreApplication::processEvents();
        m_pMainWnd->OpenCourseFile(openOnceShown, openOnceShownTitle);
    }
    return true;
}
