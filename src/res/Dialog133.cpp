/*
 * Builds once, and returns, the modal template for grade entry. It holds name edits, a class count
 * and a day count each with a spin, a single-selection report list, and five buttons below an
 * etched line.
 */
#include "res/Dialog133.h"

namespace res {

// Grades: names, class count and day count along the top, the list, the buttons under a line.
const platform::ui::DialogTemplate& Dialog133() {
    using namespace platform::ui;
    using K = ControlKind;
    constexpr unsigned T = WS_TABSTOP;
    // Each spin binds to the edit listed just before it, 1019 to the class count 1016 and 1020 to
    // the day count 1017, so each pair must stay adjacent.
    constexpr unsigned spin = UDS_AUTOBUDDY | UDS_SETBUDDYINT;
    // The day-count edit 1017 starts disabled while its spin 1020 does not. Save and clear-changes
    // start disabled, as in the subject dialog. The list spans x 13–296 of the 299-unit width.
    static const DialogTemplate t{
        133, QStringLiteral("年级基本信息录入"), 299, 195, QStringLiteral("宋体"), 9, DS_MODALFRAME,
        {
            {IDC_STATIC, K::Static, QStringLiteral("全称"), 10, 8, 17, 9, 0, {}},
            {1001, K::Edit, {}, 31, 6, 62, 12, T | WS_BORDER, {}},
            {IDC_STATIC, K::Static, QStringLiteral("简称"), 98, 7, 17, 9, 0, {}},
            {1002, K::Edit, {}, 119, 6, 53, 12, T | WS_BORDER, {}},
            {IDC_STATIC, K::Static, QStringLiteral("班级数"), 175, 6, 25, 9, 0, {}},
            {1016, K::Edit, {}, 200, 5, 23, 12, T | WS_BORDER | ES_NUMBER, {}},
            {1019, K::SpinButton, {}, 220, 4, 9, 14, spin, {}},
            {IDC_STATIC, K::Static, QStringLiteral("上课天数"), 228, 8, 31, 9, 0, {}},
            {1017, K::Edit, {}, 260, 6, 23, 12, T | WS_BORDER | ES_NUMBER | WS_DISABLED, {}},
            {1020, K::SpinButton, {}, 285, 5, 10, 14, spin, {}},
            {1008, K::ListView, {}, 13, 23, 283, 145, T | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, {}},
            {IDC_STATIC, K::EtchedLine, {}, 2, 171, 297, 1, 0, {}},
            {1009, K::DefPushButton, QStringLiteral("增加"), 72, 175, 37, 16, T, {}},
            {1010, K::PushButton, QStringLiteral("修改"), 119, 175, 37, 16, T, {}},
            {1011, K::PushButton, QStringLiteral("删除"), 166, 175, 37, 16, T, {}},
            {1012, K::PushButton, QStringLiteral("保存"), 213, 175, 37, 16, T | WS_DISABLED, {}},
            {1015, K::PushButton, QStringLiteral("清除更改"), 257, 176, 40, 15, T | WS_DISABLED, {}},
        }};
    // Returns the static built on the first call; the reference stays valid for the program's
    // lifetime.
    return t;
}

}  // namespace res
