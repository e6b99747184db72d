/*
 * Describes the change-report dialog as a static template built once. It holds two list boxes, for
 * classes and teachers, and a 打印 group of three buttons.
 */
#include "res/Dialog200.h"

namespace res {

// 变动情况: the classes and teachers an adjustment has changed, with the printing of their new
// timetables.
const platform::ui::DialogTemplate& Dialog200() {
    using namespace platform::ui;
    // Tab order follows the list, so Tab reaches 直接打印教师 before 直接打印班级 even though the class button
    // sits above it. LBS_SORT orders each list box by item text.
    static const DialogTemplate t{
        200, QStringLiteral("变动情况"), 144, 146, QStringLiteral("Microsoft Sans Serif"), 11, DS_MODALFRAME,
        {
            {IDC_STATIC, ControlKind::Static, QStringLiteral("班级"), 16, 0, 27, 14, 0, {}},
            {IDC_STATIC, ControlKind::Static, QStringLiteral("教师"), 58, 1, 22, 11, 0, {}},
            {1127, ControlKind::ListBox, {}, 4, 12, 39, 126, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_SORT, {}},
            {1126, ControlKind::ListBox, {}, 50, 12, 39, 126, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_SORT, {}},
            {IDC_STATIC, ControlKind::GroupBox, QStringLiteral("打印"), 92, 2, 48, 65, 0, {}},
            {1015, ControlKind::PushButton, QStringLiteral("直接打印教师"), 94, 29, 44, 16, WS_TABSTOP, {}},
            {1063, ControlKind::PushButton, QStringLiteral("直接打印班级"), 94, 11, 44, 16, WS_TABSTOP, {}},
            {1064, ControlKind::PushButton, QStringLiteral("打开打印窗口"), 94, 47, 44, 16, WS_TABSTOP, {}},
        }};
    return t;
}

}  // namespace res
