// The course commands of the main frame: new course, open course, back up the course.
#include "shell/CMainFrame.h"

#include "shell/CClientWnd.h"
#include "shell/CCourseFileDlg.h"
#include "shell/CourseFile.h"
#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include "data/Schema.h"
#include "platform/db/Backup.h"
#include "platform/db/DbError.h"
#include "platform/db/FileWatch.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QMdiSubWindow>
#include <QPointer>

using namespace platform::ui;

namespace {

// The file chooser's check that keeps the open course's own file from being written over: a
// choice of it is refused at once, before any question about replacing it, saying why
// (`refusal`, after the file's name) and what to do (`advice`).
std::function<bool(const QString&)> refuseOpenCourseFile(QWidget* owner, const QString& refusal, const QString& advice) {
    return [=](const QString& path) {
        if (!IsOpenCourseFile(path))
            return true;
        MessageBox(owner, path + QStringLiteral("\r\n") + refusal + QStringLiteral("\r\n") + advice,
                   QStringLiteral("提示"), MB_OK | MB_ICONEXCLAMATION);
        return false;
    };
}

}  // namespace

bool CMainFrame::refuseCourseChange() {
    const char16_t* refusal = m_hWndTiaoke ? u"发现您正在调课中,要继续必须结束调课!"
                              : m_hWndZuoxi ? u"发现您正在操作作息时间,请关闭作息时间!窗口,再执行此操作"
                              : m_hWndDaike ? u"发现您正在操作代课,请关闭代课窗口!,再执行此操作"
                                            : nullptr;
    if (!refusal)
        return false;
    MessageBox(this, QString::fromUtf16(refusal), {}, MB_OK);
    return true;
}

// Switches the shared connection to the course at path. The file is opened and checked on a
// connection of its own, which the shared one then takes over with its hold on the file, so a
// file that cannot be opened, is not a course or is held by another copy of the program leaves
// the course that was open as it was. The open course's own file is held by this copy: it is
// let go first and then opened again as any course.
bool CMainFrame::switchCourse(const QString& path, const QString& title) {
    const bool reopening = IsOpenCourseFile(path);
    std::unique_ptr<platform::db::Connection> opened;
    if (!reopening) {
        try {
            // Nothing when the clerk kept a course with leftovers as it was: the question said so.
            opened = OpenCourseAsClerk(path);
        } catch (const platform::db::DbError& e) {
            ShowCourseOpenError(e);
            return false;
        }
        if (!opened)
            return false;
    }
    // Every print window (the menu's and the change report's) shows the course it loaded when it
    // opened and holds nothing to save: it closes before another course takes the connection,
    // so that nothing of the old course is printed under the new course's name.
    QList<QPointer<QWidget>> printWindows;
    for (QWidget* w : findChildren<QWidget*>())
        if (w->inherits("CDayingCourseFrame"))
            printWindows << (qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w);
    for (const QPointer<QWidget>& window : printWindows)
        if (window)
            window->close();
    m_hWndDaying = nullptr;
    g_pConnection->Close();
    if (reopening) {
        try {
            opened = OpenCourseAsClerk(path);
        } catch (const platform::db::DbError& e) {
            ShowCourseOpenError(e);
        }
        if (!opened) {
            g_strCoursePath.clear();
            g_strCourseName.clear();
            m_wndClient->viewport()->update();
            return false;
        }
    }
    g_pConnection->TakeOver(*opened);
    g_strCoursePath = path;
    g_strCourseName = title;
    WriteLastCourse(g_strCourseName, g_strCoursePath);
    RetitleMainWindow();
    m_wndClient->viewport()->update();
    WarnIfCourseNotWritable(*g_pConnection, path);
    WarnOfPairsNeverPlaced(*g_pConnection);
    return true;
}

// The course another program changed or replaced, opened again as the file now is, held as at
// any opening, once nothing of the old picture is shown: every modal dialog ends and every child
// window goes, without their questions about unsaved work (none of it can be saved into the
// changed file). Each step waits for the event loop to come back here, so that no window is
// taken away from under a command that still runs in it.
void CMainFrame::reopenChangedCourse() {
    constexpr int kStepMs = 10;
    const auto later = [this] { QTimer::singleShot(kStepMs, this, &CMainFrame::reopenChangedCourse); };
    if (platform::ui::Dialog::EndEveryModalDialog(IDCANCEL) || QApplication::activeModalWidget()) {
        later();
        return;
    }
    const QList<MdiChildFrame*> children = findChildren<MdiChildFrame*>();
    if (!children.isEmpty()) {
        for (MdiChildFrame* child : children)
            child->DestroyWindow();
        later();
        return;
    }
    if (g_strCoursePath.isEmpty())
        return;
    switchCourse(g_strCoursePath, g_strCourseName);
    UpdateCommandUI();
}

void CMainFrame::OnNewCourse() {
    if (refuseCourseChange())
        return;
    CCourseFileDlg dlg(false, kCourseExt, QString(), kCourseFilter, this);
    dlg.m_strCaption = QStringLiteral("新建课程--请给新课程选择一个位置及名字");
    dlg.m_strOkText = QStringLiteral("新建");
    dlg.m_strPlaceText = QStringLiteral("新建位置   ");
    // Replacing the open course's file would throw away the course in use under its window.
    dlg.m_checkChosen = refuseOpenCourseFile(this, QStringLiteral("是当前打开的课程文件,新课程不能替换它。"),
                                             QStringLiteral("请给新课程另选一个文件名或位置。"));
    if (dlg.DoModal() != IDOK)
        return;
    const QString path = dlg.GetPathName();
    try {
        // The schema and the school row are written to a file beside the target and moved into
        // place only when complete, so a failure leaves no half-made course.
        schema::CreateCourseFile(path, g_strSchoolName);
    } catch (const platform::db::DbError& e) {
        // Why, so that the clerk can choose another place; the program has no contact to point to.
        MessageBox(this, FileFailureText(path, QStringLiteral("新建课程失败!"), e), QStringLiteral("失败"), MB_OK);
        m_wndClient->viewport()->update();
        return;
    }
    switchCourse(path, dlg.GetFileTitle());
}

void CMainFrame::OnOpenCourse() {
    if (refuseCourseChange())
        return;
    CCourseFileDlg dlg(true, kCourseExt, QString(), kCourseFilter, this);
    dlg.m_strCaption = QStringLiteral("打开课程");
    if (dlg.DoModal() != IDOK)
        return;
    const QString path = dlg.GetPathName();
    if (!QFileInfo::exists(path)) {
        MessageBox(this, path + QStringLiteral(" 不存在!"), {}, MB_OK);
        return;
    }
    switchCourse(path, dlg.GetFileTitle());
}

void CMainFrame::OnBackupCourse() {
    CCourseFileDlg dlg(false, kCourseExt, QString(), kCourseFilter, this);
    dlg.m_strCaption = QStringLiteral("备份课程");
    dlg.m_strOkText = QStringLiteral("备份");
    dlg.m_strPlaceText = QStringLiteral("备份位置  ");
    // The open course's own file cannot take its backup.
    dlg.m_checkChosen = refuseOpenCourseFile(this, QStringLiteral("是当前打开的课程文件,课程不能备份到它自己。"),
                                             QStringLiteral("请给备份另选一个文件名或位置。"));
    if (dlg.DoModal() != IDOK)
        return;
    const QString path = dlg.GetPathName();
    if (QFileInfo::exists(path) &&
        MessageBox(this, path + QStringLiteral(" 已经存在!\r\n\t是否覆盖?"), QStringLiteral("提示"), MB_YESNO) != IDYES)
        return;
    // Without a course there is nothing to copy.
    if (!IsCourseConnectionOpen())
        return;
    try {
        platform::db::BackupDatabase(*g_pConnection, path);
    } catch (const platform::db::FileChangedError& e) {
        ShowComError(e);
    } catch (const platform::db::DbError& e) {
        // A backup that did not happen must not pass for one that did; the box says why.
        MessageBox(this, FileFailureText(path, QStringLiteral("备份课程失败!"), e), QStringLiteral("失败"), MB_OK);
    }
}
