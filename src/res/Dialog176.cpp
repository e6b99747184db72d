/*
 * Describes the timetable-info dialog as a static template created on first use and returned by
 * reference. It holds a semester edit, a date picker, three font buttons with an 自动 check box, and
 * OK and Cancel.
 */
#include "res/Dialog176.h"

#include "platform/ui/MessageBox.h"

namespace res {

const platform::ui::DialogTemplate& Dialog176() {
    using namespace platform::ui;
    using K = ControlKind;
    // Shorthand for WS_TABSTOP; each interactive control here takes it, so Tab visits them in list
    // order.
    constexpr unsigned T = WS_TABSTOP;
    // IDOK is a default push button, so Enter closes the dialog with OK, and IDCANCEL answers Esc.
    static const DialogTemplate t{
        176, QStringLiteral("设置课程表信息"), 236, 168, QStringLiteral("Microsoft Sans Serif"), 9, DS_MODALFRAME,
        {
            {IDC_STATIC, K::Static, QStringLiteral("设置学期"), 12, 12, 36, 8, 0, {}},
            {1078, K::Edit, {}, 52, 10, 170, 13, WS_BORDER | T, {}},
            {IDC_STATIC, K::Static, QStringLiteral("设置日期"), 12, 32, 36, 8, 0, {}},
            {1132, K::DatePicker, {}, 52, 30, 100, 13, T, {}},
            {IDC_STATIC, K::GroupBox, QStringLiteral("字体设置"), 8, 52, 220, 36, 0, {}},
            {1015, K::PushButton, QStringLiteral("主标题"), 16, 66, 44, 14, T, {}},
            {1016, K::PushButton, QStringLiteral("课节主标题"), 66, 66, 50, 14, T, {}},
            {1017, K::PushButton, QStringLiteral("课节副标题"), 122, 66, 50, 14, T, {}},
            {1110, K::CheckBox, QStringLiteral("自动"), 182, 68, 36, 10, T, {}},
            {IDC_STATIC, K::GroupBox, QStringLiteral("表格各项与表格大小的比值"), 8, 94, 220, 44, 0, {}},
            {IDOK, K::DefPushButton, QStringLiteral("确定"), 118, 146, 50, 14, T, {}},
            {IDCANCEL, K::PushButton, QStringLiteral("取消"), 176, 146, 50, 14, T, {}},
        }};
    return t;
}

}  // namespace res
