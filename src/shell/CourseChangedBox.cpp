/*
 * Builds the warning for a save refused because the course file changed underneath, and shows it
 * as a yes/no box. On yes, it calls the reopener stored by SetCourseReopener.
 */
#include "shell/CourseChangedBox.h"

#include "platform/db/FileWatch.h"
#include "platform/ui/MessageBox.h"

namespace {

// The reopener is held in a function-local static, and replacing it with an empty function unsets
// it.
std::function<void()>& reopener() {
    static std::function<void()> reopen;
    return reopen;
}

}  // namespace

QString CourseChangedText(const QString& path) {
    return path + QStringLiteral("\r\n\r\n课程打开期间,另一个程序修改或替换了这个课程文件(例如把一个备份复制到了它上面)。"
                                 "为了不把两个版本的内容混在一起,这次没有保存,课程文件仍是另一个程序留下的样子。"
                                 "\r\n要继续修改,必须重新打开课程;各窗口中还没有保存的修改不再保留。"
                                 "\r\n\r\n是否现在重新打开这个课程?");
}

void ShowCourseChangedBox(const platform::db::FileChangedError& error) {
    const int answer = platform::ui::MessageBox(nullptr, CourseChangedText(error.Path()), QStringLiteral("警告"),
                                                platform::ui::MB_YESNO | platform::ui::MB_ICONEXCLAMATION);
    // The empty check makes yes do nothing more than no when no reopener is set.
    if (answer == platform::ui::IDYES && reopener())
        reopener()();
}

void SetCourseReopener(std::function<void()> reopen) { reopener() = std::move(reopen); }
