/*
 * Tests RegularTargetText and RegularTargetMarks. RegularTargetText picks the check for a selected
 * lesson and a target cell by their two kinds. RegularTargetMarks asks a cell lookup about each
 * slot of m_Timeslices and turns each judgement into a mark. classGrid builds that lookup from the
 * lessons of one class in m_CourseAll.
 */
#include "AdjustScene.h"

#include <gtest/gtest.h>

#include <algorithm>

// The marking of a selected lesson of the morning or afternoon: which check judges each cell,
// and the mark every cell of the class's grid gets.

using namespace adjust_test;

namespace {

const QString k1 = QStringLiteral("00101");
const QString k2 = QStringLiteral("00102");
const QString k3 = QStringLiteral("00201");
const QString yuwen = QStringLiteral("001");
const QString shuxue = QStringLiteral("002");
const QString yingyu = QStringLiteral("003");
const QString wuli = QStringLiteral("004");
const QString zixi = QStringLiteral("009");
const QString zhang = QStringLiteral("001");
const QString li = QStringLiteral("002");
const QString wang = QStringLiteral("003");
const QString zhao = QStringLiteral("004");

// The grid of one class as the window holds it: each slot's lesson (the first found) and kind.
CTiaokeModel::CellLookup classGrid(const CTiaokeModel& m, const QString& banji) {
    // The cell's lesson takes the looked-up slot, so an empty cell still carries its place. A
    // negative index makes the cell's kind empty.
    return [&m, banji](const tagTIMESLICE& slot) -> std::optional<CellLesson> {
        const int at = m.m_CourseAll.FindFirstByBanjiIDAndTimeslice(banji, slot);
        CellLesson cell;
        cell.Lesson = m.m_CourseAll.GetAtByBanjiID(at);
        cell.Lesson.Timeslice = slot;
        cell.Kind = at < 0 ? LessonEmpty : cell.Lesson.Type;
        return cell;
    };
}

// Whichever side was selected, the check receives first the lesson that comes earlier in the order
// ordinary, combined, odd/even, self-study, empty. Empty against empty, combined against combined
// or odd/even, odd/even against combined, and self-study against a morning-reading or evening
// ordinary lesson get a text from the dispatch itself, with no check run.
TEST(RegularMarking, EachPairOfKindsGoesToItsCheckInItsOrder) {
    Scene m;
    const tagCOURSEALL ordinary = m.Add(Lesson("o", k1, yuwen, zhang, S(1, 1, 1)));
    const tagCOURSEALL other = m.Add(Lesson("p", k1, shuxue, li, S(1, 1, 2)));
    const tagCOURSEALL combined = m.AddCombined(QStringLiteral("01"), wuli, wang, {k1, k2}, S(1, 2, 1));
    const tagCOURSEALL combined2 = m.AddCombined(QStringLiteral("02"), wuli, wang, {k1, k3}, S(3, 2, 1));
    const tagCOURSEALL pair = m.AddOddEven(QStringLiteral("0001"), k1, yingyu, zhao, shuxue, li, S(2, 1, 1));
    const tagCOURSEALL pair2 = m.AddOddEven(QStringLiteral("0002"), k1, yingyu, zhao, shuxue, li, S(4, 1, 1));
    const tagCOURSEALL ss = m.Add(SelfStudy("s", k1, zixi, S(2, 2, 2)));
    const tagCOURSEALL ss2 = m.Add(SelfStudy("t", k1, zixi, S(3, 2, 3)));
    const tagCOURSEALL empty = Empty(S(5, 1, 1));
    const tagCOURSEALL empty2 = Empty(S(5, 2, 1));
    // A morning-reading and an evening ordinary lesson for a selected self-study lesson.
    const tagCOURSEALL reading = m.Add(Lesson("r", k1, yuwen, zhang, S(4, 0, 1)));
    const tagCOURSEALL evening = m.Add(Lesson("e", k1, shuxue, li, S(4, 3, 1)));
    // This makes the empty cell at S(5,1,1) refuse 张's lesson, so the dispatched checks give
    // telling texts.
    m.TeacherTag(zhang, S(5, 1, 1), 4);  // so that several checks refuse in telling ways

    struct Case {
        const char* name;
        tagCOURSEALL selected;
        tagCOURSEALL cell;
        QString expected;
    };
    const Case cases[] = {
        {"empty, empty", empty, empty2, "都是空课!没调的必要"},
        {"empty, ordinary", empty, ordinary, m.CheckRegularOrdinaryEmpty(ordinary, empty)},
        {"empty, combined", empty, combined, m.CheckRegularCombinedEmpty(combined, empty)},
        {"empty, odd/even", empty, pair, m.CheckRegularOddEvenEmpty(pair, empty)},
        {"empty, self-study", empty, ss, m.CheckSelfStudyEmpty(ss, empty)},
        {"ordinary, empty", ordinary, empty, m.CheckRegularOrdinaryEmpty(ordinary, empty)},
        {"ordinary, ordinary", ordinary, other, m.CheckRegularOrdinaryOrdinary(ordinary, other)},
        {"ordinary, combined", ordinary, combined, m.CheckRegularOrdinaryCombined(ordinary, combined)},
        {"ordinary, odd/even", ordinary, pair, m.CheckRegularOrdinaryOddEven(ordinary, pair)},
        {"ordinary, self-study", ordinary, ss, m.CheckRegularOrdinarySelfStudy(ordinary, ss)},
        {"combined, empty", combined, empty, m.CheckRegularCombinedEmpty(combined, empty)},
        {"combined, ordinary", combined, ordinary, m.CheckRegularOrdinaryCombined(ordinary, combined)},
        {"combined, combined", combined, combined2, "不可排.\r\n暂不支持合班课对合班课!"},
        {"combined, odd/even", combined, pair, "不可排.\r\n暂不支持合班课对单双课!"},
        {"combined, self-study", combined, ss, m.CheckRegularCombinedSelfStudy(combined, ss)},
        {"odd/even, empty", pair, empty, m.CheckRegularOddEvenEmpty(pair, empty)},
        {"odd/even, ordinary", pair, ordinary, m.CheckRegularOrdinaryOddEven(ordinary, pair)},
        {"odd/even, combined", pair, combined, "暂不支持单双与合班课!"},
        {"odd/even, odd/even", pair, pair2, m.CheckRegularOddEvenOddEven(pair, pair2)},
        {"odd/even, self-study", pair, ss, m.CheckRegularOddEvenSelfStudy(pair, ss)},
        {"self-study, empty", ss, empty, m.CheckSelfStudyEmpty(ss, empty)},
        {"self-study, ordinary", ss, ordinary, m.CheckRegularOrdinarySelfStudy(ordinary, ss)},
        {"self-study, combined", ss, combined, m.CheckRegularCombinedSelfStudy(combined, ss)},
        {"self-study, odd/even", ss, pair, m.CheckRegularOddEvenSelfStudy(pair, ss)},
        {"self-study, self-study", ss, ss2, m.CheckSelfStudySelfStudy(ss, ss2)},
        {"self-study, morning-reading ordinary", ss, reading, "早读只能在早上早读时间段!"},
        {"self-study, evening ordinary", ss, evening, "晚自习只能在晚上!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m.RegularTargetText(c.selected, c.selected.Type, c.cell, c.cell.Type), c.expected) << c.name;
    // The texts that only the dispatch gives are distinct from every check's.
    EXPECT_NE(m.RegularTargetText(ordinary, LessonOrdinary, empty, LessonEmpty), "OK");
    // A kind that matches no case, on either side, gives an empty text.
    EXPECT_EQ(m.RegularTargetText(ordinary, 7, empty, LessonEmpty), "");
    EXPECT_EQ(m.RegularTargetText(ordinary, LessonOrdinary, empty, -1), "");
}

// Of the 60 slots, only those of parts 1 and 2 can be allowed. The lesson's own slot and S(2,1,1),
// where 张 teaches 二班, are refused.
TEST(RegularMarking, EveryCellOfTheGridIsMarked) {
    Scene m;
    const tagCOURSEALL lesson = m.Add(Lesson("o", k1, yuwen, zhang, S(1, 1, 1)));
    m.Add(Lesson("z", k2, yuwen, zhang, S(2, 1, 1)));  // 张 is busy there
    // There is one mark per slot, in the order of m_Timeslices.
    const std::vector<int> marks = m.RegularTargetMarks(lesson, LessonOrdinary, classGrid(m, k1));
    ASSERT_EQ(marks.size(), m.m_Timeslices.size());
    ASSERT_EQ(marks.size(), 60u);
    for (size_t i = 0; i < marks.size(); ++i) {
        const tagTIMESLICE& slot = m.m_Timeslices[i];
        const bool regular = slot.Wubie == 1 || slot.Wubie == 2;
        const bool allowed = regular && !(slot == lesson.Timeslice) && !(slot == S(2, 1, 1));
        EXPECT_EQ(marks[i], allowed ? MarkAllowed : MarkRefused) << slot.Code();
    }

    // A selected empty cell: every other empty cell refused ("both empty"), the lesson judged
    // as moving into it.
    const std::vector<int> fromEmpty = m.RegularTargetMarks(Empty(S(3, 2, 2)), LessonEmpty, classGrid(m, k1));
    // o is 一班's only lesson, so its slot is the single allowed mark.
    EXPECT_EQ(std::count(fromEmpty.begin(), fromEmpty.end(), int(MarkAllowed)), 1);
    EXPECT_EQ(fromEmpty[size_t(std::find(m.m_Timeslices.begin(), m.m_Timeslices.end(), lesson.Timeslice) -
                               m.m_Timeslices.begin())],
              MarkAllowed);

    // Slots without a cell stay unmarked.
    const std::vector<int> none = m.RegularTargetMarks(
        lesson, LessonOrdinary, [](const tagTIMESLICE&) -> std::optional<CellLesson> { return std::nullopt; });
    EXPECT_EQ(std::count(none.begin(), none.end(), int(MarkNone)), 60);
}

// The selected combined lesson's own slot, the other combined lesson and the odd/even pair are
// refused. Every other slot of parts 1 and 2 is allowed.
TEST(RegularMarking, SelectedCombinedLessonRefusesCombinedAndOddEvenCells) {
    Scene m;
    const tagCOURSEALL combined = m.AddCombined(QStringLiteral("01"), wuli, wang, {k1, k2}, S(1, 2, 1));
    m.AddCombined(QStringLiteral("02"), yuwen, zhang, {k1, k3}, S(3, 2, 1));
    m.AddOddEven(QStringLiteral("0001"), k1, yingyu, zhao, shuxue, li, S(2, 1, 1));
    const std::vector<int> marks = m.RegularTargetMarks(combined, LessonCombined, classGrid(m, k1));
    for (size_t i = 0; i < marks.size(); ++i) {
        const tagTIMESLICE& slot = m.m_Timeslices[i];
        const bool regular = slot.Wubie == 1 || slot.Wubie == 2;
        const bool taken = slot == S(1, 2, 1) || slot == S(3, 2, 1) || slot == S(2, 1, 1);
        EXPECT_EQ(marks[i], regular && !taken ? MarkAllowed : MarkRefused) << slot.Code();
    }
}

}  // namespace
