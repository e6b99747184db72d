/*
 * Declares the accessor for the school-name prompt's template.
 */
#pragma once

#include "platform/ui/DialogTemplate.h"

namespace res {
/* Returns a reference to one shared template. */
const platform::ui::DialogTemplate& Dialog201();
}
