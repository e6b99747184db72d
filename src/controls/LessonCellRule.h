#pragma once

#include "data/Records.h"

#include <optional>
#include <vector>

class CSubjectIndex;
class CTeacherIndex;
class CInfoIndex;

// How the lessons of one slot become the texts of a floating timetable's cell, by the Type of
// the slot's first lesson.
namespace controls {

enum class TimetableKind { Class, Teacher };

struct LessonCell {
    COURSECELLTEXT text;
    int kind = 0;
    tagCOURSEALL course;
};

// Names come from the tables (subject and teacher full names, class short names); a missing
// table or record gives an empty name. An empty range, or a first lesson of Type 0, gives the
// empty cell (kind 0, empty record). A Type without a rule (self-study in a teacher timetable,
// Types above 4) gives no cell: the cell keeps what it shows.
std::optional<LessonCell> BuildLessonCell(TimetableKind timetable, const std::vector<tagCOURSEALL>& lessons,
                                          const CSubjectIndex* subjects, const CTeacherIndex* teachers,
                                          const CInfoIndex* classes);

}  // namespace controls
