#pragma once

#include "platform/ui/Dialog.h"
#include "selection/CHebankeData.h"
#include "selection/SaveOutcome.h"

namespace platform::db {
class Connection;
}
namespace platform::ui {
class ListBox;
class ListCtrl;
class SpinButton;
}  // namespace platform::ui

// 设置合班课: one teacher teaching one subject to several classes together.
class CHebankeDlg : public platform::ui::Dialog, public CHebankeData {
    Q_OBJECT
public:
    explicit CHebankeDlg(QWidget* parent = nullptr);
    explicit CHebankeDlg(platform::db::Connection* connection, QWidget* parent = nullptr);

    int m_nJieshu = 1;
    QString m_strTeacher = QStringLiteral("教师:");

    void OnSelchangeTeacherList();
    void OnSelchangeSubjectList();
    void OnSelchangeClassList();
    void AddHeban();
    void DeleteHeban();
    SaveOutcome SaveChanges();
    void DiscardChanges();

protected:
    bool OnInitDialog() override;
    void OnClose() override;

private:
    bool UpdateData(bool saveAndValidate);
    void FillGroupList(platform::ui::ListCtrl* list, const CHebankeIndex& table);
    bool SelectedTeacherID(QString& id) const;
    bool SelectedSubjectID(QString& id) const;
    std::vector<QString> SelectedClassIDs() const;
    void SetSpinRange(int lower, int upper);
    void EnableSaveButtons();

    platform::db::Connection* m_db;
    // Whether every table was read when the dialog opened. A dialog that missed a table refuses
    // to save: new IDs chosen against a table it never saw could repeat stored ones.
    bool m_bLoadComplete = false;
    platform::ui::ListBox* m_TeacherList = nullptr;
    platform::ui::ListBox* m_SubjectList = nullptr;
    platform::ui::ListBox* m_ClassList = nullptr;
    platform::ui::ListCtrl* m_TeacherHebanList = nullptr;
    platform::ui::ListCtrl* m_HebanList = nullptr;
    platform::ui::SpinButton* m_Spin = nullptr;
    bool m_bExchanging = false;
};
