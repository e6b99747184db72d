/*
 * Describes the login dialog as a static template built on first use. It has a user-name edit and
 * a password edit that masks its text, then OK and Cancel.
 */
#include "res/Dialog197.h"

#include "platform/ui/MessageBox.h"

namespace res {

// The login dialog.
const platform::ui::DialogTemplate& Dialog197() {
    using namespace platform::ui;
    // IDOK is the default button, so Enter submits, and IDCANCEL answers Esc.
    static const DialogTemplate t{
        197, QStringLiteral("登陆"), 120, 58, QStringLiteral("宋体"), 9, DS_MODALFRAME,
        {
            {IDC_STATIC, ControlKind::Static, QStringLiteral("用户名"), 7, 9, 28, 8, 0, {}},
            {1078, ControlKind::Edit, {}, 38, 7, 75, 12, WS_TABSTOP | WS_BORDER, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("密码"), 7, 25, 28, 8, 0, {}},
            {1079, ControlKind::Edit, {}, 38, 23, 75, 12, WS_TABSTOP | WS_BORDER | ES_PASSWORD, {}},
            {IDOK, ControlKind::DefPushButton, QStringLiteral("登陆"), 14, 40, 42, 14, WS_TABSTOP, {}},
            {IDCANCEL, ControlKind::PushButton, QStringLiteral("取消"), 64, 40, 42, 14, WS_TABSTOP, {}},
        }};
    return t;
}

}  // namespace res
