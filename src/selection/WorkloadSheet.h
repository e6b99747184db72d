#pragma once

#include "data/EntityIndex.h"
#include "data/SelectionIndex.h"

#include "platform/sheet/Workbook.h"

#include <functional>

// The teachers' weekly periods as a sheet, without any window.
namespace selection {

// Header 姓名, 正课节数, 晚自习节数, 早读节数, 总节数; one row per teacher in the teacher table's name
// order (descending full names), teachers without assignments too. Main lessons, evening study
// and morning reading sum the working assignments of subject type 1, 4 and 3; the total sums
// them all. `unsupported` is called once per assignment of any other type (or an unknown
// subject), whose periods count in the total only.
platform::sheet::Workbook BuildWorkloadWorkbook(const CTeacherIndex& teachers, const CTeacherSubjectIndex& assignments,
                                                const CSubjectIndex& subjects,
                                                const std::function<void(const tagTEACHERSUBJECT&)>& unsupported);

}  // namespace selection
