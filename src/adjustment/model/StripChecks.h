#pragma once

#include "adjustment/model/CTiaokeModel.h"

// Whether a lesson of the strip (not yet placed) may go into a cell of the class's grid, and if
// not, why. The strip lesson comes first, the cell's lesson second; "OK" allows. A placement
// moves nothing away: it adds the lesson at the cell's slot in place of what the class has
// there, so the tests are made as for one lesson more at the target.
QString CheckStripOrdinary(const CTiaokeModel& m, tagCOURSEALL a, tagCOURSEALL b);
QString CheckStripCombined(const CTiaokeModel& m, tagCOURSEALL a, tagCOURSEALL b);
QString CheckStripOddEven(const CTiaokeModel& m, tagCOURSEALL a, tagCOURSEALL b);
QString CheckStripSelfStudy(const CTiaokeModel& m, tagCOURSEALL a, tagCOURSEALL b);
// The checker of the strip lesson's kind; an empty text for a kind without one.
QString StripTargetText(const CTiaokeModel& m, const tagCOURSEALL& strip, const tagCOURSEALL& cell);
