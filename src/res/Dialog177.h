#pragma once

#include "platform/ui/DialogTemplate.h"

namespace res {
// 页面设置: paper, margins and orientation of printed sheets and notices.
const platform::ui::DialogTemplate& Dialog177();
}
