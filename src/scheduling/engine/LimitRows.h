#pragma once

#include "data/ConstraintIndex.h"
#include "data/EntityIndex.h"
#include "data/TimeSlice.h"
#include "scheduling/engine/SameText.h"

#include <QHash>
#include <QString>

#include <deque>
#include <utility>
#include <vector>

namespace paike {

// The row a check reads: the stored row that the table's search finds, or an empty row.
template <class Index, class... Key>
const typename Index::Record& SubjectRow(const Index& table, const QString& grade, const QString& subject,
                                         const Key&... key) {
    static const typename Index::Record none{};
    const int at = table.FindByGradeID(grade, subject, key...);
    return at < 0 ? none : table.Items1()[at];
}
template <class Index, class... Key>
const typename Index::Record& TeacherRow(const Index& table, const QString& teacher, const Key&... key) {
    static const typename Index::Record none{};
    const int at = table.Find(teacher, key...);
    return at < 0 ? none : table.Items()[at];
}

// Rows found once, kept by a small number (a day, a part, a slot); -1 stands for a number
// outside the kept range, whose row is searched every time.
template <class Rec>
class KeptRows {
public:
    void Reset(int count) { m_rows.assign(size_t(count), nullptr); }
    template <class Search>
    const Rec& Get(int cell, const Search& search) {
        if (cell < 0)
            return search();
        const Rec*& row = m_rows[size_t(cell)];
        if (!row)
            row = &search();
        return *row;
    }

private:
    std::vector<const Rec*> m_rows;
};

// The constraint rows the checks of a run read. During a run the tables stand still, while the
// checks ask for the same few rows again for every slot of the week: the row of a subject in a
// class's grade, or of a teacher, for a day, a part of the day, a period or a slot. Each is
// searched once, by the very search the check would make, and kept in flat arrays by day, part
// and period; the answers are thus the rows the searches give.
//
// It remembers only between Start and Stop, and only for the thread that called Start; any
// other caller gets null and searches the tables itself.
class CLimitRows {
public:
    struct Tables {
        const CSubjectIndex* subjects = nullptr;
        const CSubjectResTimesliceIndex* subjectSlots = nullptr;
        const CSubjectResMostIndex* subjectDays = nullptr;
        const CSubjectTimesliceMostIndex* subjectPeriods = nullptr;
        const CSubjectWubieMostIndex* subjectParts = nullptr;
        const CTeacherResTimesliceIndex* teacherSlots = nullptr;
        const CTeacherResMostIndex* teacherDays = nullptr;
        const CTeacherTimesliceMostIndex* teacherPeriods = nullptr;
        const CTeacherWubieMostIndex* teacherParts = nullptr;
    };

    // The rows of one subject in one grade.
    struct Subject {
        QString grade;
        QString subject;
        int type = 0;  // the subject's type in SubjectInfo
        KeptRows<tagSUBJECTRESTIMESLICE> bySlot;
        KeptRows<tagSUBJECTRESMOST> byDay;
        KeptRows<tagSUBJECTTIMESLICEMOST> byPeriod;
        KeptRows<tagSUBJECTWUBIEMOST> byPart;
    };
    // The rows of one teacher.
    struct Teacher {
        QString teacher;
        KeptRows<tagTEACHERRESTIMESLICE> bySlot;
        KeptRows<tagTEACHERRESMOST> byDay;
        KeptRows<tagTEACHERTIMESLICEMOST> byPeriod;
        KeptRows<tagTEACHERWUBIEMOST> byPart;
    };

    // Forgets every row and remembers from now on, for the calling thread, days 0 to lastDay
    // and periods 0 to lastPeriod.
    void Start(const Tables& tables, int lastDay, int lastPeriod);
    void Stop();

    // The rows of the subject in the class's grade, or null when not remembering. The same
    // texts as last time are settled here, inline: the checks ask millions of times.
    Subject* ForSubject(const QString& banjiID, const QString& subjectID) {
        if (remembering() && m_lastSubjectRows && SharesText(banjiID, m_lastBanji) &&
            SharesText(subjectID, m_lastSubject))
            return m_lastSubjectRows;
        return findSubject(banjiID, subjectID);
    }
    Teacher* ForTeacher(const QString& teacherID) {
        if (remembering() && m_lastTeacherRows && SharesText(teacherID, m_lastTeacher))
            return m_lastTeacherRows;
        return findTeacher(teacherID);
    }

    const tagSUBJECTRESTIMESLICE& Slot(Subject& s, const tagTIMESLICE& slot) const {
        return s.bySlot.Get(slotCell(slot), [&]() -> const auto& {
            return SubjectRow(*m_tables.subjectSlots, s.grade, s.subject, slot);
        });
    }
    const tagSUBJECTRESMOST& Day(Subject& s, int xingqi) const {
        return s.byDay.Get(dayCell(xingqi), [&]() -> const auto& {
            return SubjectRow(*m_tables.subjectDays, s.grade, s.subject, xingqi);
        });
    }
    const tagSUBJECTTIMESLICEMOST& Period(Subject& s, int wubie, int kejie) const {
        return s.byPeriod.Get(periodCell(wubie, kejie), [&]() -> const auto& {
            return SubjectRow(*m_tables.subjectPeriods, s.grade, s.subject, wubie, kejie);
        });
    }
    const tagSUBJECTWUBIEMOST& Part(Subject& s, int wubie) const {
        return s.byPart.Get(partCell(wubie), [&]() -> const auto& {
            return SubjectRow(*m_tables.subjectParts, s.grade, s.subject, wubie);
        });
    }
    const tagTEACHERRESTIMESLICE& Slot(Teacher& t, const tagTIMESLICE& slot) const {
        return t.bySlot.Get(slotCell(slot), [&]() -> const auto& {
            return TeacherRow(*m_tables.teacherSlots, t.teacher, slot);
        });
    }
    const tagTEACHERRESMOST& Day(Teacher& t, int xingqi) const {
        return t.byDay.Get(dayCell(xingqi), [&]() -> const auto& {
            return TeacherRow(*m_tables.teacherDays, t.teacher, xingqi);
        });
    }
    const tagTEACHERTIMESLICEMOST& Period(Teacher& t, int wubie, int kejie) const {
        return t.byPeriod.Get(periodCell(wubie, kejie), [&]() -> const auto& {
            return TeacherRow(*m_tables.teacherPeriods, t.teacher, wubie, kejie);
        });
    }
    const tagTEACHERWUBIEMOST& Part(Teacher& t, int wubie) const {
        return t.byPart.Get(partCell(wubie), [&]() -> const auto& {
            return TeacherRow(*m_tables.teacherParts, t.teacher, wubie);
        });
    }

private:
    bool remembering() const { return s_remembering == this; }
    Subject* findSubject(const QString& banjiID, const QString& subjectID);
    Teacher* findTeacher(const QString& teacherID);
    template <class Block>
    void reset(Block& block) const {
        block.bySlot.Reset(m_days * 4 * m_periods);
        block.byDay.Reset(m_days);
        block.byPeriod.Reset(4 * m_periods);
        block.byPart.Reset(4);
    }
    int dayCell(int xingqi) const { return xingqi >= 0 && xingqi < m_days ? xingqi : -1; }
    int partCell(int wubie) const { return wubie >= 0 && wubie < 4 ? wubie : -1; }
    int periodCell(int wubie, int kejie) const {
        return partCell(wubie) >= 0 && kejie >= 0 && kejie < m_periods ? wubie * m_periods + kejie : -1;
    }
    int slotCell(const tagTIMESLICE& slot) const {
        const int period = periodCell(slot.Wubie, slot.Kejie);
        return period >= 0 && dayCell(slot.Xingqi) >= 0 ? slot.Xingqi * 4 * m_periods + period : -1;
    }

    // The one that remembers on this thread.
    static inline thread_local const CLimitRows* s_remembering = nullptr;
    Tables m_tables;
    int m_days = 0;
    int m_periods = 0;
    // Blocks never move once made: the last ones asked for are kept by address.
    std::deque<Subject> m_subjects;
    std::deque<Teacher> m_teachers;
    QHash<std::pair<QString, QString>, Subject*> m_subjectByKey;  // (grade, subject)
    QHash<QString, Teacher*> m_teacherByID;
    // The last questions: a run asks for one assignment many times in a row.
    QString m_lastBanji, m_lastSubject, m_lastTeacher;
    Subject* m_lastSubjectRows = nullptr;
    Teacher* m_lastTeacherRows = nullptr;
};

}  // namespace paike
