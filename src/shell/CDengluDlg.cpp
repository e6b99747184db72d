#include "shell/CDengluDlg.h"

#include "shell/Globals.h"
#include "shell/Password.h"
#include "shell/ShowComError.h"
#include "shell/UserStore.h"

#include "platform/db/DbError.h"
#include "platform/variant/Blanks.h"
#include "res/Dialog197.h"

#include <QFileInfo>

using namespace platform::ui;

CDengluDlg::CDengluDlg(QWidget* parent)
    : Dialog(res::Dialog197(), parent), m_pConnection(std::make_unique<platform::db::Connection>()) {}

CDengluDlg::~CDengluDlg() = default;

bool CDengluDlg::OnInitDialog() {
    const QString path = UserDatabasePath();
    if (!QFileInfo(path).isFile()) {
        MessageBox(nullptr, QStringLiteral("打开用户信息文件失败!"), QStringLiteral("错误"), MB_OK | MB_ICONEXCLAMATION);
        EndDialog(IDCANCEL);
        return true;
    }
    try {
        m_pConnection->Open(path);
        LoadUsers(*m_pConnection, m_arrUsers);
    } catch (const platform::db::DbError& e) {
        ShowComError(e);
        EndDialog(IDCANCEL);
        return true;
    }
    if (m_arrUsers.IsEmpty()) {
        g_nLoginUserType = 1;
        EndDialog(IDOK);
    }
    return true;
}

void CDengluDlg::OnOK() {
    m_strName = GetDlgItemText(1078);
    m_strPassword = GetDlgItemText(1079);
    if (m_strName.isEmpty()) {
        MessageBox(this, QStringLiteral("请输入用户名!"));
        return;
    }
    int at = FindUserByName(m_arrUsers, m_strName);
    // Blanks typed around a name (a full-width space from the input method) cannot be seen: the
    // name as seen is meant. A stored name with blanks of its own still logs in as typed.
    if (at < 0 && !platform::BlanksTrimmed(m_strName).isEmpty())
        at = FindUserByName(m_arrUsers, platform::BlanksTrimmed(m_strName));
    if (at < 0) {
        MessageBox(this, QStringLiteral("此用户不存在!"));
        return;
    }
    const typ_USERINFO user = GetUserAt(m_arrUsers, at);
    if (!VerifyPassword(m_strPassword, user.mima)) {
        MessageBox(this, QStringLiteral("密码不正确!"));
        return;
    }
    if (!IsPasswordHash(user.mima)) {
        // A password stored in clear before hashing was used is replaced by its hash now. When
        // the file cannot be written the login still stands; the next login tries again.
        try {
            StorePassword(*m_pConnection, user.name, user.mima, HashPassword(m_strPassword));
        } catch (const platform::db::DbError&) {
        }
    }
    g_nLoginUserType = user.type;
    EndDialog(IDOK);
}
