#pragma once

#include "data/Records.h"
#include "data/SchoolRecord.h"

#include <QString>

#include <vector>

// Where the parts of the absent teacher's weekly grid go for a school week and a client size,
// and where a cell draws its texts: pure computations, checked case by case.
namespace substitute {

struct GridLabel {
    QString text;
    RECT rect;
};

struct GridLayout {
    RECT corner;
    std::vector<GridLabel> dayHeads;
    std::vector<GridLabel> morningLabels;    // morning reading rows, then morning rows
    std::vector<GridLabel> afternoonLabels;
    std::vector<GridLabel> eveningLabels;
    bool hasMorningBlock = false, hasAfternoonBlock = false, hasEveningBlock = false;
    GridLabel morningBlock, afternoonBlock, eveningBlock;
    bool hasSeparator1 = false, hasSeparator2 = false;
    RECT separator1, separator2;
    // Day-major: the cell of day d and row r is element d * rows + r.
    int rows = 0;
    std::vector<RECT> cells;
    std::vector<tagTIMESLICE> cellSlots;
};

// Period counts as the grid uses them: the record's counts, kept to one digit.
int PartCount(const CSchoolRecord& week, int wubie);
GridLayout LayOutGrid(const CSchoolRecord& week, int clientWidth, int clientHeight);
QString WeekdayHeading(int xingqi);

// One text of a lesson cell: its region in the cell and the font height it starts from.
struct CellTextItem {
    QString text;
    RECT box;
    int startHeight = 0;
};
std::vector<CellTextItem> AddDaikeCellTexts(int kind, const COURSECELLTEXT& text, int width, int height);

}  // namespace substitute
