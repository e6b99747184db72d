#include "adjustment/model/StripChecks.h"

#include "data/FieldReaders.h"

namespace {

const QString kOK = QStringLiteral("OK");

// The part-of-day rule of the strip by the subject type of the strip lesson.
std::optional<QString> partOfDayRule(const CTiaokeModel& m, const tagCOURSEALL& a, const tagCOURSEALL& b) {
    const int part = b.Timeslice.Wubie;
    switch (m.m_Subject.GetByID(a.SubjectID).Type) {
    case 1:
        if (part == 0 || part == 3)
            return QStringLiteral("正课只能安排在正课(上午或下午)时间!");
        break;
    case 3:
        if (part != 0)
            return QStringLiteral("早读只能安排在早读课时间!");
        break;
    case 4:
        if (part != 3)
            return QStringLiteral("晚自习只能安排在晚自习时间!");
        break;
    default: break;
    }
    return std::nullopt;
}

struct ClassAtSlot {
    tagCOURSEALL first;
    tagCOURSEALL last;
    bool any = false;
};

ClassAtSlot classAt(const CTiaokeModel& m, const QString& banji, const tagTIMESLICE& slot) {
    ClassAtSlot r;
    const int first = m.m_CourseAll.FindFirstByBanjiIDAndTimeslice(banji, slot);
    if (first < 0)
        return r;
    r.any = true;
    r.first = m.m_CourseAll.GetAtByBanjiID(first);
    r.last = m.m_CourseAll.GetAtByBanjiID(m.m_CourseAll.FindLastByBanjiIDAndTimeslice(banji, slot));
    return r;
}

// The teacher clash of the strip lesson's teacher at the cell's slot (no switch).
bool teacherClash(const CTiaokeModel& m, const QString& teacher, const tagCOURSEALL& b, const ClassAtSlot& there) {
    const bool sameTeacher = there.any && (there.first.TeacherID == teacher || there.last.TeacherID == teacher);
    const tagTIMESLICE slot = b.Timeslice;
    if (!sameTeacher)
        return m.m_CourseAll.HasTeacherLessonAt(teacher, slot);
    if (b.Type != 3)
        return false;
    if (there.first.TeacherID != teacher || there.last.TeacherID != teacher)
        return m.m_CourseAll.FindFirstByTeacherIDAndTimeslice(teacher, slot) !=
               m.m_CourseAll.FindLastByTeacherIDAndTimeslice(teacher, slot);
    return false;
}

// The subject tests of a placement (fixed lesson in the cell, then the five switches).
std::optional<QString> subjectTests(const CTiaokeModel& m, const tagCOURSEALL& a, const tagCOURSEALL& b) {
    const tagTIMESLICE slot = b.Timeslice;
    if (b.Type != 0 && m.m_SubjectResTimeslice.GetTag(GradeOfClass(b.BanjiID), b.SubjectID, slot) == 2)
        return m.BuildAdjustReason(1, 0, a, b);
    if (m.m_bSubjectAvailable && !m.IsSubjectAvailable(a.SubjectID, a.BanjiID, slot))
        return m.BuildAdjustReason(1, 1, a, b);
    if (m.m_bSubjectDaily && !m.CheckSubjectDaily(a.SubjectID, a.BanjiID, slot, 1))
        return m.BuildAdjustReason(1, 2, a, b);
    if (m.m_bSubjectSimultaneous && !m.CheckSubjectSimultaneous(a.SubjectID, a.BanjiID, slot))
        return m.BuildAdjustReason(1, 3, a, b);
    if (m.m_bSubjectPartWeekly && !m.CheckSubjectPartWeekly(a.SubjectID, a.BanjiID, slot))
        return m.BuildAdjustReason(1, 5, a, b);
    if (m.m_bSubjectPeriodWeekly && !m.CheckSubjectPeriodWeekly(a.SubjectID, a.BanjiID, slot))
        return m.BuildAdjustReason(1, 4, a, b);
    return std::nullopt;
}

}  // namespace

QString CheckStripOrdinary(const CTiaokeModel& m, tagCOURSEALL a, tagCOURSEALL b) {
    // A strip lesson has no slot of its own (it carries its place in the strip): its refusals
    // name it at the target slot.
    a.Timeslice = b.Timeslice;
    if (auto refused = partOfDayRule(m, a, b))
        return *refused;
    const tagTIMESLICE slot = b.Timeslice;
    const ClassAtSlot there = classAt(m, a.BanjiID, slot);
    const bool sameTeacher = there.any && (there.first.TeacherID == a.TeacherID || there.last.TeacherID == a.TeacherID);
    const bool sameSubject = there.any && (there.first.SubjectID == a.SubjectID || there.last.SubjectID == a.SubjectID);
    if (teacherClash(m, a.TeacherID, b, there))
        return m.BuildAdjustReason(1, 10, a, b);
    if (!sameTeacher) {
        if (m.m_bTeacherAvailable && !m.IsTeacherAvailable(a.TeacherID, slot))
            return m.BuildAdjustReason(1, 7, a, b);
        if (m.m_bTeacherDaily && !m.CheckTeacherDaily(a.TeacherID, slot, 1))
            return m.BuildAdjustReason(1, 8, a, b);
        if (m.m_bTeacherPeriodWeekly && !m.CheckTeacherPeriodWeekly(a.TeacherID, slot))
            return m.BuildAdjustReason(1, 11, a, b);
        if (m.m_bTeacherPartWeekly && !m.CheckTeacherPartWeekly(a.TeacherID, slot))
            return m.BuildAdjustReason(1, 12, a, b);
    }
    if (!sameSubject)
        if (auto refused = subjectTests(m, a, b))
            return *refused;
    return kOK;
}

QString CheckStripSelfStudy(const CTiaokeModel& m, tagCOURSEALL a, tagCOURSEALL b) {
    // A strip lesson has no slot of its own (it carries its place in the strip): its refusals
    // name it at the target slot.
    a.Timeslice = b.Timeslice;
    const ClassAtSlot there = classAt(m, a.BanjiID, b.Timeslice);
    if (there.any && (there.first.SubjectID == a.SubjectID || there.last.SubjectID == a.SubjectID))
        return kOK;
    if (auto refused = subjectTests(m, a, b))
        return *refused;
    return kOK;
}

QString CheckStripCombined(const CTiaokeModel& m, tagCOURSEALL a, tagCOURSEALL b) {
    // A strip lesson has no slot of its own (it carries its place in the strip): its refusals
    // name it at the target slot.
    a.Timeslice = b.Timeslice;
    if (auto refused = partOfDayRule(m, a, b))
        return *refused;
    const int first = m.m_Hebanke.FindFirstBByID(a.HebanID);
    if (first < 0)
        return kOK;  // a group without members places nothing
    const tagCOURSEALL combined = a;
    for (int i = m.m_Hebanke.FindLastBByID(a.HebanID); i >= first; --i) {
        a.BanjiID = m.m_Hebanke.GetBAtByID(i).BanjiID;
        const int at = m.m_CourseAll.FindFirstByBanjiIDAndTimeslice(a.BanjiID, b.Timeslice);
        tagCOURSEALL member = m.m_CourseAll.GetAtByBanjiID(at);
        member.Timeslice = b.Timeslice;
        const QString text = CheckStripOrdinary(m, a, member);
        if (text != kOK)
            return text;
    }
    // Each member passed on its own; the group arrives at once. What the members held at the
    // slot leaves the timetable.
    if (m.m_bSubjectSimultaneous)
        if (auto refused = m.CombinedSimultaneousRefusal(combined, b.Timeslice, nullptr))
            return *refused;
    return kOK;
}

QString CheckStripOddEven(const CTiaokeModel& m, tagCOURSEALL a, tagCOURSEALL b) {
    // A strip lesson has no slot of its own (it carries its place in the strip): its refusals
    // name it at the target slot.
    a.Timeslice = b.Timeslice;
    if (auto refused = partOfDayRule(m, a, b))
        return *refused;
    const int first = m.m_Danshuangke.FindFirstTSByID(a.DanshuangID);
    if (first < 0)
        return DamagedOddEvenText();  // nothing to place it from
    const ClassAtSlot there = classAt(m, a.BanjiID, b.Timeslice);
    for (int i = m.m_Danshuangke.FindLastTSByID(a.DanshuangID); i >= first; --i) {
        const tagDANSHUANGKETS side = m.m_Danshuangke.GetTSAtByID(i);
        a.TeacherID = side.TeacherID;
        a.SubjectID = side.SubjectID;
        a.DS = side.DS;
        if (teacherClash(m, a.TeacherID, b, there))
            return m.BuildAdjustReason(1, 10, a, b);
    }
    return kOK;
}

QString StripTargetText(const CTiaokeModel& m, const tagCOURSEALL& strip, const tagCOURSEALL& cell) {
    switch (strip.Type) {
    case 1: return CheckStripOrdinary(m, strip, cell);
    case 2: return CheckStripCombined(m, strip, cell);
    case 3: return CheckStripOddEven(m, strip, cell);
    case 4: return CheckStripSelfStudy(m, strip, cell);
    default: return {};
    }
}
