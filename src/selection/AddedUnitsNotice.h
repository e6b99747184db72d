#pragma once

#include "data/UnitsNoRunPlaces.h"

#include <QString>

#include <vector>

class QWidget;

namespace selection {

// Tells the clerk, after `lead` ("已增加,但"), the units just added that no run places, and the
// readings only 每天早读设置 随便 places; nothing is shown when there are none. They stay added:
// runs leave them out of their total until the course gives them what they lack.
void TellAddedUnitsNoRunPlaces(QWidget* owner, const QString& lead, const UnitsAChangeLeaves& added);
// The same after a combined class or pair joined the pending change (`without` it before, `with`
// it now): the readings whose teacher's own main lessons it takes, judged on the course as the
// save will leave it (UnitsLeftByAddition). A database error is shown.
void TellUnitsLeftByAddition(QWidget* owner, platform::db::Connection& db, const PairCourseChange& without,
                             const PairCourseChange& with);

}  // namespace selection
