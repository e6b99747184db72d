/*
 * Builds once, and returns, the modal template for subject constraints. A subject drop-down and
 * list and a grade edit and list run down the left, beside a large custom grid. Below the grid,
 * three group boxes hold limit edits, each followed by its spin: per-day maxima, a weekly maximum
 * for a chosen part of day and period, and a weekly maximum per part of day. Hidden minimum edits,
 * spins and a note on fixed lessons lie over the grid's area. Save, undo and close buttons sit
 * under an etched line.
 */
#include "res/Dialog142.h"

#include "platform/ui/MessageBox.h"

namespace res {

// 科目约束设置. The lists are filled at chosen positions and keep that order, so they carry no
// sorting style here (the builder would sort them).
const platform::ui::DialogTemplate& Dialog142() {
    using namespace platform::ui;
    // This value is copied into the grid's entry during the template's one-time construction. The
    // same class name backs the disabled preview grid in the school information dialog.
    const QString custom = QStringLiteral("RestrictedCtrl");
    // A spin binds to the control listed just before it, by order and not by position. Hidden spin
    // 1083 at (284, 138) still binds to edit 1075 at (240, 119).
    constexpr unsigned spin = UDS_AUTOBUDDY | UDS_SETBUDDYINT;
    // Of the visible limit edits, only 1067 adds ES_NUMBER, so the others accept any typed
    // characters and code reading them cannot assume digits.
    constexpr unsigned edit = WS_TABSTOP | WS_BORDER;
    // The sorting style is only on drop-downs 1111, 1080, 1085 and 1077; list boxes 1058 and 1070
    // have none. The grid 1086 spans x 86–480 and y 5–236, so hidden controls inside it, such as
    // 1073 at (110, 99), would cover it if shown. There is no OK button: saving goes through 1087,
    // and IDCANCEL closes.
    static const DialogTemplate t{
        142, QStringLiteral("科目约束设置"), 484, 314, QStringLiteral("Microsoft Sans Serif"), 11, DS_MODALFRAME,
        {
            {IDC_STATIC, ControlKind::Static, QStringLiteral("科目"), 8, 5, 31, 8, 0, {}},
            {1111, ControlKind::DropDownList, {}, 2, 15, 43, 12, WS_TABSTOP | WS_VSCROLL | LBS_SORT, {}},
            {1058, ControlKind::ListBox, {}, 2, 26, 43, 286, WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("年级"), 54, 5, 16, 8, 0, {}},
            {1057, ControlKind::Edit, {}, 48, 14, 35, 12, edit, {}},
            {1070, ControlKind::ListBox, {}, 48, 26, 35, 286, WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL, {}},
            {1086, ControlKind::Custom, {}, 86, 5, 394, 231, WS_TABSTOP, custom},
            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("每天节数限制"), 86, 239, 238, 50, 0, {}},
            {1082, ControlKind::DropDownList, {}, 92, 248, 36, 96, WS_TABSTOP | WS_VSCROLL, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("上午最多节数"), 133, 248, 21, 16, 0, {}},
            {1067, ControlKind::Edit, {}, 155, 251, 33, 12, edit | ES_NUMBER, {}},
            {1019, ControlKind::SpinButton, {}, 179, 252, 8, 12, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("下午最多节数"), 132, 266, 21, 16, 0, {}},
            {1068, ControlKind::Edit, {}, 156, 271, 30, 12, edit, {}},
            {1020, ControlKind::SpinButton, {}, 182, 272, 8, 12, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("晚上最多节数"), 196, 250, 21, 16, 0, {}},
            {1069, ControlKind::Edit, {}, 219, 252, 32, 12, edit, {}},
            {1037, ControlKind::SpinButton, {}, 248, 251, 8, 12, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("全天最多节数"), 200, 270, 20, 16, 0, {}},
            {1076, ControlKind::Edit, {}, 222, 271, 28, 12, edit, {}},
            {1021, ControlKind::SpinButton, {}, 244, 275, 8, 12, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("同时上课节数"), 257, 248, 20, 19, 0, {}},
            {1072, ControlKind::Edit, {}, 280, 250, 36, 12, edit, {}},
            {1038, ControlKind::SpinButton, {}, 316, 249, 8, 12, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("上午少节数"), 88, 96, 21, 18, WS_HIDDEN, {}},
            {1073, ControlKind::Edit, {}, 110, 99, 33, 12, edit | ES_NUMBER | ES_READONLY | WS_HIDDEN, {}},
            {1039, ControlKind::SpinButton, {}, 143, 100, 8, 12, spin | WS_HIDDEN, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("下午少节数"), 156, 99, 20, 15, WS_HIDDEN, {}},
            {1074, ControlKind::Edit, {}, 171, 99, 30, 12, edit | ES_READONLY | WS_HIDDEN, {}},
            {1040, ControlKind::SpinButton, {}, 203, 98, 8, 12, spin | WS_HIDDEN, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("晚上少节数"), 233, 94, 21, 15, WS_HIDDEN, {}},
            {1075, ControlKind::Edit, {}, 240, 119, 31, 12, edit | ES_READONLY | WS_HIDDEN, {}},
            {1083, ControlKind::SpinButton, {}, 284, 138, 8, 12, spin | WS_HIDDEN, {}},
            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("全周课节节数限制"), 329, 239, 65, 50, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("午  别"), 335, 250, 18, 8, 0, {}},
            {1080, ControlKind::DropDownList, {}, 361, 248, 29, 12, WS_TABSTOP | WS_VSCROLL | LBS_SORT, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("课  节"), 335, 262, 18, 8, 0, {}},
            {1085, ControlKind::DropDownList, {}, 361, 261, 29, 12, WS_TABSTOP | WS_VSCROLL | LBS_SORT, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("最多节数"), 333, 276, 27, 8, 0, {}},
            {1081, ControlKind::Edit, {}, 361, 274, 29, 12, edit, {}},
            {1091, ControlKind::SpinButton, {}, 385, 269, 8, 14, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("最少节数"), 314, 116, 28, 8, WS_HIDDEN, {}},
            {1084, ControlKind::Edit, {}, 342, 116, 29, 12, edit | WS_HIDDEN, {}},
            {1094, ControlKind::SpinButton, {}, 343, 135, 8, 14, spin | WS_HIDDEN, {}},
            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("全周午别节数限制"), 401, 239, 70, 50, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("午  别"), 406, 251, 18, 8, 0, {}},
            {1077, ControlKind::DropDownList, {}, 433, 248, 29, 12, WS_TABSTOP | WS_VSCROLL | LBS_SORT, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("最多节数"), 405, 266, 28, 8, 0, {}},
            {1078, ControlKind::Edit, {}, 434, 264, 29, 12, edit, {}},
            {1089, ControlKind::SpinButton, {}, 452, 262, 8, 14, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("最少节数"), 296, 73, 28, 8, WS_HIDDEN, {}},
            {1079, ControlKind::Edit, {}, 324, 72, 25, 12, edit | WS_HIDDEN, {}},
            {1090, ControlKind::SpinButton, {}, 339, 82, 8, 14, spin | WS_HIDDEN, {}},
            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("设置固定课时:"), 358, 9, 64, 92, WS_HIDDEN, {}},
            {IDC_STATIC, ControlKind::Static,
             QStringLiteral("1 保证设置固定课的科目的任课教师任这门课只有一班的课\n2 同一班的不同科目不能设置同一节为固定课\n"
                            "3 确保教师任的科目中没有固定课是同一节"),
             361, 19, 59, 79, WS_HIDDEN, {}},
            {IDC_STATIC, ControlKind::EtchedLine, {}, 83, 296, 401, 1, 0, {}},
            {1087, ControlKind::PushButton, QStringLiteral("保  存"), 366, 300, 33, 12, WS_TABSTOP, {}},
            {1015, ControlKind::PushButton, QStringLiteral("撤销更改"), 405, 300, 33, 12, WS_TABSTOP, {}},
            {IDCANCEL, ControlKind::PushButton, QStringLiteral("关闭"), 443, 300, 33, 12, WS_TABSTOP, {}},
        }};
    // Returns the function-local static built on the first call; the reference stays valid for the
    // program's lifetime.
    return t;
}

}  // namespace res
