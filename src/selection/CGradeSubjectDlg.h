/*
 * Puts the grade course selection tables of CGradeSubjectData behind a dialog. The combos pick the
 * grade and subject, the list shows the selected grade's working rows, and the edit with its spin
 * holds the periods. The handlers edit the working rows and queue changes; SaveChanges writes
 * them, and closing asks first. m_bInitialized is set only after every table has loaded.
 */
#pragma once

#include "platform/ui/Dialog.h"
#include "selection/CGradeSubjectData.h"
#include "selection/SaveOutcome.h"

class QComboBox;
class QLineEdit;

namespace platform::db {
class Connection;
}
namespace platform::ui {
class ListCtrl;
class SpinButton;
}  // namespace platform::ui

// 年级选课: how many periods a week each subject has in each grade.
class CGradeSubjectDlg : public platform::ui::Dialog, public CGradeSubjectData {
    Q_OBJECT
public:
    explicit CGradeSubjectDlg(QWidget* parent = nullptr);
    explicit CGradeSubjectDlg(platform::db::Connection* connection, QWidget* parent = nullptr);

    int m_bInitialized = 0;
    int m_nJieshu = 1;
    QString m_strTotal;

    void OnSelendokGrade();
    void OnSelendokSubject();
    void OnItemChangedList(int item, unsigned oldState, unsigned newState);
    void OnAdd();
    void OnDelete();
    void OnDiscardChanges();
    void OnChangeJieshu();
    void OnClosePrompt();
    void OnImport();
    void OnExport();
    SaveOutcome SaveChanges();

    // The grade and subject chosen in the combos; an empty record when none is.
    bool HasSelectedGrade() const;
    bool HasSelectedSubject() const;
    tagGRADEINFO SelectedGrade() const;
    tagSUBJECTINFO SelectedSubject() const;

protected:
    bool OnInitDialog() override;

private:
    bool UpdateData(bool saveAndValidate);
    void FillList();
    void SetTotal();
    void EnableSaveButtons();
    void SetSpinRange(int lower, int upper);

    platform::db::Connection* m_db;
    QComboBox* m_GradeCombo = nullptr;
    QComboBox* m_SubjectCombo = nullptr;
    platform::ui::ListCtrl* m_GradeSubjectList = nullptr;
    platform::ui::SpinButton* m_Spin = nullptr;
    // Set while an exchange writes the periods edit, so the edit's change handler ignores that
    // text.
    bool m_bExchanging = false;
};
