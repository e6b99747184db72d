#pragma once

#include "data/Records.h"
#include "data/SortedArray.h"

#include <vector>

namespace platform::db {
class Connection;
}

// The in-memory timetable: every lesson held three times, by lesson ID (descending, a new
// lesson after equal IDs), by class and by teacher (both ascending by ID, then slot code, then
// subject ID, a new lesson before the equal ones). A class's or a teacher's lessons thus form
// one run in slot order; lessons without a teacher form the first run of the teacher order.
namespace data {

// A lesson is six QStrings and a few numbers: its bytes may move.
static_assert(QTypeInfo<QString>::isRelocatable);
template <>
struct IsRelocatable<tagCOURSEALL> : std::true_type {};

using CourseByID = FieldOrder<&tagCOURSEALL::ID>;
using CourseByBanji = FieldOrder<&tagCOURSEALL::BanjiID, &tagCOURSEALL::Timeslice, &tagCOURSEALL::SubjectID>;
using CourseByTeacher = FieldOrder<&tagCOURSEALL::TeacherID, &tagCOURSEALL::Timeslice, &tagCOURSEALL::SubjectID>;

}  // namespace data

class CCourseAllIndex {
    // Probes compare a searched key with a lesson's key, negative when the key is smaller.
    using C = tagCOURSEALL;
    static auto idProbe(const QString& id) { return data::KeyProbe<&C::ID>(id); }
    static auto banjiProbe(const QString& banji) { return data::KeyProbe<&C::BanjiID>(banji); }
    static auto teacherProbe(const QString& teacher) { return data::KeyProbe<&C::TeacherID>(teacher); }
    static auto banjiSlotProbe(const QString& banji, const tagTIMESLICE& slice) {
        return data::KeyProbe<&C::BanjiID, &C::Timeslice>(banji, slice);
    }
    static auto teacherSlotProbe(const QString& teacher, const tagTIMESLICE& slice) {
        return data::KeyProbe<&C::TeacherID, &C::Timeslice>(teacher, slice);
    }

public:
    using IDArray = data::SortedArray<tagCOURSEALL, data::CourseByID, data::Direction::Descending,
                                      data::Ties::AfterEqual>;
    using BanjiArray = data::SortedArray<tagCOURSEALL, data::CourseByBanji, data::Direction::Ascending,
                                         data::Ties::BeforeEqual>;
    using TeacherArray = data::SortedArray<tagCOURSEALL, data::CourseByTeacher, data::Direction::Ascending,
                                           data::Ties::BeforeEqual>;

    // Inserts the lesson into the three orders; returns the new count.
    int Insert(const tagCOURSEALL& lesson) {
        byID.Insert(lesson);
        byBanjiID.Insert(lesson);
        byTeacherID.Insert(lesson);
        return GetCount();
    }
    // Many lessons at once: the same arrays as inserting them one by one in this order.
    void Load(const std::vector<tagCOURSEALL>& lessons) {
        byID.Load(lessons);
        byBanjiID.Load(lessons);
        byTeacherID.Load(lessons);
    }
    // Every row of CourseAll, as read.
    void Load(platform::db::Connection& connection);

    void RemoveAll() {
        byID.RemoveAll();
        byBanjiID.RemoveAll();
        byTeacherID.RemoveAll();
    }

    int GetCount() const { return byID.GetSize(); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return byID.IsEmpty(); }

    // Removes the lesson that FindByID meets and its twins; lessons sharing its ID stay.
    bool RemoveByID(const QString& id);

    int FindByID(const QString& id) const { return byID.Find(idProbe(id)); }
    bool ContainsID(const QString& id) const { return byID.Contains(idProbe(id)); }

    tagCOURSEALL GetAt(int i) const { return byID.GetAt(i); }
    tagCOURSEALL GetAtByBanjiID(int i) const { return byBanjiID.GetAt(i); }
    tagCOURSEALL GetAtByTeacherID(int i) const { return byTeacherID.GetAt(i); }

    int FindFirstByBanjiID(const QString& banji) const { return byBanjiID.FindFirst(banjiProbe(banji)); }
    int FindLastByBanjiID(const QString& banji) const { return byBanjiID.FindLast(banjiProbe(banji)); }
    int FindFirstByBanjiIDAndTimeslice(const QString& banji, const tagTIMESLICE& slice) const {
        return byBanjiID.FindFirst(banjiSlotProbe(banji, slice));
    }
    int FindLastByBanjiIDAndTimeslice(const QString& banji, const tagTIMESLICE& slice) const {
        return byBanjiID.FindLast(banjiSlotProbe(banji, slice));
    }
    // The lesson equal to the given one in class, slot, teacher, subject and ID.
    int FindRecordByBanjiID(const tagCOURSEALL& lesson) const {
        return byBanjiID.FindInRun(banjiSlotProbe(lesson.BanjiID, lesson.Timeslice),
                                   [&](const tagCOURSEALL& r) {
                                       return r.TeacherID == lesson.TeacherID && r.SubjectID == lesson.SubjectID &&
                                              r.ID == lesson.ID;
                                   });
    }

    int FindFirstByTeacherID(const QString& teacher) const {
        return byTeacherID.FindFirst(teacherProbe(teacher));
    }
    int FindLastByTeacherID(const QString& teacher) const { return byTeacherID.FindLast(teacherProbe(teacher)); }
    int FindFirstByTeacherIDAndTimeslice(const QString& teacher, const tagTIMESLICE& slice) const {
        return byTeacherID.FindFirst(teacherSlotProbe(teacher, slice));
    }
    int FindLastByTeacherIDAndTimeslice(const QString& teacher, const tagTIMESLICE& slice) const {
        return byTeacherID.FindLast(teacherSlotProbe(teacher, slice));
    }
    // The lesson equal to the given one in teacher, slot, class, subject and ID.
    int FindRecordByTeacherID(const tagCOURSEALL& lesson) const {
        return byTeacherID.FindInRun(teacherSlotProbe(lesson.TeacherID, lesson.Timeslice),
                                     [&](const tagCOURSEALL& r) {
                                         return r.BanjiID == lesson.BanjiID && r.SubjectID == lesson.SubjectID &&
                                                r.ID == lesson.ID;
                                     });
    }

    int CountByBanjiID(const QString& banji) const {
        const auto probe = banjiProbe(banji);
        return byBanjiID.UpperBound(probe) - byBanjiID.LowerBound(probe);
    }
    int CountByTeacherID(const QString& teacher) const {
        const auto probe = teacherProbe(teacher);
        return byTeacherID.UpperBound(probe) - byTeacherID.LowerBound(probe);
    }

    // The clash tests: one halving search each, no copy, no allocation.
    bool HasBanjiLessonAt(const QString& banji, const tagTIMESLICE& slice) const {
        return byBanjiID.Contains(banjiSlotProbe(banji, slice));
    }
    bool HasBanjiSubjectAt(const QString& banji, const QString& subject, const tagTIMESLICE& slice) const {
        return byBanjiID.Contains(data::KeyProbe<&C::BanjiID, &C::Timeslice, &C::SubjectID>(banji, slice, subject));
    }
    bool HasTeacherLessonAt(const QString& teacher, const tagTIMESLICE& slice) const {
        return byTeacherID.Contains(teacherSlotProbe(teacher, slice));
    }

    // The three orders, for walks and checks.
    const std::vector<tagCOURSEALL>& ByID() const { return byID.Items(); }
    const std::vector<tagCOURSEALL>& ByBanjiID() const { return byBanjiID.Items(); }
    const std::vector<tagCOURSEALL>& ByTeacherID() const { return byTeacherID.Items(); }

private:
    IDArray byID;
    BanjiArray byBanjiID;
    TeacherArray byTeacherID;
};
