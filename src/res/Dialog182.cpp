/*
 * Describes the add-substitute dialog as a static template built on first use and returned by
 * reference. The grid 1086 is a custom control of window class AddDaikeCtrl. The absent-teacher
 * list is on its left, and the substitute list with its filter check boxes is on its right. The
 * list order sets the tab order, and labels take no tab stop. So Tab runs from list 1057 through
 * the grid, list 1151, the fields below the grid, 增加代课 and 关闭. It then goes to combo 1040, check
 * box 1153, combo 1080, 过滤教师 and the remaining check boxes.
 */
#include "res/Dialog182.h"

#include "platform/ui/MessageBox.h"

namespace res {

// The add-substitute dialog: absent teacher, his week, substitute, date, nature, week, reason.
// Its lists and combos are filled at given positions and never sorted by the control. The
// group combo and the teacher list take three units from the grid's left, so that a
// six-character group name fits the combo.
const platform::ui::DialogTemplate& Dialog182() {
    using namespace platform::ui;
    // Static local, built once. Spin 1019 follows edit 1081, so UDS_AUTOBUDDY binds it there. The
    // 代课 label holds CR LF, which splits it over two lines in its 16-unit-high box.
    static const DialogTemplate t{
        182, QStringLiteral("增加代课"), 462, 272, QStringLiteral("Microsoft Sans Serif"), 11, DS_MODALFRAME,
        {
            {1057, ControlKind::ListBox, {}, 2, 19, 40, 252, WS_TABSTOP | WS_BORDER | WS_VSCROLL, {}},
            {1086, ControlKind::Custom, {}, 44, 1, 371, 232, WS_TABSTOP, QStringLiteral("AddDaikeCtrl")},
            {1151, ControlKind::ListBox, {}, 420, 19, 41, 143, WS_TABSTOP | WS_BORDER | WS_VSCROLL, {}},
            {1132, ControlKind::DatePicker, {}, 85, 234, 56, 11, WS_TABSTOP, {}},
            {1077, ControlKind::DropDownList, {}, 85, 246, 56, 12, WS_TABSTOP | WS_VSCROLL, {}},
            {1081, ControlKind::Edit, {}, 95, 259, 33, 12, WS_TABSTOP | WS_BORDER | ES_NUMBER, {}},
            {1019, ControlKind::SpinButton, {}, 134, 260, 8, 11, UDS_AUTOBUDDY | UDS_SETBUDDYINT, {}},
            {1078, ControlKind::Edit, {}, 168, 235, 243, 23, WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN, {}},
            {1079, ControlKind::Edit, {}, 169, 259, 243, 12, WS_TABSTOP | WS_BORDER, {}},
            {1015, ControlKind::PushButton, QStringLiteral("增加代课"), 418, 226, 41, 26, WS_TABSTOP, {}},
            {IDCANCEL, ControlKind::PushButton, QStringLiteral("关闭"), 418, 254, 41, 15, WS_TABSTOP, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("被代课教师"), 3, 0, 36, 8, 0, {}},
            {1040, ControlKind::DropDownList, {}, 2, 8, 40, 30, WS_TABSTOP | WS_VSCROLL, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral(" 代课教师"), 421, 1, 36, 9, 0, {}},
            {1153, ControlKind::CheckBox, QStringLiteral("是否可排"), 420, 196, 35, 10, WS_TABSTOP, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("代课日期"), 52, 236, 28, 8, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("代课性质"), 52, 250, 28, 8, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("代课\r\n原因"), 150, 239, 14, 16, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("备注"), 152, 261, 14, 8, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("周次"), 57, 262, 14, 8, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("周"), 131, 261, 8, 8, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("第"), 86, 261, 8, 8, 0, {}},
            {1080, ControlKind::ComboBox, {}, 420, 9, 41, 30, WS_TABSTOP | WS_VSCROLL, {}},
            {1063, ControlKind::PushButton, QStringLiteral("过滤教师"), 419, 206, 36, 16, WS_TABSTOP, {}},
            {1110, ControlKind::CheckBox, QStringLiteral("同班级"), 420, 185, 36, 10, WS_TABSTOP, {}},
            {1122, ControlKind::CheckBox, QStringLiteral("同教研组"), 420, 174, 35, 10, WS_TABSTOP, {}},
            {1111, ControlKind::CheckBox, QStringLiteral("显示课程表"), 420, 165, 41, 10, WS_TABSTOP, {}},
        }};
    // The returned reference stays valid for the life of the program.
    return t;
}

}  // namespace res
