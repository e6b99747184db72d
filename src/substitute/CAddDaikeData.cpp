/*
 * Reads the add-substitute dialog's tables and computes, without widgets, what the dialog shows
 * and stores. Load must run before the other methods: it fills the indexes, the school's days and
 * period counts, and m_Timeslices. FillFor turns one teacher's lessons at one slot into cell
 * texts. BuildRecord and LessonDate turn a selected lesson into a substitution record dated in the
 * chosen week. FilterCandidates and CheckSubstitute use the lesson index, the teacher-subject
 * index and the restriction index to decide who may cover the selected lessons.
 */
#include "substitute/CAddDaikeData.h"

#include "data/FieldReaders.h"
#include "data/RecordReaders.h"
#include "data/TableLoader.h"
#include "platform/db/Recordset.h"
#include "substitute/CDaikeIndex.h"
#include "substitute/DaikeDates.h"

#include <algorithm>

using platform::db::Recordset;

void CAddDaikeData::Load(platform::db::Connection& connection) {
    // Runs one query and hands every row, in the order the query returns them, to take.
    auto each = [&](const char* sql, auto&& take) {
        Recordset rows(connection, QString::fromLatin1(sql));
        for (; !rows.IsEOF(); rows.MoveNext())
            take(rows);
    };
    // Every table arrives whole and is sorted once (inserting a large school's lessons one by
    // one into the sorted orders took most of the register's opening).
    m_Jiaoyanzu.Load(connection, CInfoIndex::Table::JiaoyanzuInfo);
    {
        Recordset rows(connection, QStringLiteral("SELECT * FROM SchoolInfo"));
        // Only the first SchoolInfo row is read; with no row, m_School keeps the counts it already
        // had.
        if (!rows.IsEOF()) {
            m_School.Quancheng = VariantToString(rows.GetCollect(QStringLiteral("Quancheng")));
            m_School.Jiancheng = VariantToString(rows.GetCollect(QStringLiteral("Jiancheng")));
            m_School.Gradenum = VariantToInt(rows.GetCollect(QStringLiteral("Gradenum")));
            m_School.zaonum = VariantToInt(rows.GetCollect(QStringLiteral("zaonum")));
            m_School.Mornum = VariantToInt(rows.GetCollect(QStringLiteral("Mornum")));
            m_School.Aftnum = VariantToInt(rows.GetCollect(QStringLiteral("Aftnum")));
            m_School.Evenum = VariantToInt(rows.GetCollect(QStringLiteral("Evenum")));
            // A period is one digit of the slot code: more than nine cannot be stored.
            m_School.WubieJieshu[0] = std::clamp(m_School.zaonum, 0, 9);
            m_School.WubieJieshu[1] = std::clamp(m_School.Mornum, 0, 9);
            m_School.WubieJieshu[2] = std::clamp(m_School.Aftnum, 0, 9);
            m_School.WubieJieshu[3] = std::clamp(m_School.Evenum, 0, 9);
        }
    }
    each("SELECT * FROM SchoolXingqi", [&](const Recordset& r) {
        const int day = VariantToInt(r.GetCollect(QStringLiteral("Xingqi")));
        auto& days = m_School.XingqiList;
        // Inserting at lower_bound keeps the days ascending whatever the row order: rows 3, 1, 5
        // give 1, 3, 5. A repeated day is kept twice.
        days.insert(std::lower_bound(days.begin(), days.end(), day), day);
    });
    // Runs only after the days and counts are in place, because it builds from them.
    m_School.BuildTimeslices();
    std::vector<tagTEACHERINFO> teachers =
        data::ReadRows<tagTEACHERINFO>(connection, QStringLiteral("TeacherInfo"), data::ReadTeacherInfo);
    // Each teacher's Jiancheng and Num are emptied before the index takes the rows.
    for (tagTEACHERINFO& t : teachers) {
        t.Jiancheng.clear();
        t.Num = 0;
    }
    m_Teacher.Load(teachers);
    m_Subject.Load(connection);
    m_Banji.Load(connection, CInfoIndex::Table::BanjiInfo);
    m_TeacherRes.Load(connection);
    m_CourseAll.Load(connection);
    m_TeacherSubject.Load(connection);
    m_Qingjia.Load(connection, CInfoIndex::Table::QingjiaXingzhi);
    // One slot per day, part and period, in that nesting. Days {1, 2} with counts {1, 4, 3, 0}
    // give 8 slots a day and 16 in all.
    m_Timeslices.clear();
    for (int day : m_School.XingqiList)
        for (int part = 0; part < 4; ++part)
            for (int period = 1; period <= m_School.WubieJieshu[part]; ++period)
                m_Timeslices.push_back(tagTIMESLICE{day, period, part});
}

CAddDaikeData::CellFill CAddDaikeData::FillFor(const QString& teacherID, const tagTIMESLICE& slot) const {
    // first and last bound this teacher's lessons at the slot in the index's teacher-ID order, and
    // the first lesson's Type picks the cell's shape. With no lesson the fill stays empty with
    // kind 0.
    CellFill fill;
    const int first = m_CourseAll.FindFirstByTeacherIDAndTimeslice(teacherID, slot);
    const int last = m_CourseAll.FindLastByTeacherIDAndTimeslice(teacherID, slot);
    const tagCOURSEALL head = first >= 0 ? m_CourseAll.GetAtByTeacherID(first) : tagCOURSEALL{};
    auto subject = [&](const tagCOURSEALL& l) { return m_Subject.GetByID(l.SubjectID).Quancheng; };
    auto banji = [&](const tagCOURSEALL& l) { return m_Banji.GetByID(l.BanjiID).Jiancheng; };
    switch (first < 0 ? 0 : head.Type) {
    case 1:
        fill.text.half1.line1 = subject(head);
        fill.text.half1.line2 = banji(head);
        fill.kind = 1;
        fill.lesson = head;
        break;
    // Every class of the run is joined, each followed by a space: classes A and B give "A B ". The
    // stored lesson is the last one of the run.
    case 2:
        fill.text.half1.line1 = subject(head);
        for (int k = first; k <= last; ++k)
            fill.text.half1.line2 += banji(m_CourseAll.GetAtByTeacherID(k)) + QLatin1Char(' ');
        fill.kind = 2;
        fill.lesson = m_CourseAll.GetAtByTeacherID(last);
        break;
    case 3:
        // A lesson with DS 1 goes to the first half and any other DS goes to the second. A later
        // lesson of the same side overwrites an earlier one.
        for (int k = first; k <= last; ++k) {
            const tagCOURSEALL l = m_CourseAll.GetAtByTeacherID(k);
            if (l.DS == 1) {
                fill.text.half1.line1 = subject(l);
                fill.text.half1.line2 = banji(l) + QStringLiteral("(单)");
            } else {
                fill.text.half2.line1 = subject(l);
                fill.text.half2.line2 = banji(l) + QStringLiteral("(双)");
            }
        }
        fill.kind = 3;
        fill.lesson = m_CourseAll.GetAtByTeacherID(last);
        break;
    default:
        break;
    }
    return fill;
}

COleDateTime CAddDaikeData::LessonDate(const COleDateTime& picked, int xingqi) {
    const COleDateTime day = substitute::DayOf(picked);
    if (day.GetStatus() != COleDateTime::valid)
        return day;
    // GetDayOfWeek counts Sunday as 1. For a Wednesday (4, so w is 3) and xingqi 1, the result is
    // two days back; for a Sunday (w 7) and xingqi 1, it is six days back.
    const int w = day.GetDayOfWeek() == 1 ? 7 : day.GetDayOfWeek() - 1;  // Monday 1 … Sunday 7
    return COleDateTime(day.m_dt + (xingqi - w));
}

tagDAIKE CAddDaikeData::BuildRecord(tagCOURSEALL lesson, const tagDAIKE& prepared, const COleDateTime& picked,
                                    int zhouci) const {
    if (lesson.Type == 3) {
        // An odd week number takes the DS 1 lesson and an even one the DS 2 lesson. If no lesson
        // in the run has that side, the given lesson stays.
        const int side = zhouci % 2 != 0 ? 1 : 2;
        const int first = m_CourseAll.FindFirstByTeacherIDAndTimeslice(lesson.TeacherID, lesson.Timeslice);
        const int last = m_CourseAll.FindLastByTeacherIDAndTimeslice(lesson.TeacherID, lesson.Timeslice);
        for (int k = first; first >= 0 && k <= last; ++k) {
            const tagCOURSEALL l = m_CourseAll.GetAtByTeacherID(k);
            if (l.DS == side) {
                lesson = l;
                break;
            }
        }
    }
    tagDAIKE rec = prepared;
    rec.Timeslice = lesson.Timeslice;
    rec.Banji = m_Banji.GetByID(lesson.BanjiID).Jiancheng;
    rec.Subject = m_Subject.GetByID(lesson.SubjectID).Quancheng;
    rec.Riqi = LessonDate(picked, lesson.Timeslice.Xingqi);
    return rec;
}

std::vector<QString> CAddDaikeData::FilterCandidates(int absent, const std::vector<tagCOURSEALL>& lessons,
                                                     const FilterFlags& flags, const CDaikeIndex& working,
                                                     const COleDateTime& picked, int zhouci) const {
    const tagTEACHERINFO a = m_Teacher.GetAt(absent);
    std::vector<QString> candidates;
    // A teacher stays only if every selected lesson passes each enabled test. With kepai set, a
    // restriction tagged 4 at any of those slots also excludes the teacher.
    for (const tagTEACHERINFO& t : m_Teacher.IDArray()) {
        if (flags.tongJiaoyanzu == 1 && t.JiaoyanID != a.JiaoyanID)
            continue;
        const bool free = std::all_of(lessons.begin(), lessons.end(), [&](const tagCOURSEALL& l) {
            if (m_CourseAll.HasTeacherLessonAt(t.ID, l.Timeslice))
                return false;
            return !(flags.kepai == 1 && m_TeacherRes.GetByTeacherIDAndTimeslice(t.ID, l.Timeslice).Tag == 4);
        });
        if (!free)
            continue;
        if (flags.tongBanji == 1) {
            // With tongBanji set, every selected lesson's class must appear in the teacher's
            // teacher-subject rows. A teacher with no rows (first below 0) fails.
            const int first = m_TeacherSubject.FindFirstByTeacherID(t.ID);
            const int last = m_TeacherSubject.FindLastByTeacherID(t.ID);
            const bool teachesAll = std::all_of(lessons.begin(), lessons.end(), [&](const tagCOURSEALL& l) {
                for (int k = first; first >= 0 && k <= last; ++k)
                    if (m_TeacherSubject.GetAt(k).BanjiID == l.BanjiID)
                        return true;
                return false;
            });
            if (!teachesAll)
                continue;
        }
        candidates.push_back(t.ID);
    }
    // A teacher who already covers one of these lessons' dates and slots in the register is out.
    std::vector<tagDAIKE> wanted;
    // These probe records carry only slot, class, subject and date, because prepared is empty.
    // Each candidate's name is added in turn.
    for (const tagCOURSEALL& l : lessons)
        wanted.push_back(BuildRecord(l, tagDAIKE{}, picked, zhouci));
    // The walk runs backwards so that an erase never shifts a position still to be visited.
    for (int c = int(candidates.size()) - 1; c >= 0; --c) {
        const QString name = m_Teacher.GetByID(candidates[c]).Quancheng;
        for (tagDAIKE probe : wanted) {
            probe.MTeacher = name;
            if (working.FindBySubstitute(probe) >= 0) {
                candidates.erase(candidates.begin() + c);
                break;
            }
        }
    }
    // Reverses the order in which the candidates were kept.
    std::reverse(candidates.begin(), candidates.end());
    return candidates;
}

QString CAddDaikeData::CheckSubstitute(int substitute, const std::vector<tagCOURSEALL>& lessons, int kepai) const {
    const tagTEACHERINFO s = m_Teacher.GetAt(substitute);
    // Lessons are checked in the given order, and for each lesson a clash comes before a
    // restriction. The first failure's message is returned.
    for (const tagCOURSEALL& l : lessons) {
        if (m_CourseAll.HasTeacherLessonAt(s.ID, l.Timeslice))
            return s.Quancheng + QStringLiteral("老师 ") + TimesliceText(l.Timeslice) +
                   QStringLiteral(" 已有课!\r\n\t请选择其他老师");
        if (kepai == 1 && m_TeacherRes.GetByTeacherIDAndTimeslice(s.ID, l.Timeslice).Tag == 4)
            return s.Quancheng + QStringLiteral("老师 ") + TimesliceText(l.Timeslice) +
                   QStringLiteral(" 不可排!\r\n\t请选择其他老师");
    }
    return {};
}
