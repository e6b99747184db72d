#include "entry/ClassDeletion.h"

#include "entry/AssignmentGroups.h"

#include "data/DanshuangkeIndex.h"
#include "data/HebankeIndex.h"
#include "data/SelectionIndex.h"
#include "platform/db/Connection.h"

namespace entry {

void DeleteBanjiCascade(const QString& banjiID, const CTeacherSubjectIndex& teacherSubject,
                        const CDanshuangkeIndex& danshuangke, const CHebankeIndex& hebanke,
                        platform::db::Connection& connection) {
    if (banjiID.isEmpty())
        return;
    connection.Execute(QStringLiteral("DELETE FROM BanjiInfo WHERE ID=?"), {banjiID});
    connection.Execute(QStringLiteral("DELETE FROM CourseAll WHERE BanjiID=?"), {banjiID});
    connection.Execute(QStringLiteral("DELETE FROM TeacherSubject WHERE BanjiID=?"), {banjiID});
    // The assignments come from the loaded copy: their rows are gone from the database by now.
    const int first = teacherSubject.FindFirstByBanjiID(banjiID);
    if (first >= 0) {
        const int last = teacherSubject.FindLastByBanjiID(banjiID);
        for (int i = first; i <= last; ++i)
            DeleteAssignmentGroups(teacherSubject.GetAtByBanjiID(i), danshuangke, hebanke, connection);
    }
    // What no assignment led to: a pair of the class, or a combined class holding it, would
    // name a class that is gone.
    DeleteGroupsOfClass(banjiID, connection);
}

}  // namespace entry
