/*
 * Builds the child widgets of the absent teacher's grid from the layout that LayOutGrid computes
 * for the stored school week and the widget's current size, then moves them when that size
 * changes. BuildGrid must run first. It keeps a copy of the week, creates the corner, labels,
 * separators and cells in layout order, and connects each cell's notification to CellNotify.
 * RecalcLayout recomputes the same layout and moves the existing children by position. SetCellText
 * and SetCellCourse find a cell by its slot code and change it in place.
 */
#include "substitute/CAddDaikeCtrl.h"

#include "controls/CHeadStatic.h"
#include "controls/CRestrictedStatic.h"
#include "substitute/AddDaikeLayout.h"

#include <QPalette>

namespace {
constexpr unsigned kVisibleChild = 0x50000000u;  // WS_CHILD | WS_VISIBLE
// The corner and every label are created with this one id.
constexpr unsigned kLabelID = 0xFFFF;

// A RECT holds edges and a QRect holds a size, so {10, 20, 60, 45} becomes a 50 by 25 rectangle at
// (10, 20).
QRect toQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
}  // namespace

CAddDaikeCtrl::CAddDaikeCtrl(QWidget* parent) : QWidget(parent) {
    // The gaps between the children show the menu colour of the window class.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
}

CAddDaikeCtrl::~CAddDaikeCtrl() = default;  // children go with the widget

// The layout comes from the widget's size at this moment; later size changes reach the children
// through resizeEvent and RecalcLayout.
void CAddDaikeCtrl::BuildGrid(const CSchoolRecord& school) {
    m_SchoolWeek = school;
    const substitute::GridLayout g = substitute::LayOutGrid(m_SchoolWeek, width(), height());
    // Headers and period labels keep the default 1; the three block labels pass 0.
    auto label = [&](const substitute::GridLabel& l, int horizontal = 1) {
        auto* s = new CRestrictedStatic(this);
        s->m_bHorizontal = horizontal;
        s->Create(l.text, kVisibleChild, l.rect, this, kLabelID);
        return s;
    };
    m_pCorner = new CHeadStatic(this);
    m_pCorner->Create({}, kVisibleChild, g.corner, this, kLabelID);
    for (const auto& h : g.dayHeads)
        m_DayHeads.push_back(label(h));
    for (const auto& l : g.morningLabels)
        m_MorningLabels.push_back(label(l));
    if (g.hasMorningBlock)
        m_pMorningBlock = label(g.morningBlock, 0);
    if (g.hasSeparator1)
        m_pSeparator1 = label({QString(), g.separator1});
    for (const auto& l : g.afternoonLabels)
        m_AfternoonLabels.push_back(label(l));
    if (g.hasAfternoonBlock)
        m_pAfternoonBlock = label(g.afternoonBlock, 0);
    if (g.hasSeparator2)
        m_pSeparator2 = label({QString(), g.separator2});
    for (const auto& l : g.eveningLabels)
        m_EveningLabels.push_back(label(l));
    if (g.hasEveningBlock)
        m_pEveningBlock = label(g.eveningBlock, 0);
    // cells and cellSlots run in parallel, day-major, so element k of both describes the same
    // cell.
    for (size_t k = 0; k < g.cells.size(); ++k) {
        auto* cell = new CAddDaikeButton(this);
        const tagTIMESLICE s = g.cellSlots[k];
        cell->CreateCell(s.Xingqi, s.Kejie, s.Wubie, {}, kVisibleChild, g.cells[k], this, 0);
        connect(cell, &CCourseButton::Notify, this, &CAddDaikeCtrl::CellNotify);
        m_Cells.push_back(cell);
    }
}

void CAddDaikeCtrl::RecalcLayout() {
    // Before BuildGrid the corner is null, so a resize of the empty widget lays out nothing.
    if (!m_pCorner)
        return;
    const substitute::GridLayout g = substitute::LayOutGrid(m_SchoolWeek, width(), height());
    m_pCorner->setGeometry(toQRect(g.corner));
    auto place = [](auto& widgets, const auto& labels) {
        // Widgets are matched to layout entries by position, and the loop stops at the shorter
        // list; any extra widgets keep their old place.
        for (size_t k = 0; k < widgets.size() && k < labels.size(); ++k)
            widgets[k]->setGeometry(toQRect(labels[k].rect));
    };
    place(m_DayHeads, g.dayHeads);
    place(m_MorningLabels, g.morningLabels);
    place(m_AfternoonLabels, g.afternoonLabels);
    place(m_EveningLabels, g.eveningLabels);
    if (m_pMorningBlock)
        m_pMorningBlock->setGeometry(toQRect(g.morningBlock.rect));
    if (m_pAfternoonBlock)
        m_pAfternoonBlock->setGeometry(toQRect(g.afternoonBlock.rect));
    if (m_pEveningBlock)
        m_pEveningBlock->setGeometry(toQRect(g.eveningBlock.rect));
    if (m_pSeparator1)
        m_pSeparator1->setGeometry(toQRect(g.separator1));
    if (m_pSeparator2)
        m_pSeparator2->setGeometry(toQRect(g.separator2));
    for (size_t k = 0; k < m_Cells.size() && k < g.cells.size(); ++k) {
        // The cell's stored rectangle changes together with its geometry, and update repaints it
        // at the new size.
        m_Cells[k]->m_rcCell = g.cells[k];
        m_Cells[k]->setGeometry(toQRect(g.cells[k]));
        m_Cells[k]->update();
    }
}

void CAddDaikeCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RecalcLayout();
    update();
}

int CAddDaikeCtrl::FindCell(tagTIMESLICE slot) const {
    // A linear search by slot code that returns the first match, or -1 when no cell has that slot.
    for (size_t k = 0; k < m_Cells.size(); ++k)
        if (m_Cells[k]->m_Timeslice.Code() == slot.Code())
            return int(k);
    return -1;
}

void CAddDaikeCtrl::SetCellText(tagTIMESLICE slot, COURSECELLTEXT text, int kind) {
    const int k = FindCell(slot);
    if (k < 0)
        return;
    m_Cells[k]->m_CellText = text;
    m_Cells[k]->m_nKind = kind;
    m_Cells[k]->update();
}

void CAddDaikeCtrl::SetCellCourse(tagTIMESLICE slot, tagCOURSEALL course) {
    const int k = FindCell(slot);
    if (k < 0)
        return;
    // The stored lesson always carries the cell's own slot, even when FillFor returned an empty
    // lesson.
    course.Timeslice = m_Cells[k]->m_Timeslice;
    m_Cells[k]->m_Course = course;
}
