/*
 * Builds once, and returns, the modal template for teaching-research groups. It holds name edits,
 * a single-selection report list, and five buttons below an etched line; save and cancel-changes
 * start disabled.
 */
#include "res/Dialog132.h"

namespace res {

// Teaching-research groups.
const platform::ui::DialogTemplate& Dialog132() {
    using namespace platform::ui;
    // The font size is 11, where the subject and grade dialogs use 9. Delete, save and cancel use
    // ids 1037–1039 instead of those dialogs' 1011, 1012 and 1015, so code keyed to those ids does
    // not reach these buttons.
    static const DialogTemplate t{
        132, QStringLiteral("教研组基本信息录入"), 210, 168, QStringLiteral("宋体"), 11, DS_MODALFRAME,
        {
            {IDC_STATIC, ControlKind::Static, QStringLiteral("全称"), 9, 6, 17, 9, 0, {}},
            {1001, ControlKind::Edit, {}, 30, 3, 59, 15, WS_TABSTOP | WS_BORDER, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("简称"), 97, 5, 17, 9, 0, {}},
            {1002, ControlKind::Edit, {}, 118, 2, 59, 15, WS_TABSTOP | WS_BORDER, {}},
            {1008, ControlKind::ListView, {}, 5, 20, 200, 121, WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, {}},
            {IDC_STATIC, ControlKind::EtchedLine, {}, 2, 146, 208, 1, 0, {}},
            {1009, ControlKind::DefPushButton, QStringLiteral("增加"), 5, 150, 37, 16, WS_TABSTOP, {}},
            {1010, ControlKind::PushButton, QStringLiteral("修改"), 44, 150, 37, 16, WS_TABSTOP, {}},
            {1037, ControlKind::PushButton, QStringLiteral("删除"), 85, 150, 37, 16, WS_TABSTOP, {}},
            {1038, ControlKind::PushButton, QStringLiteral("保存"), 125, 150, 37, 16, WS_TABSTOP | WS_DISABLED, {}},
            {1039, ControlKind::PushButton, QStringLiteral("取消更改"), 165, 150, 43, 16, WS_TABSTOP | WS_DISABLED, {}},
        }};
    return t;
}

}  // namespace res
