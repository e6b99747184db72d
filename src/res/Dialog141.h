#pragma once

#include "platform/ui/DialogTemplate.h"

namespace res {
// 单双课: odd/even-week pairs.
const platform::ui::DialogTemplate& Dialog141();
}
