/*
 * Builds the day, part and period caches from the school week, finds the entry a dialog key shows,
 * and writes edited limits into those entries. The build steps must run before any lookup or edit.
 * The lookups hand out pointers into the vectors, and a rebuild clears and refills them, which
 * leaves earlier pointers dangling. The key fields set here (day, part, period) are never changed
 * by the setters.
 */
#include "constraints/ConstraintCacheSet.h"

namespace constraints {

void ConstraintCacheSet::BuildDayCache(const CSchoolRecord& school) {
    m_DayCache.clear();
    // Walks XingqiList from its end, so a week {1,2,3,4,5} gives entries 5,4,3,2,1 in that order.
    for (auto it = school.XingqiList.rbegin(); it != school.XingqiList.rend(); ++it) {
        RESTIANNUM entry;
        entry.Xingqi = *it;
        m_DayCache.push_back(entry);
    }
}

void ConstraintCacheSet::BuildPartCaches(const CSchoolRecord& school) {
    m_PartCache.clear();
    m_PeriodCache.clear();
    // Parts without periods get no entries: WubieJieshu {0,4,4,2} gives part entries 3,2,1 and ten
    // period entries, (3,1),(3,2), then (2,1)…(2,4), then (1,1)…(1,4).
    for (int part = 3; part >= 0; --part) {
        const int count = school.WubieJieshu[part];
        if (count <= 0)
            continue;
        // The brace lists follow the field order, so the key comes first and both limits start at
        // 0.
        m_PartCache.push_back({part, 0, 0});
        for (int k = 1; k <= count; ++k)
            m_PeriodCache.push_back({part, k, 0, 0});
    }
}

const RESTIANNUM* ConstraintCacheSet::DayEntry(int dayKey) const {
    // "全周" shows the first school day: the edits then hold values of the shown teacher or
    // subject, which an edit under "全周" writes into every day. A fixed Monday would leave the
    // previous item's values standing in a week without Monday, and the next keystroke would
    // spread them over every day.
    if (dayKey == 0) {
        // The smallest Xingqi is chosen, not the first element, which is the last day: for entries
        // 5,4,3,2,1 this returns day 1. An empty cache gives null.
        const RESTIANNUM* first = nullptr;
        for (const auto& e : m_DayCache)
            if (!first || e.Xingqi < first->Xingqi)
                first = &e;
        return first;
    }
    // A day key outside the school week finds nothing and gives null.
    for (const auto& e : m_DayCache)
        if (e.Xingqi == dayKey)
            return &e;
    return nullptr;
}

const RESWUBIENUM* ConstraintCacheSet::PartEntry(int wubie) const {
    for (const auto& e : m_PartCache)
        if (e.Wubie == wubie)
            return &e;
    return nullptr;
}

const RESKEJIENUM* ConstraintCacheSet::PeriodEntry(int wubie, int kejie) const {
    for (const auto& e : m_PeriodCache)
        if (e.Wubie == wubie && e.Kejie == kejie)
            return &e;
    return nullptr;
}

void ConstraintCacheSet::SetDailyLimits(int dayKey, const RESTIANNUM& v, bool keepTongshi) {
    // Xingqi is not copied, so each entry keeps its own day.
    const auto copy = [&](RESTIANNUM& e) {
        e.MorMost = v.MorMost;
        e.AftMost = v.AftMost;
        e.EveMost = v.EveMost;
        e.MorLeast = v.MorLeast;
        e.AftLeast = v.AftLeast;
        e.EveLeast = v.EveLeast;
        if (!keepTongshi)
            e.Tongshi = v.Tongshi;
        e.QuantianMost = v.QuantianMost;
    };
    if (dayKey == 0) {
        for (auto& e : m_DayCache)
            copy(e);
        return;
    }
    // An unknown day key changes nothing and reports nothing.
    for (auto& e : m_DayCache)
        if (e.Xingqi == dayKey) {
            copy(e);
            return;
        }
}

bool ConstraintCacheSet::SetPartLimit(int wubie, int most, int least) {
    // Only the first entry with the part is changed; the build gives each part one entry.
    for (auto& e : m_PartCache)
        if (e.Wubie == wubie) {
            e.Mostnum = most;
            e.Leastnum = least;
            return true;
        }
    return false;
}

bool ConstraintCacheSet::SetPeriodLimit(int wubie, int kejie, int most, int least) {
    for (auto& e : m_PeriodCache)
        if (e.Wubie == wubie && e.Kejie == kejie) {
            e.Mostnum = most;
            e.Leastnum = least;
            return true;
        }
    return false;
}

}  // namespace constraints
