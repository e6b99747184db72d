#pragma once

#include "data/Records.h"

// How substitution dates compare: only valid dates are earlier or later than each other; two
// valid dates less than half a second apart are the same date, and so are two null dates.
namespace substitute {

bool DateEqual(const COleDateTime& a, const COleDateTime& b);
bool DateEarlier(const COleDateTime& a, const COleDateTime& b);
bool DateLater(const COleDateTime& a, const COleDateTime& b);
// The day of a date at 00:00:00; a date that is not valid stays as it is.
COleDateTime DayOf(const COleDateTime& date);

}  // namespace substitute
