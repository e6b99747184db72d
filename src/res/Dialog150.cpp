/*
 * Describes the teacher constraint dialog as one static template that is built on the first call
 * and returned by reference on every later call. The template holds the dialog's ID, title, size,
 * font and style, then a list of controls, each with an ID, a kind, a caption, a position and
 * size, style flags and, for custom controls, a window class. The list order matters twice: it is
 * the tab order, and a spin button with UDS_AUTOBUDDY takes the control just before it as its
 * buddy. The per-day limits sit in the group box below the grid, and the whole-week limits sit to
 * its right.
 */
#include "res/Dialog150.h"

#include "platform/ui/MessageBox.h"

namespace res {

// 教师约束设置. The teacher list is filled at chosen positions and keeps that order, so it carries
// no sorting style here (the builder would sort it). The group combo and the teacher list take
// three units of the room right of the grid, so that a six-character group name fits the combo.
const platform::ui::DialogTemplate& Dialog150() {
    using namespace platform::ui;
    // Window class of the grid control 1086. Like the other locals it is built on each call, but
    // only the first call's value reaches the static template.
    const QString custom = QStringLiteral("RestrictedCtrl");
    // Style of every spin button here. UDS_AUTOBUDDY pairs the spin with the control listed just
    // before it, and UDS_SETBUDDYINT writes the spin's position into that control as text. Each
    // spin must therefore stay right after its edit, for example 1019 after 1067 and 1092 after
    // 1081. Moving a spin elsewhere in the list would attach it to the wrong control.
    constexpr unsigned spin = UDS_AUTOBUDDY | UDS_SETBUDDYINT;
    // Base style of the number edits. It has no ES_NUMBER, so only 1067 and 1073, which add that
    // flag, refuse non-digit typing; the other edits take any text.
    constexpr unsigned edit = WS_TABSTOP | WS_BORDER;
    // Function-local static: C++ initializes it once, on the first call, even when calls race, and
    // the returned reference stays valid until the program ends. Controls marked WS_HIDDEN, such
    // as the 少节数 and 最少节数 rows, are created with the dialog but not shown.
    static const DialogTemplate t{
        150, QStringLiteral("教师约束设置"), 396, 291, QStringLiteral("Microsoft Sans Serif"), 11, DS_MODALFRAME,
        {
            {IDC_STATIC, ControlKind::Static, QStringLiteral("教  师"), 11, 2, 18, 8, 0, {}},
            {1091, ControlKind::DropDownList, {}, 1, 11, 40, 15, WS_TABSTOP | WS_VSCROLL | LBS_SORT, {}},
            {1028, ControlKind::ListBox, {}, 1, 22, 40, 266, WS_TABSTOP | WS_BORDER | WS_VSCROLL, {}},
            {1086, ControlKind::Custom, QStringLiteral("自定义1"), 43, 4, 351, 220, WS_TABSTOP, custom},
            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("每天节数限制"), 42, 225, 160, 44, 0, {}},
            {1082, ControlKind::DropDownList, {}, 45, 234, 36, 96, WS_TABSTOP | WS_VSCROLL, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("上午最多节数"), 83, 234, 24, 16, 0, {}},
            {1067, ControlKind::Edit, {}, 109, 234, 24, 12, edit | ES_NUMBER, {}},
            {1019, ControlKind::SpinButton, {}, 121, 235, 8, 12, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("下午最多节数"), 142, 232, 24, 16, 0, {}},
            {1068, ControlKind::Edit, {}, 168, 234, 24, 12, edit, {}},
            {1020, ControlKind::SpinButton, {}, 189, 233, 8, 12, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("晚上最多节数"), 85, 250, 23, 16, 0, {}},
            {1069, ControlKind::Edit, {}, 109, 252, 24, 12, edit, {}},
            {1037, ControlKind::SpinButton, {}, 132, 247, 8, 12, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("全天最多节数"), 144, 249, 20, 16, 0, {}},
            {1076, ControlKind::Edit, {}, 168, 253, 24, 12, edit, {}},
            {1084, ControlKind::SpinButton, {}, 194, 252, 8, 12, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("上午少节数"), 69, 108, 24, 16, WS_HIDDEN, {}},
            {1073, ControlKind::Edit, {}, 94, 111, 33, 12, edit | ES_NUMBER | ES_READONLY | WS_HIDDEN, {}},
            {1039, ControlKind::SpinButton, {}, 127, 110, 8, 12, spin | WS_HIDDEN, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("下午少节数"), 138, 107, 24, 16, WS_HIDDEN, {}},
            {1074, ControlKind::Edit, {}, 163, 110, 30, 12, edit | ES_READONLY | WS_HIDDEN, {}},
            {1040, ControlKind::SpinButton, {}, 192, 104, 8, 12, spin | WS_HIDDEN, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("晚上少节数"), 202, 107, 26, 16, WS_HIDDEN, {}},
            {1075, ControlKind::Edit, {}, 229, 109, 28, 12, edit | ES_READONLY | WS_HIDDEN, {}},
            {1083, ControlKind::SpinButton, {}, 255, 106, 8, 12, spin | WS_HIDDEN, {}},
            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("整星期课节节数限制"), 207, 225, 111, 44, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("午  别"), 211, 236, 18, 8, 0, {}},
            {1080, ControlKind::DropDownList, {}, 235, 234, 29, 12, WS_TABSTOP | WS_VSCROLL | LBS_SORT, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("课节"), 269, 237, 14, 8, 0, {}},
            {1085, ControlKind::DropDownList, {}, 284, 234, 29, 12, WS_TABSTOP | WS_VSCROLL | LBS_SORT, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("最多节数"), 211, 254, 27, 8, 0, {}},
            {1081, ControlKind::Edit, {}, 242, 252, 24, 12, edit, {}},
            {1092, ControlKind::SpinButton, {}, 261, 251, 8, 14, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("最少节数"), 176, 82, 28, 8, WS_HIDDEN, {}},
            {1079, ControlKind::Edit, {}, 200, 75, 25, 12, edit | WS_HIDDEN, {}},
            {1090, ControlKind::SpinButton, {}, 224, 80, 8, 14, spin | WS_HIDDEN, {}},
            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("整星期午别节数限制"), 321, 225, 69, 44, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("午  别"), 331, 237, 18, 8, 0, {}},
            {1077, ControlKind::DropDownList, {}, 359, 235, 27, 12, WS_TABSTOP | WS_VSCROLL | LBS_SORT, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("最多节数"), 329, 250, 28, 8, 0, {}},
            {1078, ControlKind::Edit, {}, 359, 250, 24, 12, edit, {}},
            {1089, ControlKind::SpinButton, {}, 381, 251, 8, 14, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("最少节数"), 212, 35, 28, 8, WS_HIDDEN, {}},
            {1087, ControlKind::Edit, {}, 240, 35, 29, 12, edit | WS_HIDDEN, {}},
            {1094, ControlKind::SpinButton, {}, 263, 36, 8, 14, spin | WS_HIDDEN, {}},
            {IDC_STATIC, ControlKind::EtchedLine, {}, 41, 271, 354, 1, 0, {}},
            {1051, ControlKind::PushButton, QStringLiteral("保存"), 290, 276, 32, 12, WS_TABSTOP, {}},
            {1015, ControlKind::PushButton, QStringLiteral("撤销更改"), 324, 276, 32, 12, WS_TABSTOP, {}},
            {IDCANCEL, ControlKind::PushButton, QStringLiteral("取消"), 359, 276, 32, 12, WS_TABSTOP, {}},
        }};
    // Every call returns this same object, so callers get no fresh copy per dialog.
    return t;
}

}  // namespace res
