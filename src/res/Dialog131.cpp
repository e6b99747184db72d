/*
 * Builds once, and returns, the modal template for subject entry. It holds full and short name
 * edits with a type combo box, a single-selection report list, and five action buttons below an
 * etched line; save and clear-changes start disabled.
 */
#include "res/Dialog131.h"

namespace res {

// Subjects: the names and the type along the top, the list, and the buttons under a line.
const platform::ui::DialogTemplate& Dialog131() {
    using namespace platform::ui;
    using K = ControlKind;
    // Every interactive control here takes this tab stop; the labels and the line take none.
    constexpr unsigned T = WS_TABSTOP;
    // Edit 1001 is listed before its label, so the full-name box comes first in creation and tab
    // order. Button ids 1009–1012 and 1015 match those in the grade and teacher dialogs.
    static const DialogTemplate t{
        131, QStringLiteral("科目信息录入"), 254, 207, QStringLiteral("宋体"), 9, DS_MODALFRAME,
        {
            {1001, K::Edit, {}, 25, 3, 59, 15, T | WS_BORDER, {}},
            {IDC_STATIC, K::Static, QStringLiteral("全称"), 7, 6, 17, 9, 0, {}},
            {IDC_STATIC, K::Static, QStringLiteral("简称"), 94, 6, 17, 9, 0, {}},
            {1002, K::Edit, {}, 113, 3, 59, 15, T | WS_BORDER, {}},
            {IDC_STATIC, K::Static, QStringLiteral("类型"), 180, 6, 17, 9, 0, {}},
            {1007, K::ComboBox, {}, 198, 3, 40, 14, T | WS_VSCROLL, {}},
            {1008, K::ListView, {}, 7, 23, 241, 157, T | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, {}},
            {IDC_STATIC, K::EtchedLine, {}, 2, 184, 251, 1, 0, {}},
            {1009, K::DefPushButton, QStringLiteral("增加"), 26, 188, 37, 16, T, {}},
            {1010, K::PushButton, QStringLiteral("修改"), 73, 188, 37, 16, T, {}},
            {1011, K::PushButton, QStringLiteral("删除"), 120, 188, 37, 16, T, {}},
            {1012, K::PushButton, QStringLiteral("保存"), 163, 188, 37, 16, T | WS_DISABLED, {}},
            {1015, K::PushButton, QStringLiteral("清除更改"), 208, 189, 40, 16, T | WS_DISABLED, {}},
        }};
    return t;
}

}  // namespace res
