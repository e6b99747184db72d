#pragma once

#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/HebankeIndex.h"
#include "data/SchoolRecord.h"
#include "data/SelectionIndex.h"
#include "data/StrandedPairs.h"
#include "data/UnitsNoRunPlaces.h"
#include "data/ZhukeZaoduMap.h"
#include "selection/AssignmentShare.h"

#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

// The tables of the teacher course selection without any widget: the assignments as stored, as
// the user sees them, the selected teacher's and class's rows and the pending changes, the
// lookup tables, the self-study entries, and the rules for editing, totals and saving.
class CTeacherSubjectData {
public:
    CTeacherSubjectIndex m_TeacherSubjectSaved;
    CTeacherSubjectIndex m_TeacherSubjectAll;
    CTeacherSubjectIndex m_TeacherSubjectTeacher;  // the selected teacher's rows (list view 1044)
    CTeacherSubjectIndex m_TeacherSubjectBanji;    // the selected class's rows and self-study (1046)
    CTeacherSubjectIndex m_TeacherSubjectInsert;
    CTeacherSubjectIndex m_TeacherSubjectUpdate;
    CTeacherSubjectIndex m_TeacherSubjectDelete;
    CInfoIndex m_Jiaoyanzu;
    CTeacherIndex m_Teacher;
    CGradeIndex m_Grade;
    CSubjectIndex m_Subject;
    CGradeSubjectIndex m_GradeSubject;
    CInfoIndex m_Banji;
    CHebankeIndex m_Hebanke;          // read by the save's cascade only
    CDanshuangkeIndex m_Danshuangke;  // read by the save's cascade only
    CPairCountList m_Zixike;          // self-study periods of every class, without teacher
    CSchoolRecord m_School;           // the week and the links judge what a run can place
    CZhukeZaoduMap m_ZhukeZaodu;
    // Added assignments that no run places, in the order added, until the dialog has told them;
    // and every added one, judged when told whether only 每天早读设置 随便 places it, once the
    // whole addition (an import may bring the main lessons a reading rests on) is in.
    std::vector<UnitNotPlaced> m_AddedNoRunPlaces;
    std::vector<tagTEACHERSUBJECT> m_Added;

    // Reads every table in the dialog's order and builds the self-study entries; a database
    // error is thrown with the tables read so far filled.
    void Load(platform::db::Connection& db);
    // One entry per class number 1..Banjishu of the grade and self-study row of its selection.
    void BuildZixike();

    static QString GradeOfBanji(const QString& banjiID) { return banjiID.left(3); }
    // The periods the grade gives the subject minus what the working set gives the class in it.
    int OpenPeriods(const QString& banjiID, const QString& subjectID) const;
    // Subjects of the class's grade, other than self-study, with periods still open: positions
    // in the subject ID order, in descending subject ID.
    std::vector<int> OpenSubjects(const QString& banjiID) const;

    void BuildClassView(const QString& banjiID);
    void BuildTeacherView(const QString& teacherID);

    // What the assignment's combined classes and pair sides take of its periods.
    selection::GroupShare GroupShareOf(const tagTEACHERSUBJECT& rec) const {
        return selection::GroupShareOf(rec, m_Hebanke, m_Danshuangke, m_Banji);
    }
    // Adds the assignment unless the teacher has it already, with at most the periods still
    // open for its class and subject: its position in the teacher view, or -1 when nothing
    // changed (also when no period is open). Periods below what its combined classes and pair
    // sides take are refused too; `refusal` then gets the text that names them.
    int AddAssignment(const tagTEACHERSUBJECT& rec, QString* refusal = nullptr);
    // Notes an assignment just added to the working set when no run places it, whatever its
    // options: it stays, and the clerk is told.
    void NoteAddition(const tagTEACHERSUBJECT& rec);
    // What the additions since the last call leave unplaced: by every run, and by a run under
    // 尽量与第一节衔接 (readings without the teacher's own main lessons in the class, without a
    // link, or with one 上午 period); forgets them.
    UnitsAChangeLeaves TakeAddedUnplaced();
    // Deletes the assignments by their keys (last first); self-study rows have no teacher and
    // are never assignments.
    void DeleteAssignments(const std::vector<tagTEACHERSUBJECT>& records);
    void DeleteAllAssignments();
    void Discard();
    bool HasPending() const {
        return m_TeacherSubjectInsert.GetSize() + m_TeacherSubjectUpdate.GetSize() + m_TeacherSubjectDelete.GetSize() > 0;
    }
    bool HasDeletions() const { return m_TeacherSubjectDelete.GetSize() > 0; }

    int SchoolTotal() const { return m_TeacherSubjectAll.SumNum() + m_Zixike.SumNum(); }
    int ClassTotalWithZixi(const QString& banjiID) const {
        return m_TeacherSubjectAll.SumNumByBanjiID(banjiID) + m_Zixike.SumNumByBanjiID(banjiID);
    }
    // The totals texts of the dialog; names are looked up by ID (empty when unknown).
    QString ClassViewSummary(const QString& banjiID, const QString* teacherID) const;
    QString TeacherViewSummary(const QString& teacherID, const QString* banjiID) const;
    QString AfterAddSummary(const QString& teacherID, const QString& banjiID) const;
    QString AfterDeleteSummary(const QString& teacherID, const QString& banjiID) const;

    // What the pending changes do to the course: the deleted assignments go, with the pairs and
    // groups built on them; the added ones, and those with new periods, come in.
    PairCourseChange PendingPairChange() const;
    // Writes the pending changes in one transaction: each deletion with its lessons, pairs and
    // combined classes, and the morning-reading pairs and groups the deletions leave unplaced
    // (StrandedPairs.h), then the insertions, then the updates, each with its placed ordinary
    // lessons beyond its new periods. On success the stored rows and the combined classes and
    // pairs follow and nothing stays pending; a database error rolls back, changes nothing here
    // and is rethrown.
    // `stranded`: the units the deletion warning named, judged on the course it was asked of;
    // judged here when none was told.
    void WritePending(platform::db::Connection& db, const std::optional<StrandedUnits>& stranded = std::nullopt);
};
