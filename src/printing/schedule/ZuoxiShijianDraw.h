#pragma once

#include "printing/schedulemodel/ZuoxiShijianRecords.h"

class QPainter;

// Draws a laid-out daily schedule in the painter's device units, on the screen or a printer
// page alike. The painter's font, pen and brush are as before afterwards.
void DrawScheduleTable(QPainter& painter, const ZUOXISHIJIANBIAO& biao);
