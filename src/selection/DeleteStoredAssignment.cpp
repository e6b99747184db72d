#include "selection/DeleteStoredAssignment.h"

#include "data/SelectionIndex.h"
#include "entry/AssignmentGroups.h"
#include "platform/db/Connection.h"

void DeleteStoredAssignment(platform::db::Connection& db, const tagTEACHERSUBJECT& assignment,
                            CTeacherSubjectIndex& saved, const CDanshuangkeIndex& danshuangke,
                            const CHebankeIndex& hebanke) {
    using platform::Variant;
    const platform::db::Params key{Variant(assignment.TeacherID), Variant(assignment.SubjectID),
                                   Variant(assignment.BanjiID)};
    db.Execute(QStringLiteral("DELETE FROM TeacherSubject WHERE TeacherID=? AND SubjectID=? AND BanjiID=?"), key);
    saved.Remove(assignment);
    DeleteAssignmentLessons(db, assignment);
    entry::DeleteAssignmentGroups(assignment, danshuangke, hebanke, db);
}

void DeleteAssignmentLessons(platform::db::Connection& db, const tagTEACHERSUBJECT& assignment) {
    using platform::Variant;
    db.Execute(QStringLiteral("DELETE FROM CourseAll WHERE TeacherID=? AND SubjectID=? AND BanjiID=?"),
               {Variant(assignment.TeacherID), Variant(assignment.SubjectID), Variant(assignment.BanjiID)});
}
