/*
 * Builds the form of the substitute register once and returns the same template on every call. A
 * teacher list with its combo is on the left. A filter group across the top holds the type combo
 * and the start and end date pickers. The report-style list of records is in the middle, the
 * notice preview is on the right, and grouped buttons run along the bottom for updating, printing
 * and import or export. DS_CHILD makes the form a child window placed inside another window.
 */
#include "res/Dialog105.h"

namespace res {

// The substitute register's form: filters, the record list, the notice preview and the bottom
// row of buttons. The hidden controls are kept so that their IDs exist, never shown.
const platform::ui::DialogTemplate& Dialog105() {
    using namespace platform::ui;
    // 保存 and 撤销更改 start disabled, so the owning code must enable them before they can be used. The
    // list view shows columns and keeps its selection visible when focus moves elsewhere. The date
    // picker next to 设置打印日期 is separate from the two filter dates. Among the hidden controls,
    // WS_GROUP starts three groups: the radio buttons 1148 to 1150, a second set from 1151 to 1153
    // that is also disabled, and the check boxes from 1110. The hidden edit box takes digits only
    // and is paired with its spin button. Control IDs such as 1015 and 1110 also appear in other
    // forms; each form has its own set of IDs.
    static const DialogTemplate t{
        105, {}, 743, 290, QStringLiteral("Microsoft Sans Serif"), 11, DS_CHILD,
        {
            {1057, ControlKind::ListBox, {}, 4, 21, 45, 226, WS_TABSTOP | WS_BORDER | WS_VSCROLL, {}},
            {1147, ControlKind::DatePicker, {}, 225, 9, 62, 10, WS_TABSTOP, {}},
            {1040, ControlKind::DropDownList, {}, 4, 10, 45, 30, WS_TABSTOP | WS_VSCROLL, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("教师"), 14, 2, 15, 8, 0, {}},
            {1097, ControlKind::ListView, {}, 52, 26, 355, 171, WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, {}},
            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("过滤"), 50, 0, 346, 24, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("代课性质:"), 65, 10, 29, 8, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("起始日期"), 196, 11, 28, 8, 0, {}},
            {IDC_STATIC, ControlKind::Frame, {}, 187, 7, 206, 14, 0, {}},
            {1158, ControlKind::Frame, {}, 12, 240, 522, 1, 0, {}},
            {1015, ControlKind::PushButton, QStringLiteral("增加代课"), 3, 253, 32, 15, WS_TABSTOP, {}},
            {1016, ControlKind::PushButton, QStringLiteral("删除代课"), 40, 253, 32, 15, WS_TABSTOP, {}},
            {1017, ControlKind::PushButton, QStringLiteral("保存"), 77, 253, 32, 15, WS_TABSTOP | WS_DISABLED, {}},
            {1064, ControlKind::PushButton, QStringLiteral("逐条打印"), 154, 254, 46, 15, WS_TABSTOP, {}},
            {1065, ControlKind::PushButton, QStringLiteral("刷新阅览"), 252, 254, 37, 15, WS_TABSTOP, {}},
            {1066, ControlKind::PushButton, QStringLiteral("撤销更改"), 114, 253, 32, 15, WS_TABSTOP | WS_DISABLED, {}},
            {1159, ControlKind::Custom, {}, 411, 5, 330, 185, WS_BORDER, QStringLiteral("DaikePrintCtrl")},
            {IDC_STATIC, ControlKind::Frame, {}, 58, 7, 125, 14, 0, {}},
            {1067, ControlKind::PushButton, QStringLiteral("合并打印"), 202, 254, 46, 15, WS_TABSTOP, {}},
            {1132, ControlKind::DatePicker, {}, 338, 254, 48, 14, WS_TABSTOP, {}},
            {1161, ControlKind::Static, QStringLiteral("设置打印日期"), 296, 257, 40, 8, 0, {}},
            {1160, ControlKind::PushButton, QStringLiteral("页面设置"), 391, 254, 45, 15, WS_TABSTOP, {}},
            {1154, ControlKind::DatePicker, {}, 327, 9, 62, 10, WS_TABSTOP, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("结束日期"), 299, 11, 28, 8, 0, {}},
            {1175, ControlKind::PushButton, QStringLiteral("复制通知内容"), 440, 255, 45, 14, WS_TABSTOP, {}},
            {1156, ControlKind::GroupBox, QStringLiteral("导入\\导出"), 501, 245, 79, 27, 0, {}},
            {1157, ControlKind::GroupBox, QStringLiteral("打印"), 153, 249, 337, 27, 0, {}},
            {1098, ControlKind::GroupBox, QStringLiteral("更新"), 1, 244, 148, 26, 0, {}},
            {1077, ControlKind::DropDownList, {}, 100, 9, 75, 12, WS_TABSTOP | WS_VSCROLL, {}},
            {1180, ControlKind::PushButton, QStringLiteral("导入代课"), 542, 253, 33, 15, WS_TABSTOP, {}},
            {1181, ControlKind::PushButton, QStringLiteral("导出/统计"), 503, 253, 36, 14, WS_TABSTOP, {}},
            // Never shown.
            {1063, ControlKind::PushButton, QStringLiteral("执行过滤"), 600, 10, 40, 14, WS_HIDDEN, {}},
            {1146, ControlKind::DropDownList, {}, 600, 30, 40, 40, WS_HIDDEN, {}},
            {1078, ControlKind::Edit, {}, 600, 50, 30, 12, WS_HIDDEN | ES_NUMBER, {}},
            {1019, ControlKind::SpinButton, {}, 630, 50, 8, 12, WS_HIDDEN | UDS_AUTOBUDDY | UDS_SETBUDDYINT, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("周次"), 640, 52, 14, 8, WS_HIDDEN, {}},
            {1148, ControlKind::RadioButton, QStringLiteral("以前"), 600, 70, 30, 10, WS_HIDDEN | WS_GROUP, {}},
            {1149, ControlKind::RadioButton, QStringLiteral("以后"), 600, 80, 30, 10, WS_HIDDEN, {}},
            {1150, ControlKind::RadioButton, QStringLiteral("当前"), 600, 90, 30, 10, WS_HIDDEN, {}},
            {1151, ControlKind::RadioButton, QStringLiteral("以前"), 640, 70, 30, 10, WS_HIDDEN | WS_DISABLED | WS_GROUP, {}},
            {1152, ControlKind::RadioButton, QStringLiteral("以后"), 640, 80, 30, 10, WS_HIDDEN | WS_DISABLED, {}},
            {1153, ControlKind::RadioButton, QStringLiteral("当前"), 640, 90, 30, 10, WS_HIDDEN | WS_DISABLED, {}},
            {1110, ControlKind::CheckBox, QStringLiteral("公假"), 600, 100, 30, 10, WS_HIDDEN | WS_GROUP, {}},
            {1111, ControlKind::CheckBox, QStringLiteral("事假"), 600, 110, 30, 10, WS_HIDDEN, {}},
            {1112, ControlKind::CheckBox, QStringLiteral("病假"), 600, 120, 30, 10, WS_HIDDEN, {}},
            {1018, ControlKind::PushButton, QStringLiteral("导出代课教师"), 600, 130, 40, 14, WS_HIDDEN, {}},
            {1020, ControlKind::PushButton, QStringLiteral("导出被代教师"), 600, 145, 40, 14, WS_HIDDEN, {}},
            {1023, ControlKind::PushButton, QStringLiteral("导出被代节数"), 600, 160, 40, 14, WS_HIDDEN, {}},
            {1026, ControlKind::PushButton, QStringLiteral("导出代课节数"), 600, 175, 40, 14, WS_HIDDEN, {}},
            {1179, ControlKind::PushButton, QStringLiteral("导出可导入数据"), 600, 190, 40, 14, WS_HIDDEN, {}},
        }};
    // The reference stays valid for the rest of the program because it refers to the
    // function-local static.
    return t;
}

}  // namespace res
