#pragma once

#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/HebankeIndex.h"
#include "data/Records.h"

#include <QStringList>

// What an assignment's periods already carry besides its ordinary lessons, and the rule that
// its periods never fall below that: lowering them under its combined classes and pair sides
// would free periods that the class then gives again, and a run would place more lessons than
// the grade gives the class.
namespace selection {

struct GroupShare {
    int periods = 0;    // lessons a week the combined classes and pair sides take of the assignment
    QStringList names;  // each of them, as the refusal names them
};

// The combined classes of the assignment's teacher and subject that hold its class, and the
// sides of its class's odd/even pairs that are its teacher and subject, counted as a run counts
// them (PeriodsTakenByGroups). Class names come from `banji`.
GroupShare GroupShareOf(const tagTEACHERSUBJECT& assignment, const CHebankeIndex& hebanke,
                        const CDanshuangkeIndex& danshuangke, const CInfoIndex& banji);

// The refusal of periods below the share: which teacher, class and subject, each group with its
// periods, and the least the periods may be.
QString BelowGroupShareText(const QString& teacher, const QString& banji, const QString& subject,
                            const GroupShare& share);

}  // namespace selection
