#include "entry/TeacherSaveCascade.h"

#include "entry/AssignmentGroups.h"

#include "platform/db/Connection.h"

namespace entry {

void DeleteTeacherWithDependants(platform::db::Connection& db, const QString& teacherID,
                                 const TeacherCascadeTables& loaded) {
    if (teacherID.isEmpty())
        return;
    // The record the clerk deleted must still be there; its dependants may be few or none.
    db.Execute(QStringLiteral("DELETE FROM TeacherInfo WHERE ID=?"), {teacherID}, platform::db::Expect::StoredRecord);
    static const char* const statements[] = {
        "DELETE FROM TeacherResTimeslice WHERE TeacherID=?",
        "DELETE FROM TeacherResMost WHERE TeacherID=?",
        "DELETE FROM TeacherTimesliceMost WHERE TeacherID=?",
        "DELETE FROM TeacherWubieMost WHERE TeacherID=?",
        "DELETE FROM CourseAll WHERE TeacherID=?",
        "DELETE FROM TeacherSubject WHERE TeacherID=?",
    };
    for (const char* sql : statements)
        db.Execute(QString::fromLatin1(sql), {teacherID});

    DeleteGroupsOfLoadedAssignments(
        loaded, [&](const tagTEACHERSUBJECT& row) { return row.TeacherID == teacherID; }, db);
    // What no assignment led to: a combined class or pair side of the teacher would name a
    // teacher that is gone.
    DeleteGroupsOfTeacher(teacherID, db);
}

}  // namespace entry
