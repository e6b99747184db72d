#pragma once

#include "data/CourseAllIndex.h"
#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/HebankeIndex.h"
#include "data/Records.h"
#include "data/SelectionIndex.h"

#include <vector>

// What the adjustment grid and strip show for one class or one teacher, computed from the
// window's tables without touching a widget: one cell per slot that gets a kind, and the strip's
// buttons for the lessons still to be placed (what the selections plan less what the working
// timetable holds).
struct TiaokeDisplaySources {
    const CInfoIndex& banji;
    const CTeacherIndex& teacher;
    const CSubjectIndex& subject;
    const CTeacherSubjectIndex& teacherSubject;
    const CHebankeIndex& hebanke;
    const CDanshuangkeIndex& danshuangke;
    const CPairCountList& zixike;
    const CCourseAllIndex& courseAll;
    const std::vector<tagTIMESLICE>& timeslices;
};

struct TiaokeCell {
    tagTIMESLICE slot;
    int kind = 0;
    COURSECELLTEXT text;
    tagCOURSEALL course;
};

struct TiaokeStripButton {
    int kind = 0;
    tagCOURSEALL course;
    COURSECELLTEXT text;
};

struct TiaokeDisplay {
    QString shownID;                // the class or teacher shown; empty for a cleared grid
    std::vector<TiaokeCell> cells;  // in the order the slots were walked (last slot first)
    std::vector<TiaokeStripButton> strip;
};

TiaokeDisplay BuildClassDisplay(const TiaokeDisplaySources& src, const QString& banjiID);
TiaokeDisplay BuildTeacherDisplay(const TiaokeDisplaySources& src, const QString& teacherID);
// Every cell empty, nothing in the strip.
TiaokeDisplay BuildEmptyDisplay(const std::vector<tagTIMESLICE>& timeslices);
