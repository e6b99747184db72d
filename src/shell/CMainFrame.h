#pragma once

#include "shell/ChildFrameMessages.h"
#include "shell/CommandRegistry.h"

#include "platform/ui/MdiChildFrame.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <utility>
#include <vector>

class CClientWnd;
class QLabel;
class QMdiSubWindow;
class QToolBar;

// The program's only top-level window: the menu bar, the bar of shortcut buttons, the status
// bar and the MDI area with the course on its background. It owns every command of the program
// and keeps at most one child window of each kind.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    // Creates the bars, the client and the menus; false when the frame cannot be made.
    bool LoadFrame();

    // A command from the menu, an accelerator or the bar of buttons.
    void OnCommand(int id);
    bool IsCommandEnabled(int id) const;
    void UpdateCommandUI();
    // The menu resource the menu bar shows: the active child's, or the main menu 128.
    int ActiveMenuResource() const { return m_menuResource; }
    QAction* CommandAction(int id) const { return m_actions.value(id); }
    QWidget* DialogBar() const { return m_wndDlgBar; }
    QLabel* MessagePane() const { return m_messagePane; }

    // Commands.
    void OnNewCourse();
    void OnOpenCourse();
    void OnBackupCourse();
    void OnUserSet();
    void OnTiaoke();
    void OnDaike();
    void OnDayingCourse();
    void OnZuoxishijian();

    // The course-open test: shows "请打开一个课程!" when none is open.
    bool IsCourseOpen();
    // The adjustment question; false when the command must end.
    bool AskEndTiaoke();
    // Sets the caption to the part before its first '-', "--" and the course title.
    void RetitleMainWindow();
    // Opens the course at path as 打开课程 does once the file is chosen (start-up's last course
    // that another program was writing when the program started); false when it did not open.
    bool OpenCourseFile(const QString& path, const QString& title) { return switchCourse(path, title); }

    // Close messages of the child windows.
    long OnTiaokeClosed(quintptr wParam, qintptr lParam, quintptr sender);
    long OnDaikeClosed(quintptr wParam, qintptr lParam, quintptr sender);
    long OnDayingClosed(quintptr wParam, qintptr lParam, quintptr sender);
    long OnZuoxishijianClosed(quintptr wParam, qintptr lParam, quintptr sender);

    CClientWnd* m_wndClient = nullptr;
    QPointer<platform::ui::MdiChildFrame> m_hWndTiaoke;
    QPointer<platform::ui::MdiChildFrame> m_hWndDaying;
    QPointer<platform::ui::MdiChildFrame> m_hWndDaike;
    QPointer<platform::ui::MdiChildFrame> m_hWndZuoxi;
    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndReBar = nullptr;
    QWidget* m_wndDlgBar = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct CommandInfo;
    static const CommandInfo* findCommand(int id);
    static int menuIdOf(int id);
    void runDialogCommand(const CommandInfo& info);
    void openChild(shell::ChildKind kind);
    QPointer<platform::ui::MdiChildFrame>& handleOf(shell::ChildKind kind);
    bool refuseCourseChange();
    bool switchCourse(const QString& path, const QString& title);
    void reopenChangedCourse();
    void onMessage(unsigned message, quintptr wParam, qintptr lParam, quintptr sender);
    void onSubWindowActivated(QMdiSubWindow* window);
    void buildMenuBar(int resourceId);
    platform::ui::MdiChildFrame* activeChild() const;
    void showPrompt(int id);

    QHash<int, QAction*> m_actions;
    std::vector<std::pair<int, QAction*>> m_accelerators;
    int m_menuResource = 0;
    QLabel* m_messagePane = nullptr;
};
