/*
 * A user management dialog that also is the CUserSetData it edits. OnInitDialog checks that the
 * login is an administrator, opens the user database, loads the users and fills the list. The add,
 * delete and save buttons change the working list through AddUser and DeleteUsers, and every
 * change is followed by FillUserList. Each row's item data is an index into m_UserCurrent, so a
 * row is valid only until the next refill.
 */
#include "shell/CUserSetDlg.h"

#include "shell/Globals.h"
#include "shell/Password.h"
#include "shell/ShowComError.h"
#include "shell/UserStore.h"

#include "platform/db/DbError.h"
#include "platform/ui/ListCtrl.h"
#include "platform/variant/Blanks.h"
#include "res/Dialog198.h"

#include <QComboBox>
#include <QFileInfo>

using namespace platform::ui;

namespace {

// Type 1 is the administrator, the same value the user records store.
bool isAdministrator() { return g_nLoginUserType == 1; }

void refuseGuest(QWidget* owner) { MessageBox(owner, QStringLiteral("只有管理员才能管理用户!")); }

}  // namespace

// The connection object is made here, so m_pConnection is not null even when the file is missing
// and Open never runs.
CUserSetDlg::CUserSetDlg(QWidget* parent)
    : Dialog(res::Dialog198(), parent), m_pConnection(std::make_unique<platform::db::Connection>()) {
    OnCommandId(1172, [this] { OnAddUser(); });
    OnCommandId(1064, [this] { OnDeleteUser(); });
    OnCommandId(1038, [this] { OnSave(); });
    // 1173 (修改密码) has no action: a password changes by adding the user again.
}

CUserSetDlg::~CUserSetDlg() = default;

bool CUserSetDlg::OnInitDialog() {
    // The menu is greyed for guests; the dialog checks too, whoever opens it.
    if (!isAdministrator()) {
        refuseGuest(this);
        EndDialog(IDCANCEL);
        return true;
    }
    m_UserList = Item<ListCtrl>(1028);
    m_TypeList = Item<QComboBox>(1077);
    m_UserList->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_UserList->InsertColumn(0, QStringLiteral("用户名"), LVCFMT_CENTER, 120);
    m_UserList->InsertColumn(1, QStringLiteral("密码"), LVCFMT_CENTER, 120);
    m_UserList->InsertColumn(2, QStringLiteral("类型"), LVCFMT_CENTER, 120);
    m_UserList->SetColorProvider([](int, int, bool selected) {
        return selected ? std::pair{QColor(255, 255, 0), QColor(0, 0, 255)} : std::pair{QColor(0, 0, 0), QColor(255, 255, 255)};
    });
    connect(m_UserList, &ListCtrl::itemStateChanged, this, &CUserSetDlg::OnItemchangedUserList);

    const QString path = UserDatabasePath();
    // A missing file is only reported: the dialog stays open with an empty list.
    if (!QFileInfo(path).isFile()) {
        MessageBox(nullptr, QStringLiteral("打开用户信息文件失败!"), QStringLiteral("错误"), MB_OK | MB_ICONEXCLAMATION);
    } else {
        // If opening or reading the database fails, the dialog is closed as cancelled after the
        // error is shown.
        try {
            m_pConnection->Open(path);
            LoadStoredUsers(*m_pConnection);
        } catch (const platform::db::DbError& e) {
            ShowComError(e);
            EndDialog(IDCANCEL);
            return true;
        }
    }
    FillUserList();
    // The combo holds one entry whose data is 1, so every user added here gets type 1.
    m_TypeList->clear();
    m_TypeList->addItem(QStringLiteral("管理员"), 1);
    m_TypeList->setCurrentIndex(0);
    return true;
}

void CUserSetDlg::FillUserList() {
    // Blocking signals keeps the clearing and inserting of rows from reaching
    // OnItemchangedUserList, which would otherwise overwrite the edits.
    const QSignalBlocker blocker(m_UserList);
    m_UserList->DeleteAllItems();
    for (int i = 0; i < m_UserCurrent.GetSize(); ++i) {
        const typ_USERINFO user = GetUserAt(m_UserCurrent, i);
        // Inserting at row 0 reverses the order. For users a, b and c, the list shows c, b, a with
        // item data 2, 1, 0, so the data, not the row, finds the user.
        const int row = m_UserList->InsertItem(0, user.name);
        m_UserList->SetItemText(row, 1, QStringLiteral("******"));
        m_UserList->SetItemText(row, 2, user.type == 1 ? QStringLiteral("管理员") : QStringLiteral("来宾"));
        m_UserList->SetItemData(row, i);
    }
}

void CUserSetDlg::OnItemchangedUserList(int item, unsigned, unsigned newState) {
    // A state of 0 means the row lost its state. Only a row gaining state copies its name into the
    // edit and clears both password fields, ready for adding that name again with a new password.
    if (newState == 0)
        return;
    SetDlgItemText(1078, m_UserList->GetItemText(item, 0));
    SetDlgItemText(1079, QString());
    SetDlgItemText(1080, QString());
}

void CUserSetDlg::OnAddUser() {
    // Blanks around a name (a full-width space typed by the way) are nobody's part of it: the
    // login would need them typed again, unseen. A name of nothing but blanks is no name.
    m_strName = platform::BlanksTrimmed(GetDlgItemText(1078));
    m_strPassword = GetDlgItemText(1079);
    m_strConfirm = GetDlgItemText(1080);
    if (m_strName.isEmpty()) {
        MessageBox(this, QStringLiteral("用户名不能为空!"));
        return;
    }
    if (m_TypeList->currentIndex() < 0) {
        MessageBox(this, QStringLiteral("请选择用户类型!"));
        return;
    }
    const int type = m_TypeList->currentData().toInt();
    if (m_strPassword != m_strConfirm) {
        MessageBox(this, QStringLiteral("您两次输入的密码不一致"));
        return;
    }
    // An empty password needs explicit confirmation, and cancelling it abandons the add.
    if (m_strPassword.isEmpty() &&
        MessageBox(this, QStringLiteral("确定密码为空吗?"), QStringLiteral("提示"), MB_OKCANCEL) != IDOK)
        return;
    typ_USERINFO user;
    user.name = m_strName;
    // Only the hash is kept, which is why the list shows asterisks rather than the password.
    user.mima = HashPassword(m_strPassword);
    user.type = type;
    AddUser(user);
    FillUserList();
}

void CUserSetDlg::OnDeleteUser() {
    // Names are collected before DeleteUsers runs, because deleting shifts m_UserCurrent and would
    // invalidate the indexes held as item data.
    QStringList names;
    for (int row : m_UserList->GetSelectedItems())
        names << GetUserAt(m_UserCurrent, int(m_UserList->GetItemData(row))).name;
    if (names.isEmpty())
        return;
    DeleteUsers(names);
    FillUserList();
}

void CUserSetDlg::OnSave() {
    // The login is checked again here, and a list without an administrator is refused before
    // anything is written.
    if (!isAdministrator()) {
        refuseGuest(this);
        return;
    }
    if (LeavesNoAdministrator()) {
        MessageBox(this, QStringLiteral("至少要保留一个管理员!"), {}, MB_ICONEXCLAMATION);
        return;
    }
    try {
        SaveUsers(*m_pConnection);
    } catch (const platform::db::DbError& e) {
        ShowComError(e);
    }
}
