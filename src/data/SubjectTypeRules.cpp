/*
 * Encodes which part of the day each subject type and each pair phase may occupy. It combines the
 * two into a check of a stored lesson against its subject.
 */
#include "data/SubjectTypeRules.h"

namespace data {

bool PartAllowsSubjectType(int wubie, int subjectType) {
    switch (subjectType) {
    case kSelfStudyType: return wubie >= 0 && wubie <= 3;
    case 3: return wubie == 0;
    case 4: return wubie == 3;
    // Types 1 and 2, and any other type including 0, fall here and are allowed only in the morning
    // and afternoon.
    default: return wubie == 1 || wubie == 2;
    }
}

bool PartAllowsPairPhase(int wubie, PairPhase phase) {
    switch (phase) {
    case PairPhase::Regular: return wubie == 1 || wubie == 2;
    case PairPhase::MorningReading: return wubie == 0;
    case PairPhase::Evening: return wubie == 3;
    case PairPhase::None: return false;
    }
    // Reached only for a value outside the enum's four names.
    return false;
}

bool LessonSuitsSubjectType(int lessonType, int wubie, int subjectType, PairPhase pairPhase) {
    switch (lessonType) {
    case 1:
    case 2: return SubjectTypeHasTeacher(subjectType) && PartAllowsSubjectType(wubie, subjectType);
    // A pair lesson's slot is judged by its pair's phase, not by the subject's type.
    case 3: return SubjectTypeHasTeacher(subjectType) && PartAllowsPairPhase(wubie, pairPhase);
    case 4: return subjectType == kSelfStudyType && PartAllowsSubjectType(wubie, subjectType);
    default: return true;  // not a lesson this program writes; the opening check judges it
    }
}

}  // namespace data
