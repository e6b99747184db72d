/*
 * Builds every pair check from numbered tests. flagOf tells whether a test is switched on, and
 * predicate runs it for one lesson at a target slot. raw turns a failure into a refusal, test
 * skips a test the move cannot affect, and chain returns the first refusal of a list. Codes 1 to 5
 * are the subject tests, 7, 8, 11 and 12 the teacher tests, 10 the teacher clash and 0 the fixed
 * lesson. Helpers give an odd/even pair's sides, a class's lesson at a slot, and the walk over a
 * combined lesson's members, which ends with the group's simultaneous count.
 */
#include "adjustment/model/CTiaokeModel.h"

#include "data/FieldReaders.h"
#include "scheduling/engine/PaikeEngine.h"

// The steps every pair check is made of. A test of "X at Y's slot" asks whether lesson X may
// stand where lesson Y stands now; choice 1 means X is the first lesson, 0 the second.

int CTiaokeModel::flagOf(int code) const {
    // A switch of 0 turns its test off, and raw then reads the test as a pass.
    switch (code) {
    case 1:
        return m_bSubjectAvailable;
    case 2:
        return m_bSubjectDaily;
    case 3:
        return m_bSubjectSimultaneous;
    case 4:
        return m_bSubjectPeriodWeekly;
    case 5:
        return m_bSubjectPartWeekly;
    case 7:
        return m_bTeacherAvailable;
    case 8:
        return m_bTeacherDaily;
    case 11:
        return m_bTeacherPeriodWeekly;
    case 12:
        return m_bTeacherPartWeekly;
    default:
        return 1;  // the teacher clash has no switch
    }
}

int CTiaokeModel::predicate(int code, const tagCOURSEALL& x, const tagTIMESLICE& target, int wholeDay) const {
    switch (code) {
    case 1:
        return IsSubjectAvailable(x.SubjectID, x.BanjiID, target);
    case 2:
        return CheckSubjectDaily(x.SubjectID, x.BanjiID, target, wholeDay);
    case 3:
        return CheckSubjectSimultaneous(x.SubjectID, x.BanjiID, target);
    case 4:
        return CheckSubjectPeriodWeekly(x.SubjectID, x.BanjiID, target);
    case 5:
        return CheckSubjectPartWeekly(x.SubjectID, x.BanjiID, target);
    case 7:
        return IsTeacherAvailable(x.TeacherID, target);
    case 8:
        return CheckTeacherDaily(x.TeacherID, target, wholeDay);
    case 10:
        // Refuses when the teacher already has any lesson at the target slot in the table as it
        // stands.
        return m_CourseAll.HasTeacherLessonAt(x.TeacherID, target) ? 0 : 1;
    case 11:
        return CheckTeacherPeriodWeekly(x.TeacherID, target);
    case 12:
        return CheckTeacherPartWeekly(x.TeacherID, target);
    // Unknown codes pass.
    default:
        return 1;
    }
}

CTiaokeModel::Verdict CTiaokeModel::raw(int code, int choice, const tagCOURSEALL& first, const tagCOURSEALL& second,
                                        int wholeDay) const {
    // A switched-off test passes without being run.
    if (flagOf(code) == 0)
        return std::nullopt;
    const tagCOURSEALL& x = choice != 0 ? first : second;
    const tagCOURSEALL& y = choice != 0 ? second : first;
    if (predicate(code, x, y.Timeslice, wholeDay) != 0)
        return std::nullopt;
    // The refusal carries the test code and which lesson failed (choice), with both lessons as
    // they stand.
    return BuildAdjustReason(choice, code, first, second);
}

CTiaokeModel::Verdict CTiaokeModel::test(int code, int choice, const tagCOURSEALL& first,
                                         const tagCOURSEALL& second, SubjectWhole whole) const {
    const tagTIMESLICE& a = first.Timeslice;
    const tagTIMESLICE& b = second.Timeslice;
    const bool days = a.Xingqi != b.Xingqi;
    const bool parts = a.Wubie != b.Wubie;
    const bool periods = a.Kejie != b.Kejie;
    // Example: the first lesson is on Monday in morning period 3 and the second on Wednesday in
    // morning period 3. The days differ while part and period match, so the daily and simultaneous
    // tests run. The weekly period and part tests are skipped, because the lesson stays in the
    // same period of the same part across the week.
    switch (code) {
    case 2:
    case 8:
        // Another day brings one more lesson to the target's day; another part of the same day
        // only changes that part.
        if (!days && !parts)
            return std::nullopt;
        // wholeDay is 1 only across days: always for the teacher, and for the subject only under
        // SubjectWhole::ByDay.
        return raw(code, choice, first, second, days && (code == 8 || whole == SubjectWhole::ByDay) ? 1 : 0);
    case 3:
        if (!TimesliceDiffers(a, b))
            return std::nullopt;
        return raw(code, choice, first, second);
    case 4:
    case 11:
        // When only the day changes, the weekly count at that period and part stays the same.
        if (!parts && !periods)
            return std::nullopt;
        return raw(code, choice, first, second);
    case 5:
    case 12:
        // Within one part, the part's weekly count stays the same.
        if (!parts)
            return std::nullopt;
        return raw(code, choice, first, second);
    default:
        return raw(code, choice, first, second);
    }
}

CTiaokeModel::Verdict CTiaokeModel::chain(std::initializer_list<std::pair<int, int>> tests,
                                          const tagCOURSEALL& first, const tagCOURSEALL& second,
                                          SubjectWhole whole) const {
    // The first refusal wins and later tests do not run, so the order of the list decides the
    // reported reason.
    for (const auto& [code, choice] : tests)
        if (Verdict v = test(code, choice, first, second, whole))
            return v;
    return std::nullopt;
}

bool CTiaokeModel::isFixed(const tagCOURSEALL& lesson) const {
    // Tag 2 at the lesson's current slot, looked up by the class's grade, marks it fixed.
    return LookupSubjectResTimeslice(m_SubjectResTimeslice, GradeOfClass(lesson.BanjiID), lesson.SubjectID,
                                     lesson.Timeslice)
               .Tag == 2;
}

CTiaokeModel::Verdict CTiaokeModel::fixed(int choice, const tagCOURSEALL& first, const tagCOURSEALL& second) const {
    if (!isFixed(choice != 0 ? first : second))
        return std::nullopt;
    // Code 0 has no switch, so a fixed lesson always refuses.
    return BuildAdjustReason(choice, 0, first, second);
}

CTiaokeModel::Verdict CTiaokeModel::busyAgainstPair(int choice, const tagCOURSEALL& first,
                                                    const tagCOURSEALL& second, const Sides& pair) const {
    const tagCOURSEALL& x = choice != 0 ? first : second;
    const tagCOURSEALL& y = choice != 0 ? second : first;
    const QString& t = x.TeacherID;
    const bool teachesFirst = t == pair.first.TeacherID;
    const bool teachesLast = t == pair.last.TeacherID;
    // A teacher of both sides passes outright.
    if (teachesFirst && teachesLast)
        return std::nullopt;
    if (teachesFirst || teachesLast) {
        // The teacher's own side leaves the slot; only a second lesson there clashes.
        if (m_CourseAll.FindFirstByTeacherIDAndTimeslice(t, y.Timeslice) ==
            m_CourseAll.FindLastByTeacherIDAndTimeslice(t, y.Timeslice))
            return std::nullopt;
        // The clash is built directly, without flagOf, which holds code 10 on in any case.
        return BuildAdjustReason(choice, 10, first, second);
    }
    // A teacher of neither side goes through the ordinary clash test.
    return test(10, choice, first, second);
}

CTiaokeModel::Sides CTiaokeModel::sidesOf(const QString& pairID) const {
    Sides sides;
    const int first = m_Danshuangke.FindFirstTSByID(pairID);
    const int last = m_Danshuangke.FindLastTSByID(pairID);
    // A pair without sides is tested as one side without teacher and subject.
    for (int i = first; i <= last; ++i)
        sides.list.push_back(m_Danshuangke.GetTSAtByID(i));
    if (sides.list.empty())
        sides.list.emplace_back();
    // busyAgainstPair compares a teacher with the sides at both ends of the range.
    sides.first = sides.list.front();
    sides.last = sides.list.back();
    return sides;
}

tagCOURSEALL CTiaokeModel::lessonAt(const QString& banjiID, const tagTIMESLICE& slot) const {
    const int at = m_CourseAll.FindFirstByBanjiIDAndTimeslice(banjiID, slot);
    tagCOURSEALL lesson = m_CourseAll.GetAtByBanjiID(at);
    // With no lesson there, the returned row is stamped with the asked slot, so tests that read
    // its slot aim at the right place.
    if (at < 0)
        lesson.Timeslice = slot;
    return lesson;
}

QString CTiaokeModel::memberLoop(const tagCOURSEALL& combined, const tagTIMESLICE& lookup,
                                 const OrdinaryChecks& checks) const {
    const int first = m_Hebanke.FindFirstBByID(combined.HebanID);
    // A combined lesson with no member rows passes without any test.
    if (first < 0)
        return QStringLiteral("OK");
    const int last = m_Hebanke.FindLastBByID(combined.HebanID);
    for (int i = first; i <= last; ++i) {
        // The move re-creates the combined lesson in every member class, so each member's own
        // row is tested: with that class's subject counts and named in a refusal.
        tagCOURSEALL member = combined;
        member.BanjiID = m_Hebanke.GetBAtByID(i).BanjiID;
        const tagCOURSEALL there = lessonAt(member.BanjiID, lookup);
        QString result;
        switch (there.Type) {
        case LessonEmpty:
            result = (this->*checks.empty)(member, there);
            break;
        case LessonOrdinary:
            // The ordinary lesson already there goes first, so the check tests it at the member's
            // slot, and the member at its place.
            result = (this->*checks.ordinary)(there, member);
            break;
        case LessonCombined:
            return QStringLiteral("不可排.\r\n不支持合班课与合班!");
        case LessonOddEven:
            return QStringLiteral("不可排.\r\n不支持合班课与单双课!");
        case LessonSelfStudy:
            result = (this->*checks.selfStudy)(member, there);
            break;
        default:
            // Other lesson kinds are not tested for this member.
            continue;
        }
        if (result != QLatin1String("OK"))
            return result;
    }
    // Each member passed on its own; the group arrives at once.
    if (m_bSubjectSimultaneous)
        if (auto refused = CombinedSimultaneousRefusal(combined, lookup, &combined.Timeslice))
            return *refused;
    return QStringLiteral("OK");
}

QString CTiaokeModel::groupText(Group g) {
    return g == Group::Evening ? QStringLiteral("晚自习只能在晚上!") : QStringLiteral("早读只能在早上早读时间段!");
}

bool CTiaokeModel::outsideGroup(Group g, const tagCOURSEALL& lesson) {
    // A group's enum value is its part number.
    return lesson.Timeslice.Wubie != int(g);
}

std::optional<QString> CTiaokeModel::regularPartRule(const tagCOURSEALL& a, const tagCOURSEALL& b) {
    // Evening is part 3 and morning reading part 0, so the regular group keeps only parts 1 and 2.
    if (a.Timeslice.Wubie == 3 || b.Timeslice.Wubie == 3)
        return QStringLiteral("正课不能安排在晚上!");
    if (a.Timeslice.Wubie == 0 || b.Timeslice.Wubie == 0)
        return QStringLiteral("正课不能安排在早读课上!");
    return std::nullopt;
}
