/*
 * Declares the 教师选课 dialog, which is also its own data model: it inherits the tables and editing
 * rules of CTeacherSubjectData and adds the controls, the values exchanged with them, and one
 * handler per command or control notice.
 */
#pragma once

#include "platform/ui/Dialog.h"
#include "selection/CTeacherSubjectData.h"
#include "selection/SaveOutcome.h"

class QComboBox;

namespace platform::db {
class Connection;
}
namespace platform::ui {
class ListBox;
class ListCtrl;
class SpinButton;
}  // namespace platform::ui

// 教师选课: which teacher teaches which subject in which class, for how many periods a week,
// within what the grade course selection leaves open.
class CTeacherSubjectDlg : public platform::ui::Dialog, public CTeacherSubjectData {
    Q_OBJECT
public:
    explicit CTeacherSubjectDlg(QWidget* parent = nullptr);
    explicit CTeacherSubjectDlg(platform::db::Connection* connection, QWidget* parent = nullptr);

    // 1 only once every table has loaded; until then the period edit is not clamped and pending
    // changes are not saved.
    int m_bLoaded = 0;
    // The period count exchanged with edit 1027.
    int m_nJieshu = 1;
    // Texts that UpdateData(false) shows in 1093, 1109 and 1110.
    QString m_strSummary;
    QString m_strTeacher = QStringLiteral("教师:");
    QString m_strBanji = QStringLiteral("班级:");

    void OnSelchangeTeacherList();
    void OnSelendokBanjiCombo();
    void OnSelendokJiaoyanzuCombo();
    void OnSelchangeSubject();
    void OnChangeJieshu();
    void OnItemChangedTeacherAssignList(int item, unsigned oldState, unsigned newState);
    void OnClickTeacherAssignList(int item);
    void OnAdd();
    void OnDelete();
    void OnDiscardChanges();
    void DeleteAllAssignments();
    void DeleteBanjiAssignments();
    void OnImport();
    void MakeTemplate();
    void OnExport();
    void ExportWorkload();
    SaveOutcome SaveChanges();
    void OnBnClickedCancel();

    // The teacher chosen in 1057 and the class chosen in 1045 (a separator is no class).
    bool SelectedTeacher(tagTEACHERINFO& teacher) const;
    bool SelectedBanji(tagINFO& banji) const;

protected:
    bool OnInitDialog() override;

private:
    bool UpdateData(bool saveAndValidate);
    void FillTeacherList(const QString* jiaoyanID);
    void ShowRowPeriods(const tagTEACHERSUBJECT& rec);
    void SetSpinRange(int lower, int upper);
    void EnableSaveButtons();

    // May be null; OnInitDialog then loads nothing.
    platform::db::Connection* m_db;
    platform::ui::ListBox* m_TeacherList = nullptr;
    QComboBox* m_BanjiCombo = nullptr;
    QComboBox* m_SubjectCombo = nullptr;
    QComboBox* m_JiaoyanzuCombo = nullptr;
    platform::ui::ListCtrl* m_TeacherAssignList = nullptr;
    platform::ui::ListCtrl* m_BanjiAssignList = nullptr;
    platform::ui::SpinButton* m_Spin = nullptr;
    // True while code writes to the period edit, so OnChangeJieshu ignores the textChanged this
    // causes.
    bool m_bExchanging = false;
};
