#pragma once

#include "platform/ui/Dialog.h"
#include "selection/CDanshuangkeData.h"
#include "selection/SaveOutcome.h"

namespace platform::db {
class Connection;
}
namespace platform::ui {
class ListBox;
class ListCtrl;
class SpinButton;
}  // namespace platform::ui

// 单双课: two courses of one class that alternate week by week in the same slots.
class CDanshuangkeDlg : public platform::ui::Dialog, public CDanshuangkeData {
    Q_OBJECT
public:
    explicit CDanshuangkeDlg(QWidget* parent = nullptr);
    explicit CDanshuangkeDlg(platform::db::Connection* connection, QWidget* parent = nullptr);

    int m_nJieshu = 1;
    QString m_strBanji = QStringLiteral("班级:");

    void OnSelchangeClassList();
    void OnSelchangeSubjectList();
    void OnSelchangeTeacherList();
    void SetOddWeekSide();
    void SetEvenWeekSide();
    void RemovePendingSide();
    void AddPair();
    void DeletePair();
    void DiscardChanges();
    SaveOutcome SavePairs();
    void FillBanjiDanshuangList();
    void FillDanshuangList();

protected:
    bool OnInitDialog() override;
    void OnClose() override;

private:
    bool UpdateData(bool saveAndValidate);
    void SetSide(int which);
    void FillSettingList();
    bool SelectedIDs(QString* banji, QString* subject, QString* teacher) const;
    void EnableSaveButtons();
    void EnableRemoveSide();

    platform::db::Connection* m_db;
    // Whether every table was read when the dialog opened. A dialog that missed a table refuses
    // to save: new IDs chosen against a table it never saw could repeat stored ones.
    bool m_bLoadComplete = false;
    platform::ui::ListBox* m_ClassList = nullptr;
    platform::ui::ListBox* m_SubjectList = nullptr;
    platform::ui::ListBox* m_TeacherList = nullptr;
    platform::ui::ListCtrl* m_SettingList = nullptr;
    platform::ui::ListCtrl* m_BanjiDanshuangList = nullptr;
    platform::ui::ListCtrl* m_DanshuangList = nullptr;
    platform::ui::SpinButton* m_Spin = nullptr;
};
