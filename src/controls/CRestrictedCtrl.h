#pragma once

#include "controls/CRestrictedButton.h"
#include "controls/WeekGridParts.h"
#include "data/SchoolRecord.h"

#include <QWidget>

// One school week as a grid of slot-state cells under day headers and beside period and block
// labels. Keeps no school data: the owner builds it from a school week, sets and reads the
// cells' states (in the order of the week's slot list) and hears every change through Notify.
class CRestrictedCtrl : public QWidget, public WeekGridParts<CRestrictedButton> {
    Q_OBJECT
public:
    explicit CRestrictedCtrl(QWidget* parent = nullptr);
    ~CRestrictedCtrl() override;

    static bool RegisterWndClass();
    static constexpr const char* kClassName = "RestrictedCtrl";

    // Clears the grid and lays it out anew over the current client size: one cell per school
    // day and period of the four parts, each in state 0.
    void BuildGrid(const CSchoolRecord& school);
    void ClearGrid();

    // Sets the state of the first cell with the slot's code and repaints it; sends nothing.
    // States outside 0 to 4 are ignored.
    void SetCellState(tagTIMESLICE slot, int state);

signals:
    void Notify(int wParam, const NMRESTRICTEDBUTTON& block);

public slots:
    void OnCellNotify(int wParam, const NMRESTRICTEDBUTTON& block);
};
