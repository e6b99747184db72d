#pragma once

#include "platform/ui/DialogTemplate.h"

namespace res {
// The form of the timetable print window: class and teacher lists, the preview, the display
// check boxes and the print and export buttons.
const platform::ui::DialogTemplate& Dialog104();
}
