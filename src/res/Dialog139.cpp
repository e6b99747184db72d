/*
 * Builds once, and returns, the modal template for teacher course selection, 494 units wide. It
 * holds a teacher drop-down over a teacher list, class and subject simple combo boxes, and a
 * period edit with its spin. Two 161-wide lists sit side by side under headings 1109 and 1110,
 * with a read-only multi-line total box below them. Eleven buttons sit under a full-width etched
 * line.
 */
#include "res/Dialog139.h"

namespace res {

// The teacher course selection: teachers, classes and subjects in columns on the left, the
// teacher's and the class's assignments side by side, the totals below them and a row of
// buttons along the bottom.
const platform::ui::DialogTemplate& Dialog139() {
    using namespace platform::ui;
    using K = ControlKind;
    constexpr unsigned T = WS_TABSTOP;
    // The two headings start with empty text, to be set from code. List box 1049, with extended
    // selection, and combo 1040 are hidden and listed last, so they are created last. Modify, save
    // and clear-changes start disabled; the three delete buttons do not.
    static const DialogTemplate t{
        139, QStringLiteral("教师选课"), 494, 261, QStringLiteral("Microsoft Sans Serif"), 11, DS_MODALFRAME,
        {
            {IDC_STATIC, K::Static, QStringLiteral("教师"), 15, 4, 22, 9, 0, {}},
            {1091, K::DropDownList, {}, 7, 14, 44, 12, LBS_SORT | T, {}},
            {1057, K::ListBox, {}, 7, 25, 43, 210, WS_BORDER | WS_VSCROLL | T, {}},
            {IDC_STATIC, K::Static, QStringLiteral("班级"), 64, 4, 24, 8, 0, {}},
            {1045, K::SimpleCombo, {}, 55, 14, 44, 225, WS_VSCROLL | T, {}},
            {IDC_STATIC, K::Static, QStringLiteral("科目"), 113, 4, 24, 8, 0, {}},
            {1031, K::SimpleCombo, {}, 104, 14, 54, 222, WS_VSCROLL | T, {}},
            {IDC_STATIC, K::Static, QStringLiteral("节数"), 160, 4, 17, 8, 0, {}},
            {1027, K::Edit, {}, 179, 2, 23, 12, ES_NUMBER | WS_BORDER | T, {}},
            {1050, K::SpinButton, {}, 201, 2, 8, 15, UDS_AUTOBUDDY | UDS_SETBUDDYINT, {}},
            {IDC_STATIC, K::GroupBox, QStringLiteral("任课显示"), 162, 17, 329, 193, 0, {}},
            {1109, K::Static, {}, 173, 27, 62, 8, 0, {}},
            {1044, K::ListView, {}, 165, 36, 161, 170, WS_BORDER | T, {}},
            {1110, K::Static, {}, 326, 26, 80, 8, 0, {}},
            {1046, K::ListView, {}, 328, 36, 161, 170, WS_BORDER | T, {}},
            {1093, K::Edit, {}, 165, 213, 325, 21, ES_MULTILINE | ES_READONLY | WS_BORDER | T, {}},
            {IDC_STATIC, K::EtchedLine, {}, 0, 238, 494, 1, 0, {}},
            {1009, K::DefPushButton, QStringLiteral("增加"), 69, 244, 33, 15, T, {}},
            {1010, K::PushButton, QStringLiteral("修改"), 103, 244, 33, 15, WS_DISABLED | T, {}},
            {1037, K::PushButton, QStringLiteral("删除教师任课"), 137, 244, 48, 15, T, {}},
            {1039, K::PushButton, QStringLiteral("删除班级任课"), 186, 244, 48, 15, T, {}},
            {1164, K::PushButton, QStringLiteral("删除所有任课"), 235, 244, 46, 15, T, {}},
            {1038, K::PushButton, QStringLiteral("保存"), 282, 244, 33, 15, WS_DISABLED | T, {}},
            {1048, K::PushButton, QStringLiteral("清除当前更改"), 316, 244, 44, 15, WS_DISABLED | T, {}},
            {1144, K::PushButton, QStringLiteral("生成模板"), 361, 244, 31, 15, T, {}},
            {1092, K::PushButton, QStringLiteral("导入选课"), 393, 244, 31, 15, T, {}},
            {1174, K::PushButton, QStringLiteral("导出选课"), 424, 244, 31, 15, T, {}},
            {1015, K::PushButton, QStringLiteral("统计工作量"), 455, 244, 37, 15, T, {}},
            {1049, K::ListBox, {}, 371, 14, 19, 9, WS_HIDDEN | LBS_EXTENDEDSEL, {}},
            {1040, K::SimpleCombo, {}, 16, 167, 24, 12, WS_HIDDEN, {}},
        }};
    // Returns the static built on the first call; the reference stays valid for the program's
    // lifetime.
    return t;
}

}  // namespace res
