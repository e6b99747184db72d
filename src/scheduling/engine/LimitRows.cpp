/*
 * Begins and ends a remembering period and finds or creates the blocks of kept rows for each
 * grade-subject pair and each teacher. Start clears everything through Stop and marks this object
 * as the calling thread's rememberer. findSubject and findTeacher build a block once per key, size
 * its arrays through reset, and record it as the last one asked for, so ForSubject and ForTeacher
 * can return it inline.
 */
#include "scheduling/engine/LimitRows.h"

#include "scheduling/engine/SameText.h"

#include "data/FieldReaders.h"

namespace paike {

void CLimitRows::Start(const Tables& tables, int lastDay, int lastPeriod) {
    Stop();
    m_tables = tables;
    // A negative lastDay gives zero days, so every day cell is -1 and its row is searched each
    // time.
    m_days = std::max(0, lastDay + 1);
    m_periods = std::max(0, lastPeriod + 1);
    s_remembering = this;
}

void CLimitRows::Stop() {
    if (s_remembering == this)
        s_remembering = nullptr;
    m_subjectByKey.clear();
    m_teacherByID.clear();
    m_subjects.clear();
    m_teachers.clear();
    m_lastBanji.clear();
    m_lastSubject.clear();
    m_lastTeacher.clear();
    m_lastSubjectRows = nullptr;
    m_lastTeacherRows = nullptr;
}

CLimitRows::Subject* CLimitRows::findSubject(const QString& banjiID, const QString& subjectID) {
    if (!remembering())
        return nullptr;
    if (m_lastSubjectRows && SameTextAsLast(banjiID, m_lastBanji) && SameTextAsLast(subjectID, m_lastSubject))
        return m_lastSubjectRows;
    // The block is keyed by the class's grade, so all classes of one grade share it, while
    // m_lastBanji keeps the class ID for the quick match.
    std::pair<QString, QString> key(GradeOfClass(banjiID), subjectID);
    Subject*& rows = m_subjectByKey[key];
    if (!rows) {
        Subject& s = m_subjects.emplace_back();
        s.grade = key.first;
        s.subject = key.second;
        s.type = m_tables.subjects->GetByID(subjectID).Type;
        reset(s);
        rows = &s;
    }
    m_lastBanji = banjiID;
    m_lastSubject = subjectID;
    m_lastSubjectRows = rows;
    return rows;
}

CLimitRows::Teacher* CLimitRows::findTeacher(const QString& teacherID) {
    if (!remembering())
        return nullptr;
    if (m_lastTeacherRows && SameTextAsLast(teacherID, m_lastTeacher))
        return m_lastTeacherRows;
    Teacher*& rows = m_teacherByID[teacherID];
    if (!rows) {
        Teacher& t = m_teachers.emplace_back();
        t.teacher = teacherID;
        reset(t);
        rows = &t;
    }
    m_lastTeacher = teacherID;
    m_lastTeacherRows = rows;
    return rows;
}

}  // namespace paike
