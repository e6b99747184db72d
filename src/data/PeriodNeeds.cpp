/*
 * Checks a school's week against a set of period-need bits and reports the bits it fails. The
 * first failed need in a fixed list is turned into the clerk's words.
 */
#include "data/PeriodNeeds.h"

#include "data/RestsOn.h"
#include "data/SchoolRecord.h"

#include <algorithm>

namespace {

// A negative count reads as zero, so it can neither satisfy a need nor cancel other parts in the
// sum.
int periodsOf(const CSchoolRecord& school, int part) { return std::max(0, school.WubieJieshu[part]); }

}  // namespace

unsigned PeriodsLacking(unsigned periods, const CSchoolRecord& school) {
    // Entry i answers bit 1u << i, so this order must follow the bit positions of the needs.
    const bool met[] = {
        !school.XingqiList.empty(),
        periodsOf(school, 0) > 0,
        periodsOf(school, 1) > 0 || periodsOf(school, 2) > 0,
        periodsOf(school, 1) > 0,
        // The morning-reading phase reads the named count here, not the per-part one.
        school.Mornum >= 2,
        periodsOf(school, 3) > 0,
        periodsOf(school, 0) + periodsOf(school, 1) + periodsOf(school, 2) + periodsOf(school, 3) > 0,
    };
    unsigned lacking = 0;
    // Bits beyond these seven entries are never reported, even when set in periods.
    for (unsigned bit = 0; bit < std::size(met); ++bit)
        if ((periods & (1u << bit)) && !met[bit])
            lacking |= 1u << bit;
    return lacking;
}

QString PeriodsLackingText(unsigned lacking) {
    const struct {
        unsigned need;
        const char* text;
    } words[] = {
        {kNeedsSchoolDay, "学校没有上课的日子"},
        {kNeedsAnyPeriod, "学校没有课节"},
        {kNeedsDayPeriod, "学校没有上午和下午的课节"},
        {kNeedsReadingPeriod, "学校没有早读课节"},
        {kNeedsFirstMorningPeriod, "学校没有上午的课节"},
        {kNeedsTwoMorningPeriods, "学校上午不足两节"},
        {kNeedsEveningPeriod, "学校没有晚自习课节"},
    };
    // Only the first lacking need in this order is named. With both the school day and the evening
    // missing, only the missing school day is named.
    for (const auto& word : words)
        if (lacking & word.need)
            return QString::fromUtf8(word.text);
    return {};
}
