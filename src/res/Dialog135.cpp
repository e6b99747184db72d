/*
 * Builds once, and returns, the modal template for grade course selection. Grade and subject lists
 * sit in sorting simple combo boxes, beside a numeric period edit with its spin. The grade's
 * report list has a read-only total line below it, and seven buttons sit under an etched line.
 */
#include "res/Dialog135.h"

namespace res {

// The grade course selection: grade and subject lists side by side, the periods edit with its
// spin, the grade's rows and its total line, the buttons along the bottom.
const platform::ui::DialogTemplate& Dialog135() {
    using namespace platform::ui;
    using K = ControlKind;
    constexpr unsigned T = WS_TABSTOP;
    // Spin 1050 follows edit 1027, so it binds to it. Unlike the entry dialogs, modify starts
    // disabled along with save and cancel-changes, while import and export start enabled. Here
    // 1015 is import, not the clear-changes id it is in the subject and grade dialogs.
    static const DialogTemplate t{
        135, QStringLiteral("年级选课"), 268, 220, QStringLiteral("Microsoft Sans Serif"), 11, DS_MODALFRAME,
        {
            {IDC_STATIC, K::Static, QStringLiteral("年级"), 12, 1, 14, 9, 0, {}},
            {IDC_STATIC, K::Static, QStringLiteral("科目"), 74, 1, 14, 11, 0, {}},
            {IDC_STATIC, K::Static, QStringLiteral("节数"), 130, 6, 14, 11, 0, {}},
            {1030, K::SimpleCombo, {}, 3, 11, 52, 186, LBS_SORT | WS_VSCROLL | T, {}},
            {1031, K::SimpleCombo, {}, 62, 11, 62, 185, LBS_SORT | WS_VSCROLL | T, {}},
            {1027, K::Edit, {}, 146, 3, 37, 12, ES_NUMBER | WS_BORDER | T, {}},
            {1050, K::SpinButton, {}, 183, 2, 8, 14, UDS_AUTOBUDDY | UDS_SETBUDDYINT, {}},
            {1028, K::ListView, {}, 130, 20, 131, 156, LVS_REPORT | LVS_SINGLESEL | WS_BORDER | T, {}},
            {1093, K::Edit, {}, 131, 178, 130, 13, ES_READONLY | WS_BORDER | T, {}},
            {IDC_STATIC, K::EtchedLine, {}, 0, 194, 267, 1, 0, {}},
            {1009, K::DefPushButton, QStringLiteral("增加"), 11, 200, 33, 15, T, {}},
            {1035, K::PushButton, QStringLiteral("修改"), 48, 200, 33, 15, WS_DISABLED | T, {}},
            {1036, K::PushButton, QStringLiteral("删除"), 83, 200, 33, 15, T, {}},
            {1051, K::PushButton, QStringLiteral("保存"), 121, 200, 33, 15, WS_DISABLED | T, {}},
            {1052, K::PushButton, QStringLiteral("取消更改"), 157, 200, 39, 15, WS_DISABLED | T, {}},
            {1015, K::PushButton, QStringLiteral("导入"), 199, 200, 32, 15, T, {}},
            {1063, K::PushButton, QStringLiteral("导出"), 232, 200, 32, 15, T, {}},
        }};
    // Returns the function-local static built on the first call; the reference outlives every
    // caller.
    return t;
}

}  // namespace res
