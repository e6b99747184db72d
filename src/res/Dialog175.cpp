/*
 * Describes the class-name form as a static template built on the first call and returned by
 * reference afterwards. Two edits hold a full name and a short name above a single-selection
 * report list.
 */
#include "res/Dialog175.h"

namespace res {

// Class names. 增加 and 删除 exist but stay hidden: classes come and go with their grade.
const platform::ui::DialogTemplate& Dialog175() {
    using namespace platform::ui;
    // 保存 and 取消更改 start disabled, so they stay greyed until code enables them at run time;
    // Dialog199 uses the same IDs with the same starting states.
    static const DialogTemplate t{
        175, QStringLiteral("班级基本信息录入"), 252, 231, QStringLiteral("宋体"), 11, DS_MODALFRAME,
        {
            {IDC_STATIC, ControlKind::Static, QStringLiteral("全称"), 4, 5, 17, 9, 0, {}},
            {1001, ControlKind::Edit, {}, 25, 2, 59, 15, WS_TABSTOP | WS_BORDER, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("简称"), 92, 4, 17, 9, 0, {}},
            {1002, ControlKind::Edit, {}, 113, 1, 59, 15, WS_TABSTOP | WS_BORDER, {}},
            {1008, ControlKind::ListView, {}, 6, 18, 241, 184, WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, {}},
            {IDC_STATIC, ControlKind::EtchedLine, {}, 1, 206, 251, 1, 0, {}},
            {1009, ControlKind::PushButton, QStringLiteral("增加"), 87, 211, 37, 16, WS_TABSTOP | WS_HIDDEN, {}},
            {1011, ControlKind::PushButton, QStringLiteral("删除"), 8, 215, 37, 16, WS_TABSTOP | WS_HIDDEN, {}},
            {1010, ControlKind::PushButton, QStringLiteral("修改"), 127, 211, 37, 16, WS_TABSTOP, {}},
            {1038, ControlKind::PushButton, QStringLiteral("保存"), 166, 211, 37, 16, WS_TABSTOP | WS_DISABLED, {}},
            {1039, ControlKind::PushButton, QStringLiteral("取消更改"), 206, 211, 43, 16, WS_TABSTOP | WS_DISABLED, {}},
        }};
    // Each call returns the same static object.
    return t;
}

}  // namespace res
