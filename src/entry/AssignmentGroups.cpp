#include "entry/AssignmentGroups.h"

#include "data/DanshuangkeIndex.h"
#include "data/HebankeIndex.h"
#include "data/SelectionIndex.h"
#include "platform/db/Connection.h"

namespace entry {

void DeleteAssignmentGroups(const tagTEACHERSUBJECT& assignment, const CDanshuangkeIndex& danshuangke,
                            const CHebankeIndex& hebanke, platform::db::Connection& connection) {
    // Without a class there is no pair or member row to match.
    if (assignment.BanjiID.isEmpty())
        return;

    // Odd/even-week pairs of the class: the whole pair goes when any side is this assignment.
    const int firstPair = danshuangke.FindFirstBByBanjiID(assignment.BanjiID);
    if (firstPair >= 0) {
        const int lastPair = danshuangke.FindLastBByBanjiID(assignment.BanjiID);
        for (int i = firstPair; i <= lastPair; ++i) {
            const QString pairID = danshuangke.GetBAtByBanjiID(i).ID;
            // An empty pair ID would select every lesson that belongs to no pair at all.
            if (pairID.isEmpty())
                continue;
            const int firstSide = danshuangke.FindFirstTSByID(pairID);
            if (firstSide < 0)
                continue;
            const int lastSide = danshuangke.FindLastTSByID(pairID);
            // Each matching side runs the statements, as both sides of one pair may be
            // assignments of the class; the repeat finds nothing left.
            for (int j = firstSide; j <= lastSide; ++j) {
                const tagDANSHUANGKETS side = danshuangke.GetTSAtByID(j);
                if (side.TeacherID != assignment.TeacherID || side.SubjectID != assignment.SubjectID)
                    continue;
                connection.Execute(QStringLiteral("DELETE FROM CourseAll WHERE DanshuangID=?"), {pairID});
                connection.Execute(QStringLiteral("DELETE FROM DanshuangkeTS WHERE ID=?"), {pairID});
                connection.Execute(QStringLiteral("DELETE FROM DanshuangkeB WHERE ID=?"), {pairID});
            }
        }
    }

    // Combined classes of the teacher and subject that hold the class.
    const int firstHead = hebanke.FindFirstTSByTeacherIDAndSubjectID(assignment.TeacherID, assignment.SubjectID);
    if (firstHead < 0)
        return;
    const int lastHead = hebanke.FindLastTSByTeacherIDAndSubjectID(assignment.TeacherID, assignment.SubjectID);
    for (int i = firstHead; i <= lastHead; ++i) {
        const QString groupID = hebanke.GetTSAtByTeacherID(i).ID;
        // As with pairs: an empty group ID would select every lesson outside a group.
        if (groupID.isEmpty() || hebanke.FindB(groupID, assignment.BanjiID) < 0)
            continue;
        connection.Execute(QStringLiteral("DELETE FROM CourseAll WHERE HebanID=?"), {groupID});
        connection.Execute(QStringLiteral("DELETE FROM HebankeB WHERE ID=?"), {groupID});
        connection.Execute(QStringLiteral("DELETE FROM HebankeTS WHERE ID=?"), {groupID});
    }
}

void DeleteGroupsOfLoadedAssignments(const AssignmentCascadeTables& loaded,
                                     const std::function<bool(const tagTEACHERSUBJECT&)>& picks,
                                     platform::db::Connection& connection) {
    CTeacherSubjectIndex scratch;
    for (int i = 0; i < loaded.assignments.GetSize(); ++i) {
        const tagTEACHERSUBJECT row = loaded.assignments.GetAt(i);
        if (picks(row))
            scratch.Insert(row);
    }
    for (int i = 0; i < scratch.GetSize(); ++i)
        DeleteAssignmentGroups(scratch.GetAt(i), loaded.danshuangke, loaded.hebanke, connection);
}

}  // namespace entry
