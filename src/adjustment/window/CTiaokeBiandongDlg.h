#pragma once

#include "data/CourseAllIndex.h"
#include "data/EntityIndex.h"
#include "platform/ui/Dialog.h"

#include <QPointer>

class CDayingCourseView;
class QListWidget;

// 变动情况: a modeless report of the adjustment window listing every class and teacher whose
// week now differs from what was stored when the window opened, and printing their new
// timetables — directly through a hidden print view, or in a print window listing only them.
class CTiaokeBiandongDlg : public platform::ui::Dialog {
    Q_OBJECT
public:
    explicit CTiaokeBiandongDlg(QWidget* parent = nullptr);
    ~CTiaokeBiandongDlg() override;

    void RefreshChangedLists(const CCourseAllIndex& current);
    void OnPrintTeachers();
    void OnPrintClasses();
    void OnOpenPrintWindow();

    CInfoIndex m_Banji;
    CTeacherIndex m_Teacher;
    CTeacherIndex m_ChangedTeacher;
    CInfoIndex m_ChangedBanji;
    CCourseAllIndex m_CourseBefore;
    CCourseAllIndex m_CourseCurrent;
    QPointer<CDayingCourseView> m_pPrintView;
    QListWidget* m_ClassList = nullptr;
    QListWidget* m_TeacherList = nullptr;

protected:
    bool OnInitDialog() override;
    // Enter and Escape neither close nor hide the report; the close box hides it.
    void OnOK() override {}
    void OnCancel() override {}
    void OnClose() override { hide(); }

private:
    void printDirect(int mode);
};
