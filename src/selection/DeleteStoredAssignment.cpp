/*
 * Deletes stored teaching assignments and trims placed lessons in CourseAll, all through
 * parameterised SQL on the one connection given. DeleteStoredAssignment removes the TeacherSubject
 * row, then the key from the in-memory `saved` index, then the assignment's lessons, and last
 * hands the odd/even pairs and combined classes to entry::DeleteAssignmentGroups. The trimming
 * functions keep the earliest lessons by Timeslice and then ID and delete the rest. One assignment
 * is trimmed with an OFFSET, and a grade's self-study with a ROW_NUMBER window per class. A class
 * belongs to a grade when its BanjiID starts with the grade ID.
 */
#include "selection/DeleteStoredAssignment.h"

#include "data/FieldReaders.h"
#include "data/SelectionIndex.h"
#include "entry/AssignmentGroups.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace {

using platform::Variant;

// The lessons `where` picks, by slot and then ID; those after the first `keep` are deleted.
void deleteLessonsBeyond(platform::db::Connection& db, const QString& where, platform::db::Params params, int keep) {
    // The keep count is appended last because its OFFSET placeholder follows those of `where`.
    // Clamping at 0 makes a negative count delete every matching lesson; with keep 3 and five
    // lessons, the fourth and fifth by slot go.
    params.push_back(Variant(std::max(0, keep)));
    // LIMIT -1 is SQLite's form for no upper bound, and OFFSET needs a LIMIT clause to stand on.
    db.Execute(QStringLiteral("DELETE FROM CourseAll WHERE ID IN (SELECT ID FROM CourseAll WHERE ") + where +
                   QStringLiteral(" ORDER BY Timeslice, ID LIMIT -1 OFFSET ?)"),
               params);
}

// Returns the first column of the first row, or 0 when the query gives no row at all.
int queryInt(platform::db::Connection& db, const QString& sql, const platform::db::Params& params) {
    platform::db::Recordset rs(db, sql, params);
    return rs.IsEOF() ? 0 : VariantToInt(rs.GetCollectAt(0));
}

// Binds the grade ID's length and then the grade ID: with grade "07" (length 2), classes "0701"
// and "0702" match.
const QString kClassesOfGrade = QStringLiteral("substr(BanjiID,1,?)=?");

}  // namespace

void DeleteStoredAssignment(platform::db::Connection& db, const tagTEACHERSUBJECT& assignment,
                            CTeacherSubjectIndex& saved, const CDanshuangkeIndex& danshuangke,
                            const CHebankeIndex& hebanke) {
    // The order of the values matches the placeholders TeacherID, SubjectID, BanjiID in both
    // deletes below.
    const platform::db::Params key{Variant(assignment.TeacherID), Variant(assignment.SubjectID),
                                   Variant(assignment.BanjiID)};
    db.Execute(QStringLiteral("DELETE FROM TeacherSubject WHERE TeacherID=? AND SubjectID=? AND BanjiID=?"), key,
               platform::db::Expect::StoredRecord);
    // The key leaves `saved` only after the row's DELETE ran, so a database error thrown there
    // leaves the index as it was.
    saved.Remove(assignment);
    DeleteAssignmentLessons(db, assignment);
    entry::DeleteAssignmentGroups(assignment, danshuangke, hebanke, db);
}

void DeleteAssignmentLessons(platform::db::Connection& db, const tagTEACHERSUBJECT& assignment) {
    // Deletes lessons of every Type for the key, group lessons included if they carry the same
    // teacher, subject and class.
    db.Execute(QStringLiteral("DELETE FROM CourseAll WHERE TeacherID=? AND SubjectID=? AND BanjiID=?"),
               {Variant(assignment.TeacherID), Variant(assignment.SubjectID), Variant(assignment.BanjiID)});
}

void DeleteOrdinaryLessonsAbove(platform::db::Connection& db, const tagTEACHERSUBJECT& assignment) {
    const Variant t(assignment.TeacherID), s(assignment.SubjectID), b(assignment.BanjiID);
    // What the groups take, counted as a run counts it: a combined class holding the class, and
    // each side of a pair of the class that is this teacher and subject.
    const int groups = queryInt(
        db,
        QStringLiteral("SELECT (SELECT COALESCE(SUM(MAX(h.Jieshu,0)),0) FROM HebankeTS h WHERE h.TeacherID=? AND "
                       "h.SubjectID=? AND EXISTS(SELECT 1 FROM HebankeB m WHERE m.ID=h.ID AND m.BanjiID=?)) + "
                       "(SELECT COALESCE(SUM(MAX(p.Jieshu,0)),0) FROM DanshuangkeB p JOIN DanshuangkeTS d ON "
                       "d.ID=p.ID WHERE p.BanjiID=? AND d.TeacherID=? AND d.SubjectID=?)"),
        {t, s, b, b, t, s});
    // Only ordinary lessons (Type=1) are trimmed. With Num 6, a combined class of Jieshu 2 and a
    // pair side of Jieshu 1, groups is 3 and the first 3 lessons stay; a negative Jieshu counts as
    // 0.
    deleteLessonsBeyond(db, QStringLiteral("Type=1 AND TeacherID=? AND SubjectID=? AND BanjiID=?"), {t, s, b},
                        assignment.Num - groups);
}

void DeleteSelfStudyLessonsAbove(platform::db::Connection& db, const QString& gradeID, const QString& subjectID,
                                 int num) {
    // As in DeleteSelfStudyLessons below, an empty prefix would match every class, so nothing is
    // done.
    if (gradeID.isEmpty())
        return;
    // In each class of the grade, by slot and then ID, those after the first `num`.
    db.Execute(QStringLiteral("DELETE FROM CourseAll WHERE ID IN (SELECT ID FROM (SELECT ID, ROW_NUMBER() OVER "
                              "(PARTITION BY BanjiID ORDER BY Timeslice, ID) AS n FROM CourseAll WHERE Type=4 AND "
                              "SubjectID=? AND ") +
                   kClassesOfGrade + QStringLiteral(") WHERE n > ?)"),
               {Variant(subjectID), Variant(int(gradeID.size())), Variant(gradeID), Variant(std::max(0, num))});
}

void DeleteSelfStudyLessons(platform::db::Connection& db, const QString& gradeID, const QString& subjectID) {
    // An empty grade ID would name every class of the school.
    if (gradeID.isEmpty())
        return;
    // Only Type=4 lessons go, in every slot; other lessons of the subject in those classes stay.
    db.Execute(QStringLiteral("DELETE FROM CourseAll WHERE Type=4 AND SubjectID=? AND ") + kClassesOfGrade,
               {Variant(subjectID), Variant(int(gradeID.size())), Variant(gradeID)});
}
