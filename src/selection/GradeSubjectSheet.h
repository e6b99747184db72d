#pragma once

#include "data/EntityIndex.h"
#include "data/SelectionIndex.h"
#include "selection/LeftOutCells.h"

#include "platform/sheet/SheetReader.h"
#include "platform/sheet/Workbook.h"

class CGradeSubjectData;

// The grade course selection as a grade-by-subject matrix, both ways, without any window:
// A1 empty, one column per subject from B (full name, type suffix, CR LF, ID), one row per
// grade from 2 (full name, CR LF, ID), the weekly periods where they cross.
namespace selection {

// The export: subjects by ascending full name, grades by ascending ID, the periods of `saved`
// (the rows as stored); row 1 and column A frozen, the block framed in dark blue.
platform::sheet::Workbook BuildGradeSubjectWorkbook(const CGradeIndex& grades, const CSubjectIndex& subjects,
                                                    const CGradeSubjectIndex& saved);

struct GradeSubjectImportCounts {
    int imported = 0;       // rows added to the working rows
    int present = 0;        // cells whose grade already had the subject
    int refused = 0;        // cells with periods the course cannot hold
    int belowAssigned = 0;  // skipped: fewer periods than a class of the grade has assigned
    LeftOutCells leftOut;   // skipped: unknown grades and subjects, periods that read as no number
};

// The lines the import's summary adds for what it skipped; empty when it skipped nothing.
QString SkippedImportLines(const GradeSubjectImportCounts& counts);

// Adds every cell of a known grade row and subject column with periods above 0 to the working
// rows and the pending changes, unless the grade has the subject already (counted as present,
// its periods kept). Empty cells and cells of 0 are no selection and are skipped. Rows of an
// unknown grade and columns of an unknown subject that hold values, and cells that read as no
// number, are skipped and counted; negative periods and periods the course could not be opened
// with are refused and counted, and so is a cell below what a class of the grade already has
// assigned in the subject.
GradeSubjectImportCounts ImportGradeSubjectSheet(const platform::sheet::SheetData& sheet, CGradeSubjectData& data);

}  // namespace selection
