#pragma once

#include "controls/CCourseButton.h"
#include "controls/WeekGridParts.h"
#include "data/SchoolRecord.h"

#include <QWidget>

// The weekly timetable grid of one class or teacher: corner, day headers, period and block
// labels and one lesson button per slot of the school week. The cells' notifications reach the
// grid's owner through the grid's own Notify, unchanged.
class CCourseCtrl : public QWidget, public WeekGridParts<CCourseButton> {
    Q_OBJECT
public:
    explicit CCourseCtrl(QWidget* parent = nullptr);
    ~CCourseCtrl() override;

    static bool RegisterWndClass();
    static constexpr const char* kClassName = "CourseCtrl";

    // Builds the grid for the school week over the current client size. Building again replaces
    // every child of the previous build.
    void BuildGrid(const CSchoolRecord& school);
    bool IsBuilt() const { return m_pCorner != nullptr; }

    void SetCellText(tagTIMESLICE slot, const COURSECELLTEXT& text, int kind);
    // The same, with a flag the cell keeps for its owner.
    void SetCellText(tagTIMESLICE slot, const COURSECELLTEXT& text, int flag, int kind);
    void SetCellCourse(tagTIMESLICE slot, const tagCOURSEALL& course);
    tagCOURSEALL GetCellCourse(tagTIMESLICE slot) const;
    CCourseButton* GetCellButton(int day, int period, int part) const;
    CCourseButton* GetCellButton(tagTIMESLICE slot) const;
    int FindCell(tagTIMESLICE slot) const { return FindCellIndex(slot); }

    // Places every child from the current client size.
    void RecalcLayout();
    // The height at which one period row is 50 pixels high.
    int GetGridHeight() const;
    // The width at which one day column is `dayWidth` pixels wide.
    int GetGridWidth(int dayWidth = 100) const;

    void OnSize(unsigned type, int cx, int cy);

    CSchoolRecord m_School;

signals:
    void Notify(int wParam, const NMCOURSEBUTTON& block);

public slots:
    void OnCellNotify(int wParam, const NMCOURSEBUTTON& block);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
