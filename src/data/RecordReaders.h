#pragma once

#include "data/Records.h"

namespace platform::db {
class Recordset;
}

// One record from the current row of a recordset, each field read by its column name through
// the field readers. Used by the tables' loaders and by any window that reads single rows.
namespace data {

tagCOURSEALL ReadCourseAll(const platform::db::Recordset& row);

}  // namespace data
