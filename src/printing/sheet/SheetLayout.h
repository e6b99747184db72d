#pragma once

#include "printing/sheet/CourseBiao.h"

class CSchoolRecord;

// The grid of a sheet and where every text of it goes on a page; nothing here measures or draws.
struct SheetRatios {
    double m_TitleRows = 1.2;
    double m_HeaderRows = 0.8;
    double m_LabelCols = 0.9;
    double m_StripCols = 0.35;
    double m_BandRows = 0.6;
    double m_PeriodRows = 1.0;
    double m_DayCols = 1.0;
};

// Sizes the sheet's arrays from the school week, gives every cell its slot, writes the fixed
// texts and lays it out on the page. A school without days only sets page and ready.
// Returns whether the sheet was laid out.
bool BuildSheetGrid(COURSEBIAO& sheet, const CSchoolRecord& school, const RECT& page, const SheetRatios& ratios);

// Writes every rectangle of the sheet for the printable rectangle `page`; nothing else.
void LayoutSheetRects(COURSEBIAO& sheet, const RECT& page, const SheetRatios& ratios);
