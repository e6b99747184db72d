#pragma once

#include "constraints/CTeacherResModel.h"
#include "constraints/ResDlgSupport.h"
#include "controls/CRestrictedCtrl.h"
#include "platform/ui/Dialog.h"

class QComboBox;
class QListWidget;

namespace platform::db {
class Connection;
}

// 教师约束设置 (template 150): the slot states and limits of teachers, filtered by
// teaching-research group. Loads every table when it opens, keeps each edit in the model's
// working and pending tables and writes them when the user saves; closing with pending changes
// asks first.
class CTeacherResDlg : public platform::ui::Dialog, public CTeacherResModel {
    Q_OBJECT
public:
    // On the open course (g_pConnection).
    explicit CTeacherResDlg(QWidget* parent = nullptr);
    // On the given database (tests).
    explicit CTeacherResDlg(platform::db::Connection* connection, QWidget* parent = nullptr);
    ~CTeacherResDlg() override;

    // Lists and display.
    void OnGroupFilterChange();
    void OnTeacherSelChange();
    void OnDaySelChange();
    void OnPeriodPartSelChange();
    void OnPeriodSelChange();
    void OnPartSelChange();
    // Edits.
    void OnGridStateChanged();
    void OnDailyLimitChange();
    void OnPeriodLimitChange();
    void OnPartLimitChange();
    // Saving and closing. OnSave answers whether everything pending was written.
    bool OnSave();
    void OnClosePrompt();
    // 撤销更改: after a question, drops the unsaved changes and shows the saved values again.
    void OnRevertChanges();

    // Bound fields to edits (false) or edits to bound fields (true, stops at a bad text).
    bool DoDataExchange(bool saveAndValidate);

    int m_nMorMost = 0, m_nAftMost = 0, m_nEveMost = 0, m_nMorLeast = 0, m_nQuantianMost = 0, m_nAftLeast = 0,
        m_nEveLeast = 0;
    QComboBox* m_DayCombo = nullptr;
    int m_bInitialized = 0;
    CRestrictedCtrl m_Grid;
    QComboBox* m_GroupCombo = nullptr;
    QListWidget* m_TeacherList = nullptr;
    int m_nKejieMost = 0, m_nWubieMost = 0;
    QComboBox* m_PeriodPartCombo = nullptr;
    QComboBox* m_PartCombo = nullptr;
    QComboBox* m_PeriodCombo = nullptr;
    int m_nKejieLeast = 0, m_nWubieLeast = 0;

protected:
    bool OnInitDialog() override;
    QWidget* CreateCustomControl(const platform::ui::ControlTemplate& control) override;

private:
    void connectHandlers();
    // The teacher shown: the selected one, or the first listed while item 0 is selected.
    bool displayedTeacher(QString& teacherID) const;
    // The teachers an edit reaches, in list order.
    std::vector<QString> targetTeachers() const;
    void writeFields();
    constraints::DayLimitFields dayFields();

    platform::db::Connection* m_db = nullptr;
    bool m_exchanging = false;
};
