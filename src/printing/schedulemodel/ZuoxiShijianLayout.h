#pragma once

#include "printing/schedulemodel/ZuoxiShijianRecords.h"

// Cells of the printed daily schedule on a page: title, date line, header row, then the rows of
// the morning, a noon break, the afternoon, an activity row and the evening. Pure geometry in the
// page's device units.
void LayoutScheduleTable(ZUOXISHIJIANBIAO& biao, const ZUOXISHIJIANYEMIAN& yemian);

// 2 cm in pixels at a resolution: trunc(dpi / 2.54 * 2.0).
int TwoCentimetres(int dpi);

// The fixed screen page of the preview (758 by 1074) with 2 cm margins at the screen's resolution.
ZUOXISHIJIANYEMIAN ScreenPage(int logPixelsX, int logPixelsY);

// The printable area of a printer with 2 cm margins at its resolution.
ZUOXISHIJIANYEMIAN PrinterPage(int horzRes, int vertRes, int logPixelsX, int logPixelsY);

// A printer page brought to the screen's resolution; a resolution of 0 leaves the page as it is.
ZUOXISHIJIANYEMIAN ScalePage(const ZUOXISHIJIANYEMIAN& printer, int screenX, int screenY, int printerX, int printerY);
