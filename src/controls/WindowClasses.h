#pragma once

#include <QString>

#include <functional>

class QWidget;

// The names under which the grid controls are known to dialog templates ("CourseCtrl",
// "CourseNoCtrl", "CDisplayMinBiao", "RestrictedCtrl"). Each control's constructor registers its
// name once per process. A name registered with a maker also becomes a control class of the
// dialog builder, so that a template naming it gets a working control even where the dialog
// does not supply its own member.
namespace controls {

bool RegisterWindowClass(const QString& name, std::function<QWidget*(QWidget* parent)> make = {});
bool IsWindowClassRegistered(const QString& name);

}  // namespace controls
