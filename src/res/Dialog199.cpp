/*
 * Describes the leave-type form as a static template built on first use and shared by reference.
 * It holds full-name and short-name edits, a single-selection report list and the editing buttons.
 */
#include "res/Dialog199.h"

namespace res {

// Leave types.
const platform::ui::DialogTemplate& Dialog199() {
    using namespace platform::ui;
    // It uses the same control IDs as Dialog175 for the matching edits, list and buttons. 增加 is
    // the default button, so Enter presses it. 保存 and 取消更改 start disabled.
    static const DialogTemplate t{
        199, QStringLiteral("请假性质"), 192, 154, QStringLiteral("Microsoft Sans Serif"), 11, DS_MODALFRAME,
        {
            {IDC_STATIC, ControlKind::Static, QStringLiteral("全称"), 12, 4, 14, 8, 0, {}},
            {1001, ControlKind::Edit, {}, 33, 2, 70, 12, WS_TABSTOP | WS_BORDER, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("简称"), 111, 5, 14, 8, 0, {}},
            {1002, ControlKind::Edit, {}, 127, 4, 63, 12, WS_TABSTOP | WS_BORDER, {}},
            {1008, ControlKind::ListView, {}, 8, 21, 182, 111, WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, {}},
            {IDC_STATIC, ControlKind::EtchedLine, {}, 0, 138, 192, 1, 0, {}},
            {1009, ControlKind::DefPushButton, QStringLiteral("增加"), 13, 141, 31, 11, WS_TABSTOP, {}},
            {1011, ControlKind::PushButton, QStringLiteral("删除"), 48, 141, 31, 11, WS_TABSTOP, {}},
            {1010, ControlKind::PushButton, QStringLiteral("修改"), 83, 141, 31, 11, WS_TABSTOP, {}},
            {1038, ControlKind::PushButton, QStringLiteral("保存"), 118, 141, 31, 11, WS_TABSTOP | WS_DISABLED, {}},
            {1039, ControlKind::PushButton, QStringLiteral("取消更改"), 153, 141, 31, 11, WS_TABSTOP | WS_DISABLED, {}},
        }};
    return t;
}

}  // namespace res
