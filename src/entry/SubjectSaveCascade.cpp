#include "entry/SubjectSaveCascade.h"

#include "entry/AssignmentGroups.h"

#include "data/DanshuangkeIndex.h"
#include "data/HebankeIndex.h"
#include "data/SelectionIndex.h"
#include "platform/db/Connection.h"

namespace entry {

void DeleteSubjectWithDependants(platform::db::Connection& db, const QString& subjectID,
                                 const SubjectCascadeTables& loaded) {
    if (subjectID.isEmpty())
        return;
    static const char* const statements[] = {
        "DELETE FROM SubjectInfo WHERE ID=?",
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

    // The assignments come from the table as loaded: the statements above have just removed them
    // from the file, but the pairs and combined classes built on them are still there.
    CTeacherSubjectIndex scratch;
    for (int i = 0; i < loaded.assignments.GetSize(); ++i) {
        const tagTEACHERSUBJECT row = loaded.assignments.GetAt(i);
        if (row.SubjectID == subjectID)
            scratch.Insert(row);
    }
    for (int i = 0; i < scratch.GetSize(); ++i)
        DeleteAssignmentGroups(scratch.GetAt(i), loaded.danshuangke, loaded.hebanke, db);
}

}  // namespace entry
