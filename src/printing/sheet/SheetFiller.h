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

// The texts of one slot of a class (forClass) or of a teacher, as a sheet with subjects-only off
// shows them; false when the owner has no lesson there. The master timetables use the same rule.
bool SlotCellText(const SheetSources& from, bool forClass, const QString& id, const tagTIMESLICE& slice,
                  COURSECELLTEXT& text);
