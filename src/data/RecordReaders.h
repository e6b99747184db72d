#pragma once

#include "data/ConstraintRecords.h"
#include "data/Records.h"

#include <functional>
#include <vector>

namespace platform::db {
class Connection;
class Recordset;
}

// One record from the current row of a recordset, each field read by its column name through
// the field readers. Used by the tables' loaders and by any window that reads single rows.
namespace data {

tagCOURSEALL ReadCourseAll(const platform::db::Recordset& row);
// Every row of CourseAll, as ReadCourseAll reads each, with the columns found once: handed to
// `take` one by one as the query steps, or gathered.
void ForEachCourseAllRow(platform::db::Connection& connection, const std::function<void(tagCOURSEALL&&)>& take);
std::vector<tagCOURSEALL> ReadCourseAllRows(platform::db::Connection& connection);

tagINFO ReadInfo(const platform::db::Recordset& row);
tagGRADEINFO ReadGradeInfo(const platform::db::Recordset& row);
tagSUBJECTINFO ReadSubjectInfo(const platform::db::Recordset& row);
tagTEACHERINFO ReadTeacherInfo(const platform::db::Recordset& row);

tagGRADESUBJECT ReadGradeSubject(const platform::db::Recordset& row);
tagTEACHERSUBJECT ReadTeacherSubject(const platform::db::Recordset& row);

tagHEBANKETS ReadHebankeTS(const platform::db::Recordset& row);
tagHEBANKEBANJIE ReadHebankeB(const platform::db::Recordset& row);
tagDANSHUANGKEB ReadDanshuangkeB(const platform::db::Recordset& row);
tagDANSHUANGKETS ReadDanshuangkeTS(const platform::db::Recordset& row);

typeZHUKE_ZAODU ReadZhukeZaodu(const platform::db::Recordset& row);

// The daily-limit readers leave MostByWubie at 0; the loaders that need it fill it.
tagSUBJECTRESTIMESLICE ReadSubjectResTimeslice(const platform::db::Recordset& row);
tagSUBJECTRESMOST ReadSubjectResMost(const platform::db::Recordset& row);
tagSUBJECTTIMESLICEMOST ReadSubjectTimesliceMost(const platform::db::Recordset& row);
tagSUBJECTWUBIEMOST ReadSubjectWubieMost(const platform::db::Recordset& row);
tagTEACHERRESTIMESLICE ReadTeacherResTimeslice(const platform::db::Recordset& row);
tagTEACHERRESMOST ReadTeacherResMost(const platform::db::Recordset& row);
tagTEACHERTIMESLICEMOST ReadTeacherTimesliceMost(const platform::db::Recordset& row);
tagTEACHERWUBIEMOST ReadTeacherWubieMost(const platform::db::Recordset& row);

}  // namespace data
