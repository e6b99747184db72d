/*
 * Keeps the teacher-subject assignments in several tables: as stored, as being edited, for the
 * shown class and for the shown teacher, plus queues of pending inserts, updates and deletions.
 * Load reads the lookups, copies the stored assignments into the working table and derives one
 * self-study row per class of each grade. AddAssignment caps a request at what the grade still
 * leaves open and refuses it below the teacher's combined-group share. It then updates the views,
 * queues the row and records it so that TakeAddedUnplaced can report units that can't be placed.
 * WritePending applies deletions, stranded units, inserts and updates in one transaction, and
 * replaces the stored tables only after the commit.
 */
#include "selection/CTeacherSubjectData.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "selection/DeleteStoredAssignment.h"
#include "selection/PendingChanges.h"

#include <algorithm>
#include <utility>

namespace {
// A subject type whose periods no teacher takes. OpenSubjects skips such subjects, and BuildZixike
// lists them for every class instead.
constexpr int kSelfStudy = 5;
}

void CTeacherSubjectData::Load(platform::db::Connection& db) {
    // The week first: when a later table fails to load, the week still judges what is added.
    m_School = CSchoolRecord();
    m_School.Load(db);
    m_ZhukeZaodu.Load(db);
    m_Jiaoyanzu.Load(db, CInfoIndex::Table::JiaoyanzuInfo);
    m_Teacher.Load(db);
    m_Hebanke.Load(db);
    m_Danshuangke.Load(db);
    m_Grade.Load(db);
    m_Subject.Load(db);
    m_GradeSubject.Load(db);
    m_Banji.Load(db, CInfoIndex::Table::BanjiInfo);
    m_TeacherSubjectSaved.Load(db);
    // Pending queues are judged against m_TeacherSubjectSaved, so the working copy starts equal to
    // it.
    m_TeacherSubjectAll = m_TeacherSubjectSaved;
    // Runs last because it needs the grades and subjects read above.
    BuildZixike();
}

// For each grade-subject row of the self-study type, it adds one entry per class k = 1..Banjishu,
// each with the grade's Num. A grade with 3 classes and Num 2 gives three entries of 2. Rows whose
// grade is not found are skipped.
void CTeacherSubjectData::BuildZixike() {
    m_Zixike.RemoveAll();
    for (const tagGRADESUBJECT& row : m_GradeSubject.byGradeID().Items()) {
        if (m_Subject.GetByID(row.SubjectID).Type != kSelfStudy)
            continue;
        const int at = m_Grade.FindByID(row.GradeID);
        if (at < 0)
            continue;
        const int classes = m_Grade.GetAt(at).Banjishu;
        for (int k = 1; k <= classes; ++k)
            m_Zixike.Insert({BanjiIDOfGrade(row.GradeID, k), row.SubjectID, row.Num});
    }
}

// The grade's periods for the subject minus what working assignments of the class already take. If
// the grade gives 5 and assignments hold 3, 2 remain.
int CTeacherSubjectData::OpenPeriods(const QString& banjiID, const QString& subjectID) const {
    return m_GradeSubject.GetByGradeIDAndSubjectID(GradeOfBanji(banjiID), subjectID).Num -
           m_TeacherSubjectAll.SumNumByBanjiIDAndSubjectID(banjiID, subjectID);
}

std::vector<int> CTeacherSubjectData::OpenSubjects(const QString& banjiID) const {
    std::vector<int> out;
    const QString grade = GradeOfBanji(banjiID);
    // Relies on the grade's rows lying together between first and last; a grade with none gives an
    // empty result.
    const int first = m_GradeSubject.FindFirstByGradeID(grade);
    const int last = m_GradeSubject.FindLastByGradeID(grade);
    if (first < 0)
        return out;
    for (int i = first; i <= last; ++i) {
        const tagGRADESUBJECT row = m_GradeSubject.GetAt(i);
        if (m_Subject.GetByID(row.SubjectID).Type == kSelfStudy)
            continue;
        // Only subjects with periods still open are offered, as positions in m_Subject.
        if (row.Num - m_TeacherSubjectAll.SumNumByBanjiIDAndSubjectID(banjiID, row.SubjectID) > 0)
            out.push_back(m_Subject.FindByID(row.SubjectID));
    }
    return out;
}

void CTeacherSubjectData::BuildClassView(const QString& banjiID) {
    m_TeacherSubjectBanji.RemoveAll();
    const int first = m_TeacherSubjectAll.FindFirstByBanjiID(banjiID);
    if (first >= 0)
        for (int i = first, last = m_TeacherSubjectAll.FindLastByBanjiID(banjiID); i <= last; ++i)
            m_TeacherSubjectBanji.Insert(m_TeacherSubjectAll.GetAtByBanjiID(i));
    const int z = m_Zixike.FindFirstByBanjiID(banjiID);
    if (z >= 0)
        for (int i = z, last = m_Zixike.FindLastByBanjiID(banjiID); i <= last; ++i) {
            const tagZixike entry = m_Zixike.GetAt(i);
            // Self-study rows carry an empty teacher ID, which DeleteAssignments skips, so they
            // can never be queued for deletion.
            m_TeacherSubjectBanji.Insert({QString(), banjiID, entry.SubjectID, entry.Num});
        }
}

void CTeacherSubjectData::BuildTeacherView(const QString& teacherID) {
    m_TeacherSubjectTeacher.RemoveAll();
    const int first = m_TeacherSubjectAll.FindFirstByTeacherID(teacherID);
    if (first < 0)
        return;
    for (int i = first, last = m_TeacherSubjectAll.FindLastByTeacherID(teacherID); i <= last; ++i)
        m_TeacherSubjectTeacher.Insert(m_TeacherSubjectAll.GetAt(i));
}

// Returns the row's position in the teacher view, or -1 when nothing was added.
int CTeacherSubjectData::AddAssignment(const tagTEACHERSUBJECT& asked, QString* refusal) {
    // An assignment names its teacher, class and subject; without them it would be a row no
    // list shows and the save would store.
    if (asked.TeacherID.isEmpty() || asked.BanjiID.isEmpty() || asked.SubjectID.isEmpty())
        return -1;
    // A row already present in either table is not added a second time.
    if (m_TeacherSubjectTeacher.Contains(asked) || m_TeacherSubjectAll.Contains(asked))
        return -1;
    // Never more than the grade still leaves open for the class and subject, whatever the spin
    // range allowed (a row of another class may have widened it); nothing when none is open.
    tagTEACHERSUBJECT rec = asked;
    // If 4 are asked and 2 are open, 2 are added; if 0 are open, nothing is added.
    rec.Num = std::min(rec.Num, OpenPeriods(rec.BanjiID, rec.SubjectID));
    if (rec.Num < 1)
        return -1;
    const selection::GroupShare share = GroupShareOf(rec);
    // The row may not hold fewer periods than the teacher's groups already take from it. The
    // refusal text is filled only when the caller passes a pointer.
    if (rec.Num < share.periods) {
        if (refusal)
            *refusal = selection::BelowGroupShareText(m_Teacher.GetByID(rec.TeacherID).Quancheng,
                                                      m_Banji.GetByID(rec.BanjiID).Quancheng,
                                                      m_Subject.GetByID(rec.SubjectID).Quancheng, share);
        return -1;
    }
    const int at = m_TeacherSubjectTeacher.Insert(rec);
    m_TeacherSubjectAll.Insert(rec);
    // QueueAddition is given the stored table and all three queues, so it decides the kind of
    // pending entry against what is stored.
    selection::QueueAddition(m_TeacherSubjectSaved, m_TeacherSubjectInsert, m_TeacherSubjectUpdate,
                             m_TeacherSubjectDelete, rec);
    NoteAddition(rec);
    return at;
}

void CTeacherSubjectData::NoteAddition(const tagTEACHERSUBJECT& rec) {
    const SubjectUnitSurroundings around{m_Subject, m_ZhukeZaodu, m_School};
    // The check for a unit with no run place happens now. The check for only-any-period places
    // waits for TakeAddedUnplaced, once the groups and pairs are final.
    if (std::optional<UnitNotPlaced> unit = AssignmentNoRunPlaces(rec, GroupShareOf(rec).periods, around, m_Banji, m_Teacher))
        m_AddedNoRunPlaces.push_back(std::move(*unit));
    m_Added.push_back(rec);
}

UnitsAChangeLeaves CTeacherSubjectData::TakeAddedUnplaced() {
    // Both lists are taken and cleared, so every addition is reported once.
    UnitsAChangeLeaves units{std::exchange(m_AddedNoRunPlaces, {}), {}};
    const SubjectUnitSurroundings around{m_Subject, m_ZhukeZaodu, m_School,
                                         OwnLessonsOf(m_TeacherSubjectAll, m_Hebanke, m_Danshuangke)};
    for (const tagTEACHERSUBJECT& added : std::exchange(m_Added, {})) {
        // Additions deleted since then are skipped, and Lookup supplies the row as it now stands.
        if (!m_TeacherSubjectAll.Contains(added))
            continue;
        const tagTEACHERSUBJECT rec = m_TeacherSubjectAll.Lookup(added);
        if (std::optional<UnitNotPlaced> unit =
                AssignmentOnlyAnyPeriodPlaces(rec, GroupShareOf(rec).periods, around, m_Banji, m_Teacher))
            units.onlyAnyPeriod.push_back(std::move(*unit));
    }
    return units;
}

void CTeacherSubjectData::DeleteAssignments(const std::vector<tagTEACHERSUBJECT>& records) {
    // Rows without a teacher, the self-study entries of the class view, are never deleted.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const tagTEACHERSUBJECT& rec = *it;
        if (rec.TeacherID.isEmpty())
            continue;
        m_TeacherSubjectTeacher.Remove(rec);
        m_TeacherSubjectBanji.Remove(rec);
        m_TeacherSubjectAll.Remove(rec);
        // A deletion keeps the row as stored.
        const tagTEACHERSUBJECT stored = m_TeacherSubjectSaved.Contains(rec) ? m_TeacherSubjectSaved.Lookup(rec) : rec;
        selection::QueueDeletion(m_TeacherSubjectSaved, m_TeacherSubjectInsert, m_TeacherSubjectUpdate,
                                 m_TeacherSubjectDelete, stored);
    }
}

void CTeacherSubjectData::DeleteAllAssignments() {
    // The rows are copied first, because DeleteAssignments removes from m_TeacherSubjectAll while
    // the loop runs.
    const std::vector<tagTEACHERSUBJECT> all = m_TeacherSubjectAll.byTeacherID().Items();
    DeleteAssignments(all);
    m_TeacherSubjectAll.RemoveAll();
    m_TeacherSubjectTeacher.RemoveAll();
}

void CTeacherSubjectData::Discard() {
    // The class view, the teacher view and the recorded additions are not touched here; callers
    // rebuild the views they show.
    m_TeacherSubjectAll = m_TeacherSubjectSaved;
    m_TeacherSubjectInsert.RemoveAll();
    m_TeacherSubjectUpdate.RemoveAll();
    m_TeacherSubjectDelete.RemoveAll();
}

QString CTeacherSubjectData::ClassViewSummary(const QString& banjiID, const QString* teacherID) const {
    const QString banji = m_Banji.GetByID(banjiID).Quancheng;
    // The class total comes from the class view, self-study rows included.
    const QString classTotal = QString::number(m_TeacherSubjectBanji.SumNum());
    const QString school = QString::number(SchoolTotal());
    if (teacherID)
        return QStringLiteral("%1已选课:%2 节\t    %3已选课:%4 节\r\n全校已选课:%5 节")
            .arg(m_Teacher.GetByID(*teacherID).Quancheng, QString::number(m_TeacherSubjectAll.SumNumByTeacherID(*teacherID)),
                 banji, classTotal, school);
    return QStringLiteral("%1已选课:%2 节\r\n全校已选课:%3 节").arg(banji, classTotal, school);
}

QString CTeacherSubjectData::TeacherViewSummary(const QString& teacherID, const QString* banjiID) const {
    const QString teacher = m_Teacher.GetByID(teacherID).Quancheng;
    const QString teacherTotal = QString::number(m_TeacherSubjectAll.SumNumByTeacherID(teacherID));
    const QString school = QString::number(SchoolTotal());
    if (banjiID)
        return QStringLiteral("%1已选课:%2 节\t    %3已选课:%4 节\r\n全校已选课:%5 节")
            .arg(teacher, teacherTotal, m_Banji.GetByID(*banjiID).Quancheng, QString::number(m_TeacherSubjectBanji.SumNum()),
                 school);
    return QStringLiteral("%1已选:%2 节\r\n全校教师已选:%3 节").arg(teacher, teacherTotal, school);
}

QString CTeacherSubjectData::AfterAddSummary(const QString& teacherID, const QString& banjiID) const {
    return QStringLiteral("%1已选:%2 节\t%3已选课:%4 节\r\n全校已选课:%5 节")
        .arg(m_Teacher.GetByID(teacherID).Quancheng, QString::number(m_TeacherSubjectAll.SumNumByTeacherID(teacherID)),
             m_Banji.GetByID(banjiID).Quancheng, QString::number(ClassTotalWithZixi(banjiID)),
             QString::number(SchoolTotal()));
}

QString CTeacherSubjectData::AfterDeleteSummary(const QString& teacherID, const QString& banjiID) const {
    return QStringLiteral("%1已选:%2 节\t%3已选课:%4 节\r\n全校已选课:%5 节")
        .arg(m_Teacher.GetByID(teacherID).Quancheng, QString::number(m_TeacherSubjectAll.SumNumByTeacherID(teacherID)),
             m_Banji.GetByID(banjiID).Quancheng, QString::number(m_TeacherSubjectAll.SumNumByBanjiID(banjiID)),
             QString::number(SchoolTotal()));
}

PairCourseChange CTeacherSubjectData::PendingPairChange() const {
    PairCourseChange change;
    change.assignmentsGone = m_TeacherSubjectDelete.byTeacherID().Items();
    change.assignmentsAdded = m_TeacherSubjectInsert.byTeacherID().Items();
    // An updated row counts as added, because its new Num is what the course now holds.
    for (const tagTEACHERSUBJECT& rec : m_TeacherSubjectUpdate.byTeacherID().Items())
        change.assignmentsAdded.push_back(rec);
    return change;
}

void CTeacherSubjectData::WritePending(platform::db::Connection& db, const std::optional<StrandedUnits>& stranded) {
    // Nothing pending means no transaction is opened.
    if (!HasPending())
        return;
    using platform::Variant;
    // Work goes on copies, so an exception before the commit leaves every member as it was.
    CTeacherSubjectIndex saved = m_TeacherSubjectSaved;
    CHebankeIndex hebanke = m_Hebanke;
    CDanshuangkeIndex danshuangke = m_Danshuangke;
    {
        platform::db::Transaction transaction(db);
        const StrandedUnits strandedUnits =
            stranded ? *stranded : HasDeletions() ? FindStranded(db, PendingPairChange()).units : StrandedUnits();
        for (const tagTEACHERSUBJECT& rec : m_TeacherSubjectDelete.byTeacherID().Items())
            DeleteStoredAssignment(db, rec, saved, m_Danshuangke, m_Hebanke);
        DeleteStranded(strandedUnits, db);
        // The combined classes and pairs the deletions took are gone: an assignment added
        // later is weighed against those that stay.
        if (HasDeletions()) {
            // Reloaded inside the transaction so that the tables left after the deletions are kept
            // once the commit succeeds.
            hebanke = CHebankeIndex();
            hebanke.Load(db);
            danshuangke = CDanshuangkeIndex();
            danshuangke.Load(db);
        }
        for (const tagTEACHERSUBJECT& rec : m_TeacherSubjectInsert.byTeacherID().Items()) {
            db.Execute(QStringLiteral("INSERT INTO TeacherSubject(TeacherID,SubjectID,BanjiID,Num) VALUES(?,?,?,?)"),
                       {Variant(rec.TeacherID), Variant(rec.SubjectID), Variant(rec.BanjiID), Variant(rec.Num)});
            saved.Insert(rec);
        }
        for (const tagTEACHERSUBJECT& rec : m_TeacherSubjectUpdate.byTeacherID().Items()) {
            db.Execute(QStringLiteral("UPDATE TeacherSubject SET Num=? WHERE TeacherID=? AND SubjectID=? AND BanjiID=?"),
                       {Variant(rec.Num), Variant(rec.TeacherID), Variant(rec.SubjectID), Variant(rec.BanjiID)},
                       platform::db::Expect::StoredRecord);
            saved.UpdateNum(rec);
            // Placed ordinary lessons beyond the new Num are removed along with the update.
            DeleteOrdinaryLessonsAbove(db, rec);
        }
        transaction.Commit();
    }
    // Only after the commit do the copies become the stored tables and the queues empty.
    m_TeacherSubjectSaved = std::move(saved);
    m_Hebanke = std::move(hebanke);
    m_Danshuangke = std::move(danshuangke);
    m_TeacherSubjectInsert.RemoveAll();
    m_TeacherSubjectUpdate.RemoveAll();
    m_TeacherSubjectDelete.RemoveAll();
}
