/*
 * Builds the menu and accelerator resources as static tables in code. Three small helpers make
 * command items, separators and popups. Menu maps a resource number to one of these tables.
 * Accelerators128 binds keys to command ids, and 57600, 57601 and 32808 among them are the same
 * ids that the main menu's File items carry.
 */
#include "res/Menu.h"

namespace res {
namespace {

// A command item: its text comes from UTF-16, and it has no children, so IsPopup is false for it.
MenuItem item(const char16_t* text, int id) { return MenuItem{QString::fromUtf16(text), id, {}, false}; }
// Empty text and id 0, so only the separator flag tells it apart.
MenuItem separator() { return MenuItem{{}, 0, {}, true}; }
// Id 0, because IsPopup looks only at the children; a popup given an empty list would read as a
// plain item.
MenuItem popup(const char16_t* text, std::vector<MenuItem> items) {
    return MenuItem{QString::fromUtf16(text), 0, std::move(items), false};
}

}  // namespace

// Function-local statics are built once, on the first call, so the returned references stay valid
// for the rest of the program. Every unknown id gets the same shared empty list.
const std::vector<MenuItem>& Menu(int resourceId) {
    static const std::vector<MenuItem> main = {
        popup(u"文件(&F)", {item(u"新建课程(&N)\tCtrl+N", 57600), item(u"打开课程(&O)\tCtrl+O", 57601),
                            item(u"备份当前课程(&B)\tCtrl+B ", 32808), separator(), item(u"退出(&X)", 57665)}),
        popup(u"信息录入", {item(u"学校信息", 32771), item(u"年级信息", 32777), item(u"录入教研组", 32775),
                            item(u"科目信息", 32772), item(u"关联早读", 32801), item(u"关联晚自习", 32800),
                            item(u"教师信息", 32778), item(u"班级基本信息", 32787), item(u"请假性质", 32814)}),
        popup(u"选课", {item(u"年级选课", 32780), item(u"教师选课", 32782), item(u"合班课设置", 32788),
                        item(u"单双周课设置", 32790)}),
        popup(u"约束设置", {item(u"科目约束设置", 32793), item(u"教师约束设置", 32794)}),
        popup(u"操作", {item(u"排课", 32797), item(u"调课", 32798), item(u"代课", 32806)}),
        popup(u"打印", {item(u"课程表", 32803), item(u"作息时间表", 32783)}),
        popup(u"系统", {item(u"用户管理", 32813), item(u"关于Tolvari(&A)...", 57664)}),
    };
    static const std::vector<MenuItem> print = {
        popup(u"文件", {item(u"打印设置", 32784), item(u"打印", 32785)}),
    };
    // Id 0 means this single item sends no command.
    static const std::vector<MenuItem> closeOnly = {item(u"关闭", 0)};
    static const std::vector<MenuItem> none;
    switch (resourceId) {
    case 128: return main;
    case 137: return print;
    case 180: return closeOnly;
    default: return none;
    }
}

// Several keys share one command: Ctrl+Insert repeats 57634 (Ctrl+C), Shift+Delete repeats 57635
// (Ctrl+X), Shift+Insert repeats 57637 (Ctrl+V), and Alt+Backspace repeats 57643 (Ctrl+Z).
const std::vector<Accelerator>& Accelerators128() {
    static const std::vector<Accelerator> table = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), 57600},
        {QKeySequence(Qt::CTRL | Qt::Key_O), 57601},
        {QKeySequence(Qt::CTRL | Qt::Key_B), 32808},
        {QKeySequence(Qt::CTRL | Qt::Key_S), 57603},
        {QKeySequence(Qt::CTRL | Qt::Key_P), 57607},
        {QKeySequence(Qt::CTRL | Qt::Key_C), 57634},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), 57634},
        {QKeySequence(Qt::CTRL | Qt::Key_X), 57635},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), 57635},
        {QKeySequence(Qt::CTRL | Qt::Key_V), 57637},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), 57637},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), 57643},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), 57643},
        {QKeySequence(Qt::Key_F6), 57680},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), 57681},
    };
    return table;
}

}  // namespace res
