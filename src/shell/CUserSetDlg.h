#pragma once

#include "shell/CUserSetData.h"

#include "platform/db/Connection.h"
#include "platform/ui/Dialog.h"

#include <memory>

class QComboBox;
namespace platform::ui {
class ListCtrl;
}

// User management: add users (adding a name again changes its password and type), delete
// users, and save the changes to the user database in one go.
class CUserSetDlg : public platform::ui::Dialog, public CUserSetData {
    Q_OBJECT
public:
    explicit CUserSetDlg(QWidget* parent = nullptr);
    ~CUserSetDlg() override;

    std::unique_ptr<platform::db::Connection> m_pConnection;
    platform::ui::ListCtrl* m_UserList = nullptr;  // control 1028
    QComboBox* m_TypeList = nullptr;               // control 1077
    QString m_strName;
    QString m_strPassword;
    QString m_strConfirm;

    void OnItemchangedUserList(int item, unsigned oldState, unsigned newState);
    void OnAddUser();
    void OnDeleteUser();
    void OnSave();
    void FillUserList();

protected:
    bool OnInitDialog() override;
};
