#pragma once

#include "platform/ui/DialogTemplate.h"

namespace res {
// 设置课程表信息: the semester text, the print date and the fonts of timetable sheets.
const platform::ui::DialogTemplate& Dialog176();
}
