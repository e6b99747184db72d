#pragma once

#include "data/Records.h"

#include <QString>

class CDanshuangkeIndex;
class CHebankeIndex;
class CTeacherSubjectIndex;

namespace platform::db {
class Connection;
}

namespace entry {

// Deletes one class with everything hanging on it: its row, every lesson of the class, its teaching
// assignments and, through each assignment of the loaded copy, the pairs and combined classes built
// on them; then every pair of the class and every combined class holding it that is still there,
// whole with its lessons. An empty class ID deletes nothing. Errors reach the caller.
void DeleteBanjiCascade(const QString& banjiID, const CTeacherSubjectIndex& teacherSubject,
                        const CDanshuangkeIndex& danshuangke, const CHebankeIndex& hebanke,
                        platform::db::Connection& connection);

}  // namespace entry
