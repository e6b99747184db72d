#pragma once

#include "data/SchoolRecord.h"
#include "data/TimeSlice.h"
#include "data/UnitsNoRunPlaces.h"

#include <QString>

#include <vector>

namespace platform::db {
class Connection;
}

// Writing the school week back, without the dialog: which slots an edit drops, and the one
// transaction that removes everything belonging to dropped slots, periods, parts and days and
// then stores the school row and the school days.
namespace entry {

// The most periods a part of the day may hold: the period is one digit of the slot code.
inline constexpr int kMaxPeriodsPerPart = 9;

// The slots of the stored week (in its slot-list order) whose code the edited week lacks. Both
// records must have their slot lists built.
std::vector<tagTIMESLICE> RemovedTimeslices(const CSchoolRecord& saved, const CSchoolRecord& edit);

// The question before a save of the week that removes slots or leaves units without a period
// their phase needs, or to 每天早读设置 随便 alone (UnitsLeftByChange): what goes, the units that
// stay but no run places, those only 随便 places, then "是否继续?".
QString WeekChangeQuestion(bool slotsRemoved, const UnitsAChangeLeaves& stranded);

// In one transaction: for every removed slot its subject and teacher slot states and its
// lessons; the per-part weekly maxima of parts left without periods; the per-period weekly
// maxima of removed periods; the daily maxima of removed days; then the school row (names,
// period counts, number of days; Gradenum untouched) and the school days. The edited week's
// slot list must be built and its full name trimmed. Raises DbError with nothing written.
void SaveSchoolWeek(platform::db::Connection& connection, const CSchoolRecord& saved, const CSchoolRecord& edit);

}  // namespace entry
