#include "res/Dialog141.h"

namespace res {

// The odd/even-week dialog: classes, their subjects and teachers in three columns, the periods
// with their spin, the two sides being set, the class's pairs above the whole school's. The
// list of the sides being set is tall enough for both sides under its heading and scroll bar,
// and a side set by mistake is dropped with the 删除 button beside it (enabled while a side is
// chosen in the list), so that it can be set again with other periods.
const platform::ui::DialogTemplate& Dialog141() {
    using namespace platform::ui;
    using K = ControlKind;
    constexpr unsigned T = WS_TABSTOP;
    // Not sorting lists: entries go in at their place in ID order, and a sorting list would
    // reorder them by text.
    constexpr unsigned L = WS_VSCROLL | WS_BORDER | T;
    static const DialogTemplate t{
        141, QStringLiteral("单双课"), 426, 288, QStringLiteral("Microsoft Sans Serif"), 11, DS_MODALFRAME,
        {
            {IDC_STATIC, K::Static, QStringLiteral("班级"), 13, 2, 17, 8, 0, {}},
            {IDC_STATIC, K::Static, QStringLiteral("科目"), 73, 2, 21, 11, 0, {}},
            {IDC_STATIC, K::Static, QStringLiteral("教师"), 115, 2, 19, 8, 0, {}},
            {IDC_STATIC, K::Static, QStringLiteral("节数"), 156, 2, 14, 8, 0, {}},
            {1060, K::Edit, {}, 173, 2, 26, 12, WS_BORDER | T, {}},
            {1050, K::SpinButton, {}, 186, 2, 8, 20, UDS_AUTOBUDDY | UDS_SETBUDDYINT, {}},
            {1056, K::Edit, {}, 4, 11, 53, 12, WS_BORDER | T, {}},
            {1059, K::Edit, {}, 59, 11, 46, 12, WS_BORDER | T, {}},
            {1061, K::Edit, {}, 107, 11, 44, 12, WS_BORDER | T, {}},
            {1049, K::ListBox, {}, 4, 23, 53, 236, L, {}},
            {1058, K::ListBox, {}, 59, 23, 46, 236, L | WS_HSCROLL, {}},
            {1057, K::ListBox, {}, 107, 23, 44, 237, L, {}},
            {IDC_STATIC, K::GroupBox, QStringLiteral("单双课设置"), 154, 18, 267, 56, 0, {}},
            {1015, K::PushButton, QStringLiteral("设置单周课"), 158, 29, 42, 11, T, {}},
            {1063, K::PushButton, QStringLiteral("设置双周课"), 159, 44, 42, 11, T, {}},
            {1064, K::PushButton, QStringLiteral("删    除"), 159, 59, 42, 11, WS_DISABLED | T, {}},
            {1028, K::ListView, {}, 201, 27, 216, 44, LVS_REPORT | WS_BORDER | T, {}},
            {IDC_STATIC, K::GroupBox, QStringLiteral("显示分配单双课"), 153, 76, 269, 184, 0, {}},
            {1110, K::Static, QStringLiteral("班级:"), 161, 86, 195, 8, 0, {}},
            {1062, K::ListView, {}, 156, 95, 262, 45, LVS_REPORT | WS_BORDER | T, {}},
            {IDC_STATIC, K::Static, QStringLiteral("全校"), 163, 142, 14, 8, 0, {}},
            {1065, K::ListView, {}, 157, 151, 262, 104, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | T, {}},
            {IDC_STATIC, K::EtchedLine, {}, 0, 266, 426, 1, 0, {}},
            {1009, K::PushButton, QStringLiteral("增加"), 273, 271, 32, 13, T, {}},
            {1037, K::PushButton, QStringLiteral("删除"), 310, 271, 32, 13, T, {}},
            {1038, K::PushButton, QStringLiteral("保存"), 345, 271, 32, 13, WS_DISABLED | T, {}},
            {1048, K::PushButton, QStringLiteral("清除当前更改"), 379, 271, 43, 13, WS_DISABLED | T, {}},
        }};
    return t;
}

}  // namespace res
