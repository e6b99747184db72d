#pragma once

#include "data/DanshuangkeIndex.h"
#include "data/HebankeIndex.h"
#include "data/Records.h"

// The weekly periods of a teaching assignment that are already given to combined classes and
// to odd/even-week pair sides: each combined class of the teacher and subject with the class
// as a member, and each pair of the class with a side of that teacher and subject, takes its
// lesson count from the assignment. What is left of the assignment is all a new combined
// class or pair side may take, or the class would get more of the subject than it is given.
inline int PeriodsTakenByGroups(const CHebankeIndex& groups, const CDanshuangkeIndex& pairs, const QString& teacher,
                                const QString& subject, const QString& banji) {
    return groups.SumJieshu(teacher, subject, banji) + pairs.SumJieshu(banji, subject, teacher);
}
