/*
 * Builds once, and returns by reference, the modal template for the school information dialog. It
 * holds a read-only full name and an editable short name, and four period counts, each changed
 * through its spin. It also holds seven day check boxes, a disabled, bordered custom grid for the
 * preview, and save and close buttons. A set of hidden controls sits over the top row's visible
 * controls, at nearly the same positions.
 */
#include "res/Dialog130.h"

#include "platform/ui/MessageBox.h"

namespace res {

// School information: names, periods per part of the day, school days, and the preview grid.
const platform::ui::DialogTemplate& Dialog130() {
    using namespace platform::ui;
    // Count edits are read-only and numeric, so a user changes a count only through the spin
    // listed right after it.
    constexpr unsigned countEdit = WS_TABSTOP | WS_BORDER | ES_READONLY | ES_NUMBER;
    // UDS_AUTOBUDDY binds each spin to the control listed just before it, and UDS_SETBUDDYINT
    // writes the spin's value into that control. Each spin entry must therefore stay directly
    // after its edit: 1019 after 1070, 1020 after 1066, and so on.
    constexpr unsigned spin = UDS_AUTOBUDDY | UDS_SETBUDDYINT;
    // Only Monday's box adds WS_GROUP, so the seven boxes form one group that starts there.
    constexpr unsigned dayBox = WS_TABSTOP;
    // The labels all share IDC_STATIC and cannot be told apart by id; code can reach only the
    // controls that have their own id.
    static const DialogTemplate t{
        130, QStringLiteral("学校信息设置"), 300, 228, QStringLiteral("宋体"), 9, DS_MODALFRAME,
        {
            {IDC_STATIC, ControlKind::Static, QStringLiteral("学校全称"), 7, 9, 34, 8, 0, {}},
            {1001, ControlKind::Edit, {}, 43, 7, 105, 12, WS_TABSTOP | WS_BORDER | ES_READONLY, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("学校简称"), 155, 9, 34, 8, 0, {}},
            {1002, ControlKind::Edit, {}, 191, 7, 102, 12, WS_TABSTOP | WS_BORDER, {}},
            // Kept from an older layout; shown nowhere and never saved.
            {IDC_STATIC, ControlKind::Static, QStringLiteral("年级数"), 7, 9, 26, 8, WS_HIDDEN, {}},
            {1003, ControlKind::Edit, {}, 43, 7, 30, 12, WS_BORDER | ES_NUMBER | WS_HIDDEN, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("第一节课是"), 155, 9, 40, 8, WS_HIDDEN, {}},
            {1069, ControlKind::DropDownList, {}, 191, 7, 60, 60, WS_VSCROLL | WS_HIDDEN, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("一周上课天数"), 155, 9, 48, 8, WS_HIDDEN, {}},
            {1068, ControlKind::Edit, {}, 205, 7, 30, 12, WS_BORDER | ES_NUMBER | WS_HIDDEN, {}},

            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("课节设置"), 7, 24, 286, 28, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("早读节数"), 14, 37, 34, 8, 0, {}},
            {1070, ControlKind::Edit, {}, 50, 35, 20, 12, countEdit, {}},
            {1019, ControlKind::SpinButton, {}, 70, 35, 10, 12, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("上午节数"), 84, 37, 34, 8, 0, {}},
            {1066, ControlKind::Edit, {}, 120, 35, 20, 12, countEdit, {}},
            {1020, ControlKind::SpinButton, {}, 140, 35, 10, 12, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("下午节数"), 154, 37, 34, 8, 0, {}},
            {1065, ControlKind::Edit, {}, 190, 35, 20, 12, countEdit, {}},
            {1037, ControlKind::SpinButton, {}, 210, 35, 10, 12, spin, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("晚上节数"), 224, 37, 34, 8, 0, {}},
            {1067, ControlKind::Edit, {}, 260, 35, 20, 12, countEdit, {}},
            {1038, ControlKind::SpinButton, {}, 280, 35, 10, 12, spin, {}},

            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("上课天数设置"), 7, 55, 286, 25, 0, {}},
            {1110, ControlKind::CheckBox, QStringLiteral("星期一"), 14, 66, 38, 10, dayBox | WS_GROUP, {}},
            {1122, ControlKind::CheckBox, QStringLiteral("星期二"), 54, 66, 38, 10, dayBox, {}},
            {1111, ControlKind::CheckBox, QStringLiteral("星期三"), 94, 66, 38, 10, dayBox, {}},
            {1112, ControlKind::CheckBox, QStringLiteral("星期四"), 134, 66, 38, 10, dayBox, {}},
            {1113, ControlKind::CheckBox, QStringLiteral("星期五"), 174, 66, 38, 10, dayBox, {}},
            {1114, ControlKind::CheckBox, QStringLiteral("星期六"), 214, 66, 38, 10, dayBox, {}},
            {1115, ControlKind::CheckBox, QStringLiteral("星期日"), 254, 66, 38, 10, dayBox, {}},

            {1129, ControlKind::Custom, {}, 7, 84, 286, 118, WS_BORDER | WS_DISABLED, QStringLiteral("RestrictedCtrl")},

            {IDOK, ControlKind::DefPushButton, QStringLiteral("保存"), 176, 207, 50, 14, WS_TABSTOP, {}},
            {IDCANCEL, ControlKind::PushButton, QStringLiteral("关闭"), 243, 207, 50, 14, WS_TABSTOP, {}},
        }};
    // The function-local static is built on the first call, and the returned reference stays valid
    // for the rest of the program.
    return t;
}

}  // namespace res
