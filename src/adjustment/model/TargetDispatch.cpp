/*
 * Maps a selected lesson and one cell, each with a kind code, to the pair check that judges them
 * and to the argument order that check expects. In class mode, the selected lesson's Wubie picks a
 * family of ten member-function checks, and regular non-self-study selections are passed on to
 * RegularTargetText. A selected self-study lesson is judged by the family of the cell's Wubie
 * instead. Teacher mode accepts kinds 0 to 3 only, and for any pair involving a combined or
 * odd-even lesson it returns a refusal text.
 */
#include "adjustment/model/TargetDispatch.h"

namespace {

enum class Family { MorningReading, Regular, Evening };

// Example: Wubie 0 gives MorningReading, 3 gives Evening, and 1, 2 or any other value gives
// Regular.
Family familyOf(int wubie) {
    if (wubie == 0)
        return Family::MorningReading;
    if (wubie == 3)
        return Family::Evening;
    return Family::Regular;
}

using Check = QString (CTiaokeModel::*)(tagCOURSEALL, tagCOURSEALL) const;

// Fields are filled by position in checksOf, so the field order and the initialiser order must
// stay the same.
struct FamilyChecks {
    Check ordinaryEmpty, combinedEmpty, oddEvenEmpty, ordinaryOrdinary, ordinaryCombined, ordinaryOddEven,
        oddEvenOddEven, ordinarySelfStudy, combinedSelfStudy, oddEvenSelfStudy;
};

// The three tables are function-local statics, built once on first use.
const FamilyChecks& checksOf(Family f) {
    using M = CTiaokeModel;
    static const FamilyChecks evening{
        &M::CheckEveningOrdinaryEmpty,     &M::CheckEveningCombinedEmpty,     &M::CheckEveningOddEvenEmpty,
        &M::CheckEveningOrdinaryOrdinary,  &M::CheckEveningOrdinaryCombined,  &M::CheckEveningOrdinaryOddEven,
        &M::CheckEveningOddEvenOddEven,    &M::CheckEveningOrdinarySelfStudy, &M::CheckEveningCombinedSelfStudy,
        &M::CheckEveningOddEvenSelfStudy};
    static const FamilyChecks morning{&M::CheckMorningReadingOrdinaryEmpty,     &M::CheckMorningReadingCombinedEmpty,
                                      &M::CheckMorningReadingOddEvenEmpty,      &M::CheckMorningReadingOrdinaryOrdinary,
                                      &M::CheckMorningReadingOrdinaryCombined,  &M::CheckMorningReadingOrdinaryOddEven,
                                      &M::CheckMorningReadingOddEvenOddEven,    &M::CheckMorningReadingOrdinarySelfStudy,
                                      &M::CheckMorningReadingCombinedSelfStudy, &M::CheckMorningReadingOddEvenSelfStudy};
    // The regular table is reached only through h in the self-study case, because regular
    // selections of kinds 0 to 3 return earlier.
    static const FamilyChecks regular{
        &M::CheckRegularOrdinaryEmpty,     &M::CheckRegularCombinedEmpty,     &M::CheckRegularOddEvenEmpty,
        &M::CheckRegularOrdinaryOrdinary,  &M::CheckRegularOrdinaryCombined,  &M::CheckRegularOrdinaryOddEven,
        &M::CheckRegularOddEvenOddEven,    &M::CheckRegularOrdinarySelfStudy, &M::CheckRegularCombinedSelfStudy,
        &M::CheckRegularOddEvenSelfStudy};
    return f == Family::Evening ? evening : f == Family::MorningReading ? morning : regular;
}

}  // namespace

QString ClassTargetText(const CTiaokeModel& m, const tagCOURSEALL& sel, int s, const tagCOURSEALL& cell, int c) {
    // Kind codes outside 0 to 4 get an empty text, which callers comparing with "OK" treat as a
    // refusal.
    if (s < 0 || s > 4 || c < 0 || c > 4)
        return {};
    const Family family = familyOf(sel.Timeslice.Wubie);
    if (family == Family::Regular && s != 4)
        return m.RegularTargetText(sel, s, cell, c);
    const FamilyChecks& g = checksOf(family);
    // Calls the chosen member-function pointer on m with the two lessons in the order given.
    const auto run = [&m](Check check, const tagCOURSEALL& first, const tagCOURSEALL& second) {
        return (m.*check)(first, second);
    };
    switch (s) {
    case 0:
        switch (c) {
        case 0: return QStringLiteral("都是空课!没调的必要");
        // With an empty selection, the cell's lesson is passed first.
        case 1: return run(g.ordinaryEmpty, cell, sel);
        case 2: return run(g.combinedEmpty, cell, sel);
        case 3: return run(g.oddEvenEmpty, cell, sel);
        default: return m.CheckSelfStudyEmpty(cell, sel);
        }
    case 1:
        switch (c) {
        case 0: return run(g.ordinaryEmpty, sel, cell);
        case 1: return run(g.ordinaryOrdinary, sel, cell);
        case 2: return run(g.ordinaryCombined, sel, cell);
        case 3: return run(g.ordinaryOddEven, sel, cell);
        default: return run(g.ordinarySelfStudy, sel, cell);
        }
    case 2:
        switch (c) {
        case 0: return run(g.combinedEmpty, sel, cell);
        // The ordinary cell goes first, and the combined selection second.
        case 1: return run(g.ordinaryCombined, cell, sel);
        case 2: return QStringLiteral("不可排.\r\n暂不支持合班课对合班课!");
        case 3: return QStringLiteral("不可排.\r\n暂不支持合班课对单双课!");
        default: return run(g.combinedSelfStudy, sel, cell);
        }
    case 3:
        switch (c) {
        case 0: return run(g.oddEvenEmpty, sel, cell);
        // As in the combined case, the ordinary cell goes first.
        case 1: return run(g.ordinaryOddEven, cell, sel);
        case 2: return QStringLiteral("暂不支持单双与合班课!");
        case 3: return run(g.oddEvenOddEven, sel, cell);
        default: return run(g.oddEvenSelfStudy, sel, cell);
        }
    default: {
        // A selected self-study lesson is judged by the family of the cell it is compared with.
        const FamilyChecks& h = checksOf(familyOf(cell.Timeslice.Wubie));
        switch (c) {
        case 0: return m.CheckSelfStudyEmpty(sel, cell);
        case 1: return run(h.ordinarySelfStudy, cell, sel);
        case 2: return run(h.combinedSelfStudy, cell, sel);
        case 3: return run(h.oddEvenSelfStudy, cell, sel);
        default: return m.CheckSelfStudySelfStudy(sel, cell);
        }
    }
    }
}

// Both helpers ignore their arguments and return a fixed text.
QString RefuseTeacherCombined(tagCOURSEALL, tagCOURSEALL) { return QStringLiteral("暂不支持合班课"); }
QString RefuseTeacherOddEven(tagCOURSEALL, tagCOURSEALL) { return QStringLiteral("暂不支持单双课"); }

QString TeacherTargetText(const CTiaokeModel& m, const tagCOURSEALL& sel, int s, const tagCOURSEALL& cell, int c) {
    // Teacher mode has no self-study kind: code 4, like any other code outside 0 to 3, yields an
    // empty text.
    if (s < 0 || s > 3 || c < 0 || c > 3)
        return {};
    switch (s) {
    case 0:
        switch (c) {
        case 0: return QStringLiteral("都是空课没调的必要");
        // With an empty selection, the cell's ordinary lesson is checked as the moving one.
        case 1: return m.CheckTeacherOrdinaryEmpty(cell, sel);
        case 2: return RefuseTeacherCombined(sel, cell);
        default: return RefuseTeacherOddEven(sel, cell);
        }
    case 1:
        switch (c) {
        case 0: return m.CheckTeacherOrdinaryEmpty(sel, cell);
        case 1: return m.CheckTeacherOrdinaryOrdinary(sel, cell);
        case 2: return RefuseTeacherCombined(sel, cell);
        default: return RefuseTeacherOddEven(sel, cell);
        }
    case 2:
        switch (c) {
        case 0:
        case 1: return RefuseTeacherCombined(sel, cell);
        case 2: return QStringLiteral("暂不支持教师的合班与合班调课");
        default: return QStringLiteral("暂不支持教师的单双与合班调课");
        }
    default:
        switch (c) {
        case 0:
        case 1: return RefuseTeacherOddEven(sel, cell);
        case 2: return QStringLiteral("暂不支持教师的单双与合班调课");
        default: return QStringLiteral("暂不支持教师的单双与单双调课");
        }
    }
}
