/*
 * Looks up constraint rows in the engine's index tables by grade, subject, teacher, day or slot,
 * and takes assigned lessons off a teacher's count. The slot lookups fill a key row and hand it to
 * the table. The count lookups find a position and read the row at that position.
 */
#include "scheduling/engine/PaikeEngine.h"

tagSUBJECTRESTIMESLICE LookupSubjectResTimeslice(const CSubjectResTimesliceIndex& table, const QString& gradeID,
                                                 const QString& subjectID, const tagTIMESLICE& slot) {
    tagSUBJECTRESTIMESLICE key;
    key.SubjectID = subjectID;
    key.GradeID = gradeID;
    key.Timeslice = slot;
    // Uses the table's grade-keyed lookup; LookupSubjectResTimesliceBySubject fills the very same
    // key but calls Get instead.
    return table.GetByGradeID(key);
}

tagSUBJECTRESTIMESLICE LookupSubjectResTimesliceBySubject(const CSubjectResTimesliceIndex& table,
                                                          const QString& gradeID, const QString& subjectID,
                                                          const tagTIMESLICE& slot) {
    tagSUBJECTRESTIMESLICE key;
    key.SubjectID = subjectID;
    key.GradeID = gradeID;
    key.Timeslice = slot;
    return table.Get(key);
}

tagSUBJECTRESMOST LookupSubjectResMost(const CSubjectResMostIndex& table, const QString& gradeID,
                                       const QString& subjectID, int xingqi) {
    // The position from FindByGradeID goes straight to GetAtByGradeID; the same find-then-read
    // pattern serves the period and part-of-day maxima below.
    return table.GetAtByGradeID(table.FindByGradeID(gradeID, subjectID, xingqi));
}

tagSUBJECTTIMESLICEMOST LookupSubjectTimesliceMost(const CSubjectTimesliceMostIndex& table, const QString& gradeID,
                                                   const QString& subjectID, int wubie, int kejie) {
    return table.GetAtByGradeID(table.FindByGradeID(gradeID, subjectID, wubie, kejie));
}

tagSUBJECTWUBIEMOST LookupSubjectWubieMost(const CSubjectWubieMostIndex& table, const QString& gradeID,
                                           const QString& subjectID, int wubie) {
    return table.GetAtByGradeID(table.FindByGradeID(gradeID, subjectID, wubie));
}

// Keyed by teacher and day only; no grade enters this lookup.
tagTEACHERRESMOST LookupTeacherResMost(const CTeacherResMostIndex& table, const QString& teacherID, int xingqi) {
    return table.GetAt(table.Find(teacherID, xingqi));
}

// Only the teacher, subject and class of the assignment are used; its own Num is ignored, and the
// table's result is passed back unchanged.
int SubtractTeacherSubjectNum(CTeacherSubjectIndex& table, tagTEACHERSUBJECT assignment, int n) {
    return table.SubtractNum(assignment.TeacherID, assignment.SubjectID, assignment.BanjiID, n);
}
