/*
 * Keeps the working timetable, its occupancy counts, the pending insert, update and delete lists
 * and the progress counters in step as the engine records and takes back lessons. CourseAllInsert
 * and CourseAllRemoveByID pair each timetable change with the matching COccupancy change. The busy
 * queries ask the occupancy first and fall back to the timetable's searches when it answers -1.
 * RecordLesson gives each new lesson a five-digit ID that is unused in both the working and the
 * saved timetable, and stops the run when no such ID is left.
 */
#include "scheduling/engine/PaikeEngine.h"

#include "platform/ui/MessageBox.h"

#include <optional>

namespace {

// IDs are written with %05d, so they run from 00000 to 99999. The same value caps leadingNumber,
// so a start at the cap leaves the first loop of NextLessonID empty.
constexpr int kLessonIDCount = 100000;  // five digits

// The decimal value a lesson ID starts with: leading zeros allowed, reading stops at the first
// character that is not a digit, no number reads as 0. Capped so that it cannot overflow.
int leadingNumber(const QString& id) {
    // For example, " +0042x" skips the space and the plus and reads 42, while "abc" reads 0.
    int i = 0;
    while (i < id.size() && id.at(i).isSpace())
        ++i;
    if (i < id.size() && id.at(i) == QLatin1Char('+'))
        ++i;
    int value = 0;
    for (; i < id.size(); ++i) {
        const QChar c = id.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Capping at every step keeps value*10 far inside int range: the most it can reach is
        // 100000*10+9.
        value = std::min(value * 10 + (c.unicode() - '0'), kLessonIDCount);
    }
    return value;
}

QString fiveDigits(int k) { return QString::asprintf("%05d", k); }

}  // namespace

bool CPaikeEngine::TeacherBusyAt(const QString& teacherID, const tagTIMESLICE& slot) const {
    const int kept = m_Occupancy.TeacherBusy(teacherID, slot);
    // -1 from the occupancy means the slot lies outside the kept codes or nothing is being kept.
    return kept >= 0 ? kept != 0 : m_CourseAll.HasTeacherLessonAt(teacherID, slot);
}

bool CPaikeEngine::BanjiBusyAt(const QString& banjiID, const tagTIMESLICE& slot) const {
    const int kept = m_Occupancy.BanjiBusy(banjiID, slot);
    return kept >= 0 ? kept != 0 : m_CourseAll.HasBanjiLessonAt(banjiID, slot);
}

bool CPaikeEngine::BanjiHasSubjectAt(const QString& banjiID, const QString& subjectID,
                                     const tagTIMESLICE& slot) const {
    const int kept = m_Occupancy.BanjiHasSubject(banjiID, subjectID, slot);
    return kept >= 0 ? kept != 0 : m_CourseAll.HasBanjiSubjectAt(banjiID, subjectID, slot);
}

void CPaikeEngine::CourseAllInsert(const tagCOURSEALL& lesson) {
    m_CourseAll.Insert(lesson);
    m_Occupancy.Added(lesson);
}

bool CPaikeEngine::CourseAllRemoveByID(const QString& id) {
    // When no occupancy is kept, nothing needs the removed record, so a plain removal is enough.
    if (!m_Occupancy.Keeping())
        return m_CourseAll.RemoveByID(id);
    const int at = m_CourseAll.FindByID(id);
    if (at < 0)
        return false;
    // The record is copied by value before removal, because the occupancy change needs its
    // teacher, class, subject and slot after it has left the timetable.
    const tagCOURSEALL removed = m_CourseAll.ByID()[size_t(at)];
    m_CourseAll.RemoveByID(id);
    m_Occupancy.Removed(removed);
    return true;
}

QString CPaikeEngine::NextLessonID() const {
    // The search starts just past the number of the timetable's first lesson: a first ID of 00041
    // gives a start of 42. A first ID that reads as 0 gives a start of 1.
    const int start = m_CourseAll.IsEmpty() ? 0 : leadingNumber(m_CourseAll.GetAt(0).ID) + 1;
    const auto isFree = [this](const QString& id) {
        return !m_CourseAll.ContainsID(id) && !m_CourseSaved.ContainsID(id);
    };
    for (int k = start; k < kLessonIDCount; ++k) {
        const QString id = fiveDigits(k);
        if (isFree(id))
            return id;
    }
    // A search that began above 0 gets a second pass from 00000, which reaches the IDs below the
    // start; an empty result means every ID is taken.
    if (start > 0) {
        for (int k = 0; k < kLessonIDCount; ++k) {
            const QString id = fiveDigits(k);
            if (isFree(id))
                return id;
        }
    }
    return {};
}

// The key groups a lesson with others of its kind: by HebanID for type 2, by DanshuangID for type
// 3, by class and subject for type 4, and otherwise by teacher, class and subject. The letter
// prefixes keep keys of different kinds apart.
QString CPaikeEngine::uncountedKey(const tagCOURSEALL& lesson) {
    switch (lesson.Type) {
    case 2: return QStringLiteral("H|") + lesson.HebanID;
    case 3: return QStringLiteral("D|") + lesson.DanshuangID;
    case 4: return QStringLiteral("Z|%1|%2").arg(lesson.BanjiID, lesson.SubjectID);
    default: return QStringLiteral("T|%1|%2|%3").arg(lesson.TeacherID, lesson.BanjiID, lesson.SubjectID);
    }
}

void CPaikeEngine::countIfUncounted(const tagCOURSEALL& lesson, int change) {
    // The isEmpty test skips building the key when no group is listed.
    if (!m_Uncounted.isEmpty() && m_Uncounted.contains(uncountedKey(lesson)))
        m_Progress.nTotal.fetch_add(change);
}

QString CPaikeEngine::RecordLesson(tagCOURSEALL lesson) {
    // Once IDs have run out, every later call returns empty at once without searching again.
    if (m_LessonIDsExhausted.load())
        return {};
    const QString id = NextLessonID();
    if (id.isEmpty()) {
        // Every five-digit ID is taken: placing more would write an empty or a duplicate ID.
        // The run stops here; what was placed stays.
        m_LessonIDsExhausted = true;
        m_Progress.bStop = 1;
        ShowMessage(QStringLiteral("课程编号已用完,不能再排课!"), {}, platform::ui::MB_OK);
        return {};
    }
    lesson.ID = id;
    noteTouched(lesson);
    CourseAllInsert(lesson);
    m_CourseInsert.Insert(lesson);
    countIfUncounted(lesson, 1);
    m_Progress.nPlaced.fetch_add(1);
    m_Progress.bChanged = 1;
    return id;
}

void CPaikeEngine::UnrecordLesson(tagCOURSEALL lesson) {
    // The timetable's stored record is looked up, and handed to noteTouched, only when touches are
    // tracked.
    if (m_TrackTouches) {
        const int at = m_CourseAll.FindByID(lesson.ID);
        if (at >= 0)
            noteTouched(m_CourseAll.ByID()[size_t(at)]);
    }
    CourseAllRemoveByID(lesson.ID);
    m_Progress.nPlaced.fetch_sub(1);
    countIfUncounted(lesson, -1);
    // A lesson that was already saved must be deleted from the store, and any update pending for
    // it dropped. A lesson never saved only leaves the pending inserts.
    if (m_CourseSaved.ContainsID(lesson.ID)) {
        m_CourseDelete.Insert(lesson);
        m_CourseUpdate.RemoveByID(lesson.ID);
    } else {
        m_CourseInsert.RemoveByID(lesson.ID);
    }
}

void CPaikeEngine::UndoNewLesson(QString id) {
    // Only the ID is given, so the record is read from the timetable before its removal, and only
    // when tracked touches or uncounted groups need it.
    std::optional<tagCOURSEALL> undone;
    if (m_TrackTouches || !m_Uncounted.isEmpty()) {
        const int at = m_CourseAll.FindByID(id);
        if (at >= 0) {
            undone = m_CourseAll.ByID()[size_t(at)];
            noteTouched(*undone);
        }
    }
    CourseAllRemoveByID(id);
    m_CourseInsert.RemoveByID(id);
    m_Progress.nPlaced.fetch_sub(1);
    if (undone)
        countIfUncounted(*undone, -1);
}
