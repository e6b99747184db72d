/*
 * Checks for teacher mode, where one of a teacher's lessons, X, moves to a target slot inside its
 * own class, and Y, whatever lessonAt finds there, moves the other way. teacherOpening refuses a
 * move to the same slot, or to a different kind of part of the day, before any data test.
 * teacherPass then judges X at the target according to Y's type. An ordinary-to-ordinary move runs
 * teacherPass twice, once for each direction; a move to an empty cell runs it once.
 */
#include "adjustment/model/CTiaokeModel.h"

// Teacher mode: moving one of the teacher's lessons is a swap inside the lesson's own class. X
// moves to the target slot; Y, what X's class has there (or an empty lesson), takes X's slot.
// Refusal texts take X as the first lesson and Y as the second.

#define RETURN_IF_REFUSED(expr)        \
    if (auto refusal_ = (expr))        \
        return *refusal_;

namespace {

// Both checks call this first, so a refusal here stops the check before teacherPass runs.
std::optional<QString> teacherOpening(const tagCOURSEALL& p, const tagCOURSEALL& q) {
    if (p.Timeslice == q.Timeslice)
        return QStringLiteral("同一节课不必调.");
    const int part = q.Timeslice.Wubie;
    // Example: a lesson at Wubie 1 may go to a slot at Wubie 1 or 2, but not 0 or 3. A value
    // outside 0 to 3 passes with no part rule.
    switch (p.Timeslice.Wubie) {
    case 0:
        if (part != 0)
            return QStringLiteral("早读只能安排在早读时间");
        break;
    case 1:
    case 2:
        if (part != 1 && part != 2)
            return QStringLiteral("正课只能安排在上午或下午");
        break;
    case 3:
        if (part != 3)
            return QStringLiteral("只有晚自习才能安排在晚上");
        break;
    default:
        break;
    }
    return std::nullopt;
}

}  // namespace

QString CTiaokeModel::teacherPass(bool bothOrdinary, const tagCOURSEALL& x, const tagTIMESLICE& target) const {
    // Y is looked up in X's class at the target, not taken from the cell the user picked.
    const tagCOURSEALL y = lessonAt(x.BanjiID, target);
    const tagTIMESLICE& sx = x.Timeslice;
    const bool parts = sx.Wubie != target.Wubie;
    const bool periods = sx.Kejie != target.Kejie;
    const bool subjectsDiffer = x.SubjectID != y.SubjectID;
    // The subject tests S1 to S5, X then Y before the next one, or X alone.
    const auto subjectTests = [&](bool bothWays) -> std::optional<QString> {
        for (int code : {1, 2, 3, 4, 5}) {
            if ((code == 3 || code == 4) && !subjectsDiffer)
                continue;
            if (code == 4 && !parts && !periods)
                continue;
            for (int choice : {1, 0}) {
                // With bothWays false, only choice 1 is asked for each code.
                if (choice == 0 && !bothWays)
                    break;
                RETURN_IF_REFUSED(test(code, choice, x, y));
            }
        }
        return std::nullopt;
    };
    switch (y.Type) {
    case LessonCombined:
        return bothOrdinary ? QStringLiteral("暂不支持合班课") : QStringLiteral("暂不支持合班");
    case LessonOddEven:
        return bothOrdinary ? QStringLiteral("暂不支持单双课") : QStringLiteral("暂不支持单双");
    case LessonOrdinary:
        if (bothOrdinary) {
            // In a two-way move, the teacher pairs run only when Y's teacher differs from X's. In
            // a one-way move, the longer list runs unconditionally.
            if (y.TeacherID != x.TeacherID)
                RETURN_IF_REFUSED(chain({{10, 0}, {7, 0}, {8, 0}, {11, 0}, {12, 0}}, x, y));
        } else {
            RETURN_IF_REFUSED(chain({{10, 0}, {7, 1}, {7, 0}, {8, 1}, {8, 0}, {11, 0}, {11, 1}, {12, 0}, {12, 1}}, x, y));
        }
        RETURN_IF_REFUSED(fixed(1, x, y));
        RETURN_IF_REFUSED(fixed(0, x, y));
        // With equal subjects, the subject tests are skipped once both fixed tests have passed.
        if (!subjectsDiffer)
            return QStringLiteral("OK");
        RETURN_IF_REFUSED(subjectTests(true));
        return QStringLiteral("OK");
    case LessonSelfStudy:
        if (!bothOrdinary)
            RETURN_IF_REFUSED(chain({{7, 1}, {8, 1}, {11, 1}, {12, 1}}, x, y));
        RETURN_IF_REFUSED(fixed(1, x, y));
        RETURN_IF_REFUSED(fixed(0, x, y));
        RETURN_IF_REFUSED(subjectTests(true));
        return QStringLiteral("OK");
    // This branch covers any other type, which is how Y is judged when X's class has no other
    // lesson type at the target; it asks only fixed 1 and the one-way subject tests.
    default:
        if (!bothOrdinary)
            RETURN_IF_REFUSED(chain({{7, 1}, {8, 1}, {11, 1}, {12, 1}}, x, y));
        RETURN_IF_REFUSED(fixed(1, x, y));
        RETURN_IF_REFUSED(subjectTests(false));
        return QStringLiteral("OK");
    }
}

QString CTiaokeModel::CheckTeacherOrdinaryOrdinary(tagCOURSEALL first, tagCOURSEALL second) const {
    RETURN_IF_REFUSED(teacherOpening(first, second));
    // The second pass moves the second lesson to the first's slot; it runs only if the first pass
    // allowed the move.
    const QString one = teacherPass(true, first, second.Timeslice);
    if (one != QLatin1String("OK"))
        return one;
    return teacherPass(true, second, first.Timeslice);
}

QString CTiaokeModel::CheckTeacherOrdinaryEmpty(tagCOURSEALL first, tagCOURSEALL second) const {
    RETURN_IF_REFUSED(teacherOpening(first, second));
    return teacherPass(false, first, second.Timeslice);
}
