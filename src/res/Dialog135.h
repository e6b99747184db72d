#pragma once

#include "platform/ui/DialogTemplate.h"

namespace res {
// 年级选课: weekly periods per grade and subject.
const platform::ui::DialogTemplate& Dialog135();
}
