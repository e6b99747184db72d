#pragma once

#include <QString>

#include <memory>

class CMainFrame;
namespace platform::sys {
class SingleInstance;
}

// The application: start-up in InitInstance, the About command, and the main frame it makes.
class CCourseApp {
public:
    CCourseApp();
    ~CCourseApp();

    // Start-up; false ends the program at once.
    bool InitInstance();
    // The end of the program, before main returns: the windows go first, then the course
    // connection is closed, so nothing of the course is left for the process's exit to tear down.
    void ExitInstance();
    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }

    static void OnAppAbout();

    // Seams for tests: the name of the single-instance socket and its folder (the user's
    // private runtime folder when empty), the folder taken as the program folder (the working
    // directory otherwise), and whether the frame is shown.
    QString m_instanceName;
    QString m_instanceFolder;
    QString m_programFolder;
    bool m_showMainWindow = true;

private:
    void bringForward();

    std::unique_ptr<platform::sys::SingleInstance> m_instance;
    std::unique_ptr<CMainFrame> m_pMainWnd;
};
