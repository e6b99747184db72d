/*
 * Describes the page-setup dialog as a static template built on the first call and shared by
 * reference. It holds a paper combo with the sunken centered static 1141 beside it, and four
 * margin edits in millimetres, each with a spin button. It also has two orientation radio buttons,
 * plus OK and Cancel.
 */
#include "res/Dialog177.h"

#include "platform/ui/MessageBox.h"

namespace res {

const platform::ui::DialogTemplate& Dialog177() {
    using namespace platform::ui;
    using K = ControlKind;
    constexpr unsigned T = WS_TABSTOP;
    // WS_GROUP: on 1139 it opens the orientation group and on IDOK it closes it, so 横向 and 纵向
    // exclude each other and nothing after them joins the group.
    constexpr unsigned G = WS_GROUP;
    // Each spin takes the edit listed just before it as its buddy and writes its value there, so
    // pairs such as 1135 with 1019 and 1083 with 1022 must keep their order.
    constexpr unsigned SPIN = UDS_AUTOBUDDY | UDS_SETBUDDYINT;
    // Margin edits accept digits only, so a margin is a whole number with no sign.
    constexpr unsigned NUM = WS_BORDER | T | ES_NUMBER;
    static const DialogTemplate t{
        177, QStringLiteral("页面设置"), 220, 150, QStringLiteral("Microsoft Sans Serif"), 9, DS_MODALFRAME,
        {
            {IDC_STATIC, K::Static, QStringLiteral("纸张类型"), 10, 12, 34, 8, 0, {}},
            {1138, K::DropDownList, {}, 48, 10, 60, 60, WS_VSCROLL | T | LBS_SORT, {}},
            {1141, K::Static, {}, 114, 10, 96, 12, SS_CENTER | SS_SUNKEN | SS_CENTERIMAGE, {}},
            {IDC_STATIC, K::GroupBox, QStringLiteral("设置边距"), 8, 30, 204, 52, 0, {}},
            {IDC_STATIC, K::Static, QStringLiteral("上边距"), 16, 44, 26, 8, 0, {}},
            {1135, K::Edit, {}, 44, 42, 30, 12, NUM, {}},
            {1019, K::SpinButton, {}, 74, 42, 10, 12, SPIN, {}},
            {IDC_STATIC, K::Static, QStringLiteral("毫米"), 88, 44, 18, 8, 0, {}},
            {IDC_STATIC, K::Static, QStringLiteral("下边距"), 114, 44, 26, 8, 0, {}},
            {1136, K::Edit, {}, 142, 42, 30, 12, NUM, {}},
            {1020, K::SpinButton, {}, 172, 42, 10, 12, SPIN, {}},
            {IDC_STATIC, K::Static, QStringLiteral("毫米"), 186, 44, 18, 8, 0, {}},
            {IDC_STATIC, K::Static, QStringLiteral("左边距"), 16, 62, 26, 8, 0, {}},
            {1137, K::Edit, {}, 44, 60, 30, 12, NUM, {}},
            {1021, K::SpinButton, {}, 74, 60, 10, 12, SPIN, {}},
            {IDC_STATIC, K::Static, QStringLiteral("毫米"), 88, 62, 18, 8, 0, {}},
            {IDC_STATIC, K::Static, QStringLiteral("右边距"), 114, 62, 26, 8, 0, {}},
            {1083, K::Edit, {}, 142, 60, 30, 12, NUM, {}},
            {1022, K::SpinButton, {}, 172, 60, 10, 12, SPIN, {}},
            {IDC_STATIC, K::Static, QStringLiteral("毫米"), 186, 62, 18, 8, 0, {}},
            {IDC_STATIC, K::GroupBox, QStringLiteral("方向"), 8, 88, 204, 28, 0, {}},
            {1139, K::RadioButton, QStringLiteral("横向"), 30, 100, 40, 10, G | T, {}},
            {1140, K::RadioButton, QStringLiteral("纵向"), 110, 100, 40, 10, 0, {}},
            {IDOK, K::DefPushButton, QStringLiteral("确定"), 102, 128, 50, 14, G | T, {}},
            {IDCANCEL, K::PushButton, QStringLiteral("取消"), 160, 128, 50, 14, T, {}},
        }};
    return t;
}

}  // namespace res
