#pragma once

#include "controls/NotifyBlocks.h"
#include "data/SchoolRecord.h"
#include "substitute/CAddDaikeButton.h"

#include <QWidget>

#include <vector>

class CHeadStatic;
class CRestrictedStatic;

// The absent teacher's weekly grid in the add-substitute dialog: a corner, day headers, period
// and block labels, separators and one lesson cell per school day and period. It never scrolls.
class CAddDaikeCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CAddDaikeCtrl(QWidget* parent = nullptr);
    ~CAddDaikeCtrl() override;

    void BuildGrid(const CSchoolRecord& school);
    void RecalcLayout();
    int FindCell(tagTIMESLICE slot) const;
    void SetCellText(tagTIMESLICE slot, COURSECELLTEXT text, int kind);
    void SetCellCourse(tagTIMESLICE slot, tagCOURSEALL course);

    std::vector<CAddDaikeButton*> m_Cells;
    std::vector<CRestrictedStatic*> m_DayHeads;
    CRestrictedStatic* m_pSeparator1 = nullptr;
    CRestrictedStatic* m_pSeparator2 = nullptr;
    CRestrictedStatic* m_pMorningBlock = nullptr;
    std::vector<CRestrictedStatic*> m_MorningLabels;
    CRestrictedStatic* m_pAfternoonBlock = nullptr;
    std::vector<CRestrictedStatic*> m_AfternoonLabels;
    CRestrictedStatic* m_pEveningBlock = nullptr;
    std::vector<CRestrictedStatic*> m_EveningLabels;
    CHeadStatic* m_pCorner = nullptr;
    CSchoolRecord m_SchoolWeek;

signals:
    // A cell's notification, passed on unchanged.
    void CellNotify(int wParam, const NMCOURSEBUTTON& block);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
