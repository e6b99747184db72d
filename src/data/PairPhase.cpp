/*
 * Judges whether a placement phase of the scheduler can put an odd/even-week pair into the
 * timetable. The subject types of the pair's first and last sides choose the phase. GapOfPairSides
 * then checks, in order, the rule for those types, the school's periods, the readings' links to
 * main subjects, and the class's main pair. PairGapReason rereads the same sides and surroundings
 * to word a gap. PairsNoPhasePlaces runs GapOfPair over every pair of the table and gathers the
 * IDs with a gap.
 */
#include "data/PairPhase.h"

#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/PeriodNeeds.h"
#include "data/RestsOn.h"
#include "data/ZhukeZaoduMap.h"

PairPhase PhaseOfPairSides(int firstType, int lastType) {
    constexpr int kMorningReading = 3;
    constexpr int kEveningStudy = 4;
    if (firstType == kMorningReading && lastType == kMorningReading)
        return PairPhase::MorningReading;
    if (firstType == kEveningStudy && lastType == kEveningStudy)
        return PairPhase::Evening;
    // This is reached only when the two sides are not both 3 and not both 4. So types 3 and 1, or
    // 3 and 4, give None, while types 1 and 5 give Regular.
    for (int type : {firstType, lastType})
        if (type == kMorningReading || type == kEveningStudy)
            return PairPhase::None;
    return PairPhase::Regular;
}

std::vector<tagDANSHUANGKETS> SidesOfPair(const CDanshuangkeIndex& pairs, const QString& pairID) {
    std::vector<tagDANSHUANGKETS> sides;
    // Side rows are read by position from the first to the last index of the pair's ID. A negative
    // first position means the table has no side for that ID.
    const int first = pairs.FindFirstTSByID(pairID);
    if (first < 0)
        return sides;
    for (int i = first, last = pairs.FindLastTSByID(pairID); i <= last; ++i)
        sides.push_back(pairs.GetTSAtByID(i));
    return sides;
}

namespace {

PairPhase phaseOfSides(const std::vector<tagDANSHUANGKETS>& sides, const CSubjectIndex& subjects) {
    if (sides.empty())
        return PairPhase::None;
    // Only the first and last sides are read, so the type of any middle side never affects the
    // phase.
    return PhaseOfPairSides(subjects.GetByID(sides.front().SubjectID).Type,
                            subjects.GetByID(sides.back().SubjectID).Type);
}

// A pair of the class that the morning and afternoon phase places and that is the main pair the
// readings ask for: NoMainPair without one, MainPairKept when none of them can still lead into
// the readings, None otherwise.
PairGap mainPairOf(const QString& banji, const ReadingMains& mains, const PairSurroundings& around) {
    const CDanshuangkeIndex& pairs = around.pairs;
    PairGap gap = PairGap::NoMainPair;
    const int first = pairs.FindFirstBByBanjiID(banji);
    if (first < 0)
        return gap;
    // Walks the class's pairs in order. The first Regular main pair that can still lead in ends
    // the search with None. A main pair that fails mainPairLeads only turns NoMainPair into
    // MainPairKept, and the search goes on.
    for (int i = first, last = pairs.FindLastBByBanjiID(banji); i <= last; ++i) {
        const QString id = pairs.GetBAtByBanjiID(i).ID;
        const std::vector<tagDANSHUANGKETS> sides = SidesOfPair(pairs, id);
        if (phaseOfSides(sides, around.subjects) != PairPhase::Regular || !IsMainPairOf(sides, mains))
            continue;
        // Without mainPairLeads, as when no timetable is kept, finding the main pair is enough.
        if (!around.mainPairLeads || around.mainPairLeads(id, mains))
            return PairGap::None;
        gap = PairGap::MainPairKept;
    }
    return gap;
}

}  // namespace

PairPhase PhaseOfPair(const CDanshuangkeIndex& pairs, const CSubjectIndex& subjects, const QString& pairID) {
    return phaseOfSides(SidesOfPair(pairs, pairID), subjects);
}

ReadingMains MainsOfReadings(const std::vector<tagDANSHUANGKETS>& readingSides, const CZhukeZaoduMap& links) {
    ReadingMains mains;
    for (const tagDANSHUANGKETS& side : readingSides) {
        // A later side of the same week overwrites an earlier one's main subject and teacher.
        // Sides whose DS is neither 1 nor 2 are ignored.
        if (side.DS == 1) {
            mains.oddMain = links.GetByZaoduID(side.SubjectID).ZhukeID;
            mains.oddTeacher = side.TeacherID;
        } else if (side.DS == 2) {
            mains.evenMain = links.GetByZaoduID(side.SubjectID).ZhukeID;
            mains.evenTeacher = side.TeacherID;
        }
    }
    return mains;
}

bool IsMainPairOf(const std::vector<tagDANSHUANGKETS>& sides, const ReadingMains& mains) {
    if (sides.empty())
        return false;
    for (const tagDANSHUANGKETS& side : sides) {
        const bool odd = side.DS == 1;
        if (side.SubjectID != (odd ? mains.oddMain : mains.evenMain) ||
            side.TeacherID != (odd ? mains.oddTeacher : mains.evenTeacher))
            return false;
    }
    return true;
}

PairGap GapOfPairSides(const QString& banji, const std::vector<tagDANSHUANGKETS>& sides,
                       const PairSurroundings& around) {
    if (sides.empty())
        return PairGap::NoSides;
    const int firstType = around.subjects.GetByID(sides.front().SubjectID).Type;
    const int lastType = around.subjects.GetByID(sides.back().SubjectID).Type;
    // The rule is looked up by the first and last types. Without a rule, types from different
    // parts of the day give SideTypes, while types of one part with no rule give NoPhase.
    const std::optional<UnitRule> rule = FindUnitRule(UnitKind::Pair, {firstType, lastType});
    if (!rule)
        return PhaseOfPairSides(firstType, lastType) == PairPhase::None ? PairGap::SideTypes : PairGap::NoPhase;
    // The school's periods are checked before the links, so a pair that lacks both reports the
    // periods. Without a school, the periods are not judged.
    if (around.school && PeriodsLacking(rule->periods, *around.school) != 0)
        return PairGap::SchoolPeriods;
    const ReadingMains mains = MainsOfReadings(sides, around.links);
    if (rule->needs & kNeedsLinkOfEachReading) {
        // Both readings are tested first, so that one gap covers the pair instead of only its odd
        // reading.
        if (mains.oddMain.isEmpty() && mains.evenMain.isEmpty())
            return PairGap::BothReadingsUnlinked;
        if (mains.oddMain.isEmpty())
            return PairGap::OddReadingUnlinked;
        if (mains.evenMain.isEmpty())
            return PairGap::EvenReadingUnlinked;
    }
    // mainPairOf is used only when the rule asks for a main pair. It reuses the mains read above,
    // so an unlinked reading never reaches it.
    if (rule->needs & kNeedsMainPair)
        return mainPairOf(banji, mains, around);
    return PairGap::None;
}

PairGap GapOfPair(const CDanshuangkeIndex& pairs, const QString& pairID, const PairSurroundings& around) {
    // The class comes from the pair's own row, and the sides are read afresh from the same table.
    return GapOfPairSides(pairs.GetBByID(pairID).BanjiID, SidesOfPair(pairs, pairID), around);
}

QString PairGapReason(PairGap gap, const std::vector<tagDANSHUANGKETS>& sides, const PairSurroundings& around,
                      const CTeacherIndex& teachers) {
    QString oddReading, evenReading;
    // Any side whose DS is not 1 fills evenReading. With several sides of one week, the last one's
    // full name wins.
    for (const tagDANSHUANGKETS& side : sides)
        (side.DS == 1 ? oddReading : evenReading) = around.subjects.GetByID(side.SubjectID).Quancheng;
    const auto named = [&](const QString& subject, const QString& teacher) {
        return QStringLiteral("“%1 %2”").arg(around.subjects.GetByID(subject).Quancheng,
                                             teachers.GetByID(teacher).Quancheng);
    };
    switch (gap) {
    case PairGap::None:
    case PairGap::NoSides: return {};
    case PairGap::SideTypes: return QStringLiteral("早读只能与早读、晚自习只能与晚自习配成单双课");
    case PairGap::NoPhase: return QStringLiteral("自动排课没有安排这类单双课的步骤");
    case PairGap::SchoolPeriods: {
        const std::optional<UnitRule> rule =
            sides.empty() ? std::nullopt
                          : FindUnitRule(UnitKind::Pair, {around.subjects.GetByID(sides.front().SubjectID).Type,
                                                          around.subjects.GetByID(sides.back().SubjectID).Type});
        return rule && around.school ? PeriodsLackingText(PeriodsLacking(rule->periods, *around.school)) : QString();
    }
    case PairGap::OddReadingUnlinked: return QStringLiteral("单周科目“%1”没有关联主科").arg(oddReading);
    case PairGap::EvenReadingUnlinked: return QStringLiteral("双周科目“%1”没有关联主科").arg(evenReading);
    case PairGap::BothReadingsUnlinked:
        return QStringLiteral("单周科目“%1”和双周科目“%2”都没有关联主科").arg(oddReading, evenReading);
    case PairGap::NoMainPair:
    case PairGap::MainPairKept: {
        const ReadingMains mains = MainsOfReadings(sides, around.links);
        // Each main is shown as its subject's full name followed by its teacher's full name, both
        // in quotes.
        const QString main = QStringLiteral("单周为%1、双周为%2的单双课")
                                 .arg(named(mains.oddMain, mains.oddTeacher), named(mains.evenMain, mains.evenTeacher));
        return gap == PairGap::NoMainPair
                   ? QStringLiteral("本班没有") + main
                   : QStringLiteral("本班") + main +
                         QStringLiteral("已全部排在保留的课表中,没有一节在上午第1节且前面的早读还能排");
    }
    }
    // Reached only for a PairGap value outside the named cases.
    return {};
}

std::vector<QString> PairsNoPhasePlaces(const CDanshuangkeIndex& pairs, const CSubjectIndex& subjects,
                                        const CZhukeZaoduMap& links, const CSchoolRecord* school) {
    const PairSurroundings around{subjects, links, pairs, school};
    std::vector<QString> out;
    // Walks the by-ID positions from last to first. The back() check skips an ID equal to the one
    // just added, so the same pair is not added twice in a row.
    for (int i = pairs.GetBSize() - 1; i >= 0; --i) {
        const QString id = pairs.GetBAtByID(i).ID;
        const PairGap gap = GapOfPair(pairs, id, around);
        if (gap != PairGap::None && gap != PairGap::NoSides && (out.empty() || out.back() != id))
            out.push_back(id);
    }
    return out;
}
