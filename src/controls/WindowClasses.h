#pragma once

#include <QString>

// The names under which the grid controls are known to dialog templates ("CourseCtrl",
// "CourseNoCtrl", "CDisplayMinBiao", "RestrictedCtrl"). Each control's constructor registers its
// name once per process; a dialog builder can ask whether a template's class is known.
namespace controls {

bool RegisterWindowClass(const QString& name);
bool IsWindowClassRegistered(const QString& name);

}  // namespace controls
