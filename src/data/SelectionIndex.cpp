/*
 * Keeps each selection table in two sorted orders and loads them from the course. To update or
 * remove, it finds a record by its keys in the first order, then finds the same record in the
 * second order by its full contents, and only then changes both. This keeps both arrays in step.
 * CPairCountList::Load joins three tables: the self-study subjects, each grade's class count, and
 * what each grade has selected.
 */
#include "data/SelectionIndex.h"

#include "data/RecordReaders.h"
#include "data/TableLoader.h"

#include <QHash>
#include <QSet>

// The twin of a record in the other order is found as the record equal to it on every field,
// so that the two orders keep holding the same records also when keys repeat.

bool CGradeSubjectIndex::Update(const R& rec) {
    const int at = FindByGradeIDAndSubjectID(rec.GradeID, rec.SubjectID);
    if (at < 0)
        return false;
    // Copied before overwriting, because the subject order still holds the old record and its twin
    // must be found with the old fields.
    const R old = m_byGradeID[at];
    const int twin = m_bySubjectID.FindTwin(subjectGradeProbe(old.SubjectID, old.GradeID), old);
    m_byGradeID.SetAt(at, rec);
    m_bySubjectID.SetAt(twin, rec);
    return true;
}

bool CGradeSubjectIndex::RemoveAt(int i) {
    // RemoveByGradeIDAndSubjectID passes -1 here when the pair is absent, so this guard makes that
    // call do nothing.
    if (i < 0 || i >= GetSize())
        return false;
    const R old = m_byGradeID[i];
    m_bySubjectID.RemoveTwin(subjectGradeProbe(old.SubjectID, old.GradeID), old);
    m_byGradeID.RemoveAt(i);
    return true;
}

void CGradeSubjectIndex::Load(platform::db::Connection& connection) {
    Load(data::ReadRows<R>(connection, QStringLiteral("GradeSubject"), data::ReadGradeSubject));
}

int CTeacherSubjectIndex::UpdateNum(const R& rec) {
    const int at = IndexOf(rec);
    if (at < 0)
        return 0;
    const R old = m_byTeacherID[at];
    const int twin = m_byBanjiID.FindTwin(banjiKeyProbe(old.BanjiID, old.SubjectID, old.TeacherID), old);
    m_byTeacherID.SetAt(at, rec);
    m_byBanjiID.SetAt(twin, rec);
    return 1;
}

int CTeacherSubjectIndex::RemoveByKey(const QString& teacher, const QString& subject, const QString& banji) {
    const int at = Find(teacher, subject, banji);
    if (at < 0)
        return 0;
    const R old = m_byTeacherID[at];
    m_byBanjiID.RemoveTwin(banjiKeyProbe(old.BanjiID, old.SubjectID, old.TeacherID), old);
    m_byTeacherID.RemoveAt(at);
    return 1;
}

int CTeacherSubjectIndex::SubtractNum(const QString& teacher, const QString& subject, const QString& banji, int n) {
    const int at = Find(teacher, subject, banji);
    if (at < 0)
        return -1;
    const R old = m_byTeacherID[at];
    // With Num 4, n 3 leaves 1, and the record is lowered in both orders. With n 4 or more it
    // falls through to removal and returns 0.
    if (old.Num - n > 0) {
        R lowered = old;
        lowered.Num -= n;
        // The twin is found with old before the teacher order changes, since the class order still
        // holds old.
        m_byBanjiID.SetAt(m_byBanjiID.FindTwin(banjiKeyProbe(old.BanjiID, old.SubjectID, old.TeacherID), old), lowered);
        m_byTeacherID.SetAt(at, lowered);
        return lowered.Num;
    }
    m_byBanjiID.RemoveTwin(banjiKeyProbe(old.BanjiID, old.SubjectID, old.TeacherID), old);
    m_byTeacherID.RemoveAt(at);
    return 0;
}

void CTeacherSubjectIndex::Load(platform::db::Connection& connection) {
    Load(data::ReadRows<R>(connection, QStringLiteral("TeacherSubject"), data::ReadTeacherSubject));
}

QString BanjiIDOfGrade(const QString& gradeID, int number) {
    // Pads numbers below 10 to two digits: grade "07" with class 3 gives "0703", and with class 12
    // gives "0712".
    return gradeID + (number < 10 ? QString::asprintf("0%d", number) : QString::asprintf("%d", number));
}

void CPairCountList::Load(platform::db::Connection& connection) {
    QSet<QString> selfStudy;
    for (const tagSUBJECTINFO& s :
         data::ReadRows<tagSUBJECTINFO>(connection, QStringLiteral("SubjectInfo"), data::ReadSubjectInfo)) {
        if (s.Type == 5)
            selfStudy.insert(s.ID);
    }
    QHash<QString, int> classCount;
    for (const tagGRADEINFO& g :
         data::ReadRows<tagGRADEINFO>(connection, QStringLiteral("GradeInfo"), data::ReadGradeInfo))
        classCount.insert(g.ID, g.Banjishu);

    std::vector<R> entries;
    for (const tagGRADESUBJECT& gs :
         data::ReadRows<tagGRADESUBJECT>(connection, QStringLiteral("GradeSubject"), data::ReadGradeSubject)) {
        if (!selfStudy.contains(gs.SubjectID))
            continue;
        // A grade absent from GradeInfo counts 0 classes and adds nothing. A grade with 3 classes
        // adds three entries, numbered 1 to 3, each with the selection's Num.
        const int classes = classCount.value(gs.GradeID, 0);
        for (int k = 1; k <= classes; ++k)
            entries.push_back(R{BanjiIDOfGrade(gs.GradeID, k), gs.SubjectID, gs.Num});
    }
    Load(entries);
}
