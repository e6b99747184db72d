/*
 * Describes the user-management dialog as a static template created on the first call and returned
 * by reference. Name, type, password and confirmation fields sit above a report list of users.
 * Below are buttons to add, delete, change a password, save and cancel.
 */
#include "res/Dialog198.h"

#include "platform/ui/MessageBox.h"

namespace res {

// User management.
const platform::ui::DialogTemplate& Dialog198() {
    using namespace platform::ui;
    // Both password edits mask their input. The list has LVS_SHOWSELALWAYS, so the selected user
    // stays marked while focus is on a button such as 删除用户 or 修改密码.
    static const DialogTemplate t{
        198, QStringLiteral("用户管理"), 295, 180, QStringLiteral("宋体"), 9, DS_MODALFRAME,
        {
            {IDC_STATIC, ControlKind::Static, QStringLiteral("用户名"), 7, 10, 34, 8, 0, {}},
            {1078, ControlKind::Edit, {}, 44, 8, 90, 12, WS_TABSTOP | WS_BORDER, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("用户类型"), 152, 10, 34, 8, 0, {}},
            {1077, ControlKind::DropDownList, {}, 190, 8, 98, 60, WS_TABSTOP | WS_VSCROLL, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("密码"), 7, 27, 34, 8, 0, {}},
            {1079, ControlKind::Edit, {}, 44, 25, 90, 12, WS_TABSTOP | WS_BORDER | ES_PASSWORD, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("确认密码"), 152, 27, 34, 8, 0, {}},
            {1080, ControlKind::Edit, {}, 190, 25, 98, 12, WS_TABSTOP | WS_BORDER | ES_PASSWORD, {}},
            {1028, ControlKind::ListView, {}, 7, 44, 281, 106, WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, {}},
            {IDC_STATIC, ControlKind::EtchedLine, {}, 7, 155, 281, 1, 0, {}},
            {1172, ControlKind::PushButton, QStringLiteral("增加用户"), 7, 160, 50, 14, WS_TABSTOP, {}},
            {1064, ControlKind::PushButton, QStringLiteral("删除用户"), 64, 160, 50, 14, WS_TABSTOP, {}},
            {1173, ControlKind::PushButton, QStringLiteral("修改密码"), 121, 160, 50, 14, WS_TABSTOP, {}},
            {1038, ControlKind::PushButton, QStringLiteral("保存"), 178, 160, 50, 14, WS_TABSTOP, {}},
            {IDCANCEL, ControlKind::PushButton, QStringLiteral("取消"), 238, 160, 50, 14, WS_TABSTOP, {}},
        }};
    // Each call returns the same static object.
    return t;
}

}  // namespace res
