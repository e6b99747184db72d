/*
 * Keeps the grade course selection as three views of GradeSubject rows (stored, working for every
 * grade, and the selected grade's), plus pending insertions, updates and deletions queued against
 * the stored rows. LoadGradesAndSubjects and LoadSelections fill the tables, and SelectGrade
 * rebuilds the grade view from the working rows. Add and Delete edit both working views and queue
 * the change; Discard copies the stored rows back and empties the queues. WritePending writes the
 * queue in one transaction, cascading deletions into assignments, lessons, pairs and combined
 * classes, and only after the commit moves the new stored rows and assignment list into place.
 */
#include "selection/CGradeSubjectData.h"
#include "selection/DeleteStoredAssignment.h"

#include "data/TableLoader.h"
#include "entry/AssignmentGroups.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "selection/PendingChanges.h"

#include "data/RecordReaders.h"

void CGradeSubjectData::LoadGradesAndSubjects(platform::db::Connection& db) {
    // The week first: when a later table fails to load, the week still judges what is added.
    m_School = CSchoolRecord();
    m_School.Load(db);
    m_ZhukeZaodu.Load(db);
    m_Grade.Load(db);
    m_Subject.Load(db);
}

void CGradeSubjectData::LoadSelections(platform::db::Connection& db) {
    m_GradeSubjectSaved.Load(db);
    // The working rows start as a copy of the stored ones, so edits never touch
    // m_GradeSubjectSaved until a save.
    m_GradeSubjectAll = m_GradeSubjectSaved;
    m_Hebanke.Load(db);
    m_Danshuangke.Load(db);
    m_Assigned.Load(db);
    m_Banji.Load(db, CInfoIndex::Table::BanjiInfo);
}

void CGradeSubjectData::SelectGrade(const QString& gradeID) {
    // Cleared first, so a grade with no rows, or an empty grade ID that finds none, leaves an
    // empty view.
    m_GradeSubjectGrade.RemoveAll();
    const int first = m_GradeSubjectAll.FindFirstByGradeID(gradeID);
    const int last = m_GradeSubjectAll.FindLastByGradeID(gradeID);
    if (first < 0)
        return;
    // Copies every working row from the first to the last position found for the grade.
    for (int i = first; i <= last; ++i)
        m_GradeSubjectGrade.Insert(m_GradeSubjectAll.GetAt(i));
}

std::optional<CGradeSubjectData::ClassAssigned> CGradeSubjectData::ClassAssignedAbove(const tagGRADESUBJECT& row) const {
    // A grade's classes are those whose ID starts with the grade's ID.
    if (row.GradeID.isEmpty())
        return std::nullopt;
    std::optional<ClassAssigned> most;
    QString banji;
    int sum = 0;
    // Called at each change of class and once after the loop. A class counts only when its summed
    // periods exceed the row's, and it replaces the best so far only with strictly more. Example:
    // with row Num 4, two classes summing 5 each keep the first one met, and a later class summing
    // 6 replaces it.
    const auto weigh = [&] {
        if (sum > row.Num && (!most || sum > most->periods))
            most = ClassAssigned{banji, sum};
    };
    // The class order runs by descending class ID; a later class with as many does not replace
    // an earlier one, so the first by ascending ID is kept by walking from the end.
    for (int i = m_Assigned.GetSize() - 1; i >= 0; --i) {
        const tagTEACHERSUBJECT a = m_Assigned.GetAtByBanjiID(i);
        if (a.SubjectID != row.SubjectID || !a.BanjiID.startsWith(row.GradeID))
            continue;
        // A class's assignments come together in this order, so a new class ID closes the previous
        // class's sum.
        if (a.BanjiID != banji) {
            weigh();
            banji = a.BanjiID;
            sum = 0;
        }
        sum += a.Num;
    }
    // The last class met has not been weighed inside the loop.
    weigh();
    return most;
}

int CGradeSubjectData::Add(const tagGRADESUBJECT& row, QString* refusal) {
    // A duplicate in either working view is refused without setting a refusal text, which the
    // dialog reads as nothing to report.
    if (m_GradeSubjectGrade.Contains(row) || m_GradeSubjectAll.Contains(row))
        return -1;
    if (const std::optional<ClassAssigned> above = ClassAssignedAbove(row)) {
        if (refusal)
            *refusal = QStringLiteral("%1已安排%2%3节,%4的%2不能少于%3节。")
                           .arg(m_Banji.GetByID(above->banjiID).Quancheng, m_Subject.GetByID(row.SubjectID).Quancheng)
                           .arg(above->periods)
                           .arg(m_Grade.GetByID(row.GradeID).Quancheng);
        return -1;
    }
    // The returned position is the row's index in the grade view, which the dialog uses to find
    // and select the new list item.
    const int at = m_GradeSubjectGrade.Insert(row);
    m_GradeSubjectAll.Insert(row);
    selection::QueueAddition(m_GradeSubjectSaved, m_GradeSubjectInsert, m_GradeSubjectUpdate, m_GradeSubjectDelete, row);
    // Noted only after the row is in the working rows; the note never stops the addition.
    NoteAddition(row);
    return at;
}

void CGradeSubjectData::NoteAddition(const tagGRADESUBJECT& row) {
    const SubjectUnitSurroundings around{m_Subject, m_ZhukeZaodu, m_School};
    if (std::optional<UnitNotPlaced> unit = GradeSubjectNoRunPlaces(row, around, m_Grade))
        m_AddedNoRunPlaces.push_back(std::move(*unit));
}

bool CGradeSubjectData::Delete(const QString& gradeID, const QString& subjectID) {
    // The row is fetched before the check but used only once the grade is known to hold the
    // subject.
    const tagGRADESUBJECT row = m_GradeSubjectGrade.GetByGradeIDAndSubjectID(gradeID, subjectID);
    if (!m_GradeSubjectGrade.ContainsGradeIDAndSubjectID(gradeID, subjectID))
        return false;
    m_GradeSubjectGrade.RemoveByGradeIDAndSubjectID(gradeID, subjectID);
    m_GradeSubjectAll.RemoveByGradeIDAndSubjectID(gradeID, subjectID);
    // The deletion keeps the stored row, as it is stored.
    const tagGRADESUBJECT stored = m_GradeSubjectSaved.Contains(row) ? m_GradeSubjectSaved.GetByGradeIDAndSubjectID(gradeID, subjectID) : row;
    selection::QueueDeletion(m_GradeSubjectSaved, m_GradeSubjectInsert, m_GradeSubjectUpdate, m_GradeSubjectDelete, stored);
    return true;
}

void CGradeSubjectData::Discard(const QString& gradeID) {
    // The grade view is rebuilt from the restored working rows, and then every pending queue is
    // emptied.
    m_GradeSubjectAll = m_GradeSubjectSaved;
    SelectGrade(gradeID);
    m_GradeSubjectInsert.RemoveAll();
    m_GradeSubjectUpdate.RemoveAll();
    m_GradeSubjectDelete.RemoveAll();
}

QString CGradeSubjectData::TotalText(const QString& gradeID) const {
    return QStringLiteral("%1已选课总节数:%2 节")
        .arg(m_Grade.GetByID(gradeID).Quancheng, QString::number(m_GradeSubjectAll.SumNumByGradeID(gradeID)));
}

namespace {

using platform::Variant;

// A grade's classes are those whose ID starts with the grade's ID.
const QString kAssignmentsOfGradeSubject = QStringLiteral("FROM TeacherSubject WHERE substr(BanjiID,1,?)=? AND SubjectID=?");
// Binds the grade ID's length and the grade ID for the prefix test, then the subject. Example:
// grade "01" gives substr(BanjiID,1,2)='01', which matches class "0103".
platform::db::Params gradeSubjectKey(const tagGRADESUBJECT& row) {
    return {Variant(int(row.GradeID.size())), Variant(row.GradeID), Variant(row.SubjectID)};
}

// The stored assignments of the subject in the classes of the grade, which go with the grade's
// subject; none for an empty grade ID, which would name every class of the school.
CTeacherSubjectIndex assignmentsOfGradeSubject(platform::db::Connection& db, const tagGRADESUBJECT& row) {
    CTeacherSubjectIndex out;
    if (row.GradeID.isEmpty())
        return out;
    for (platform::db::Recordset rs(db, QStringLiteral("SELECT * ") + kAssignmentsOfGradeSubject, gradeSubjectKey(row));
         !rs.IsEOF(); rs.MoveNext())
        out.Insert(data::ReadTeacherSubject(rs));
    return out;
}

}  // namespace

PairCourseChange CGradeSubjectData::PendingPairChange(platform::db::Connection& db) const {
    PairCourseChange change;
    // Reads the database, not the working rows, so the change names what the stored deletions
    // would take.
    for (const tagGRADESUBJECT& row : m_GradeSubjectDelete.byGradeID().Items())
        for (const tagTEACHERSUBJECT& assignment : assignmentsOfGradeSubject(db, row).byTeacherID().Items())
            change.assignmentsGone.push_back(assignment);
    return change;
}

void CGradeSubjectData::WritePending(platform::db::Connection& db, const std::optional<StrandedUnits>& stranded) {
    if (!HasPending())
        return;
    // Changes go to a copy of the stored rows; the members move into place only after Commit, so a
    // throw inside the block leaves this object unchanged.
    CGradeSubjectIndex saved = m_GradeSubjectSaved;
    CTeacherSubjectIndex taken;
    std::vector<tagTEACHERSUBJECT> takenByAll;
    {
        platform::db::Transaction transaction(db);
        // Judged inside the transaction and before any deletion, while the pairs still stand. It
        // uses the units the warning named when they are given, otherwise those found now when
        // there are deletions, else none.
        const StrandedUnits strandedUnits =
            stranded ? *stranded : HasDeletions() ? FindStranded(db, PendingPairChange(db)).units : StrandedUnits();
        for (const tagGRADESUBJECT& row : m_GradeSubjectDelete.byGradeID().Items()) {
            db.Execute(QStringLiteral("DELETE FROM GradeSubject WHERE GradeID=? AND SubjectID=?"),
                       {Variant(row.GradeID), Variant(row.SubjectID)}, platform::db::Expect::StoredRecord);
            saved.Remove(row);
            // The class assignments are read before they are deleted below, so each can have its
            // lessons and groups removed; taken keeps only the last deleted row's set.
            taken = assignmentsOfGradeSubject(db, row);
            // An empty grade ID would match every class, so such a row removes only its
            // GradeSubject record.
            if (row.GradeID.isEmpty())
                continue;
            db.Execute(QStringLiteral("DELETE ") + kAssignmentsOfGradeSubject, gradeSubjectKey(row));
            // Each assignment's own lessons go with it, then its pairs and combined classes.
            for (const tagTEACHERSUBJECT& assignment : taken.byTeacherID().Items()) {
                DeleteAssignmentLessons(db, assignment);
                entry::DeleteAssignmentGroups(assignment, m_Danshuangke, m_Hebanke, db);
                takenByAll.push_back(assignment);
            }
            DeleteSelfStudyLessons(db, row.GradeID, row.SubjectID);
        }
        // Stranded pairs are removed after all deletions and before any insertion.
        DeleteStranded(strandedUnits, db);
        for (const tagGRADESUBJECT& row : m_GradeSubjectInsert.byGradeID().Items()) {
            db.Execute(QStringLiteral("INSERT INTO GradeSubject(GradeID,SubjectID,Num) VALUES(?,?,?)"),
                       {Variant(row.GradeID), Variant(row.SubjectID), Variant(row.Num)});
            saved.Insert(row);
        }
        for (const tagGRADESUBJECT& row : m_GradeSubjectUpdate.byGradeID().Items()) {
            db.Execute(QStringLiteral("UPDATE GradeSubject SET Num=? WHERE GradeID=? AND SubjectID=?"),
                       {Variant(row.Num), Variant(row.GradeID), Variant(row.SubjectID)},
                       platform::db::Expect::StoredRecord);
            saved.Update(row);
            // A changed count leaves each class no more self-study lessons than the new Num.
            DeleteSelfStudyLessonsAbove(db, row.GradeID, row.SubjectID, row.Num);
        }
        transaction.Commit();
    }
    m_GradeSubjectSaved = std::move(saved);
    m_TeacherSubject = std::move(taken);
    // Assignments removed by the cascade leave m_Assigned too, so later ClassAssignedAbove checks
    // no longer count them.
    for (const tagTEACHERSUBJECT& assignment : takenByAll)
        m_Assigned.Remove(assignment);
    m_GradeSubjectInsert.RemoveAll();
    m_GradeSubjectUpdate.RemoveAll();
    m_GradeSubjectDelete.RemoveAll();
}
