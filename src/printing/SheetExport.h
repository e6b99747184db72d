#pragma once

#include "platform/sheet/Workbook.h"
#include "printing/sheet/CourseBiao.h"

#include <vector>

class CSchoolRecord;

// Timetable sheets on the first worksheet of a new workbook, one below the other, each laid out
// like the printed page: title, information row, weekday headings, then the blocks of the day
// with their period labels and lessons, followed by a hidden separator row. Sizes and fonts come
// from the shown sheet as the preview laid it out and fitted it at `screenDpiY`.
platform::sheet::Workbook BuildTimetableWorkbook(const std::vector<COURSEBIAO>& sheets, const COURSEBIAO& shown,
                                                 const CSchoolRecord& school, const COURSEBIAOXIANSHI& flags,
                                                 int screenDpiY);

// The information line of a sheet and the character runs (from 1) of its four parts.
struct InfoLine {
    QString text;
    int nameStart = 0, nameLength = 0;
    int subjectsStart = 0, subjectsLength = 0;
    int totalStart = 0, totalLength = 0;
    int dateStart = 0, dateLength = 0;
};
InfoLine SheetInfoLine(const COURSEBIAOHEAD& head);

// The value of a lesson cell and where its two runs start and end (length 0: no run).
struct LessonValue {
    QString text;
    int firstLength = 0;
    bool firstFromS = false;
    int secondStart = 1;
    bool secondRun = false;
    bool secondFromS = false;
};
LessonValue SheetLessonValue(const COURSEBIAOKEJIE& cell, const COURSEBIAOXIANSHI& flags);
