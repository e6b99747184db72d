/*
 * Runs the adjustment grid and strip through a two-click selection. A first left click stores the
 * button in m_pSelButton and sets m_nSelState (1 for a grid cell, 2 for a strip lesson) and
 * m_nSelSource. It then marks every grid cell 1 or 2, depending on whether a target check answers
 * "OK" for moving the selection there. A second click reads that mark in beginSecondClick and, on
 * 1, lets m_Changes move or place the lesson. It then refills the shown timetable and the mini
 * tables. m_nAdjustMode says what the grid shows (0 nothing, 1 a class, 2 a teacher), and hover,
 * right clicks and constraint boxes all work on the same selection state.
 */
#include "adjustment/window/CTiaokeView.h"

#include "adjustment/model/StripChecks.h"
#include "adjustment/model/TargetDispatch.h"
#include "controls/CCourseCtrl.h"
#include "controls/CourseNoCtrl.h"

#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QCursor>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

// The one answer of the target checks that counts as allowed; any other answer is a refusal and is
// shown as the hover tip text as it stands.
const QString kOK = QStringLiteral("OK");

// Tolerates null because callers pass m_pSelButton, which is null whenever nothing is selected.
void repaintCell(CCourseButton* button) {
    if (button)
        button->update();
}

}  // namespace

// A null button, as m_pSelButton is with no selection, is ignored; callers pass 0 or 1 for on.
void CTiaokeView::setHighlight(CCourseButton* button, int on) {
    if (!button)
        return;
    button->m_bSelected = on;
    repaintCell(button);
}

// Resets every cell's mark to 0, so no cell keeps an allowed or refused flag once a selection ends
// or a new mark pass begins.
void CTiaokeView::clearMarks() {
    if (!m_Grid)
        return;
    for (CCourseButton* cell : m_Grid->m_Cells)
        if (cell) {
            cell->m_nMark = 0;
            repaintCell(cell);
        }
}

// ---- Marking ------------------------------------------------------------------------------------

void CTiaokeView::markClassTargets(CCourseButton* selected) {
    // Without a selection or a grid nothing is marked.
    if (!selected || !m_Grid)
        return;
    const tagCOURSEALL sel = selected->GetCourse();
    const int s = selected->m_nKind;
    // Kinds 0 to 4 are accepted, so an empty cell (kind 0) can be a move source too; any other
    // kind marks nothing.
    if (s < 0 || s > 4)
        return;
    // Each slot's cell gets 1 when ClassTargetText allows moving the selection there and 2
    // otherwise; a slot with no cell button is skipped.
    for (const tagTIMESLICE& slot : m_Timeslices)
        if (CCourseButton* cell = m_Grid->GetCellButton(slot)) {
            cell->m_nMark = ClassTargetText(*this, sel, s, cell->GetCourse(), cell->m_nKind) == kOK ? 1 : 2;
            repaintCell(cell);
        }
}

void CTiaokeView::MarkTargetsForStripLesson(CCourseButton* selected) {
    if (!selected || !m_Grid)
        return;
    const tagCOURSEALL strip = selected->GetCourse();
    // Strip lessons are checked by their course Type, and only Types 1 to 4 are marked.
    if (strip.Type < 1 || strip.Type > 4)
        return;
    for (const tagTIMESLICE& slot : m_Timeslices)
        if (CCourseButton* cell = m_Grid->GetCellButton(slot)) {
            cell->m_nMark = StripTargetText(*this, strip, cell->GetCourse()) == kOK ? 1 : 2;
            repaintCell(cell);
        }
}

// Uses the stored selection rather than a parameter and applies no kind range, so any selected
// cell is checked against every slot.
void CTiaokeView::MarkTargetsTeacherMode() {
    if (!m_pSelButton || !m_Grid)
        return;
    const tagCOURSEALL sel = m_pSelButton->GetCourse();
    const int s = m_pSelButton->m_nKind;
    for (const tagTIMESLICE& slot : m_Timeslices)
        if (CCourseButton* cell = m_Grid->GetCellButton(slot)) {
            cell->m_nMark = TeacherTargetText(*this, sel, s, cell->GetCourse(), cell->m_nKind) == kOK ? 1 : 2;
            repaintCell(cell);
        }
}

// These forward to the free strip checks with this view as context; the two teacher refusals below
// need no view.
QString CTiaokeView::CheckStripOrdinary(tagCOURSEALL a, tagCOURSEALL b) const { return ::CheckStripOrdinary(*this, a, b); }
QString CTiaokeView::CheckStripCombined(tagCOURSEALL a, tagCOURSEALL b) const { return ::CheckStripCombined(*this, a, b); }
QString CTiaokeView::CheckStripOddEven(tagCOURSEALL a, tagCOURSEALL b) const { return ::CheckStripOddEven(*this, a, b); }
QString CTiaokeView::CheckStripSelfStudy(tagCOURSEALL a, tagCOURSEALL b) const {
    return ::CheckStripSelfStudy(*this, a, b);
}
QString CTiaokeView::RefuseTeacherCombined(tagCOURSEALL a, tagCOURSEALL b) const { return ::RefuseTeacherCombined(a, b); }
QString CTiaokeView::RefuseTeacherOddEven(tagCOURSEALL a, tagCOURSEALL b) const { return ::RefuseTeacherOddEven(a, b); }

// ---- Hover --------------------------------------------------------------------------------------

void CTiaokeView::OnLessonHover(const NMCOURSEBUTTON& nm) {
    // Tips are only prepared while a selection is pending and the hovered button is known.
    if (m_nSelState == 0 || !m_pSelButton || !nm.sender)
        return;
    const tagCOURSEALL sel = m_pSelButton->GetCourse();
    const tagCOURSEALL hov = nm.sender->GetCourse();
    QString text;
    // In class mode the check follows the selection: a grid cell (state 1) uses ClassTargetText
    // and a strip lesson (state 2) uses StripTargetText. Teacher mode always uses
    // TeacherTargetText, taking both kinds from the course Types.
    if (m_nAdjustMode == 1) {
        if (m_nSelState == 1)
            text = ClassTargetText(*this, sel, sel.Type, hov, nm.sender->m_nKind);
        else
            text = StripTargetText(*this, sel, hov);
    } else {
        text = TeacherTargetText(*this, sel, sel.Type, hov, hov.Type);
    }
    const QPoint topLeft = nm.sender->mapToGlobal(QPoint(0, 0));
    // The tip sits 5 pixels right of and 30 above the hovered cell's top-left corner on screen; a
    // cell at global (200, 100) puts it at (205, 70).
    m_ptTip = QPoint(topLeft.x() + 5, topLeft.y() - 30);
    // The checks answer "OK" for an allowed cell; the clerk reads it in Chinese.
    m_strTipText = text == kOK ? AllowedTargetTip() : text;
    m_TipTimer.start();  // a pending balloon is replaced by the last cell hovered
}

// ---- Clicks -------------------------------------------------------------------------------------

void CTiaokeView::OnLessonClick(const NMCOURSEBUTTON& nm) {
    CCourseButton* b = nm.sender;
    // The old highlight goes on every click, even one that is then ignored because nothing is
    // shown.
    setHighlight(m_pSelButton, 0);
    if (!b || m_nAdjustMode == 0)
        return;
    // First click: start a grid selection and mark the targets with the check of the current mode.
    if (m_nSelState == 0) {
        m_nSelState = 1;
        m_pSelButton = b;
        setHighlight(b, 1);
        m_nSelSource = 1;
        if (m_nAdjustMode == 1)
            markClassTargets(b);
        else
            MarkTargetsTeacherMode();
        return;
    }
    // Second click: class mode either moves a grid lesson or places the selected strip lesson;
    // teacher mode only moves grid lessons.
    if (m_nAdjustMode == 1) {
        if (m_nSelState == 1)
            ExecuteMove(b);
        else
            PlaceStripLesson(b);
    } else if (m_nSelState == 1) {
        ExecuteTeacherMove(b);
    }
    // Runs even when beginSecondClick refused the target and nothing changed.
    afterSecondClick();
}

// Refreshes the change report, then refills every class and then every teacher mini table, each
// list from its last index down.
void CTiaokeView::afterSecondClick() {
    refreshChangeReport();
    for (int i = int(m_MiniTables.m_ClassTables.size()) - 1; i >= 0; --i)
        m_MiniTables.FillClassTable(i);
    for (int i = int(m_MiniTables.m_TeacherTables.size()) - 1; i >= 0; --i)
        m_MiniTables.FillTeacherTable(i);
}

void CTiaokeView::OnStripLessonClick(const NMCOURSEBUTTON& nm) {
    setHighlight(m_pSelButton, 0);
    // Strip lessons can only be selected while a class is shown.
    if (m_nAdjustMode != 1 || !nm.sender)
        return;
    if (m_nSelState == 0) {
        m_nSelState = 2;
        m_pSelButton = nm.sender;
        setHighlight(nm.sender, 1);
        m_nSelSource = 2;
        MarkTargetsForStripLesson(nm.sender);
        return;
    }
    // A strip lesson is never swapped with another, and a grid lesson never goes into the strip.
    m_nSelState = 0;
    // Marks and selection are dropped here; the highlight was already removed at the top.
    clearMarks();
    m_pSelButton = nullptr;
    m_nSelSource = 0;
}

void CTiaokeView::OnLessonRClick(const NMCOURSEBUTTON& nm) {
    // A right click selects only while a timetable is shown and no two-click selection is pending;
    // source 1 lets OnDeleteLesson act on this cell.
    if (m_nAdjustMode == 0 || m_nSelState != 0 || !nm.sender)
        return;
    setHighlight(m_pSelButton, 0);
    m_pSelButton = nm.sender;
    setHighlight(nm.sender, 1);
    m_nSelSource = 1;
    // Class mode pops up m_TeacherMenu and teacher mode m_ClassMenu.
    openMenu(m_nAdjustMode == 1 ? m_TeacherMenu : m_ClassMenu);
}

void CTiaokeView::OnStripLessonRClick(const NMCOURSEBUTTON& nm) {
    // Unlike a grid right click this does not look at m_nAdjustMode; source 2 keeps OnDeleteLesson
    // from acting on a strip lesson.
    if (m_nSelState != 0 || !nm.sender)
        return;
    setHighlight(m_pSelButton, 0);
    m_pSelButton = nm.sender;
    setHighlight(nm.sender, 1);
    m_nSelSource = 2;
    openMenu(m_nAdjustMode == 1 ? m_TeacherMenu : m_ClassMenu);
}

void CTiaokeView::openMenu(QMenu& menu) {
    // The chosen command arrives after this handler has returned.
    menu.popup(QCursor::pos());
}

// ---- Second clicks ------------------------------------------------------------------------------

bool CTiaokeView::beginSecondClick(CCourseButton* clicked) {
    // The mark is read before clearMarks wipes it; a null click counts as mark 0.
    const int mark = clicked ? clicked->m_nMark : 0;
    clearMarks();
    // Only an allowed target (mark 1) with a live selection goes on, and the selection is kept for
    // the caller, whose refillShown then ends it. Anything else ends the selection here, and the
    // false result makes the caller do nothing.
    if (mark == 1 && m_pSelButton)
        return true;
    setHighlight(m_pSelButton, 0);
    m_nSelState = 0;
    m_pSelButton = nullptr;
    m_nSelSource = 0;
    return false;
}

void CTiaokeView::ExecuteMove(CCourseButton* clicked) {
    if (!beginSecondClick(clicked))
        return;
    // A refused move changes nothing; the refill ends the selection.
    showRefusal(m_Changes.MoveLessons(m_pSelButton->GetCourse(), clicked->GetCourse()));
    refillShown();
}

void CTiaokeView::PlaceStripLesson(CCourseButton* clicked) {
    if (!beginSecondClick(clicked))
        return;
    showRefusal(m_Changes.PlaceLesson(m_pSelButton->GetCourse(), clicked->GetCourse()));
    // The horizontal scroll position is saved before the refill rebuilds the strip's buttons. It
    // is restored afterwards, capped by the new limit: saved 300 with a new limit of 250 gives
    // 250.
    const int position = m_Strip ? m_Strip->GetScrollPos(CDialogScrollView::SB_HORZ) : 0;
    refillShown();
    if (m_Strip) {
        m_Strip->SetScrollPos(CDialogScrollView::SB_HORZ,
                              std::min(position, m_Strip->GetScrollLimit(CDialogScrollView::SB_HORZ)), true);
        m_Strip->OnSize(0, 0, 0);
    }
}

void CTiaokeView::ExecuteTeacherMove(CCourseButton* clicked) {
    if (!beginSecondClick(clicked))
        return;
    // The teacher move returns no result, so no refusal is ever shown for it.
    m_Changes.MoveTeacherLessons(m_pSelButton->GetCourse(), clicked->GetCourse());
    refillShown();
}

void CTiaokeView::showRefusal(EditResult result) {
    // Done shows nothing; the other two results each show their own message.
    switch (result) {
    case EditResult::NoFreeId: showIdsExhausted(); break;
    case EditResult::DamagedOddEven: platform::ui::MessageBox(this, DamagedOddEvenText()); break;
    case EditResult::Done: break;
    }
}

// ---- Popup commands -----------------------------------------------------------------------------

bool CTiaokeView::selectListEntry(QListWidget* list, bool classes, const QString& id) {
    // Matches rows by the ID of the record their UserRole data indexes, in m_Banji for classes and
    // m_Teacher otherwise; the first match becomes current.
    for (int i = 0; i < list->count(); ++i) {
        const int data = list->item(i)->data(Qt::UserRole).toInt();
        const QString entry = classes ? m_Banji.GetAt(data).ID : m_Teacher.GetAt(data).ID;
        if (entry == id) {
            {
                // Signals are blocked so the list's selection-change handler does not run here;
                // callers that want the timetable shown call it themselves on true.
                const QSignalBlocker block(list);
                list->setCurrentRow(i);
            }
            return true;
        }
    }
    return false;
}

void CTiaokeView::OnGotoTeacherTable() {
    if (!m_pSelButton)
        return;
    const int kind = m_pSelButton->m_nKind;
    // Only kinds 1 to 3 are followed to a teacher; empty cells (0) and self-study (4) are ignored.
    if (kind < 1 || kind > 3)
        return;
    if (selectListEntry(m_TeacherList, false, m_pSelButton->GetCourse().TeacherID))
        OnSelchangeTeacherList();
}

void CTiaokeView::OnGotoClassTable() {
    // Only an ordinary lesson (kind 1) is followed to its single class.
    if (!m_pSelButton || m_pSelButton->m_nKind != 1)
        return;
    if (selectListEntry(m_ClassList, true, m_pSelButton->GetCourse().BanjiID))
        OnSelchangeClassList();
}

// An empty cell, a self-study lesson (no teacher) or a combined strip lesson in teacher mode
// (no class) names nobody: no timetable is opened for an empty ID.
void CTiaokeView::OnShowTeacherTable() {
    if (m_pSelButton && !m_pSelButton->GetCourse().TeacherID.isEmpty())
        m_MiniTables.ShowTable(m_pSelButton->GetCourse().TeacherID, 2);
}

void CTiaokeView::OnShowClassTable() {
    if (m_pSelButton && !m_pSelButton->GetCourse().BanjiID.isEmpty())
        m_MiniTables.ShowTable(m_pSelButton->GetCourse().BanjiID, 1);
}

void CTiaokeView::OnDeleteLesson() {
    // Only a lesson selected in the grid (source 1) can be deleted; an empty cell (Type 0) is left
    // alone.
    if (!m_pSelButton || m_nSelSource != 1)
        return;
    const tagCOURSEALL lesson = m_pSelButton->GetCourse();
    if (lesson.Type == 0)
        return;
    // After the delete, the refill rebuilds grid and strip and ends any selection, and the change
    // report is refreshed.
    DeleteLessonGroup(lesson);
    refillShown();
    refreshChangeReport();
}

// ---- Constraint boxes ---------------------------------------------------------------------------

void CTiaokeView::onCheck(int boxId, int& flag) {
    auto* box = Item<QAbstractButton>(boxId);
    // The box state is copied into flag even with no selection; a missing box counts as unchecked.
    flag = box && box->isChecked() ? 1 : 0;
    if (m_nSelState == 0 || !m_pSelButton)
        return;
    // State goes back to 0 first, so the re-press takes the first-click branch of the click
    // handler instead of counting as a second click.
    m_nSelState = 0;
    // The selected button presses itself: its notification selects it again and marks anew.
    m_pSelButton->OnLButtonDown(0, QPoint(0, 0));
}
