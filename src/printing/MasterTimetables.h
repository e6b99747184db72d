#pragma once

#include "platform/sheet/Workbook.h"
#include "printing/sheet/SheetFiller.h"

class CSchoolRecord;

// The school-wide master timetables: every class or every teacher of the school on one worksheet,
// built from the tables the print window holds. No font or number format is set, and no row height
// but where a label's lines need more than its rows' standard height; the sheets carry no title.

// Classes across the columns (ascending class ID from D), the periods of the week down the rows:
// `rowsPerPeriod` rows per period (2: subjects and teachers; 3: a blank row after them for the
// school log), a merged separator row after each day, thin black borders, shrink to fit, row 1
// and columns A to C frozen.
platform::sheet::Workbook BuildClassesAcrossWorkbook(const SheetSources& from, const CSchoolRecord& school,
                                                     int rowsPerPeriod);

// Teachers across the columns (descending teacher ID from D), two rows per period (subjects and
// classes), dark blue borders, the frame selected, row 1 and columns A to C frozen.
platform::sheet::Workbook BuildTeachersAcrossWorkbook(const SheetSources& from, const CSchoolRecord& school);

// Classes down the rows (two rows each from row 4), the days, parts and periods across the
// columns with a narrow separator column after each day, thin black borders, shrink to fit, rows
// 1 to 3 and column A frozen.
platform::sheet::Workbook BuildClassesDownWorkbook(const SheetSources& from, const CSchoolRecord& school);

// The subject line and the second line of a slot: each joins the two halves with one blank.
struct SlotLines {
    QString subjects;
    QString second;
};
SlotLines JoinedSlotLines(const COURSECELLTEXT& text);
