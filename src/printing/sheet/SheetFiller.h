#pragma once

#include "data/CourseAllIndex.h"
#include "data/EntityIndex.h"
#include "printing/sheet/CourseBiao.h"

#include <vector>

// The one rule from lessons to the texts of a sheet: every cell of the week of a class or of a
// teacher, the name line, the subjects taught and the period total. Printing and the spreadsheet
// export fill their sheets through the same two functions as the preview.
struct SheetSources {
    const CCourseAllIndex& courseAll;
    const CSubjectIndex& subjects;
    const CTeacherIndex& teachers;
    const CInfoIndex& banji;
    const std::vector<tagTIMESLICE>& timeslices;
};

void FillClassSheet(COURSEBIAO& sheet, const SheetSources& from, const tagINFO& banji, bool subjectOnly);
void FillTeacherSheet(COURSEBIAO& sheet, const SheetSources& from, const tagTEACHERINFO& teacher,
                      bool subjectOnly);
