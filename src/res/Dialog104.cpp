/*
 * Builds the form of the print window once and hands out the same template on every call. The
 * class and teacher lists sit on the left under the group combo, and the preview control fills the
 * right side under a row of display check boxes. Two group boxes at the bottom left hold the print
 * and export buttons. Button 1066 is hidden.
 */
#include "res/Dialog104.h"

namespace res {

// The print window's form. The group combo and the teacher list reach to the preview, so that a
// six-character group name fits the combo.
const platform::ui::DialogTemplate& Dialog104() {
    using namespace platform::ui;
    using K = ControlKind;
    constexpr unsigned T = WS_TABSTOP;
    // The sort style makes both lists keep their items ordered, whatever order they are added in.
    constexpr unsigned LB = WS_BORDER | WS_VSCROLL | T | LBS_SORT;
    // As a function-local static, the template is built on the first call, and every later call
    // returns the same object.
    static const DialogTemplate t{
        104, {}, 492, 381, QStringLiteral("Microsoft Sans Serif"), 11, DS_CHILD,
        {
            {IDC_STATIC, K::Static, QStringLiteral("班级"), 16, 2, 18, 10, 0, {}},
            {IDC_STATIC, K::Static, QStringLiteral("教师"), 60, 2, 18, 10, 0, {}},
            {1080, K::DropDownList, {}, 54, 11, 39, 59, WS_VSCROLL | T | LBS_SORT, {}},
            {1126, K::ListBox, {}, 8, 23, 41, 276, LB, {}},
            {1127, K::ListBox, {}, 54, 22, 39, 277, LB, {}},
            {1086, K::Custom, QStringLiteral("自定义1"), 94, 12, 393, 365, WS_BORDER | T,
             QStringLiteral("CDisplayCourseCtrl")},
            {1110, K::CheckBox, QStringLiteral("只显示科目"), 96, 2, 46, 8, T, {}},
            {1122, K::CheckBox, QStringLiteral("显示节数"), 147, 2, 46, 8, T, {}},
            {1111, K::CheckBox, QStringLiteral("显示任教学科"), 194, 2, 51, 8, T, {}},
            {1112, K::CheckBox, QStringLiteral("晚自习只显示教师"), 249, 2, 64, 9, T, {}},
            {1098, K::GroupBox, QStringLiteral("打印"), 3, 301, 47, 79, 0, {}},
            {1015, K::PushButton, QStringLiteral("设置表参数"), 8, 309, 39, 15, T, {}},
            {1063, K::PushButton, QStringLiteral("页面设置"), 8, 325, 39, 15, T, {}},
            {1116, K::PushButton, QStringLiteral("打  印"), 9, 334, 39, 15, T, {}},
            {1178, K::CheckBox, QStringLiteral("到Excel"), 9, 358, 36, 10, T, {}},
            {1143, K::CheckBox, QStringLiteral("打印全部"), 8, 368, 36, 10, T, {}},
            {1156, K::GroupBox, QStringLiteral("导出总课表"), 53, 301, 39, 79, 0, {}},
            {1064, K::PushButton, QStringLiteral("班级横向"), 55, 313, 36, 15, T, {}},
            {1016, K::PushButton, QStringLiteral("班级竖向"), 55, 330, 36, 15, T, {}},
            {1065, K::PushButton, QStringLiteral("校务日志"), 54, 356, 36, 15, T, {}},
            {1066, K::PushButton, QStringLiteral("总课表教师"), 171, 316, 36, 15, WS_HIDDEN | T, {}},
        }};
    // Callers get a reference to the static, so it stays valid for the rest of the program.
    return t;
}

}  // namespace res
