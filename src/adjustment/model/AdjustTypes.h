#pragma once

#include "controls/ControlCodes.h"
#include "data/Records.h"

// The small vocabularies of the adjustment window, shared by its model and its window.

// LessonKind (0 empty to 4 self-study) and CellMark (0 none, 1 allowed, 2 refused) are the
// grid controls' own; this header only needs their numbers.

// Why a move is refused; the code BuildAdjustReason turns into text.
enum class AdjustReason : int {
    Fixed = 0,
    SubjectUnavailable = 1,
    SubjectDaily = 2,
    SubjectSimultaneous = 3,
    SubjectPeriodWeekly = 4,
    SubjectPartWeekly = 5,
    ClassBusy = 6,
    TeacherUnavailable = 7,
    TeacherDaily = 8,
    BothEmpty = 9,
    TeacherBusy = 10,
    TeacherPeriodWeekly = 11,
    TeacherPartWeekly = 12,
};

// 0 idle, 1 a grid lesson selected, 2 a strip lesson selected.
enum SelectionState : int {
    SelectionIdle = 0,
    SelectionGrid = 1,
    SelectionStrip = 2,
};

// What the grid shows: 0 nothing, 1 a class, 2 a teacher.
enum AdjustMode : int {
    AdjustNothing = 0,
    AdjustClass = 1,
    AdjustTeacher = 2,
};

// The lesson of one grid cell as the marking sees it: the cell's record (an empty cell's
// record carries only the cell's slot) and the cell's lesson kind.
struct CellLesson {
    tagCOURSEALL Lesson;
    int Kind = LessonEmpty;
};
