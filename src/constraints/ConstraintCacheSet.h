#pragma once

#include "constraints/ConstraintCaches.h"
#include "data/SchoolRecord.h"

#include <vector>

namespace constraints {

// The four caches of a constraint dialog and the edits of their entries. The key fields of
// the day, part and period caches are fixed by the school week; edits change limits only.
class ConstraintCacheSet {
public:
    std::vector<RESTIMESLICE> m_CellCache;
    std::vector<RESTIANNUM> m_DayCache;
    std::vector<RESWUBIENUM> m_PartCache;
    std::vector<RESKEJIENUM> m_PeriodCache;

    // One day entry per school day, last day first; one part entry per part with periods and
    // one period entry per period of those parts, parts 3 to 0; every limit 0.
    void BuildDayCache(const CSchoolRecord& school);
    void BuildPartCaches(const CSchoolRecord& school);

    // The entry shown for a day key; key 0 ("全周") shows the first school day. Null when there
    // is none.
    const RESTIANNUM* DayEntry(int dayKey) const;
    const RESWUBIENUM* PartEntry(int wubie) const;
    const RESKEJIENUM* PeriodEntry(int wubie, int kejie) const;

    // Writes the limits of `values` into the entry of the day, or into every day for key 0.
    // With keepTongshi the entries keep their own 同时上课节数 (the teacher dialog has no edit).
    void SetDailyLimits(int dayKey, const RESTIANNUM& values, bool keepTongshi);
    // False when the part or period has no entry (nothing changes then).
    bool SetPartLimit(int wubie, int most, int least);
    bool SetPeriodLimit(int wubie, int kejie, int most, int least);
};

}  // namespace constraints
