/*
 * Builds the restriction grid on a grid-coloured background, with one button per slot laid out
 * through the shared week-grid parts. Each cell's notices are connected directly to OnCellNotify,
 * which passes the two known codes on through the grid's own Notify. An owner therefore hears a
 * change while the cell's handler is still running.
 */
#include "controls/CRestrictedCtrl.h"

#include "controls/CellColours.h"
#include "controls/WindowClasses.h"

// Every construction registers kClassName with a factory that makes a new grid, and fills the
// background automatically.
CRestrictedCtrl::CRestrictedCtrl(QWidget* parent)
    : QWidget(parent), WeekGridParts<CRestrictedButton>(controls::GridRatios::RestrictionGrid()) {
    RegisterWndClass();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, controls::kGridBackground);
    setPalette(pal);
    setAutoFillBackground(true);
}

CRestrictedCtrl::~CRestrictedCtrl() = default;

bool CRestrictedCtrl::RegisterWndClass() {
    return controls::RegisterWindowClass(QString::fromLatin1(kClassName),
                                         [](QWidget* parent) -> QWidget* { return new CRestrictedCtrl(parent); });
}

void CRestrictedCtrl::ClearGrid() { DeleteParts(); }

// The old cells are deleted first. The geometry is then computed from the grid's ratios, the
// school's XingqiList and WubieJieshu, and the widget's size at this moment.
void CRestrictedCtrl::BuildGrid(const CSchoolRecord& school) {
    ClearGrid();
    const controls::WeekGridGeometry g =
        controls::ComputeWeekGrid(Ratios(), school.XingqiList, school.WubieJieshu, width(), height());
    CreateParts(this, g, [this](const controls::GridCellPlace& place) {
        auto* cell = new CRestrictedButton;
        cell->CreateCell(place.slot, QString(), controls::WS_CHILD | controls::WS_VISIBLE, place.rect, this,
                         IDC_RESTRICTED_CELL);
        // The direct connection lets the grid re-emit synchronously. Its receivers may rebuild the
        // grid while the cell is still inside its handler.
        connect(cell, &CRestrictedButton::Notify, this, &CRestrictedCtrl::OnCellNotify, Qt::DirectConnection);
        return cell;
    });
}

void CRestrictedCtrl::SetCellState(tagTIMESLICE slot, int state) {
    // Only the five states exist; anything else would be drawn as nothing and stored as nonsense.
    if (state < SlotAllowed || state > SlotForbidden)
        return;
    if (CRestrictedButton* cell = FindCellPtr(slot)) {
        cell->m_nState = state;
        cell->update();
    }
}

void CRestrictedCtrl::OnCellNotify(int, const NMRESTRICTEDBUTTON& block) {
    // 40011 is reserved; no cell sends it and the grid would drop it.
    if (block.code == NM_RESTRICTED_STATECHANGED || block.code == NM_RESTRICTED_LCLICK)
        emit Notify(0, block);
}
