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
    int imported = 0;  // teachers handed to `add` and taken
    int existing = 0;  // rows whose full name was already there
    int refused = 0;   // rows with a value the course cannot hold (periods out of range, say)
    int unnamed = 0;   // rows with something in them but no full name
    SharedNames shared;  // rows whose group or grade is named by a name several bear
};

// Reads the rows under the header of the sheet's used range. A row that holds no value in its
// five columns (platform::sheet::RowHoldsValue) is no teacher and is not counted. Blanks (U+0020)
// are removed from the four texts wherever they stand, and names are found as NameLookup finds
// them (blanks aside on both sides). A row whose full name is then empty or white space is
// skipped and counted as unnamed; a full name that a teacher of `present` or a teacher taken
// before bears is counted as existing; any other row becomes a teacher (group and grade found
// by full name, empty when none; the periods read by CellToInt). A teacher with a value the
// course could not be opened with (a name longer than a course keeps, say) is refused and
// counted; one whose group or grade is named by a name several groups or grades bear is left
// out and counted with the name; any other `add` gives an ID and takes, or refuses when no ID
// is free, in which case the row is counted nowhere. Each row costs what its cells hold up to
// the bounds of the course's fields, however long their texts.
TeacherImportCounts ReadTeacherRows(const platform::sheet::SheetData& sheet, const CTeacherCascadeData& names,
                                    const CTeacherIndex& present,
                                    const std::function<bool(tagTEACHERINFO& teacher)>& add);

}  // namespace entry
