#pragma once

#include <QString>

class CSchoolRecord;

// The school's week judged against a row's needs of it (PeriodNeed bits of RestsOn.h): the days
// taught and the period counts of each part of the day, as the phases read them.

// The needs among `periods` that the week does not meet; 0 when it meets them all.
unsigned PeriodsLacking(unsigned periods, const CSchoolRecord& school);

// The clerk's words for what the week lacks, the most basic first: "学校没有早读课节"; empty for
// nothing lacking.
QString PeriodsLackingText(unsigned lacking);
