#pragma once

#include "data/Records.h"

#include <QString>

#include <functional>
#include <vector>

class CDanshuangkeIndex;
class CSchoolRecord;
class CSubjectIndex;
class CTeacherIndex;
class CZhukeZaoduMap;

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

// The side rows of a pair in the table's side order; empty when it has none.
std::vector<tagDANSHUANGKETS> SidesOfPair(const CDanshuangkeIndex& pairs, const QString& pairID);

// The phase of a pair of the table, read from its first and last side in pair-ID order as the
// placement phases read them; None for a pair without sides, which has nothing to place.
PairPhase PhaseOfPair(const CDanshuangkeIndex& pairs, const CSubjectIndex& subjects, const QString& pairID);

// A morning-reading pair goes into morning-reading period 1 only on a day whose first morning
// period holds its main pair: a pair of the same class whose odd side is the main subject linked
// to the odd reading, with the odd reading's teacher, and whose even side is the main subject of
// the even reading with the even reading's teacher. The main subjects and teachers it asks for,
// read from the sides with DS 1 and DS 2; a main subject stays empty when its reading has no
// linked main subject (or the pair no side of that week).
struct ReadingMains {
    QString oddMain, oddTeacher, evenMain, evenTeacher;
};
ReadingMains MainsOfReadings(const std::vector<tagDANSHUANGKETS>& readingSides, const CZhukeZaoduMap& links);
// Whether the sides of a pair, as loaded, are the main pair those readings ask for: every side
// with DS 1 the odd main subject and teacher, every other side the even ones. A pair without
// sides is no main pair.
bool IsMainPairOf(const std::vector<tagDANSHUANGKETS>& sides, const ReadingMains& mains);

// Why no phase places a pair, or None when one can, judged by the pairs' rows of the table of
// what rests on what (RestsOn.h). Beyond the side types, a morning-reading pair needs both
// readings linked to a main subject and its main pair among the class's pairs, itself a pair of
// the morning and afternoon; without them the morning-reading phase never finds a day for it.
enum class PairGap {
    None,
    NoSides,
    SideTypes,
    NoPhase,  // types of one part of the day, but no row of the table places them
    SchoolPeriods,  // the school's week lacks a period its row needs
    OddReadingUnlinked,
    EvenReadingUnlinked,
    BothReadingsUnlinked,
    NoMainPair,
    MainPairKept,  // every main pair's lessons are kept, none in 上午 period 1 before a free 早读 slot
};

// What a pair's placement depends on besides its own sides. The links and the pairs can change
// after a pair was made (a link deleted, the main pair deleted), so every judgement reads them
// as they are at the time.
struct PairSurroundings {
    const CSubjectIndex& subjects;
    const CZhukeZaoduMap& links;
    const CDanshuangkeIndex& pairs;  // where the main pair of a morning-reading pair is looked for
    const CSchoolRecord* school = nullptr;  // the school's week; its periods are not judged without
    // A run that keeps the stored timetable: whether a main pair (its ID, and the main subjects and
    // teachers the readings ask for) can still stand in 上午 period 1 when the reading pair is
    // placed, with lessons of it still due or one kept there. Not judged while absent.
    std::function<bool(const QString& mainPairID, const ReadingMains& mains)> mainPairLeads = {};
};

// The gap of a pair of class `banji` with these sides (in the table's side order).
PairGap GapOfPairSides(const QString& banji, const std::vector<tagDANSHUANGKETS>& sides,
                       const PairSurroundings& around);
// The gap of a pair of the table `pairs` (which may be lowered by a run: its sides still stand).
PairGap GapOfPair(const CDanshuangkeIndex& pairs, const QString& pairID, const PairSurroundings& around);

// The clerk's words for a gap, naming what is missing: what the school's week lacks, the readings
// without a main subject, or the main pair (its subjects and teachers) that the class lacks or
// that is all kept outside 上午 period 1. Empty for None and NoSides.
QString PairGapReason(PairGap gap, const std::vector<tagDANSHUANGKETS>& sides, const PairSurroundings& around,
                      const CTeacherIndex& teachers);

// The pairs of the table that have sides and that no phase places, in ascending pair ID; the
// school's week judged when given.
std::vector<QString> PairsNoPhasePlaces(const CDanshuangkeIndex& pairs, const CSubjectIndex& subjects,
                                        const CZhukeZaoduMap& links, const CSchoolRecord* school = nullptr);
