#include "res/Dialog103.h"

namespace res {

// The adjustment window's form: class and teacher lists with the group filter, the nine
// constraint boxes, the lesson grid, the strip of unplaced lessons and the save buttons. The
// hidden 关闭 button is kept so that its ID exists. The group combo and the teacher list reach to
// the grid, so that a six-character group name fits the combo.
const platform::ui::DialogTemplate& Dialog103() {
    using namespace platform::ui;
    static const DialogTemplate t{
        103, {}, 384, 282, QStringLiteral("Microsoft Sans Serif"), 11, DS_CHILD,
        {
            {IDC_STATIC, ControlKind::Static, QStringLiteral("班级"), 13, 2, 14, 8, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("教师"), 64, 3, 14, 8, 0, {}},
            {1078, ControlKind::DropDownList, {}, 44, 12, 40, 30, WS_TABSTOP | WS_VSCROLL, {}},
            {1126, ControlKind::ListBox, {}, 2, 23, 41, 255, WS_TABSTOP | WS_BORDER | WS_VSCROLL, {}},
            {1127, ControlKind::ListBox, {}, 44, 23, 40, 255, WS_TABSTOP | WS_BORDER | WS_VSCROLL, {}},
            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("选择要加入的约束限制"), 87, 1, 293, 28, 0, {}},
            {1110, ControlKind::CheckBox, QStringLiteral("科目每天节数"), 91, 8, 48, 10, WS_TABSTOP, {}},
            {1111, ControlKind::CheckBox, QStringLiteral("科目课节全周节数"), 141, 8, 59, 10, WS_TABSTOP, {}},
            {1112, ControlKind::CheckBox, QStringLiteral("科目午别全周节数"), 206, 8, 61, 10, WS_TABSTOP, {}},
            {1116, ControlKind::CheckBox, QStringLiteral("科目是否可排"), 280, 9, 48, 10, WS_TABSTOP, {}},
            {1115, ControlKind::CheckBox, QStringLiteral("科目同时数"), 334, 9, 43, 10, WS_TABSTOP, {}},
            {1114, ControlKind::CheckBox, QStringLiteral("教师每天节数"), 91, 18, 48, 10, WS_TABSTOP, {}},
            {1113, ControlKind::CheckBox, QStringLiteral("教师课节全周节数"), 141, 18, 62, 10, WS_TABSTOP, {}},
            {1118, ControlKind::CheckBox, QStringLiteral("教师午别全周节数"), 206, 18, 61, 10, WS_TABSTOP, {}},
            {1117, ControlKind::CheckBox, QStringLiteral("教师是否可排"), 280, 18, 48, 10, WS_TABSTOP, {}},
            {1124, ControlKind::Custom, {}, 85, 31, 288, 170, WS_TABSTOP, QStringLiteral("CourseCtrl")},
            {1125, ControlKind::Custom, {}, 85, 232, 252, 35, WS_TABSTOP, QStringLiteral("CourseNoCtrl")},
            {1051, ControlKind::PushButton, QStringLiteral("保存"), 338, 235, 44, 23, WS_TABSTOP, {}},
            {1015, ControlKind::PushButton, QStringLiteral("查看变动"), 338, 261, 44, 14, WS_TABSTOP, {}},
            {1063, ControlKind::PushButton, QStringLiteral("关闭"), 313, 157, 38, 20, WS_TABSTOP | WS_HIDDEN, {}},
        }};
    return t;
}

}  // namespace res
