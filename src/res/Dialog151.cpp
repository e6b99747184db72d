/*
 * Describes the scheduling dialog as a static template built once and shared by reference. Its
 * radio buttons form groups by WS_GROUP: a group starts at a control that carries the flag and
 * runs through each following control until the next one that carries it. So the list order, not
 * the layout, decides which buttons exclude each other. Several option groups are hidden, and two
 * of their buttons are also disabled.
 */
#include "res/Dialog151.h"

namespace res {

// The scheduling dialog: the class tree on the left, the options, the progress log and the
// buttons of a run along the bottom. No OK and no Cancel button.
const platform::ui::DialogTemplate& Dialog151() {
    using namespace platform::ui;
    using K = ControlKind;
    // WS_GROUP. For example, 1098 starts a group that takes 1097 and 1112, and 1107 starts one
    // that takes 1108. 1166 starts the speed group, and since the group box after 1168 lacks the
    // flag, 1169 still belongs to that group.
    constexpr unsigned G = WS_GROUP;
    // WS_TABSTOP. No radio button here carries it, so Tab passes over the option groups; the push
    // buttons, check boxes, the tree and edit 1078 take the stops.
    constexpr unsigned T = WS_TABSTOP;
    // WS_HIDDEN. Hidden controls are created but not shown; 1097 and 1100 are also disabled, so
    // they would take no input even if shown.
    constexpr unsigned H = WS_HIDDEN;
    // Static local, initialized once on the first call in a thread-safe way. The 1094 tree carries
    // TVS_HASLINES, so its items are drawn with connecting lines.
    static const DialogTemplate t{
        151, QStringLiteral("排课"), 344, 296, QStringLiteral("Microsoft Sans Serif"), 10,
        DS_MODALFRAME | DS_MINIMIZEBOX,
        {
            {1098, K::RadioButton, QStringLiteral("尽量连排"), 147, 21, 38, 16, G, {}},
            {1097, K::RadioButton, QStringLiteral("分散"), 187, 22, 24, 12, H | WS_DISABLED, {}},
            {1112, K::RadioButton, QStringLiteral("随便"), 192, 23, 31, 10, 0, {}},
            {1099, K::RadioButton, QStringLiteral("均衡"), 65, 145, 30, 11, H | G, {}},
            {1102, K::RadioButton, QStringLiteral("集中"), 100, 146, 26, 10, H, {}},
            {1114, K::RadioButton, QStringLiteral("随便"), 117, 143, 28, 10, H, {}},
            {1101, K::RadioButton, QStringLiteral("尽量连排"), 148, 62, 39, 11, G, {}},
            {1100, K::RadioButton, QStringLiteral("分散"), 189, 67, 30, 10, H | WS_DISABLED, {}},
            {1113, K::RadioButton, QStringLiteral("随便"), 192, 62, 31, 10, 0, {}},
            {1104, K::RadioButton, QStringLiteral("均衡"), 70, 184, 28, 11, H | G, {}},
            {1103, K::RadioButton, QStringLiteral("集中"), 112, 188, 25, 10, H, {}},
            {1115, K::RadioButton, QStringLiteral("随便"), 119, 181, 31, 10, H, {}},
            {1107, K::RadioButton, QStringLiteral("尽量与第一节衔接"), 233, 25, 70, 10, G, {}},
            {1108, K::RadioButton, QStringLiteral("随便"), 305, 25, 31, 10, 0, {}},
            {1105, K::RadioButton, QStringLiteral("只能同教师同科目"), 236, 59, 68, 10, G, {}},
            {1106, K::RadioButton, QStringLiteral("随便"), 308, 59, 27, 10, 0, {}},
            {1096, K::PushButton, QStringLiteral("开始排课"), 87, 269, 46, 20, T, {}},
            {1094, K::TreeView, {}, 4, 15, 130, 244, WS_BORDER | WS_HSCROLL | T | TVS_HASLINES, {}},
            {IDC_STATIC, K::Static, QStringLiteral("请选择要排课的班级"), 34, 6, 68, 8, G, {}},
            {IDC_STATIC, K::GroupBox, QStringLiteral("教师每天设置"), 138, 12, 83, 26, 0, {}},
            {IDC_STATIC, K::GroupBox, QStringLiteral("科目每天设置"), 138, 52, 84, 26, 0, {}},
            {IDC_STATIC, K::GroupBox, QStringLiteral("教师全周设置"), 42, 133, 103, 27, H, {}},
            {IDC_STATIC, K::GroupBox, QStringLiteral("科目全周设置"), 39, 169, 104, 29, H, {}},
            {IDC_STATIC, K::EtchedLine, {}, 136, 108, 206, 1, 0, {}},
            {IDC_STATIC, K::GroupBox, QStringLiteral("每天晚自习设置"), 230, 47, 104, 29, 0, {}},
            {IDC_STATIC, K::GroupBox, QStringLiteral("每天早读设置"), 228, 11, 108, 29, 0, {}},
            {1078, K::Edit, {}, 137, 157, 198, 100, ES_MULTILINE | ES_READONLY | ES_WANTRETURN | T, {}},
            {IDC_STATIC, K::GroupBox, QStringLiteral("教师每天最多节数限制设置"), 138, 79, 196, 25, 0, {}},
            {1110, K::CheckBox, QStringLiteral("上午与全天加上早读节数"), 149, 87, 98, 14, T, {}},
            {1122, K::CheckBox, QStringLiteral("全天加上晚自习节数"), 253, 89, 76, 12, T, {}},
            {1015, K::PushButton, QStringLiteral("中断排课"), 137, 269, 50, 20, T, {}},
            {1166, K::RadioButton, QStringLiteral("正常"), 157, 119, 31, 10, G, {}},
            {1167, K::RadioButton, QStringLiteral("稍快"), 197, 120, 31, 10, 0, {}},
            {1168, K::RadioButton, QStringLiteral("较快"), 237, 119, 31, 10, 0, {}},
            {IDC_STATIC, K::GroupBox, QStringLiteral("排课速度"), 137, 110, 196, 25, 0, {}},
            {1169, K::RadioButton, QStringLiteral("最快"), 277, 120, 31, 10, 0, {}},
            {1063, K::PushButton, QStringLiteral("删除选中班级的课"), 243, 269, 76, 20, T, {}},
            {1111, K::CheckBox, QStringLiteral("保留原有的课程"), 144, 139, 66, 10, T, {}},
            {1117, K::CheckBox, QStringLiteral("提高成功率(会牺牲质量)"), 210, 138, 93, 12, T, {}},
            {1038, K::PushButton, QStringLiteral("保存排课结果"), 190, 269, 50, 20, T, {}},
            {IDC_STATIC, K::Frame, {}, 4, 263, 332, 1, SS_SUNKEN, {}},
            {1064, K::PushButton, QStringLiteral("选择所有班级"), 24, 269, 60, 20, T, {}},
        }};
    // Returns the one shared template; nothing here copies it.
    return t;
}

}  // namespace res
