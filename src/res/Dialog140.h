#pragma once

#include "platform/ui/DialogTemplate.h"

namespace res {
// 设置合班课: combined classes.
const platform::ui::DialogTemplate& Dialog140();
}
