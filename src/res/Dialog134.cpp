/*
 * Builds once, and returns, the modal template for teacher entry. The first row holds name edits
 * and a period count with its spin, and the second holds group and grade drop-downs. Below them
 * sit a single-selection report list and eight buttons along the bottom; save and cancel-changes
 * start disabled.
 */
#include "res/Dialog134.h"

namespace res {

// Teachers: names, periods, group and grade in two rows along the top, the list, and the
// buttons under a line along the bottom edge.
const platform::ui::DialogTemplate& Dialog134() {
    using namespace platform::ui;
    using K = ControlKind;
    // Every control that takes input carries this tab stop; labels and the line do not.
    constexpr unsigned T = WS_TABSTOP;
    // The first five buttons step 40 units from x = 7 and are 36 wide. Import and export are 34
    // wide at 211 and 249, so export ends at 283, the list's right edge (7 + 276). The drop-downs'
    // height of 120 is the height of their opened list.
    static const DialogTemplate t{
        134, QStringLiteral("教师基本信息录入"), 290, 268, QStringLiteral("宋体"), 9, DS_MODALFRAME,
        {
            {IDC_STATIC, K::Static, QStringLiteral("全称"), 7, 9, 17, 9, 0, {}},
            {1001, K::Edit, {}, 26, 6, 70, 13, T | WS_BORDER | WS_HSCROLL, {}},
            {IDC_STATIC, K::Static, QStringLiteral("简称"), 104, 9, 17, 9, 0, {}},
            {1002, K::Edit, {}, 123, 6, 50, 13, T | WS_BORDER | WS_HSCROLL, {}},
            {IDC_STATIC, K::Static, QStringLiteral("任课节数"), 184, 9, 34, 9, 0, {}},
            {1007, K::Edit, {}, 220, 6, 40, 13, T | WS_BORDER | ES_NUMBER, {}},
            {1019, K::SpinButton, {}, 260, 6, 10, 13, UDS_AUTOBUDDY | UDS_SETBUDDYINT, {}},
            {IDC_STATIC, K::Static, QStringLiteral("所属教研组"), 7, 28, 42, 9, 0, {}},
            {1021, K::DropDownList, {}, 52, 25, 90, 120, T | WS_VSCROLL, {}},
            {IDC_STATIC, K::Static, QStringLiteral("所属年级"), 152, 28, 34, 9, 0, {}},
            {1022, K::DropDownList, {}, 188, 25, 82, 120, T | WS_VSCROLL, {}},
            {1008, K::ListView, {}, 7, 44, 276, 190, T | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, {}},
            {IDC_STATIC, K::EtchedLine, {}, 2, 240, 286, 1, 0, {}},
            {1009, K::DefPushButton, QStringLiteral("增加"), 7, 246, 36, 16, T, {}},
            {1010, K::PushButton, QStringLiteral("修改"), 47, 246, 36, 16, T, {}},
            {1011, K::PushButton, QStringLiteral("删除"), 87, 246, 36, 16, T, {}},
            {1012, K::PushButton, QStringLiteral("保存"), 127, 246, 36, 16, T | WS_DISABLED, {}},
            {1015, K::PushButton, QStringLiteral("取消更改"), 167, 246, 40, 16, T | WS_DISABLED, {}},
            {1170, K::PushButton, QStringLiteral("导入"), 211, 246, 34, 16, T, {}},
            {1171, K::PushButton, QStringLiteral("导出"), 249, 246, 34, 16, T, {}},
        }};
    return t;
}

}  // namespace res
