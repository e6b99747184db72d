#pragma once

#include "platform/ui/DialogTemplate.h"

namespace res {
// 排课: the scheduling dialog.
const platform::ui::DialogTemplate& Dialog151();
}
