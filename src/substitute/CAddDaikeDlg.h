#pragma once

#include "controls/CGuanliXiaokebiao.h"
#include "platform/ui/Dialog.h"
#include "substitute/CAddDaikeData.h"

class CAddDaikeCtrl;
class CDaikeView;
class QComboBox;
class QListWidget;

// 增加代课: the modeless dialog in which the absent teacher, his lessons to cover, the substitute
// and the details are chosen; each chosen lesson becomes one pending substitution of the
// register. Created once with the register and then only shown and hidden.
class CAddDaikeDlg : public platform::ui::Dialog, public CAddDaikeData {
    Q_OBJECT
public:
    explicit CAddDaikeDlg(QWidget* parent = nullptr);
    ~CAddDaikeDlg() override;

    // Data exchange from the controls into the members; false when the week edit holds no
    // integer (the message has been shown).
    bool UpdateData();

    void OnSelchangeGroup();
    void OnSelchangeSubstituteGroup();
    void OnSelchangeTeacherList();
    void OnSelchangeSubstituteList();
    void OnFilterTeacher();
    void OnAddDaike();
    void OnCheckKepai();
    void OnCheckTongBanji();
    void OnCheckTongJiaoyanzu();
    void OnCheckShowTable();
    void OnCloseButton();

    // The lessons of the selected cells that hold a lesson, in cell order.
    std::vector<tagCOURSEALL> SelectedLessons() const;
    // The date the picker shows, at 00:00.
    COleDateTime PickedDate() const;

    CGuanliXiaokebiao m_Xiaokebiao;
    CDaikeView* m_pView = nullptr;
    int m_bKepai = 0;
    int m_bTongBanji = 0;
    int m_bTongJiaoyanzu = 0;
    int m_nZhouci = 1;
    QString m_strYuanyin;
    QString m_strBeizhu;
    int m_bShowTable = 1;

    QListWidget* m_TeacherList = nullptr;
    QListWidget* m_SubstituteList = nullptr;
    QComboBox* m_GroupCombo = nullptr;
    QComboBox* m_SubstituteGroupCombo = nullptr;
    QComboBox* m_NatureCombo = nullptr;
    CAddDaikeCtrl* m_Grid = nullptr;

protected:
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override { OnCloseButton(); }
    void OnClose() override;
    QWidget* CreateCustomControl(const platform::ui::ControlTemplate& control) override;

private:
    void fillGroupList(QComboBox* combo, QListWidget* list);
    void message(const QString& text);
};
