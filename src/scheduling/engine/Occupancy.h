#pragma once

#include "data/CourseAllIndex.h"
#include "data/EntityIndex.h"
#include "data/Records.h"
#include "scheduling/engine/SameText.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace paike {

// Who is busy when, counted by slot code, for the clash tests and counts of a run. The working
// timetable answers these with a search each; a run asks them for every slot of the week for
// every assignment, so it keeps the counts here instead: per teacher, per class, per class and
// subject the lessons at each slot code, and per subject the classes of the class table (as
// often as the table lists them) that have it at each slot code. A count is built from the
// timetable the first time it is asked for and follows every lesson the run records or takes
// back from then on. Codes outside the kept range are answered by the timetable's searches.
//
// It keeps counts only between Start and Stop, and only for the thread that called Start.
class COccupancy {
public:
    void Start(const CCourseAllIndex& course, const CInfoIndex& classes, int lastDay);
    void Stop();
    bool Keeping() const { return s_keeping == this; }

    // The lesson was just put into the timetable, or taken out of it.
    void Added(const tagCOURSEALL& lesson) { change(lesson, +1); }
    void Removed(const tagCOURSEALL& lesson) { change(lesson, -1); }

    // Each: 1 or 0 for the answer, -1 when the code is outside the kept range or nothing is
    // kept (the caller then searches the timetable).
    int TeacherBusy(const QString& teacherID, const tagTIMESLICE& slot) {
        const int cell = cellOf(slot);
        if (cell < 0 || !Keeping())
            return -1;
        return teacher(teacherID)[size_t(cell)] != 0 ? 1 : 0;
    }
    int BanjiBusy(const QString& banjiID, const tagTIMESLICE& slot) {
        const int cell = cellOf(slot);
        if (cell < 0 || !Keeping())
            return -1;
        return banji(banjiID)[size_t(cell)] != 0 ? 1 : 0;
    }
    int BanjiHasSubject(const QString& banjiID, const QString& subjectID, const tagTIMESLICE& slot) {
        const int cell = cellOf(slot);
        if (cell < 0 || !Keeping())
            return -1;
        return banjiSubject(banjiID, subjectID)[size_t(cell)] != 0 ? 1 : 0;
    }
    // The classes of the class table with the subject at the slot, or -1 as above.
    int ClassesWithSubject(const QString& subjectID, const tagTIMESLICE& slot);

private:
    using Counts = std::vector<std::uint16_t>;
    // Slot codes run day * 100 + part * 10 + period; the parts 0 to 3 of days 0 to lastDay are
    // kept, forty codes a day.
    static constexpr int kCodesPerDay = 40;
    int cellOf(const tagTIMESLICE& slot) const {
        const int code = slot.Code();
        if (code < 0)
            return -1;
        const int day = code / 100, inDay = code % 100;
        return day < m_days && inDay < kCodesPerDay ? day * kCodesPerDay + inDay : -1;
    }
    void change(const tagCOURSEALL& lesson, int by);
    // The counts, the same ones as last time settled inline.
    Counts& teacher(const QString& teacherID) {
        return m_lastTeacherCounts && SharesText(teacherID, m_lastTeacher) ? *m_lastTeacherCounts
                                                                          : findTeacher(teacherID);
    }
    Counts& banji(const QString& banjiID) {
        return m_lastBanjiCounts && SharesText(banjiID, m_lastBanji) ? *m_lastBanjiCounts : findBanji(banjiID);
    }
    Counts& banjiSubject(const QString& banjiID, const QString& subjectID) {
        return m_lastPairCounts && SharesText(banjiID, m_lastPairBanji) && SharesText(subjectID, m_lastPairSubject)
                   ? *m_lastPairCounts
                   : findBanjiSubject(banjiID, subjectID);
    }
    // The counts of one teacher or class, made from its run of `lessons` (from `first()`) when
    // first asked for; they become the last ones asked for.
    template <class First, class InRun>
    Counts& findOne(QHash<QString, Counts*>& table, QString& lastID, Counts*& lastCounts, const QString& id,
                    const data::CourseView& lessons, const First& first, const InRun& inRun);
    Counts& findTeacher(const QString& teacherID);
    Counts& findBanji(const QString& banjiID);
    Counts& findBanjiSubject(const QString& banjiID, const QString& subjectID);
    Counts& subjectClasses(const QString& subjectID);
    Counts& fresh() { return m_store.emplace_back(size_t(m_days * kCodesPerDay), std::uint16_t(0)); }
    // New counts of the lessons of the run of an order that begins at `first` (-1: none), as
    // long as `inRun` holds, of those that `take` accepts.
    template <class InRun, class Take = bool (*)(const tagCOURSEALL&)>
    Counts& countRun(const data::CourseView& lessons, int first, const InRun& inRun,
                     const Take& take = [](const tagCOURSEALL&) { return true; }) {
        Counts& counts = fresh();
        for (size_t i = size_t(std::max(first, 0)); first >= 0 && i < lessons.size() && inRun(lessons[i]); ++i)
            if (const int cell = cellOf(lessons[i].Timeslice); cell >= 0 && take(lessons[i]))
                ++counts[size_t(cell)];
        return counts;
    }

    // The one that keeps counts on this thread.
    static inline thread_local const COccupancy* s_keeping = nullptr;
    const CCourseAllIndex* m_course = nullptr;
    int m_days = 0;
    // How often the class table lists each class.
    QHash<QString, int> m_listed;
    // The counts never move once made: the last ones asked for are kept by address.
    std::deque<Counts> m_store;
    QHash<QString, Counts*> m_teachers;
    QHash<QString, Counts*> m_classes;
    QHash<std::pair<QString, QString>, Counts*> m_classSubjects;
    QHash<QString, Counts*> m_subjects;
    // The last ones asked for: a run asks for one assignment many times in a row.
    QString m_lastTeacher, m_lastBanji, m_lastPairBanji, m_lastPairSubject;
    Counts* m_lastTeacherCounts = nullptr;
    Counts* m_lastBanjiCounts = nullptr;
    Counts* m_lastPairCounts = nullptr;
};

}  // namespace paike
