#include "res/Dialog174.h"

namespace res {

// The daily schedule form: part of the day, items, times, the editing buttons and the corner of
// the preview. The two time pickers are made by the view (window class "SysDateTimePick32").
// The insert button gives the check box beside it, in their shared group, the room its box and
// four characters need.
const platform::ui::DialogTemplate& Dialog174() {
    using namespace platform::ui;
    static const DialogTemplate t{
        174, {}, 530, 290, QStringLiteral("宋体"), 9, DS_CHILD,
        {
            {1096, ControlKind::DropDownList, {}, 14, 27, 39, 124, WS_TABSTOP | WS_VSCROLL | LBS_SORT, {}},
            {1097, ControlKind::ListView, {}, 14, 47, 241, 108, WS_TABSTOP | WS_BORDER | LVS_REPORT, {}},
            {1098, ControlKind::Static, {}, 261, 7, 27, 25, 0, {}},
            {1045, ControlKind::PushButton, QStringLiteral("保存"), 219, 29, 36, 13, WS_TABSTOP, {}},
            {1116, ControlKind::PushButton, QStringLiteral("打印"), 220, 8, 35, 19, WS_TABSTOP, {}},
            {1105, ControlKind::Custom, {}, 105, 27, 52, 15, WS_TABSTOP, QStringLiteral("SysDateTimePick32")},
            {1106, ControlKind::Custom, {}, 164, 27, 50, 11, WS_TABSTOP, QStringLiteral("SysDateTimePick32")},
            {1107, ControlKind::Edit, {}, 59, 27, 42, 14, WS_TABSTOP | WS_BORDER, {}},
            {1108, ControlKind::PushButton, QStringLiteral("插入"), 15, 169, 22, 16, WS_TABSTOP, {}},
            {1110, ControlKind::CheckBox, QStringLiteral("前面插入"), 39, 169, 44, 15, WS_TABSTOP, {}},
            {1114, ControlKind::GroupBox, {}, 13, 162, 72, 26, 0, {}},
            {1109, ControlKind::PushButton, QStringLiteral("修改"), 90, 170, 30, 15, WS_TABSTOP, {}},
            {1111, ControlKind::PushButton, QStringLiteral("删除"), 126, 172, 31, 13, WS_TABSTOP, {}},
            {1112, ControlKind::PushButton, QStringLiteral("提前"), 163, 170, 24, 13, WS_TABSTOP, {}},
            {1033, ControlKind::Edit, {}, 188, 170, 34, 15, WS_TABSTOP | WS_BORDER | ES_NUMBER, {}},
            {1113, ControlKind::PushButton, QStringLiteral("推迟"), 225, 169, 22, 15, WS_TABSTOP, {}},
            {1115, ControlKind::GroupBox, {}, 160, 163, 91, 25, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("午别"), 20, 12, 34, 9, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("项目"), 61, 11, 39, 10, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("开始时间"), 109, 10, 36, 11, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("结束时间"), 171, 12, 32, 9, 0, {}},
        }};
    return t;
}

}  // namespace res
