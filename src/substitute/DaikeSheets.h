#pragma once

#include "data/EntityIndex.h"
#include "data/NameLookup.h"
#include "platform/sheet/Workbook.h"
#include "substitute/CDaikeIndex.h"

#include <QStringList>

#include <functional>

class CSchoolRecord;

namespace platform::sheet {
class SheetData;
}

// The register's spreadsheets as workbook models: the lists by absent teacher or substitute, the
// lesson totals per teacher and leave nature, and the nine-column sheet that reads back in.
namespace substitute {

enum class SheetTeacher { Absent, Substitute };

platform::sheet::Workbook BuildListSheet(const CDaikeIndex& shown, const CInfoIndex& qingjia, SheetTeacher first);
platform::sheet::Workbook BuildTotalsSheet(const CDaikeIndex& shown, const CTeacherIndex& teachers,
                                           const CInfoIndex& qingjia, SheetTeacher grouping);
platform::sheet::Workbook BuildImportableSheet(const CDaikeIndex& shown);

// The record of data row r (from 2) of an importable sheet; the remark stays empty, the date is
// null when the row holds none. The names (teachers, class, subject) are read as the cells hold
// them without the blanks at their ends (platform::IsBlank), the leave type (a key) without any
// of its blanks, the slot and the week past their leading blanks; the reason is kept as written.
tagDAIKE ReadImportRow(const platform::sheet::SheetData& sheet, int row);
// Whether a record names both teachers, a date and a slot: what tells substitutions apart.
bool IdentifiesSubstitution(const tagDAIKE& r);

struct ImportCounts {
    int imported = 0;
    int existing = 0;
    int skipped = 0;     // rows holding something but lacking a teacher, the date or the slot
    int unreadable = 0;  // rows whose date or slot cell holds something that reads as neither
    int refused = 0;     // rows with a slot outside the school's week or a value the course cannot hold
    NamedRows shared;    // rows naming a teacher that two of the course's teachers are, blanks aside
};
// The summary of an import: "共导入成功%d门代课\r\n有%d门代课已有", then a line for each kind of
// row left out, when there are any.
QString DaikeImportSummary(const ImportCounts& counts);
// The names the course stores, that an import finds the rows' names among: teachers' full names,
// classes' short names and subjects' full names, as the register's records carry them.
struct CourseNames {
    QStringList teachers, classes, subjects;
};
// Every row after the first that holds a value in one of the layout's nine columns (a row that
// holds none is no record and is not counted): a teacher's, class's or subject's name is found
// among `course`'s as written or, failing that, blanks aside (NameLookup); a name found takes the
// name as stored, so the register finds the teacher whatever blanks the sheet gave, and any other
// is kept as the cell holds it. A teacher's name two stored teachers bear, blanks aside, and
// neither as written, leaves its row out, counted and named. A row that does not identify a
// substitution is skipped (counted as unreadable when its date or slot cell holds something that
// reads as neither); a row whose slot is not one of `week`'s or whose values the course could not be
// opened with is refused; a record whose substitute or absent teacher already has one at its
// date and slot in `working` or in a row handed on before counts as present, the teachers of
// both known as the rows' names are found (HeldSlots: a record written before its teacher was
// renamed by a blank is the renamed teacher's); every other is handed to `add`. Each row costs
// what its nine cells hold up to the bounds of the course's fields, however long their texts,
// and a lookup of the register and the rows taken.
ImportCounts ImportRows(const platform::sheet::SheetData& sheet, const CDaikeIndex& working, const CSchoolRecord& week,
                        const CourseNames& course, const std::function<void(const tagDAIKE&)>& add);

}  // namespace substitute
