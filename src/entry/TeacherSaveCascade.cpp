#include "entry/TeacherSaveCascade.h"

#include "entry/AssignmentGroups.h"

#include "data/DanshuangkeIndex.h"
#include "data/HebankeIndex.h"
#include "data/SelectionIndex.h"
#include "platform/db/Connection.h"

namespace entry {

void DeleteTeacherWithDependants(platform::db::Connection& db, const QString& teacherID,
                                 const TeacherCascadeTables& loaded) {
    if (teacherID.isEmpty())
        return;
    static const char* const statements[] = {
        "DELETE FROM TeacherInfo WHERE ID=?",
        "DELETE FROM TeacherResTimeslice WHERE TeacherID=?",
        "DELETE FROM TeacherResMost WHERE TeacherID=?",
        "DELETE FROM TeacherTimesliceMost WHERE TeacherID=?",
        "DELETE FROM TeacherWubieMost WHERE TeacherID=?",
        "DELETE FROM CourseAll WHERE TeacherID=?",
        "DELETE FROM TeacherSubject WHERE TeacherID=?",
    };
    for (const char* sql : statements)
        db.Execute(QString::fromLatin1(sql), {teacherID});

    // The assignments come from the table as loaded: the file no longer has them, but the pairs
    // and combined classes built on them are still there.
    CTeacherSubjectIndex scratch;
    for (int i = 0; i < loaded.assignments.GetSize(); ++i) {
        const tagTEACHERSUBJECT row = loaded.assignments.GetAt(i);
        if (row.TeacherID == teacherID)
            scratch.Insert(row);
    }
    for (int i = 0; i < scratch.GetSize(); ++i)
        DeleteAssignmentGroups(scratch.GetAt(i), loaded.danshuangke, loaded.hebanke, db);
}

}  // namespace entry
