#pragma once

#include "adjustment/model/CTiaokeModel.h"

#include <QString>

#include <ostream>
#include <vector>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// A small school held in memory for the adjustment checks: five days with 2 morning-reading,
// 4 morning, 4 afternoon and 2 evening periods; classes 00101 一班, 00102 二班 (grade 001) and
// 00201 三班 (grade 002); subjects 001 语文, 002 数学, 003 英语, 004 物理, 009 自习 (type 5);
// teachers 001 张老师 to 005 钱老师. Every switch on, no constraint stored.
namespace adjust_test {

// Day, part of the day, period: the order in which a slot is read aloud.
inline tagTIMESLICE S(int day, int wubie, int kejie) { return tagTIMESLICE{day, kejie, wubie}; }

inline tagCOURSEALL Lesson(const QString& id, const QString& banji, const QString& subject, const QString& teacher,
                           tagTIMESLICE slot, int type = LessonOrdinary) {
    tagCOURSEALL l;
    l.ID = id;
    l.BanjiID = banji;
    l.SubjectID = subject;
    l.TeacherID = teacher;
    l.Timeslice = slot;
    l.Type = type;
    return l;
}
inline tagCOURSEALL SelfStudy(const QString& id, const QString& banji, const QString& subject, tagTIMESLICE slot) {
    return Lesson(id, banji, subject, {}, slot, LessonSelfStudy);
}
inline tagCOURSEALL Empty(tagTIMESLICE slot) {
    tagCOURSEALL l;
    l.Timeslice = slot;
    return l;
}

class Scene : public CTiaokeModel {
public:
    Scene() {
        m_School.XingqiList = {1, 2, 3, 4, 5};
        m_School.zaonum = m_School.WubieJieshu[0] = 2;
        m_School.Mornum = m_School.WubieJieshu[1] = 4;
        m_School.Aftnum = m_School.WubieJieshu[2] = 4;
        m_School.Evenum = m_School.WubieJieshu[3] = 2;
        m_School.BuildTimeslices();
        BuildTimeslices();
        m_Banji.Insert({QStringLiteral("00101"), QStringLiteral("一班"), QStringLiteral("1")});
        m_Banji.Insert({QStringLiteral("00102"), QStringLiteral("二班"), QStringLiteral("2")});
        m_Banji.Insert({QStringLiteral("00201"), QStringLiteral("三班"), QStringLiteral("3")});
        subject("001", "语文", 1);
        subject("002", "数学", 1);
        subject("003", "英语", 1);
        subject("004", "物理", 1);
        subject("009", "自习", 5);
        teacher("001", "张老师");
        teacher("002", "李老师");
        teacher("003", "王老师");
        teacher("004", "赵老师");
        teacher("005", "钱老师");
    }

    // Puts the lesson into the working timetable and hands it back.
    tagCOURSEALL Add(const tagCOURSEALL& lesson) {
        m_CourseAll.Insert(lesson);
        return lesson;
    }
    // A combined class of a teacher and subject over classes, with its lesson at a slot; the
    // shown class's record is returned (the first member).
    tagCOURSEALL AddCombined(const QString& heban, const QString& subject, const QString& teacher,
                             const std::vector<QString>& members, tagTIMESLICE slot, bool withLessons = true) {
        m_Hebanke.InsertTS({heban, teacher, subject, 1});
        tagCOURSEALL shown;
        int n = 0;
        for (const QString& banji : members) {
            m_Hebanke.InsertB({heban, banji});
            tagCOURSEALL l = Lesson(heban + QString::number(n++), banji, subject, teacher, slot, LessonCombined);
            l.HebanID = heban;
            if (withLessons)
                Add(l);
            if (n == 1)
                shown = l;
        }
        return shown;
    }
    // An odd/even pair of a class at a slot: both rows in the timetable, the odd-week row
    // returned (the one that stands for the pair in the grid).
    tagCOURSEALL AddOddEven(const QString& pair, const QString& banji, const QString& oddSubject,
                            const QString& oddTeacher, const QString& evenSubject, const QString& evenTeacher,
                            tagTIMESLICE slot) {
        m_Danshuangke.InsertB({pair, banji, 1});
        m_Danshuangke.InsertTS({pair, oddTeacher, oddSubject, 1});
        m_Danshuangke.InsertTS({pair, evenTeacher, evenSubject, 2});
        tagCOURSEALL odd = Lesson(pair + QStringLiteral("1"), banji, oddSubject, oddTeacher, slot, LessonOddEven);
        odd.DanshuangID = pair;
        odd.DS = 1;
        tagCOURSEALL even = odd;
        even.ID = pair + QStringLiteral("2");
        even.SubjectID = evenSubject;
        even.TeacherID = evenTeacher;
        even.DS = 2;
        Add(odd);
        Add(even);
        return odd;
    }

    void SubjectTag(const QString& grade, const QString& subject, tagTIMESLICE slot, int tag) {
        tagSUBJECTRESTIMESLICE r;
        r.GradeID = grade;
        r.SubjectID = subject;
        r.Timeslice = slot;
        r.Tag = tag;
        m_SubjectResTimeslice.Insert(r);
    }
    void TeacherTag(const QString& teacher, tagTIMESLICE slot, int tag) {
        tagTEACHERRESTIMESLICE r;
        r.TeacherID = teacher;
        r.Timeslice = slot;
        r.Tag = tag;
        m_TeacherResTimeslice.Insert(r);
    }
    // A subject's limits for one day (0 = the whole week), filled as the loader fills them.
    void SubjectDay(const QString& grade, const QString& subject, int day, int mor, int aft, int eve, int whole,
                    int tongshi = 0) {
        tagSUBJECTRESMOST r;
        r.GradeID = grade;
        r.SubjectID = subject;
        r.Xingqi = day;
        r.MorMostNum = r.MostByWubie[1] = mor;
        r.AftMostNum = r.MostByWubie[2] = aft;
        r.EveMostNum = r.MostByWubie[3] = eve;
        r.QuantianMost = whole;
        r.Tongshi = tongshi;
        m_SubjectResMost.Insert(r);
    }
    void TeacherDay(const QString& teacher, int day, int mor, int aft, int eve, int whole) {
        tagTEACHERRESMOST r;
        r.TeacherID = teacher;
        r.Xingqi = day;
        r.MorMostNum = r.MostByWubie[1] = mor;
        r.AftMostNum = r.MostByWubie[2] = aft;
        r.EveMostNum = r.MostByWubie[3] = eve;
        r.QuantianMost = whole;
        m_TeacherResMost.Insert(r);
    }
    void SubjectPeriodMost(const QString& grade, const QString& subject, int wubie, int kejie, int most) {
        tagSUBJECTTIMESLICEMOST r;
        r.GradeID = grade;
        r.SubjectID = subject;
        r.Wubie = wubie;
        r.Kejie = kejie;
        r.MostNum = most;
        m_SubjectTimesliceMost.Insert(r);
    }
    void SubjectPartMost(const QString& grade, const QString& subject, int wubie, int most) {
        tagSUBJECTWUBIEMOST r;
        r.GradeID = grade;
        r.SubjectID = subject;
        r.Wubie = wubie;
        r.MostNum = most;
        m_SubjectWubieMost.Insert(r);
    }
    void TeacherPeriodMost(const QString& teacher, int wubie, int kejie, int most) {
        tagTEACHERTIMESLICEMOST r;
        r.TeacherID = teacher;
        r.Wubie = wubie;
        r.Kejie = kejie;
        r.MostNum = most;
        m_TeacherTimesliceMost.Insert(r);
    }
    void TeacherPartMost(const QString& teacher, int wubie, int most) {
        tagTEACHERWUBIEMOST r;
        r.TeacherID = teacher;
        r.Wubie = wubie;
        r.MostNum = most;
        m_TeacherWubieMost.Insert(r);
    }

    // The refusal text a check is expected to give.
    QString Reason(int choice, AdjustReason code, const tagCOURSEALL& first, const tagCOURSEALL& second) const {
        return BuildAdjustReason(choice, int(code), first, second);
    }

private:
    void subject(const char* id, const char* name, int type) {
        tagSUBJECTINFO s;
        s.ID = QString::fromUtf8(id);
        s.Quancheng = QString::fromUtf8(name);
        s.Type = type;
        m_Subject.Insert(s);
    }
    void teacher(const char* id, const char* name) {
        tagTEACHERINFO t;
        t.ID = QString::fromUtf8(id);
        t.Quancheng = QString::fromUtf8(name);
        m_Teacher.Insert(t);
    }
};

}  // namespace adjust_test
