#pragma once

#include "EngineFixture.h"

#include <algorithm>
#include <vector>

namespace paike_test {

// An engine without a database, its tables filled in a few lines: for the placement phases,
// which never touch the database.
struct PlacementScene {
    CPaikeEngine e{nullptr};

    PlacementScene(std::vector<int> days, int zaodu, int morning, int afternoon, int evening) {
        e.m_School.XingqiList = std::move(days);
        e.m_School.WubieJieshu[0] = zaodu;
        e.m_School.WubieJieshu[1] = morning;
        e.m_School.WubieJieshu[2] = afternoon;
        e.m_School.WubieJieshu[3] = evening;
        e.m_School.BuildTimeslices();
        e.m_Timeslices = e.m_School.TimesliceList;
        e.m_ShowMessage = [this](const QString& text, const QString& caption, unsigned) {
            messages.push_back(caption + QStringLiteral("|") + text);
            return 1;
        };
    }

    PlacementScene& Subject(const QString& id, int type, const QString& name = {}) {
        e.m_Subjects.Insert(tagSUBJECTINFO{id, name, {}, type});
        return *this;
    }
    PlacementScene& Teacher(const QString& id, const QString& name) {
        tagTEACHERINFO t;
        t.ID = id;
        t.Quancheng = name;
        e.m_Teachers.Insert(t);
        return *this;
    }
    // A class of the school that is also ticked.
    PlacementScene& Class(const QString& id, const QString& name = {}) {
        e.m_Classes.Insert(tagBANJIINFO{id, name, {}});
        e.m_CheckedClasses.Insert(tagBANJIINFO{id, name, {}});
        return *this;
    }
    PlacementScene& Assign(const QString& teacher, const QString& subject, const QString& banji, int num) {
        e.m_TeacherSubjects.Insert(tagTEACHERSUBJECT{teacher, banji, subject, num});
        return *this;
    }
    PlacementScene& TeacherState(const QString& teacher, int code, int tag) {
        e.m_TeacherResTimeslice.Insert(tagTEACHERRESTIMESLICE{teacher, SplitTimeslice(code), tag});
        return *this;
    }
    PlacementScene& SubjectState(const QString& grade, const QString& subject, int code, int tag) {
        tagSUBJECTRESTIMESLICE s;
        s.SubjectID = subject;
        s.GradeID = grade;
        s.Timeslice = SplitTimeslice(code);
        s.Tag = tag;
        e.m_SubjectResTimeslice.Insert(s);
        return *this;
    }
    PlacementScene& Lesson(const tagCOURSEALL& lesson) {
        e.m_CourseAll.Insert(lesson);
        return *this;
    }

    // Slot codes of the class's lessons (of one subject when given), ascending.
    std::vector<int> SlotsOf(const QString& banji, const QString& subject = {}) const {
        std::vector<int> out;
        for (const tagCOURSEALL& l : e.m_CourseAll.ByBanjiID())
            if (l.BanjiID == banji && (subject.isEmpty() || l.SubjectID == subject))
                out.push_back(l.Timeslice.Code());
        std::sort(out.begin(), out.end());
        return out;
    }
    int Due(const QString& teacher, const QString& subject, const QString& banji) const {
        return e.m_TeacherSubjects.GetNum(teacher, banji, subject);
    }
    // The lesson of the class at the slot, empty when none.
    tagCOURSEALL LessonAt(const QString& banji, int code) const {
        const int at = e.m_CourseAll.FindFirstByBanjiIDAndTimeslice(banji, SplitTimeslice(code));
        return e.m_CourseAll.GetAtByBanjiID(at);
    }

    std::vector<QString> messages;
};

// Keys for an order of trial whose admitted slots, in week order, are `admitted`: the slots of
// `preferred` come first in that order, the others after them.
inline std::vector<int> KeysPreferring(const std::vector<int>& admitted, const std::vector<int>& preferred) {
    std::vector<int> keys;
    for (const int code : admitted) {
        const auto at = std::find(preferred.begin(), preferred.end(), code);
        keys.push_back(at == preferred.end() ? 0 : 1000 - int(at - preferred.begin()));
    }
    return keys;
}

}  // namespace paike_test
