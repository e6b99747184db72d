#pragma once

#include <QIcon>

namespace res {

// The program's icon (resource 128), drawn here: a timetable grid on a blue-green ground.
QIcon ProgramIcon();
// Makes the program's icons known to the dialog builder by their resource names.
void RegisterIcons();

}  // namespace res
