/*
 * Compares dates as the register does: both valid and within half a second count as equal, two
 * nulls as equal too, and only valid dates order.
 */
#include "substitute/DaikeDates.h"

#include <cmath>

namespace substitute {

namespace {
// m_dt counts days, so half a second is 0.5/86400 of a day, about 0.0000058.
constexpr double kHalfSecond = 0.5 / 86400.0;
bool bothValid(const COleDateTime& a, const COleDateTime& b) {
    return a.GetStatus() == COleDateTime::valid && b.GetStatus() == COleDateTime::valid;
}
}  // namespace

bool DateEqual(const COleDateTime& a, const COleDateTime& b) {
    if (a.GetStatus() == COleDateTime::null && b.GetStatus() == COleDateTime::null)
        return true;
    return bothValid(a, b) && std::fabs(a.m_dt - b.m_dt) < kHalfSecond;
}

// The equality check first means dates under half a second apart are neither earlier nor later.
bool DateEarlier(const COleDateTime& a, const COleDateTime& b) {
    return bothValid(a, b) && !DateEqual(a, b) && a.m_dt < b.m_dt;
}

bool DateLater(const COleDateTime& a, const COleDateTime& b) {
    return bothValid(a, b) && !DateEqual(a, b) && a.m_dt > b.m_dt;
}

COleDateTime DayOf(const COleDateTime& date) {
    if (date.GetStatus() != COleDateTime::valid)
        return date;
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

}  // namespace substitute
