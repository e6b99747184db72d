#pragma once

#include "data/UnitsNoRunPlaces.h"

#include <QString>

#include <vector>

// What a run leaves out of its total, each unit with why, so that the end of the run names them
// whatever route made them so: the units no run places whatever its options (the course's
// questions and its opening name them too), the readings its option 尽量与第一节衔接 leaves to
// 随便, and the readings whose main lessons are all in the timetable it keeps, none in 上午
// period 1, so that they have nothing to go before (ReadingLeadIn.h).
struct UnitsLeftOut {
    std::vector<UnitNotPlaced> noRun;
    std::vector<UnitNotPlaced> onlyAnyPeriod;
    std::vector<UnitNotPlaced> keptAside;

    bool empty() const { return noRun.empty() && onlyAnyPeriod.empty() && keptAside.empty(); }
    void clear() { *this = UnitsLeftOut(); }
};

// Their paragraphs as the end of a run shows them, each ending in a line break; empty for none.
QString UnitsLeftOutText(const UnitsLeftOut& units);
