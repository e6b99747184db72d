#include "entry/AssignmentGroups.h"

#include "data/CourseLeftovers.h"
#include "data/DanshuangkeIndex.h"
#include "data/HebankeIndex.h"
#include "data/SelectionIndex.h"
#include "data/StrandedPairs.h"
#include "data/TableLoader.h"
#include "platform/db/Connection.h"

namespace entry {

namespace {

// Every combined class and pair that the two queries select by the ID, deleted whole.
void deleteSelected(platform::db::Connection& connection, const QString& groups, const QString& pairs,
                    const QString& id) {
    if (id.isEmpty())
        return;
    for (const QString& groupID : data::ReadFirstColumn(connection, groups, {id}))
        DeleteCombinedClass(groupID, connection);
    for (const QString& pairID : data::ReadFirstColumn(connection, pairs, {id}))
        DeleteOddEvenPair(pairID, connection);
}

}  // namespace

void DeleteAssignmentGroups(const tagTEACHERSUBJECT& assignment, const CDanshuangkeIndex& danshuangke,
                            const CHebankeIndex& hebanke, platform::db::Connection& connection) {
    // Without a class there is no pair or member row to match.
    if (assignment.BanjiID.isEmpty())
        return;

    // Odd/even-week pairs of the class: the whole pair goes when any side is this assignment.
    for (const QString& pairID : PairsBuiltOn(danshuangke, assignment))
        DeleteOddEvenPair(pairID, connection);

    // Combined classes of the teacher and subject that hold the class.
    for (const QString& groupID : GroupsBuiltOn(hebanke, assignment))
        DeleteCombinedClass(groupID, connection);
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

void DeleteGroupsOfTeacher(const QString& teacherID, platform::db::Connection& connection) {
    deleteSelected(connection, QStringLiteral("SELECT DISTINCT ID FROM HebankeTS WHERE TeacherID=?"),
                   QStringLiteral("SELECT DISTINCT ID FROM DanshuangkeTS WHERE TeacherID=?"), teacherID);
}

void DeleteGroupsOfSubject(const QString& subjectID, platform::db::Connection& connection) {
    deleteSelected(connection, QStringLiteral("SELECT DISTINCT ID FROM HebankeTS WHERE SubjectID=?"),
                   QStringLiteral("SELECT DISTINCT ID FROM DanshuangkeTS WHERE SubjectID=?"), subjectID);
}

void DeleteGroupsOfClass(const QString& banjiID, platform::db::Connection& connection) {
    deleteSelected(connection, QStringLiteral("SELECT DISTINCT ID FROM HebankeB WHERE BanjiID=?"),
                   QStringLiteral("SELECT DISTINCT ID FROM DanshuangkeB WHERE BanjiID=?"), banjiID);
}

}  // namespace entry
