#pragma once

#include "platform/ui/DialogTemplate.h"

#include <vector>

namespace res {
// Every dialog template of the program, for checks that walk them all.
std::vector<const platform::ui::DialogTemplate*> AllDialogs();
}
