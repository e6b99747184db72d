#pragma once

#include "constraints/CSubjectResModel.h"
#include "constraints/ResDlgSupport.h"
#include "controls/CRestrictedCtrl.h"
#include "platform/ui/Dialog.h"

class QComboBox;
class QListWidget;

namespace platform::db {
class Connection;
}

// 科目约束设置 (template 142): the slot states and limits of a subject in a grade. Loads every
// table when it opens, keeps each edit in the model's working and pending tables and writes
// them when the user saves; closing with pending changes asks first.
class CSubjectResDlg : public platform::ui::Dialog, public CSubjectResModel {
    Q_OBJECT
public:
    // On the open course (g_pConnection).
    explicit CSubjectResDlg(QWidget* parent = nullptr);
    // On the given database (tests).
    explicit CSubjectResDlg(platform::db::Connection* connection, QWidget* parent = nullptr);
    ~CSubjectResDlg() override;

    // Display of a selection.
    void OnTypeFilterChange();
    void OnSubjectSelChange();
    void OnGradeSelChange();
    void OnDaySelChange();
    void OnPeriodPartSelChange();
    void OnPeriodSelChange();
    void OnPartSelChange();
    // Edits.
    void OnGridStateChanged();
    void OnDailyLimitChange();
    void OnPartLimitChange();
    void OnPeriodLimitChange();
    // Saving and closing. OnSave answers whether everything pending was written.
    bool OnSave();
    void OnClosePrompt();
    // 撤销更改: after a question, drops the unsaved changes and shows the saved values again.
    void OnRevertChanges();

    // Bound fields to edits (false) or edits to bound fields (true, stops at a bad text).
    bool DoDataExchange(bool saveAndValidate);

    CRestrictedCtrl m_Grid;
    int m_bInitialized = 0;
    QListWidget* m_GradeList = nullptr;
    QListWidget* m_SubjectList = nullptr;
    int m_nMorMost = 0, m_nAftMost = 0, m_nEveMost = 0, m_nTongshi = 0, m_nMorLeast = 0, m_nQuantianMost = 0,
        m_nAftLeast = 0, m_nEveLeast = 0;
    QComboBox* m_DayCombo = nullptr;
    QComboBox* m_PartCombo = nullptr;
    QComboBox* m_PeriodPartCombo = nullptr;
    QComboBox* m_PeriodCombo = nullptr;
    int m_nKejieLeast = 0, m_nKejieMost = 0, m_nWubieLeast = 0, m_nWubieMost = 0;
    QComboBox* m_TypeCombo = nullptr;

protected:
    bool OnInitDialog() override;
    QWidget* CreateCustomControl(const platform::ui::ControlTemplate& control) override;

private:
    void connectHandlers();
    bool loadTables();
    // The selected subject, false when none is selected.
    bool selectedSubject(tagSUBJECTINFO& subject) const;
    // The grade shown: the selected one, or the first listed while "全校" is selected.
    bool displayedGrade(tagGRADEINFO& grade) const;
    // The grades an edit reaches; empty when a condition of an edit fails.
    std::vector<QString> targetGrades(QString& subjectID) const;
    void writeFields();
    constraints::DayLimitFields dayFields();

    platform::db::Connection* m_db = nullptr;
    bool m_exchanging = false;
};
