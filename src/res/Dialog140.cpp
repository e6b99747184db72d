#include "res/Dialog140.h"

namespace res {

// The combined-class dialog: teachers, their subjects and the classes still open in three
// columns, the lesson count with its spin, the teacher's groups above the whole school's.
const platform::ui::DialogTemplate& Dialog140() {
    using namespace platform::ui;
    using K = ControlKind;
    constexpr unsigned T = WS_TABSTOP;
    // The list boxes are not sorting lists: every entry goes in at its place in ID order, and a
    // sorting list would reorder them by text.
    constexpr unsigned L = WS_VSCROLL | WS_BORDER | T;
    static const DialogTemplate t{
        140, QStringLiteral("设置合班课"), 390, 243, QStringLiteral("Microsoft Sans Serif"), 11, DS_MODALFRAME,
        {
            {IDC_STATIC, K::Static, QStringLiteral("教师"), 12, 3, 14, 8, 0, {}},
            {IDC_STATIC, K::Static, QStringLiteral("科目"), 57, 3, 14, 8, 0, {}},
            {IDC_STATIC, K::Static, QStringLiteral("班级"), 103, 3, 14, 8, 0, {}},
            {1056, K::Edit, {}, 5, 12, 37, 12, WS_BORDER | T, {}},
            {1059, K::Edit, {}, 43, 12, 43, 12, WS_BORDER | T, {}},
            {1061, K::Edit, {}, 92, 12, 40, 12, WS_BORDER | T, {}},
            {1057, K::ListBox, {}, 5, 24, 37, 191, L, {}},
            {1058, K::ListBox, {}, 43, 24, 43, 192, L, {}},
            {1049, K::ListBox, {}, 92, 24, 40, 191, L | LBS_EXTENDEDSEL, {}},
            {IDC_STATIC, K::Static, QStringLiteral("节数"), 132, 3, 14, 8, 0, {}},
            {1060, K::Edit, {}, 149, 2, 35, 12, WS_BORDER | T, {}},
            {1050, K::SpinButton, {}, 171, 0, 8, 14, UDS_AUTOBUDDY | UDS_SETBUDDYINT, {}},
            {IDC_STATIC, K::GroupBox, {}, 137, 14, 249, 202, 0, {}},
            {1109, K::Static, QStringLiteral("教师:"), 149, 21, 122, 8, 0, {}},
            {1046, K::ListView, {}, 144, 31, 238, 58, LVS_REPORT | WS_BORDER | T, {}},
            {IDC_STATIC, K::Static, QStringLiteral("全校"), 144, 95, 14, 8, 0, {}},
            {1047, K::ListView, {}, 143, 106, 239, 104, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | T, {}},
            {IDC_STATIC, K::EtchedLine, {}, 0, 220, 389, 1, 0, {}},
            {1009, K::PushButton, QStringLiteral("增加"), 219, 224, 33, 15, T, {}},
            {1037, K::PushButton, QStringLiteral("删除"), 259, 224, 33, 15, T, {}},
            {1038, K::PushButton, QStringLiteral("保存"), 299, 224, 33, 15, WS_DISABLED | T, {}},
            {1048, K::PushButton, QStringLiteral("清除当前更改"), 334, 224, 52, 15, WS_DISABLED | T, {}},
        }};
    return t;
}

}  // namespace res
