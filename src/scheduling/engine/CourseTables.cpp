#include "scheduling/engine/PaikeEngine.h"

#include "platform/db/DbError.h"

// What the scheduling dialog reads when it opens: the school week, the reference tables and the
// constraint tables, through the tables' own loaders. The course-selection tables and the
// lessons are read for each run. The per-day limits carry their maxima by part of the day too,
// since every daily check reads them that way.

bool CPaikeEngine::LoadCourseTables() {
    if (!m_Connection)
        return false;
    platform::db::Connection& db = *m_Connection;
    try {
        m_School.Load(db);
        m_Teachers.Load(db);
        m_Subjects.Load(db);
        m_ZhukeZaodu.Load(db);
        m_Grades.Load(db);
        m_Classes.Load(db, CInfoIndex::Table::BanjiInfo);
        m_TeacherResTimeslice.Load(db);
        m_TeacherResMost.Load(db, data::MostByWubieFill::Fill);
        m_SubjectResTimeslice.Load(db);
        m_SubjectResMost.Load(db, data::MostByWubieFill::Fill);
        m_SubjectTimesliceMost.Load(db);
        m_SubjectWubieMost.Load(db);
        m_TeacherTimesliceMost.Load(db);
        m_TeacherWubieMost.Load(db);
    } catch (const platform::db::DbError& error) {
        ReportDbError(error);
        return false;
    }
    m_Timeslices = m_School.TimesliceList;
    m_CourseTablesLoaded = true;
    return true;
}
