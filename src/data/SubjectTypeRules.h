#pragma once

#include "data/PairPhase.h"

// What a subject of each type (1 正课, 2 副科, 3 早读, 4 晚自习, 5 自习; 0 for a subject not found)
// may have in a course, as the scheduler places it:
// - a self-study subject is held by the classes of its grades without a teacher: it has no
//   teaching assignment, hence no combined class and no odd/even-week side; its lessons are
//   self-study lessons (lesson type 4, which no other subject has) in any part of the day;
// - a morning-reading subject's lessons lie at morning reading, an evening-study subject's in
//   the evening, every other subject's in the morning and afternoon;
// - only a 正课 is the main subject of a link, only a 早读 its morning reading;
// - a pair's lessons lie in the part of the day of its phase.
namespace data {

constexpr int kSelfStudyType = 5;

// Parts of the day: 0 早读, 1 上午, 2 下午, 3 晚上.
bool PartAllowsSubjectType(int wubie, int subjectType);
bool PartAllowsPairPhase(int wubie, PairPhase phase);

inline bool SubjectTypeHasTeacher(int subjectType) { return subjectType != kSelfStudyType; }
inline bool SubjectTypeIsMainOfLink(int subjectType) { return subjectType == 1; }
inline bool SubjectTypeIsReadingOfLink(int subjectType) { return subjectType == 3; }

// Whether a stored lesson of this lesson type (1 ordinary, 2 combined class, 3 odd/even week,
// 4 self-study) and slot suits its subject's type; a pair lesson is judged by its pair's phase.
bool LessonSuitsSubjectType(int lessonType, int wubie, int subjectType, PairPhase pairPhase);

}  // namespace data
