/*
 * Fills the adjustment model from the database and derives working tables from what was read.
 * LoadCourseTables reads the tables in a fixed order and starts the working courses as a copy of
 * the saved ones. It then runs BuildZixike and ReduceTeacherSubject, which read tables loaded
 * before them. BuildTimeslices expands the school's days and per-wubie lesson counts into slices,
 * and SetAllConstraints sets nine constraint flags to one value.
 */
#include "adjustment/model/CTiaokeModel.h"

#include "data/FieldReaders.h"

void CTiaokeModel::LoadCourseTables(platform::db::Connection& connection) {
    // The order in which the window has always read them: a failure leaves the tables before
    // it loaded.
    m_School.Load(connection);
    m_Teacher.Load(connection);
    m_Jiaoyanzu.Load(connection, CInfoIndex::Table::JiaoyanzuInfo);
    m_Subject.Load(connection);
    m_ZhukeZaodu.Load(connection);
    m_Grade.Load(connection);
    m_Banji.Load(connection, CInfoIndex::Table::BanjiInfo);
    m_TeacherTimesliceMost.Load(connection);
    m_TeacherWubieMost.Load(connection);
    m_TeacherResTimeslice.Load(connection);
    m_TeacherResMost.Load(connection, data::MostByWubieFill::Fill);
    m_SubjectResTimeslice.Load(connection);
    m_SubjectResMost.Load(connection, data::MostByWubieFill::Fill);
    m_SubjectTimesliceMost.Load(connection);
    m_SubjectWubieMost.Load(connection);
    m_GradeSubject.Load(connection);
    m_TeacherSubject.Load(connection);
    m_Hebanke.Load(connection);
    m_Danshuangke.Load(connection);
    m_CourseSaved.Load(connection);
    m_CourseAll = m_CourseSaved;

    BuildZixike();
    ReduceTeacherSubject();
}

// For each class, takes the grade-subject rows of its grade from FindFirstByGradeID to
// FindLastByGradeID, counting every row in between as that grade's. It adds one m_Zixike entry,
// carrying the row's Num, for each subject whose Type is 5. A grade with no rows adds nothing.
void CTiaokeModel::BuildZixike() {
    for (const tagBANJIINFO& banji : m_Banji.IDArray()) {
        const QString grade = GradeOfClass(banji.ID);
        const int first = m_GradeSubject.FindFirstByGradeID(grade);
        if (first < 0)
            continue;
        const int last = m_GradeSubject.FindLastByGradeID(grade);
        for (int i = first; i <= last; ++i) {
            const tagGRADESUBJECT row = m_GradeSubject.GetAt(i);
            if (m_Subject.GetByID(row.SubjectID).Type == 5)
                m_Zixike.Insert(tagZixike{banji.ID, row.SubjectID, row.Num});
        }
    }
}

void CTiaokeModel::ReduceTeacherSubject() {
    // From the last to the first, so that a removal leaves the positions still to visit alone.
    for (int i = m_TeacherSubject.GetSize() - 1; i >= 0; --i) {
        const tagTEACHERSUBJECT assignment = m_TeacherSubject.GetAt(i);
        // m_Hebanke takes teacher, subject, class, while m_Danshuangke takes class, subject,
        // teacher; the two totals are added and taken off the assignment in one SubtractNum.
        const int sum =
            m_Hebanke.SumJieshu(assignment.TeacherID, assignment.SubjectID, assignment.BanjiID) +
            m_Danshuangke.SumJieshu(assignment.BanjiID, assignment.SubjectID, assignment.TeacherID);
        m_TeacherSubject.SubtractNum(assignment, sum);
    }
}

// Example: a XingqiList of two days and WubieJieshu {4,0,3,1} give 2 × 8 = 16 slices, ordered by
// day, then wubie 0 to 3, then kejie from 1; the list is rebuilt from empty on each call.
void CTiaokeModel::BuildTimeslices() {
    m_Timeslices.clear();
    for (int day : m_School.XingqiList)
        for (int wubie = 0; wubie < 4; ++wubie)
            for (int kejie = 1; kejie <= m_School.WubieJieshu[wubie]; ++kejie)
                m_Timeslices.push_back(tagTIMESLICE{day, kejie, wubie});
}

void CTiaokeModel::SetAllConstraints(int on) {
    m_bSubjectPartWeekly = m_bSubjectPeriodWeekly = m_bSubjectDaily = m_bSubjectSimultaneous = on;
    m_bSubjectAvailable = m_bTeacherAvailable = m_bTeacherDaily = m_bTeacherPeriodWeekly = on;
    m_bTeacherPartWeekly = on;
}
