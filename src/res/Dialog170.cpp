#include "res/Dialog170.h"

namespace res {

// Links of main subjects to morning-reading subjects. The two list boxes are filled in the
// order the dialog gives (ascending IDs), so they carry no sorting style: sorting by text would
// scatter the subjects.
const platform::ui::DialogTemplate& Dialog170() {
    using namespace platform::ui;
    static const DialogTemplate t{
        170, QStringLiteral("关联早读"), 208, 186, QStringLiteral("Microsoft Sans Serif"), 11, DS_MODALFRAME,
        {
            {IDC_STATIC, ControlKind::Static, QStringLiteral("主科"), 10, 3, 26, 8, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("早读"), 57, 3, 19, 8, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("已有关联"), 102, 5, 28, 8, 0, {}},
            {1029, ControlKind::ListBox, {}, 2, 13, 40, 150, WS_TABSTOP | WS_BORDER | WS_VSCROLL, {}},
            {1120, ControlKind::ListBox, {}, 44, 13, 46, 150, WS_TABSTOP | WS_BORDER | WS_VSCROLL, {}},
            {1097, ControlKind::ListView, {}, 93, 14, 112, 149, WS_TABSTOP | WS_BORDER | LVS_SINGLESEL, {}},
            {IDC_STATIC, ControlKind::EtchedLine, {}, 1, 166, 207, 1, 0, {}},
            {1060, ControlKind::PushButton, QStringLiteral("增加关联"), 56, 169, 35, 13, WS_TABSTOP, {}},
            {1036, ControlKind::PushButton, QStringLiteral("删除关联"), 95, 169, 36, 13, WS_TABSTOP, {}},
            {1051, ControlKind::PushButton, QStringLiteral("保  存"), 137, 169, 33, 13, WS_TABSTOP, {}},
            {1052, ControlKind::PushButton, QStringLiteral("取消更改"), 173, 169, 32, 13, WS_TABSTOP, {}},
        }};
    return t;
}

}  // namespace res
