#pragma once

#include "controls/CHeadStatic.h"
#include "controls/CRestrictedStatic.h"
#include "controls/ChildWindow.h"
#include "controls/ControlCodes.h"
#include "controls/WeekGridGeometry.h"

#include <QWidget>

#include <functional>
#include <vector>

// The children every weekly grid is made of and owns: the cells (of the grid's own kind), the
// day headers, the period labels and block labels of the three blocks, the two separators and
// the corner, with the six ratios that lay them out. The lesson grid, the floating timetable and
// the restriction grid each derive from it with their own cell class.
template <class Cell>
class WeekGridParts {
public:
    std::vector<Cell*> m_Cells;
    std::vector<CRestrictedStatic*> m_DayHeaders;
    CRestrictedStatic* m_pMorningSeparator = nullptr;
    CRestrictedStatic* m_pAfternoonSeparator = nullptr;
    CRestrictedStatic* m_pMorningBlock = nullptr;
    std::vector<CRestrictedStatic*> m_MorningLabels;
    CRestrictedStatic* m_pAfternoonBlock = nullptr;
    std::vector<CRestrictedStatic*> m_AfternoonLabels;
    CRestrictedStatic* m_pEveningBlock = nullptr;
    std::vector<CRestrictedStatic*> m_EveningLabels;
    CHeadStatic* m_pCorner = nullptr;
    double m_fBlockColumn;
    double m_fDayColumn;
    double m_fLabelColumn;
    double m_fHeaderRow;
    double m_fPeriodRow;
    double m_fSeparatorRow;

    // Index in m_Cells of the first cell with the slot's code, -1 when none.
    int FindCellIndex(const tagTIMESLICE& slot) const {
        for (size_t i = 0; i < m_Cells.size(); ++i)
            if (m_Cells[i] && m_Cells[i]->m_Timeslice.Code() == slot.Code())
                return int(i);
        return -1;
    }
    Cell* FindCellPtr(const tagTIMESLICE& slot) const {
        const int i = FindCellIndex(slot);
        return i < 0 ? nullptr : m_Cells[size_t(i)];
    }

    controls::GridRatios Ratios() const {
        return {m_fBlockColumn, m_fDayColumn, m_fLabelColumn, m_fHeaderRow, m_fPeriodRow, m_fSeparatorRow};
    }

protected:
    explicit WeekGridParts(const controls::GridRatios& r)
        : m_fBlockColumn(r.BlockColumn),
          m_fDayColumn(r.DayColumn),
          m_fLabelColumn(r.LabelColumn),
          m_fHeaderRow(r.HeaderRow),
          m_fPeriodRow(r.PeriodRow),
          m_fSeparatorRow(r.SeparatorRow) {}
    ~WeekGridParts() = default;

    using CellFactory = std::function<Cell*(const controls::GridCellPlace&)>;

    // Creates every child of the geometry in `self`; `makeCell` makes and places one cell.
    void CreateParts(QWidget* self, const controls::WeekGridGeometry& g, const CellFactory& makeCell) {
        const unsigned style = controls::WS_CHILD | controls::WS_VISIBLE;
        const auto label = [&](const QString& text, const RECT& rect, bool horizontal) {
            auto* l = new CRestrictedStatic;
            l->m_bHorizontal = horizontal ? 1 : 0;
            l->Create(text, style, rect, self, IDC_GRID_STATIC);
            return l;
        };
        m_pCorner = new CHeadStatic;
        m_pCorner->Create(QString(), style, g.corner, self, IDC_GRID_STATIC);
        for (const auto& h : g.dayHeaders)
            m_DayHeaders.push_back(label(h.text, h.rect, true));
        for (const auto& l : g.morningLabels)
            m_MorningLabels.push_back(label(l.text, l.rect, true));
        if (g.morningBlock)
            m_pMorningBlock = label(QString::fromUtf16(controls::kMorningBlockText), *g.morningBlock, false);
        if (g.morningSeparator)
            m_pMorningSeparator = label(QString(), *g.morningSeparator, true);
        for (const auto& l : g.afternoonLabels)
            m_AfternoonLabels.push_back(label(l.text, l.rect, true));
        if (g.afternoonBlock)
            m_pAfternoonBlock = label(QString::fromUtf16(controls::kAfternoonBlockText), *g.afternoonBlock, false);
        if (g.afternoonSeparator)
            m_pAfternoonSeparator = label(QString(), *g.afternoonSeparator, true);
        for (const auto& l : g.eveningLabels)
            m_EveningLabels.push_back(label(l.text, l.rect, true));
        if (g.eveningBlock)
            m_pEveningBlock = label(QString::fromUtf16(controls::kEveningBlockText), *g.eveningBlock, false);
        m_Cells.reserve(g.cells.size());
        for (const auto& place : g.cells)
            m_Cells.push_back(makeCell(place));
    }

    // Moves every child to its place in a new geometry of the same week.
    void PlaceParts(const controls::WeekGridGeometry& g) {
        const auto move = [](QWidget* w, const RECT& r) {
            if (w) {
                w->setGeometry(controls::ToQRect(r));
                w->update();
            }
        };
        const auto moveAll = [&](const auto& widgets, const std::vector<controls::GridLabel>& labels) {
            for (size_t i = 0; i < widgets.size() && i < labels.size(); ++i)
                move(widgets[i], labels[i].rect);
        };
        move(m_pCorner, g.corner);
        moveAll(m_DayHeaders, g.dayHeaders);
        moveAll(m_MorningLabels, g.morningLabels);
        moveAll(m_AfternoonLabels, g.afternoonLabels);
        moveAll(m_EveningLabels, g.eveningLabels);
        if (g.morningBlock)
            move(m_pMorningBlock, *g.morningBlock);
        if (g.afternoonBlock)
            move(m_pAfternoonBlock, *g.afternoonBlock);
        if (g.eveningBlock)
            move(m_pEveningBlock, *g.eveningBlock);
        if (g.morningSeparator)
            move(m_pMorningSeparator, *g.morningSeparator);
        if (g.afternoonSeparator)
            move(m_pAfternoonSeparator, *g.afternoonSeparator);
        for (size_t i = 0; i < m_Cells.size() && i < g.cells.size(); ++i)
            move(m_Cells[i], g.cells[i].rect);
    }

    // Removes every child: corner, headers, blocks and labels, separators, cells, each list from
    // its last entry. Children leave the grid at once and are deleted by the event loop, since a
    // rebuild may start inside a cell's own notification.
    void DeleteParts() {
        const auto one = [](auto*& p) {
            controls::DisposeChild(p);
            p = nullptr;
        };
        const auto all = [](auto& list) {
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                controls::DisposeChild(*it);
            list.clear();
        };
        one(m_pCorner);
        all(m_DayHeaders);
        one(m_pMorningBlock);
        all(m_MorningLabels);
        one(m_pAfternoonBlock);
        all(m_AfternoonLabels);
        one(m_pEveningBlock);
        all(m_EveningLabels);
        one(m_pMorningSeparator);
        one(m_pAfternoonSeparator);
        all(m_Cells);
    }

    // The number of separator windows that exist.
    int SeparatorWindows() const { return (m_pMorningSeparator ? 1 : 0) + (m_pAfternoonSeparator ? 1 : 0); }
};
