/*
 * Tests CRestrictedCtrl, a grid of CRestrictedButton cells, one per slot of the school week. Each
 * cell holds one of five states, changed by clicks, a popup menu or SetCellState. Cell actions
 * reach the owner through the grid's Notify signal with a code, the slot, a control ID, a position
 * and the sender. The fixture records each report together with the sender's state at that moment,
 * so tests can tell whether the state changed before the report. The menu chooser and cursor
 * position are replaced per test and reset in TearDown.
 */
#include "ControlsTestSupport.h"
#include "controls/CRestrictedCtrl.h"
#include "controls/CellColours.h"
#include "controls/ControlCodes.h"
#include "controls/DesktopSeams.h"
#include "platform/gdi/FramePattern.h"

#include <QAction>
#include <QGuiApplication>
#include <QStyleHints>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace controls_test;

namespace {

// One Notify report: its code, the signal's int argument, the sender's state at emission, the slot
// code, the position, the control ID and the sender.
struct Seen {
    unsigned code;
    int wParam;
    int state;
    int slot;
    int x, y;
    std::uintptr_t id;
    QWidget* from;
};

// A grid in an owner window, recording what reaches the owner with the cell's state at that moment.
class RestrictedFixture : public testing::Test {
protected:
    void SetUp() override {
        grid = new CRestrictedCtrl(&owner);
        grid->resize(590, 1000);
        grid->BuildGrid(Week({1, 2, 3, 4, 5}, 1, 4, 4, 0));
        QObject::connect(grid, &CRestrictedCtrl::Notify, grid, [this](int w, const NMRESTRICTEDBUTTON& b) {
            // The state is read inside the slot, so it is the value at the time of the report.
            seen.push_back({b.code, w, b.sender->m_nState, b.Timeslice.Code(), b.x, b.y, b.idFrom, b.hwndFrom});
        });
        owner.show();
    }
    void TearDown() override {
        // Restoring empty seams lets later tests use the real menu and cursor.
        CRestrictedButton::SetMenuChooserForTesting({});
        controls::SetCursorPosForTesting({});
    }
    std::vector<unsigned> codes() const {
        std::vector<unsigned> out;
        for (const auto& s : seen)
            out.push_back(s.code);
        return out;
    }
    CRestrictedButton* cell(int day, int period, int part) const {
        return grid->FindCellPtr(tagTIMESLICE{day, period, part});
    }

    QWidget owner;
    CRestrictedCtrl* grid = nullptr;
    std::vector<Seen> seen;
};

}  // namespace

TEST(RestrictedButton, ClickCycleAndTexts) {
    // A click cycles 0 → 4 → 2 → 1 → 3 → 0. Any out-of-range state restarts at 0, and 5 has no
    // text.
    const int next[] = {4, 3, 1, 0, 2};  // next of 0, 1, 2, 3, 4
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(CRestrictedButton::NextState(s), next[s]);
    EXPECT_EQ(CRestrictedButton::NextState(9), 0);
    CRestrictedButton b;
    const QStringList texts{"可 排", "尽量排", "一定排", "尽量不排", "不可排"};
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(b.StateText(s), texts[s]);
    EXPECT_EQ(b.StateText(5), QString());
    // The menu in its order, with its own texts and command IDs.
    const auto actions = b.m_Menu.actions();
    ASSERT_EQ(actions.size(), 5);
    const QStringList menu{"可排", "不可排", "一定排", "尽量排", "尽量不排"};
    // The menu lists the states in that same cycle order, 0, 4, 2, 1, 3, as the command-to-state
    // pairs in the popup test confirm.
    const int ids[] = {3221, 3223, 3224, 3225, 3222};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(actions[i]->text(), menu[i]);
        EXPECT_EQ(actions[i]->data().toInt(), ids[i]);
        EXPECT_FALSE(actions[i]->isCheckable());
    }
}

TEST_F(RestrictedFixture, ALeftClickAdvancesAndReportsChangeThenClick) {
    CRestrictedButton* c = cell(1, 2, 1);
    // From 3 the cycle goes to 0. The cell reports a change and then a click, and both reports
    // already see 0.
    c->m_nState = 3;
    Click(c, Qt::LeftButton, QPoint(7, 9), 1000);
    EXPECT_EQ(c->m_nState, 0);
    ASSERT_EQ(codes(), (std::vector<unsigned>{40017, 40010}));
    for (const Seen& s : seen) {
        EXPECT_EQ(s.wParam, 0);
        EXPECT_EQ(s.state, 0);  // the new state is set before either report
        EXPECT_EQ(s.slot, 112);
        // Every cell shares the ID 1231, which is also its object name, so only the slot, here {1,
        // 2, 1} coded as 112, tells cells apart.
        EXPECT_EQ(s.id, 1231u);
        EXPECT_EQ(s.from, c);
    }
    // Only the click report's position is checked; it is the press point in cell coordinates.
    EXPECT_EQ(seen[1].x, 7);
    EXPECT_EQ(seen[1].y, 9);
}

TEST_F(RestrictedFixture, ADoubleClickAdvancesTwice) {
    CRestrictedButton* c = cell(2, 1, 0);
    // From 0 a double click steps twice, 0 → 4 → 2, with a single click report between the two
    // changes.
    DoubleClick(c, Qt::LeftButton, QPoint(3, 3), 1000);
    EXPECT_EQ(c->m_nState, 2);
    EXPECT_EQ(codes(), (std::vector<unsigned>{40017, 40010, 40017}));
    // A double-click event that comes alone counts as the double click.
    seen.clear();
    QTest::mouseDClick(c, Qt::LeftButton, {}, QPoint(3, 3));
    // From 2 the lone double-click event steps once, to 1.
    EXPECT_EQ(c->m_nState, 1);
    EXPECT_EQ(codes(), (std::vector<unsigned>{40017}));
    // A hand that wanders a little along both axes still double-clicks: two steps, not three.
    const int d = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    ASSERT_GE(d, 1);
    c->m_nState = 0;
    seen.clear();
    DoubleClick(c, Qt::LeftButton, QPoint(3, 3), 5000, QPoint(d, d));
    EXPECT_EQ(c->m_nState, 2);
    EXPECT_EQ(codes(), (std::vector<unsigned>{40017, 40010, 40017}));
}

TEST_F(RestrictedFixture, ThePopupMenuSetsTheChosenStateAndReportsTheChangeOnly) {
    CRestrictedButton* c = cell(3, 4, 2);
    QPoint shownAt;
    int choice = 3224;
    // The chooser replaces showing the menu. It receives the cell's own menu and a global point,
    // and returns a command ID, with 0 standing for a dismissed menu.
    CRestrictedButton::SetMenuChooserForTesting([&](QMenu& menu, QPoint at) {
        EXPECT_EQ(&menu, &c->m_Menu);
        shownAt = at;
        return choice;
    });
    for (int from : {0, 2, 4}) {
        SCOPED_TRACE(from);
        seen.clear();
        c->m_nState = from;
        // Timestamps 10000 apart keep successive right clicks from pairing into a double click.
        Click(c, Qt::RightButton, QPoint(6, 8), 10000 * (from + 1));
        EXPECT_EQ(c->m_nState, 2);
        EXPECT_EQ(codes(), (std::vector<unsigned>{40017}));  // also when it already was 2
    }
    // The menu is placed at the click point mapped to global coordinates.
    EXPECT_EQ(shownAt, c->mapToGlobal(QPoint(6, 8)));
    // Dismissing the menu changes nothing and reports nothing.
    choice = 0;
    seen.clear();
    Click(c, Qt::RightButton, QPoint(6, 8), 90000);
    EXPECT_EQ(c->m_nState, 2);
    EXPECT_TRUE(seen.empty());
    // Every command sets its state.
    const std::pair<int, int> commands[] = {{3221, 0}, {3225, 1}, {3224, 2}, {3222, 3}, {3223, 4}};
    for (const auto& [id, state] : commands) {
        c->OnCommand(id);
        EXPECT_EQ(c->m_nState, state);
    }
}

TEST_F(RestrictedFixture, SetCellStateTouchesOneCellAndReportsNothing) {
    QSignalSpy spy(grid, &CRestrictedCtrl::Notify);
    // Only the cell whose slot code matches changes. Unlike the click and menu paths, this never
    // emits Notify.
    grid->SetCellState(tagTIMESLICE{1, 2, 1}, 4);
    for (CRestrictedButton* c : grid->m_Cells)
        EXPECT_EQ(c->m_nState, c->m_Timeslice.Code() == 112 ? 4 : 0);
    grid->SetCellState(tagTIMESLICE{6, 2, 1}, 3);  // not a school day
    grid->SetCellState(tagTIMESLICE{1, 5, 1}, 3);  // no fifth morning period
    grid->SetCellState(tagTIMESLICE{1, 1, 1}, 7);  // not a state
    for (CRestrictedButton* c : grid->m_Cells)
        EXPECT_EQ(c->m_nState, c->m_Timeslice.Code() == 112 ? 4 : 0);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(RestrictedFixture, BuildsTheExampleWeeksAndRebuildsCleanly) {
    // 45 cells for 5 days × 9 periods and one header per day. Without an evening there is no
    // evening block and no separator under the afternoon.
    EXPECT_EQ(grid->m_Cells.size(), 45u);
    EXPECT_EQ(grid->m_DayHeaders.size(), 5u);
    EXPECT_EQ(grid->m_MorningLabels[0]->GetWindowText(), "早  读");
    EXPECT_EQ(grid->m_pAfternoonBlock->GetWindowText(), "下午");
    EXPECT_NE(grid->m_pMorningSeparator, nullptr);
    EXPECT_EQ(grid->m_pAfternoonSeparator, nullptr);
    EXPECT_EQ(grid->m_pEveningBlock, nullptr);
    const CSchoolRecord week = Week({1, 2, 3, 4, 5}, 1, 4, 4, 0);
    for (size_t i = 0; i < grid->m_Cells.size(); ++i) {
        EXPECT_EQ(grid->m_Cells[i]->m_Timeslice.Code(), week.TimesliceList[i].Code());
        EXPECT_EQ(grid->m_Cells[i]->m_nState, 0);
        EXPECT_EQ(grid->m_Cells[i]->objectName(), "1231");
        EXPECT_NE(grid->m_Cells[i]->GetSafeHwnd(), nullptr);
    }
    // Direct children after the first build, used as the baseline for later rebuilds.
    const qsizetype firstBuild = grid->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size();

    grid->BuildGrid(Week({1, 2, 3, 4, 5}, 1, 4, 4, 2));
    // Replaced children are counted only after FlushDeletions has removed them.
    FlushDeletions();
    EXPECT_EQ(grid->m_Cells.size(), 55u);
    EXPECT_EQ(grid->m_pEveningBlock->GetWindowText(), "晚自习");
    EXPECT_EQ(grid->m_EveningLabels.size(), 2u);
    EXPECT_NE(grid->m_pAfternoonSeparator, nullptr);
    // A two-period evening adds 10 cells, 2 evening labels, the evening block and the separator
    // under the afternoon.
    EXPECT_EQ(grid->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), firstBuild + 10 + 2 + 1 + 1);

    // Dropping the evening again, twice: one set of children, no bar below the afternoon.
    grid->BuildGrid(Week({1, 2, 3, 4, 5}, 1, 4, 4, 0));
    grid->BuildGrid(Week({1, 2, 3, 4, 5}, 1, 4, 4, 0));
    FlushDeletions();
    EXPECT_EQ(grid->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), firstBuild);
    EXPECT_EQ(grid->m_pAfternoonSeparator, nullptr);

    // With no days the cells and headers go but the corner stays; ClearGrid removes that as well.
    grid->BuildGrid(Week({}, 1, 4, 4, 0));
    FlushDeletions();
    EXPECT_TRUE(grid->m_Cells.empty());
    EXPECT_TRUE(grid->m_DayHeaders.empty());
    EXPECT_NE(grid->m_pCorner, nullptr);
    grid->ClearGrid();
    EXPECT_EQ(grid->m_pCorner, nullptr);
    EXPECT_TRUE(grid->m_MorningLabels.empty());
}

TEST_F(RestrictedFixture, HoverFrameComesAndGoes) {
    CRestrictedButton* c = cell(1, 1, 1);
    QPoint cursor = c->mapToGlobal(QPoint(5, 5));
    controls::SetCursorPosForTesting([&] { return cursor; });
    Move(c, QPoint(5, 5));
    EXPECT_EQ(c->m_bHover, 1);
    EXPECT_TRUE(c->IsHoverTimerActive());
    // The hover timer keeps the flag while the cursor seam reports a point inside the cell.
    c->OnTimer(TIMER_RESTRICTED_HOVER);
    EXPECT_EQ(c->m_bHover, 1);
    // The frame and the state are independent.
    c->OnCommand(ID_RES_BUKEPAI);
    EXPECT_EQ(c->m_bHover, 1);
    const QImage framed = Render(c);
    // Row 3 at mid-width matches row 3 of the frame pattern, so the hover frame is drawn over the
    // state colours.
    EXPECT_EQ(framed.pixelColor(c->width() / 2, 3), platform::gdi::FramePatternBitmap().pixelColor(0, 3));
    cursor = QPoint(-100, -100);
    // With the cursor outside, the timer clears the hover and stops itself.
    c->OnTimer(TIMER_RESTRICTED_HOVER);
    EXPECT_EQ(c->m_bHover, 0);
    EXPECT_FALSE(c->IsHoverTimerActive());
    Move(c, QPoint(5, 5));
    // Leaving clears the hover straight away, without waiting for the timer.
    c->OnMouseLeave();
    EXPECT_EQ(c->m_bHover, 0);
    EXPECT_EQ(codes(), (std::vector<unsigned>{40017}));  // the menu command's report only: hovering reports nothing
}

// Each state's gradient is checked with its text removed, since the text covers the middle. The
// edge colour is at the corner and the centre colour at (60, 15), the middle of the 120 × 30 cell.
TEST(RestrictedButton, DrawsEachStatesColours) {
    CRestrictedButton b;
    b.resize(120, 30);
    for (int state = 0; state < 5; ++state) {
        SCOPED_TRACE(state);
        b.m_nState = state;
        controls::GradientColours colours;
        ASSERT_TRUE(controls::RestrictedCellColours(state, colours));
        const QImage withText = Render(&b);
        const QString text = b.m_strTexts[state];
        b.m_strTexts[state].clear();  // a bare cell shows the middle of the gradient
        const QImage image = Render(&b);
        b.m_strTexts[state] = text;
        EXPECT_TRUE(Near(image.pixelColor(0, 0), colours.edge));
        EXPECT_TRUE(Near(image.pixelColor(60, 15), colours.centre));
        EXPECT_NE(withText, image);
    }
    b.m_nState = 7;  // not a state: nothing drawn
    const QImage none = Render(&b);
    EXPECT_EQ(none.pixelColor(60, 15), QColor(Qt::white));
    // Zero and one- or two-pixel-thin sizes must render with the hover frame on without a fatal
    // failure.
    for (QSize size : {QSize(0, 0), QSize(1, 1), QSize(2, 300), QSize(300, 2)}) {
        b.m_nState = 4;
        b.m_bHover = 1;
        b.resize(size);
        EXPECT_NO_FATAL_FAILURE(Render(&b));
    }
}
