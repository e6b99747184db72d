/*
 * Registers each window the program builds with the shell. Child windows pair a frame type with a
 * view type under a ChildKind, and dialogs are tied to a numeric command ID, one call per command.
 */
#include "app/Registrations.h"

#include "adjustment/window/CTiaokeFrame.h"
#include "adjustment/window/CTiaokeView.h"
#include "constraints/CSubjectResDlg.h"
#include "constraints/CTeacherResDlg.h"
#include "entry/CBanjiInfoDlg.h"
#include "entry/CGradeInfoDlg.h"
#include "entry/CJiaoyanzuDlg.h"
#include "entry/CQingjiaXingzhiDlg.h"
#include "entry/CZhuke_ZaoduDlg.h"
#include "entry/CSubjectInfoDlg.h"
#include "entry/CTeacherInfoDlg.h"
#include "printing/CDayingCourseFrame.h"
#include "printing/CDayingCourseView.h"
#include "entry/CSchoolDlg.h"
#include "scheduling/CPaikeDlg.h"
#include "selection/CDanshuangkeDlg.h"
#include "selection/CGradeSubjectDlg.h"
#include "selection/CHebankeDlg.h"
#include "selection/CTeacherSubjectDlg.h"
#include "printing/schedule/CZuoxiShijianView.h"
#include "printing/schedule/CZuoxishijianFrame.h"
#include "shell/CommandRegistry.h"
#include "substitute/CDaikeFrame.h"
#include "substitute/CDaikeView.h"

// One line per command whose window is built; a command without a line stays disabled.
//   shell::RegisterDialog<CSchoolDlg>(32771);
//   shell::RegisterChild<CTiaokeFrame, CTiaokeView>(shell::ChildKind::Tiaoke);
void RegisterWindows() {
    // CTiaokeFrame hosting CTiaokeView, the view whose click and display handlers drive the
    // adjustment grid, is registered under the Tiaoke child kind.
    shell::RegisterChild<CTiaokeFrame, CTiaokeView>(shell::ChildKind::Tiaoke);  // 人工调课
    // Each dialog type answers only the command number given in its call; a command number with no
    // call here stays disabled.
    shell::RegisterDialog<CSchoolDlg>(32771);  // 学校信息
    shell::RegisterDialog<CGradeInfoDlg>(32777);  // 年级信息
    shell::RegisterDialog<CJiaoyanzuDlg>(32775);  // 录入教研组
    shell::RegisterDialog<CBanjiInfoDlg>(32787);  // 班级基本信息
    shell::RegisterDialog<CQingjiaXingzhiDlg>(32814);  // 请假性质
    shell::RegisterDialog<CZhuke_ZaoduDlg>(32801);  // 关联早读
    shell::RegisterDialog<CSubjectInfoDlg>(32772);  // 科目信息
    shell::RegisterDialog<CTeacherInfoDlg>(32778);  // 教师信息
    shell::RegisterDialog<CSubjectResDlg>(32793);  // 科目约束设置
    shell::RegisterDialog<CTeacherResDlg>(32794);  // 教师约束设置
    shell::RegisterDialog<CPaikeDlg>(32797);  // 排课
    shell::RegisterDialog<CGradeSubjectDlg>(32780);  // 年级选课
    shell::RegisterDialog<CTeacherSubjectDlg>(32782);  // 教师选课
    shell::RegisterDialog<CHebankeDlg>(32788);  // 合班课设置
    shell::RegisterDialog<CDanshuangkeDlg>(32790);  // 单双周课设置
    // The substitute, printing and schedule windows are further child kinds, each registered as a
    // frame and view pair like the adjustment window.
    shell::RegisterChild<CDaikeFrame, CDaikeView>(shell::ChildKind::Daike);  // 代课
    shell::RegisterChild<CDayingCourseFrame, CDayingCourseView>(shell::ChildKind::Daying);  // 打印 > 课程表
    shell::RegisterChild<CZuoxishijianFrame, CZuoxiShijianView>(shell::ChildKind::Zuoxi);  // 作息时间表
}
