#include "entry/SubjectSaveCascade.h"

#include "entry/AssignmentGroups.h"

#include "platform/db/Connection.h"

namespace entry {

void DeleteSubjectWithDependants(platform::db::Connection& db, const QString& subjectID,
                                 const SubjectCascadeTables& loaded) {
    if (subjectID.isEmpty())
        return;
    // The record the clerk deleted must still be there; its dependants may be few or none.
    db.Execute(QStringLiteral("DELETE FROM SubjectInfo WHERE ID=?"), {subjectID}, platform::db::Expect::StoredRecord);
    static const char* const statements[] = {
        "DELETE FROM SubjectResTimeslice WHERE SubjectID=?",
        "DELETE FROM SubjectResMost WHERE SubjectID=?",
        "DELETE FROM SubjectTimesliceMost WHERE SubjectID=?",
        "DELETE FROM SubjectWubieMost WHERE SubjectID=?",
        "DELETE FROM GradeSubject WHERE SubjectID=?",
        "DELETE FROM TeacherSubject WHERE SubjectID=?",
        "DELETE FROM CourseAll WHERE SubjectID=?",
    };
    for (const char* sql : statements)
        db.Execute(QString::fromLatin1(sql), {subjectID});
    db.Execute(QStringLiteral("DELETE FROM Zhuke_Zaodu WHERE ZhukeID=? OR ZaoduID=?"), {subjectID, subjectID});

    DeleteGroupsOfLoadedAssignments(
        loaded, [&](const tagTEACHERSUBJECT& row) { return row.SubjectID == subjectID; }, db);
    // What no assignment led to: a combined class or pair side of the subject would name a
    // subject that is gone.
    DeleteGroupsOfSubject(subjectID, db);
}

}  // namespace entry
