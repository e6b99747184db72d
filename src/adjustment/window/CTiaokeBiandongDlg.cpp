/*
 * Implements the change report. When the dialog opens it loads teachers, classes and the stored
 * courses once. Each RefreshChangedLists compares a given working course index with those stored
 * courses, keeps the teachers and classes that differ, and lists them in Chinese order. Two
 * buttons hand the changed sets and current courses from the last refresh to a hidden print view
 * and print at once; the third opens a print window whose lists hold only the changed entries.
 */
#include "adjustment/window/CTiaokeBiandongDlg.h"

#include "adjustment/model/ChangedTimetables.h"
#include "adjustment/model/ChineseOrder.h"
#include "platform/db/DbError.h"
#include "platform/ui/WindowPlacement.h"
#include "printing/CDayingCourseFrame.h"
#include "printing/CDayingCourseView.h"
#include "res/Dialog200.h"
#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

CTiaokeBiandongDlg::CTiaokeBiandongDlg(QWidget* parent) : Dialog(res::Dialog200(), parent) {
    OnCommandId(1015, [this] { OnPrintTeachers(); });
    OnCommandId(1063, [this] { OnPrintClasses(); });
    OnCommandId(1064, [this] { OnOpenPrintWindow(); });
}

CTiaokeBiandongDlg::~CTiaokeBiandongDlg() = default;

bool CTiaokeBiandongDlg::OnInitDialog() {
    // In this dialog's form 1127 is the class list and 1126 the teacher list.
    m_ClassList = Item<QListWidget>(1127);
    m_TeacherList = Item<QListWidget>(1126);
    // Both lists are sorted lists; the refresh hands them their names in Chinese collation
    // order, which the control's own comparison (by code point) would undo.
    for (QListWidget* list : {m_ClassList, m_TeacherList})
        if (list)
            list->setSortingEnabled(false);
    if (!g_pConnection)
        return false;
    // A database error in any load is shown and initialisation fails before the print view is
    // made, so m_pPrintView stays null and printDirect returns early.
    try {
        m_Teacher.Load(*g_pConnection);
        m_Banji.Load(*g_pConnection, CInfoIndex::Table::BanjiInfo);
        m_CourseBefore.Load(*g_pConnection);
    } catch (const platform::db::DbError& error) {
        ShowComError(error);
        return false;
    }
    // A print view that is never seen: the direct printing goes through it.
    m_pPrintView = new CDayingCourseView(this);
    // Zero geometry plus hide keeps it out of view while Create still builds its contents.
    m_pPrintView->setGeometry(0, 0, 0, 0);
    m_pPrintView->hide();
    m_pPrintView->Create();
    return true;
}

// The changed sets are updated even when the lists are missing, so printing still has them; the
// lists are emptied and refilled each time, so an entry that no longer differs drops out.
void CTiaokeBiandongDlg::RefreshChangedLists(const CCourseAllIndex& current) {
    m_CourseCurrent = current;
    m_ChangedTeacher = ChangedTeachers(m_Teacher, m_CourseBefore, m_CourseCurrent);
    m_ChangedBanji = ChangedBanji(m_Banji, m_CourseBefore, m_CourseCurrent);
    if (!m_ClassList || !m_TeacherList)
        return;
    // Both lists keep their names sorted as a Chinese reader looks them up.
    QStringList teachers;
    for (int i = 0; i < m_ChangedTeacher.GetSize(); ++i)
        teachers.append(m_ChangedTeacher.GetAt(i).Quancheng);
    QStringList classes;
    for (int i = 0; i < m_ChangedBanji.GetSize(); ++i)
        classes.append(m_ChangedBanji.GetAt(i).Quancheng);
    SortChinese(teachers);
    SortChinese(classes);
    m_TeacherList->clear();
    m_ClassList->clear();
    m_TeacherList->addItems(teachers);
    m_ClassList->addItems(classes);
}

void CTiaokeBiandongDlg::OnPrintTeachers() { printDirect(2); }
void CTiaokeBiandongDlg::OnPrintClasses() { printDirect(1); }

void CTiaokeBiandongDlg::printDirect(int mode) {
    // Mode 2 is teachers and 1 is classes; an empty set for the chosen mode prints nothing.
    const bool empty = mode == 2 ? m_ChangedTeacher.GetSize() == 0 : m_ChangedBanji.GetSize() == 0;
    if (empty || !m_pPrintView)
        return;
    CDayingCourseView& v = *m_pPrintView;
    v.m_nMode = mode;
    v.m_SelectedTeachers = m_ChangedTeacher;
    v.m_SelectedBanji = m_ChangedBanji;
    v.m_CourseAll = m_CourseCurrent;
    v.OnBnClickedPrint();
}

void CTiaokeBiandongDlg::OnOpenPrintWindow() {
    auto* frame = new CDayingCourseFrame;
    auto* view = new CDayingCourseView;
    frame->SetView(view);
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    QMdiArea* area = main ? main->findChild<QMdiArea*>() : nullptr;
    QWidget* shown = frame;
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(frame);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The index is the new sub-window's position: with two windows already open, subWindowList
        // has 3 entries and 2 is passed.
        platform::ui::PlaceMdiChild(sub, int(area->subWindowList().size()) - 1);
        shown = sub;
    } else {
        frame->setParent(main, Qt::Window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
    }
    frame->setWindowTitle(QStringLiteral("打印变动课程表"));
    // The list refill below runs after initial update, so the lists end up holding only changed
    // entries whatever it put there.
    frame->OnInitialUpdate();
    if (view->m_ComboJiaoyanzu)
        view->m_ComboJiaoyanzu->setEnabled(false);
    view->m_CourseAll = m_CourseCurrent;
    if (view->m_ListTeacher) {
        view->m_ListTeacher->clear();
        for (int i = 0; i < view->m_Teachers.GetSize(); ++i) {
            const tagTEACHERINFO t = view->m_Teachers.GetAtByName(i);
            // Teachers are walked in the view's by-name order and each kept one goes in at row 0,
            // so the list comes out reversed.
            if (m_ChangedTeacher.FindByID(t.ID) < 0)
                continue;
            auto* item = new QListWidgetItem(t.Quancheng);
            // The item keeps the teacher's index found by ID, not the by-name position i; classes
            // below keep their position i in view->m_Banji.
            item->setData(Qt::UserRole, view->m_Teachers.FindByID(t.ID));
            view->m_ListTeacher->insertItem(0, item);
        }
    }
    if (view->m_ListBanji) {
        view->m_ListBanji->clear();
        for (int i = 0; i < view->m_Banji.GetSize(); ++i) {
            const tagBANJIINFO b = view->m_Banji.GetAt(i);
            if (m_ChangedBanji.FindByID(b.ID) < 0)
                continue;
            auto* item = new QListWidgetItem(b.Quancheng);
            item->setData(Qt::UserRole, i);
            view->m_ListBanji->insertItem(0, item);
        }
    }
    shown->show();
}
