#include "scheduling/engine/PaikeEngine.h"
#include "scheduling/engine/ZixiCounts.h"

#include "data/FieldReaders.h"
#include "platform/ui/MessageBox.h"

#include <algorithm>

namespace {

// The explanation when a subject of this type may not be fixed in this part of the day, or an
// empty text when it may. Evening first, then morning reading, then the rest.
QString misplacedFixedSlotReason(int wubie, int subjectType) {
    if (wubie == 3)
        return subjectType == 4 ? QString() : QStringLiteral("只有晚自习才能安排在晚上!");
    if (wubie == 0)
        return subjectType == 3 ? QString() : QStringLiteral("只有早读科目才能安排在早读时间!");
    return subjectType == 1 ? QString() : QStringLiteral("只有正课才能安排在上午或下午!");
}

bool isSlotOfWeek(const std::vector<tagTIMESLICE>& week, const tagTIMESLICE& slot) {
    return std::any_of(week.begin(), week.end(), [&](const tagTIMESLICE& s) { return s.Code() == slot.Code(); });
}

}  // namespace

void CPaikeEngine::PlaceSubjectFixedLessons() {
    // Each ticked class, in descending class ID, receives one entry for every fixed row of its
    // grade: subject ID descending, then slot code descending.
    std::vector<tagCOURSEALL> entries;
    for (int i = 0; i < m_CheckedClasses.GetSize(); ++i) {
        const QString banji = m_CheckedClasses.GetAt(i).ID;
        const QString grade = GradeOfClass(banji);
        const int first = m_SubjectResTimeslice.FindFirstByGradeID(grade);
        const int last = m_SubjectResTimeslice.FindLastByGradeID(grade);
        if (first < 0)
            continue;
        for (int j = first; j <= last; ++j) {
            const tagSUBJECTRESTIMESLICE row = m_SubjectResTimeslice.GetAtByGradeID(j);
            if (row.Tag != 2)
                continue;
            tagCOURSEALL entry;
            entry.BanjiID = banji;
            entry.SubjectID = row.SubjectID;
            entry.Timeslice = row.Timeslice;
            entries.push_back(entry);
        }
    }

    for (const tagCOURSEALL& entry : entries) {
        // A state left over from a larger week (a day or period the school no longer teaches)
        // must not put a lesson where no timetable shows it.
        if (!isSlotOfWeek(m_Timeslices, entry.Timeslice))
            continue;
        const tagSUBJECTINFO subject = m_Subjects.GetByID(entry.SubjectID);
        if (subject.Type == 5) {
            if (!BanjiHasSubjectAt(entry.BanjiID, entry.SubjectID, entry.Timeslice))
                PlaceFixedZixiLesson(tagZixike{entry.BanjiID, entry.SubjectID, 0}, entry.Timeslice);
            continue;
        }
        const QString reason = misplacedFixedSlotReason(entry.Timeslice.Wubie, subject.Type);
        if (!reason.isEmpty()) {
            const QString text = QStringLiteral("科目固定课设置有误!\r\n\r\n") + reason + QStringLiteral("\r\n\r\n") +
                                 m_Classes.GetByID(entry.BanjiID).Quancheng + QStringLiteral("  ") +
                                 subject.Quancheng + QStringLiteral("  ") + TimesliceText(entry.Timeslice);
            ShowMessage(text, QStringLiteral("错误"), platform::ui::MB_OK);
            continue;
        }
        if (BanjiHasSubjectAt(entry.BanjiID, entry.SubjectID, entry.Timeslice))
            continue;
        PlaceFixedOrdinaryLesson(entry.BanjiID, entry.SubjectID, entry.Timeslice);
    }
}

void CPaikeEngine::PlaceFixedOrdinaryLesson(QString banjiID, QString subjectID, tagTIMESLICE slot) {
    const int first = m_TeacherSubjects.FindFirstByBanjiIDAndSubjectID(banjiID, subjectID);
    const int last = m_TeacherSubjects.FindLastByBanjiIDAndSubjectID(banjiID, subjectID);
    if (first < 0)
        return;
    // The class's teachers of the subject by their own state at the slot: fixed, preferred,
    // allowed, avoided; a teacher who may not teach then is never asked.
    std::vector<QString> candidates;
    for (const int state : {2, 1, 0, 3})
        for (int i = first; i <= last; ++i) {
            const tagTEACHERSUBJECT row = m_TeacherSubjects.GetAtByBanjiID(i);
            if (TeacherSlotState(row.TeacherID, slot) == state)
                candidates.push_back(row.TeacherID);
        }
    for (const QString& teacher : candidates) {
        if (TeacherBusyAt(teacher, slot) || BanjiBusyAt(banjiID, slot))
            continue;
        tagCOURSEALL lesson;
        lesson.BanjiID = banjiID;
        lesson.SubjectID = subjectID;
        lesson.TeacherID = teacher;
        lesson.Timeslice = slot;
        lesson.Type = 1;
        if (!RecordLesson(lesson).isEmpty())
            m_TeacherSubjects.SubtractNum(tagTEACHERSUBJECT{teacher, banjiID, subjectID, 0}, 1);
        return;
    }
}

void CPaikeEngine::PlaceFixedZixiLesson(tagZixike key, tagTIMESLICE slot) {
    const tagZixike entry = GetZixiEntry(m_Zixike, key);
    if (entry.Num <= 0)
        return;
    if (BanjiBusyAt(entry.BanjiID, slot))
        return;
    tagCOURSEALL lesson;
    lesson.BanjiID = entry.BanjiID;
    lesson.SubjectID = entry.SubjectID;
    lesson.Timeslice = slot;
    lesson.Type = 4;
    if (!RecordLesson(lesson).isEmpty())
        SubtractZixiNum(m_Zixike, entry, 1);
}

void CPaikeEngine::PlaceTeacherFixedLessons() {
    // Slots the teacher already teaches in (a subject fixed lesson, a class not scheduled now)
    // are left out without a word.
    std::vector<tagCOURSEALL> entries;
    for (int i = 0; i < m_TeacherResTimeslice.GetSize(); ++i) {
        const tagTEACHERRESTIMESLICE row = m_TeacherResTimeslice.GetAt(i);
        if (row.Tag != 2 || TeacherBusyAt(row.TeacherID, row.Timeslice))
            continue;
        tagCOURSEALL entry;
        entry.TeacherID = row.TeacherID;
        entry.Timeslice = row.Timeslice;
        entries.push_back(entry);
    }
    for (const tagCOURSEALL& entry : entries) {
        if (!isSlotOfWeek(m_Timeslices, entry.Timeslice))
            continue;
        PlaceTeacherFixedSlot(entry.TeacherID, entry.Timeslice);
    }
}

void CPaikeEngine::PlaceTeacherFixedSlot(QString teacherID, tagTIMESLICE slot) {
    const int first = m_TeacherSubjects.FindFirstByTeacherID(teacherID);
    const int last = m_TeacherSubjects.FindLastByTeacherID(teacherID);
    if (first < 0)
        return;  // nothing of this teacher is still due in the ticked classes

    // The teacher's assignments whose class is free then and whose subject suits the part of
    // the day, by the subject's own state at the slot: preferred, allowed, avoided.
    std::vector<tagCOURSEALL> candidates;
    for (const int level : {1, 0, 3})
        for (int i = first; i <= last; ++i) {
            const tagTEACHERSUBJECT row = m_TeacherSubjects.GetAt(i);
            const int type = m_Subjects.GetByID(row.SubjectID).Type;
            if (slot.Wubie == 3 ? type != 4 : type == 4)
                continue;
            if (BanjiBusyAt(row.BanjiID, slot))
                continue;
            if (SubjectSlotState(row.SubjectID, row.BanjiID, slot) != level)
                continue;
            tagCOURSEALL candidate;
            candidate.BanjiID = row.BanjiID;
            candidate.SubjectID = row.SubjectID;
            candidate.TeacherID = teacherID;
            candidate.Timeslice = slot;
            candidate.Type = 1;
            candidates.push_back(candidate);
        }

    const auto acceptable = [&](const tagCOURSEALL& c) {
        return CheckSubjectPeriodWeekly(c.SubjectID, c.BanjiID, slot) && CheckSubjectPartWeekly(c.SubjectID, c.BanjiID, slot) &&
               CheckSubjectDaily(c.SubjectID, c.BanjiID, slot, 1);
    };
    const tagCOURSEALL* chosen = nullptr;
    // Under 科目每天设置 尽量连排 a class that has the subject next to the slot comes first.
    const bool wantNeighbour = m_SubjectPerDay.load() == 1;
    for (const tagCOURSEALL& c : candidates)
        if (acceptable(c) && (!wantNeighbour || IsNextToSameSubject(c))) {
            chosen = &c;
            break;
        }
    if (!chosen)
        for (const tagCOURSEALL& c : candidates)
            if (acceptable(c)) {
                chosen = &c;
                break;
            }
    if (chosen) {
        if (!RecordLesson(*chosen).isEmpty())
            m_TeacherSubjects.SubtractNum(tagTEACHERSUBJECT{teacherID, chosen->BanjiID, chosen->SubjectID, 0}, 1);
        return;
    }
    ShowMessage(QStringLiteral("排教师固定课错误 \r\n\r\n") + m_Teachers.GetByID(teacherID).Quancheng +
                    QStringLiteral("   ") + TimesliceText(slot),
                {}, platform::ui::MB_OK);
}

bool CPaikeEngine::IsNextToSubjectLesson(QString subjectID, QString banjiID, tagTIMESLICE slot) const {
    const int n = PeriodsOf(slot.Wubie);
    const auto has = [&](int kejie) {
        return kejie >= 1 && kejie <= n &&
               BanjiHasSubjectAt(banjiID, subjectID, tagTIMESLICE{slot.Xingqi, kejie, slot.Wubie});
    };
    if (slot.Kejie < n)
        return has(slot.Kejie + 1) || (slot.Kejie != 1 && has(slot.Kejie - 1));
    return has(slot.Kejie - 1);
}

bool CPaikeEngine::IsNextToSameSubject(tagCOURSEALL lesson) const {
    return IsNextToSubjectLesson(lesson.SubjectID, lesson.BanjiID, lesson.Timeslice);
}
