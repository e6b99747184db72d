#include "data/PairPhase.h"

#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"

PairPhase PhaseOfPairSides(int firstType, int lastType) {
    constexpr int kMorningReading = 3;
    constexpr int kEveningStudy = 4;
    if (firstType == kMorningReading && lastType == kMorningReading)
        return PairPhase::MorningReading;
    if (firstType == kEveningStudy && lastType == kEveningStudy)
        return PairPhase::Evening;
    for (int type : {firstType, lastType})
        if (type == kMorningReading || type == kEveningStudy)
            return PairPhase::None;
    return PairPhase::Regular;
}

PairPhase PhaseOfPair(const CDanshuangkeIndex& pairs, const CSubjectIndex& subjects, const QString& pairID) {
    const int first = pairs.FindFirstTSByID(pairID);
    if (first < 0)
        return PairPhase::None;
    const int last = pairs.FindLastTSByID(pairID);
    return PhaseOfPairSides(subjects.GetByID(pairs.GetTSAtByID(first).SubjectID).Type,
                            subjects.GetByID(pairs.GetTSAtByID(last).SubjectID).Type);
}

std::vector<QString> PairsNoPhasePlaces(const CDanshuangkeIndex& pairs, const CSubjectIndex& subjects) {
    std::vector<QString> out;
    for (int i = pairs.GetBSize() - 1; i >= 0; --i) {
        const QString id = pairs.GetBAtByID(i).ID;
        if (pairs.FindFirstTSByID(id) >= 0 && PhaseOfPair(pairs, subjects, id) == PairPhase::None &&
            (out.empty() || out.back() != id))
            out.push_back(id);
    }
    return out;
}
