/*
 * Chooses which pair check judges a lesson selected in a morning or afternoon slot against each
 * grid cell, and turns the answers into per-slot marks. RegularTargetText switches on the two
 * kinds and passes the lessons in the order the chosen check expects; a few kind pairs get a fixed
 * refusal text instead. RegularTargetMarks calls it once per slot of m_Timeslices through the
 * caller's cell lookup, and keeps only whether the text is "OK".
 */
#include "adjustment/model/CTiaokeModel.h"

// Which pair check judges a selected lesson of the morning or afternoon against a cell: the
// lesson of the lower non-empty kind goes first, the selected one between equal kinds, an
// empty cell always last. A selected self-study lesson is judged by the group of the cell's
// part of the day.

QString CTiaokeModel::RegularTargetText(const tagCOURSEALL& s, int selectedKind, const tagCOURSEALL& t,
                                        int cellKind) const {
    switch (selectedKind) {
    case LessonEmpty:
        switch (cellKind) {
        case LessonEmpty:
            return QStringLiteral("都是空课!没调的必要");
        case LessonOrdinary:
            // The argument order is swapped: the cell's ordinary lesson t goes first, and the
            // selected empty lesson s goes second.
            return CheckRegularOrdinaryEmpty(t, s);
        case LessonCombined:
            return CheckRegularCombinedEmpty(t, s);
        case LessonOddEven:
            return CheckRegularOddEvenEmpty(t, s);
        case LessonSelfStudy:
            return CheckSelfStudyEmpty(t, s);
        }
        break;
    case LessonOrdinary:
        switch (cellKind) {
        case LessonEmpty:
            return CheckRegularOrdinaryEmpty(s, t);
        case LessonOrdinary:
            return CheckRegularOrdinaryOrdinary(s, t);
        case LessonCombined:
            return CheckRegularOrdinaryCombined(s, t);
        case LessonOddEven:
            return CheckRegularOrdinaryOddEven(s, t);
        case LessonSelfStudy:
            return CheckRegularOrdinarySelfStudy(s, t);
        }
        break;
    case LessonCombined:
        switch (cellKind) {
        case LessonEmpty:
            return CheckRegularCombinedEmpty(s, t);
        case LessonOrdinary:
            // With an ordinary cell, the selected combined lesson becomes the second argument, the
            // same order CheckRegularOrdinaryCombined gets when an ordinary lesson is selected.
            return CheckRegularOrdinaryCombined(t, s);
        case LessonCombined:
            return QStringLiteral("不可排.\r\n暂不支持合班课对合班课!");
        case LessonOddEven:
            return QStringLiteral("不可排.\r\n暂不支持合班课对单双课!");
        case LessonSelfStudy:
            return CheckRegularCombinedSelfStudy(s, t);
        }
        break;
    case LessonOddEven:
        switch (cellKind) {
        case LessonEmpty:
            return CheckRegularOddEvenEmpty(s, t);
        case LessonOrdinary:
            return CheckRegularOrdinaryOddEven(t, s);
        case LessonCombined:
            return QStringLiteral("暂不支持单双与合班课!");
        case LessonOddEven:
            return CheckRegularOddEvenOddEven(s, t);
        case LessonSelfStudy:
            return CheckRegularOddEvenSelfStudy(s, t);
        }
        break;
    case LessonSelfStudy: {
        // The part comes from the cell's slot, not from the selected lesson's. Self-study has no
        // part of its own here.
        const int part = t.Timeslice.Wubie;
        switch (cellKind) {
        case LessonEmpty:
            return CheckSelfStudyEmpty(s, t);
        case LessonSelfStudy:
            return CheckSelfStudySelfStudy(s, t);
        case LessonOrdinary:
            // Example: with t.Timeslice.Wubie 0, CheckMorningReadingOrdinarySelfStudy(t, s) runs;
            // with 3, the evening check runs; with any other value, the regular one runs.
            return part == 0   ? CheckMorningReadingOrdinarySelfStudy(t, s)
                   : part == 3 ? CheckEveningOrdinarySelfStudy(t, s)
                               : CheckRegularOrdinarySelfStudy(t, s);
        case LessonCombined:
            return part == 0   ? CheckMorningReadingCombinedSelfStudy(t, s)
                   : part == 3 ? CheckEveningCombinedSelfStudy(t, s)
                               : CheckRegularCombinedSelfStudy(t, s);
        case LessonOddEven:
            return part == 0   ? CheckMorningReadingOddEvenSelfStudy(t, s)
                   : part == 3 ? CheckEveningOddEvenSelfStudy(t, s)
                               : CheckRegularOddEvenSelfStudy(t, s);
        }
        break;
    }
    default:
        break;
    }
    // A kind the grid does not know is never a target.
    return {};
}

// Returns one mark per entry of m_Timeslices, in the same order, so indexes match the slot list.
std::vector<int> CTiaokeModel::RegularTargetMarks(const tagCOURSEALL& selected, int selectedKind,
                                                  const CellLookup& cellAt) const {
    std::vector<int> marks;
    marks.reserve(m_Timeslices.size());
    for (const tagTIMESLICE& slot : m_Timeslices) {
        const std::optional<CellLesson> cell = cellAt(slot);
        // A slot the lookup gives no cell for is marked MarkNone and is never judged.
        if (!cell) {
            marks.push_back(MarkNone);
            continue;
        }
        const QString text = RegularTargetText(selected, selectedKind, cell->Lesson, cell->Kind);
        // The comparison is exact: an empty text from an unknown kind, like any other text, gives
        // MarkRefused.
        marks.push_back(text == QLatin1String("OK") ? MarkAllowed : MarkRefused);
    }
    return marks;
}
