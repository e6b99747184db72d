/*
 * Describes the school-name prompt as a static template built on first use. It holds a note, one
 * name edit, and OK and Cancel.
 */
#include "res/Dialog201.h"

#include "platform/ui/MessageBox.h"

namespace res {

// The school's full name, asked once on a fresh installation.
const platform::ui::DialogTemplate& Dialog201() {
    using namespace platform::ui;
    // IDOK is the default button, so Enter confirms the typed name, and Esc cancels.
    static const DialogTemplate t{
        201, QStringLiteral("学校名称"), 200, 74, QStringLiteral("宋体"), 9, DS_MODALFRAME,
        {
            {IDC_STATIC, ControlKind::Static, QStringLiteral("本机还没有设置学校名称。请输入学校的全称,新建的课程和打印的课程表都用它:"),
             7, 7, 186, 18, 0, {}},
            {1000, ControlKind::Edit, {}, 7, 30, 186, 12, WS_TABSTOP | WS_BORDER, {}},
            {IDOK, ControlKind::DefPushButton, QStringLiteral("确定"), 44, 52, 50, 14, WS_TABSTOP, {}},
            {IDCANCEL, ControlKind::PushButton, QStringLiteral("取消"), 106, 52, 50, 14, WS_TABSTOP, {}},
        }};
    return t;
}

}  // namespace res
