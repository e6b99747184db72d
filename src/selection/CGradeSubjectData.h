#pragma once

#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/HebankeIndex.h"
#include "data/SchoolRecord.h"
#include "data/SelectionIndex.h"
#include "data/StrandedPairs.h"
#include "data/UnitsNoRunPlaces.h"
#include "data/ZhukeZaoduMap.h"

#include <optional>

namespace platform::db {
class Connection;
}

// The tables of the grade course selection without any widget: what is stored, what the user
// sees, the selected grade's rows and the pending changes, with the editing and saving rules.
class CGradeSubjectData {
public:
    CGradeSubjectIndex m_GradeSubjectSaved;   // as stored in GradeSubject
    CGradeSubjectIndex m_GradeSubjectAll;     // the working rows of every grade
    CGradeSubjectIndex m_GradeSubjectGrade;   // the working rows of the selected grade
    CGradeSubjectIndex m_GradeSubjectDelete;  // pending deletions
    CGradeSubjectIndex m_GradeSubjectInsert;  // pending insertions
    CGradeSubjectIndex m_GradeSubjectUpdate;  // pending updates
    CGradeIndex m_Grade;
    CSubjectIndex m_Subject;
    CHebankeIndex m_Hebanke;          // read by the save's cascade only
    CDanshuangkeIndex m_Danshuangke;  // read by the save's cascade only
    CTeacherSubjectIndex m_TeacherSubject;  // the assignments the last deleted row took
    CTeacherSubjectIndex m_Assigned;        // every assignment as stored, kept in step by the save
    CInfoIndex m_Banji;                     // the classes, for naming them
    CSchoolRecord m_School;                 // the week and the links judge what a run can place
    CZhukeZaoduMap m_ZhukeZaodu;
    // Added rows whose periods no run places, in the order added, until the dialog has told them.
    std::vector<UnitNotPlaced> m_AddedNoRunPlaces;

    // Reads every table the dialog needs; a database error is thrown after the tables read so
    // far have been filled.
    void LoadGradesAndSubjects(platform::db::Connection& db);
    void LoadSelections(platform::db::Connection& db);

    // Rebuilds the selected grade's rows from the working rows.
    void SelectGrade(const QString& gradeID);
    // A class of the row's grade whose assignments give the row's subject more periods than the
    // row does: the one with the most (the first by ID among equals), with its periods.
    struct ClassAssigned {
        QString banjiID;
        int periods = 0;
    };
    std::optional<ClassAssigned> ClassAssignedAbove(const tagGRADESUBJECT& row) const;
    // Adds (grade, subject, num) unless the grade has the subject: its position in the grade's
    // rows, or -1 when nothing changed. Periods below what a class of the grade already has
    // assigned in the subject are refused too; `refusal` then gets the text naming the class.
    int Add(const tagGRADESUBJECT& row, QString* refusal = nullptr);
    // Notes a row just added to the working rows when no run places what it gives, whatever its
    // options: it stays, and the clerk is told.
    void NoteAddition(const tagGRADESUBJECT& row);
    // Deletes the grade's row of the subject; false when the grade lacks it.
    bool Delete(const QString& gradeID, const QString& subjectID);
    // Back to the stored rows; the selected grade's rows are rebuilt for gradeID.
    void Discard(const QString& gradeID);

    bool HasPending() const {
        return m_GradeSubjectDelete.GetSize() + m_GradeSubjectInsert.GetSize() + m_GradeSubjectUpdate.GetSize() > 0;
    }
    bool HasDeletions() const { return m_GradeSubjectDelete.GetSize() > 0; }
    // "%s已选课总节数:%d 节" for the grade, over the working rows.
    QString TotalText(const QString& gradeID) const;

    // What the pending deletions take from the pairs' placement: the stored assignments of each
    // deleted subject in the grade's classes, with the pairs and groups built on them. Throws
    // DbError.
    PairCourseChange PendingPairChange(platform::db::Connection& db) const;
    // Writes the pending changes in one transaction: deletions with the teaching assignments
    // of the subject in the grade's classes, their lessons and their combined classes and
    // odd/even pairs, and the self-study lessons of the subject in those classes, and the
    // morning-reading pairs and groups the deletions leave unplaced (StrandedPairs.h); then
    // insertions; then updates, each class keeping no more self-study lessons than the new
    // periods. On success the stored rows follow and nothing stays pending; a database error
    // rolls everything back, changes nothing here and is rethrown.
    // `stranded`: the units the deletion warning named, judged on the course it was asked of;
    // judged here when none was told.
    void WritePending(platform::db::Connection& db, const std::optional<StrandedUnits>& stranded = std::nullopt);
};
