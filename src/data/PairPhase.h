#pragma once

#include <QString>

#include <vector>

class CDanshuangkeIndex;
class CSubjectIndex;

// Which placement phase of the scheduler puts an odd/even-week pair into the timetable, told by
// the subject types of its sides (1 正课, 2 副科, 3 早读, 4 晚自习, 5 自习; a subject not found
// counts as 0). Both sides of a pair always share one slot, so they must belong to the same part
// of the day: two morning-reading sides go to morning reading, two evening-study sides to the
// evening, and two sides of neither kind to the morning and afternoon. A morning-reading or
// evening-study side beside a side of any other type has no phase that places it.
enum class PairPhase { Regular, MorningReading, Evening, None };

PairPhase PhaseOfPairSides(int firstType, int lastType);
inline bool PairSidesPlacedTogether(int firstType, int lastType) {
    return PhaseOfPairSides(firstType, lastType) != PairPhase::None;
}

// The phase of a pair of the table, read from its first and last side in pair-ID order as the
// placement phases read them; None for a pair without sides, which has nothing to place.
PairPhase PhaseOfPair(const CDanshuangkeIndex& pairs, const CSubjectIndex& subjects, const QString& pairID);

// The pairs of the table that have sides and that no phase places, in ascending pair ID.
std::vector<QString> PairsNoPhasePlaces(const CDanshuangkeIndex& pairs, const CSubjectIndex& subjects);
