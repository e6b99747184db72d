#pragma once

#include "data/NameLookup.h"
#include "entry/TeacherInfoTables.h"

#include "platform/sheet/SheetReader.h"
#include "platform/sheet/Workbook.h"

#include <functional>

// The teacher list as a spreadsheet, both ways, without any window. One teacher per row under a
// header row: 教师全称, 简称, 教研组, 所属年级, 任课节数; teacher IDs are not in the sheet.
namespace entry {

// The export's workbook: the teachers in the order of their full names (descending), group and
// grade by full name, the header frozen with column A, every cell centred, at the top and
// framed.
platform::sheet::Workbook BuildTeacherWorkbook(const CTeacherIndex& teachers, const CTeacherCascadeData& names);

struct TeacherImportCounts {
    int imported = 0;    // teachers handed to `add` and taken
    int existing = 0;    // rows whose full name was already there
    int refused = 0;     // rows with a value the course cannot hold (periods out of range, say)
    int unnamed = 0;     // rows with something in them but no full name
    int unreadable = 0;  // rows whose periods cell holds something that is no number ("十二")
    int noID = 0;        // rows `add` refused: no teacher ID was free
    NamedRows shared;    // rows whose group or grade is named by a name several bear
    NamedRows unknown;   // rows taken without the group or grade they named, which no record bears
};

// The summary of an import: "共导入成功%d位教师\r\n有%d位教师已有", then a line for each kind of
// row left out or taken without what it named, when there are any.
QString TeacherImportSummary(const TeacherImportCounts& counts);

// Reads the rows under the header of the sheet's used range. A row that holds no value in its
// five columns (platform::sheet::RowHoldsValue) is no teacher and is not counted. Blanks
// (platform::IsBlank) are removed from the four texts wherever they stand, and names are found
// as NameLookup finds them (blanks aside on both sides). A row whose full name is then empty is
// skipped and counted as unnamed; a full name that a teacher of `present` or a teacher taken
// before bears is counted as existing; a row whose periods cell holds something that reads as
// no number is left out and counted; any other row becomes a teacher (group and grade found by
// full name, empty when none, and counted with the name when a name no record bears left it
// empty; the periods read by CellToInt). A teacher with a value the course could not be opened
// with (a name longer than a course keeps, say) is refused and counted; one whose group or grade
// is named by a name several groups or grades bear is left out and counted with the name; any
// other `add` gives an ID and takes, or refuses when no ID is free, counted so. Each row costs
// what its cells hold up to the bounds of the course's fields, however long their texts.
TeacherImportCounts ReadTeacherRows(const platform::sheet::SheetData& sheet, const CTeacherCascadeData& names,
                                    const CTeacherIndex& present,
                                    const std::function<bool(tagTEACHERINFO& teacher)>& add);

}  // namespace entry
