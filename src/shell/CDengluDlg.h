#pragma once

#include "shell/UserList.h"

#include "platform/db/Connection.h"
#include "platform/ui/Dialog.h"

#include <memory>

// The login before any course opens. An empty user table lets the program start at once, with
// the rights of an administrator.
class CDengluDlg : public platform::ui::Dialog {
    Q_OBJECT
public:
    explicit CDengluDlg(QWidget* parent = nullptr);
    ~CDengluDlg() override;

    CUserList m_arrUsers;
    std::unique_ptr<platform::db::Connection> m_pConnection;
    QString m_strName;
    QString m_strPassword;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
