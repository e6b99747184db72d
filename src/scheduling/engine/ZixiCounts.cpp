/*
 * Forwards self-study lookups and decrements to the pair list, keyed by class and subject ID.
 */
#include "scheduling/engine/ZixiCounts.h"

tagZixike GetZixiEntry(const CPairCountList& list, const tagZixike& key) {
    return list.Get(key.BanjiID, key.SubjectID);
}

void SubtractZixiNum(CPairCountList& list, const tagZixike& key, int n) {
    list.SubtractNum(key.BanjiID, key.SubjectID, n);
}
