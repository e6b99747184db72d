#pragma once

#include <QString>

#include <functional>

namespace platform::db {
class FileChangedError;
}

// A save refused because another program changed or replaced the open course file while it was
// open (a backup copied over it, another file put in its place): the box says so, that nothing
// was saved so that two versions are not mixed, and that the course must be opened again, and
// asks whether to open it again now. 是 asks the main window to do so (SetCourseReopener); 否
// leaves everything as it is, and every later save is refused the same way.
QString CourseChangedText(const QString& path);
void ShowCourseChangedBox(const platform::db::FileChangedError& error);
// How the main window opens the changed course again: set while it exists, called on 是 from
// within the command that met the refusal (so it must do the work later, once that command has
// returned). Null: 是 does nothing more than 否.
void SetCourseReopener(std::function<void()> reopen);
