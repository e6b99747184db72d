#pragma once

#include "data/EntityIndex.h"
#include "data/NameLookup.h"
#include "data/SelectionIndex.h"
#include "selection/LeftOutCells.h"

#include "platform/sheet/SheetReader.h"
#include "platform/sheet/Workbook.h"

class CTeacherSubjectData;

// The teacher course selection as a class-by-subject sheet, both ways, without any window: one
// row per class from 2 (full name, CR LF, five-character ID) and, per subject other than
// self-study, a pair of columns from B: the subject (full name, type suffix, CR LF, ID) over the
// teachers' full names, and "节数" over the weekly periods.
namespace selection {

// The empty form: subjects by ascending full name, classes by ascending ID, row 1 and column A
// frozen, the block framed in dark blue.
platform::sheet::Workbook BuildTeacherSubjectTemplate(const CSubjectIndex& subjects, const CInfoIndex& banji);

// The form filled with the stored assignments: per class and subject the one with the greatest
// teacher ID, its teacher's full name (empty when the teacher is unknown) and its periods.
platform::sheet::Workbook BuildTeacherSubjectWorkbook(const CSubjectIndex& subjects, const CInfoIndex& banji,
                                                      const CTeacherIndex& teachers,
                                                      const CTeacherSubjectIndex& saved);

struct TeacherSubjectImportCounts {
    int taken = 0;        // assignments added to the working set
    int present = 0;      // assignments the working set held already
    int refused = 0;      // assignments with periods the course cannot hold
    int aboveOpen = 0;    // skipped: more periods than the grade leaves the class in the subject
    int belowGroups = 0;  // skipped: fewer periods than its combined classes and pair sides take
    NamedRows shared;      // skipped: the teacher's full name is more than one teacher's
    NamedRows unknown;     // skipped: the teacher's full name is no teacher's
    int noTeacher = 0;     // skipped: periods given without a teacher
    int notInGrade = 0;    // skipped: a subject the class's grade does not have
    LeftOutCells leftOut;  // skipped: unknown classes and subjects, periods that read as no number above 0
};

// The lines the import's summary adds for what it skipped; empty when it skipped nothing.
QString SkippedImportLines(const TeacherSubjectImportCounts& counts);

// Reads every class row and column pair: a known class, a known subject that is not self-study,
// a teacher found by full name (NameLookup: blanks aside, and one teacher only; a name several
// teachers bear is counted and named, not guessed), periods above 0 (CellToInt), a subject the
// class's grade gives. Such an assignment joins the working set and the pending changes unless
// the working set has it (counted as present, its periods kept). Periods the course could not be opened
// with are refused and counted; so is one that asks more than the grade still leaves the class
// after the other teachers' periods, or less than its combined classes and pair sides take.
// A pair left empty is no assignment; every other pair skipped is counted by its reason: a row
// of an unknown class or a column of an unknown subject that holds values, a name no teacher
// bears (named), periods without a teacher, a teacher without periods that read as a number
// above 0, a subject the class's grade does not have.
TeacherSubjectImportCounts ImportTeacherSubjectSheet(const platform::sheet::SheetData& sheet,
                                                     CTeacherSubjectData& data);

}  // namespace selection
