#pragma once

#include "platform/ui/DialogTemplate.h"

namespace res {
// 教师选课: the teaching assignments.
const platform::ui::DialogTemplate& Dialog139();
}
