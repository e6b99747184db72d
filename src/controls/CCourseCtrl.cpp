/*
 * Weekly grid widget whose children come from WeekGridParts: BuildGrid stores the school, deletes
 * any previous children, computes the week geometry from the client size and creates one lesson
 * button per slot. Later resizes re-place the same children with the same geometry computation.
 * The setters look cells up by slot and do nothing when no cell matches. Each cell's Notify is
 * relayed at once through the grid's own Notify.
 */
#include "controls/CCourseCtrl.h"

#include "controls/CellColours.h"
#include "controls/WindowClasses.h"

#include <QPainter>
#include <QResizeEvent>

#include <cmath>

CCourseCtrl::CCourseCtrl(QWidget* parent)
    : QWidget(parent), WeekGridParts<CCourseButton>(controls::GridRatios::LessonGrid()) {
    // Each construction registers the class name with a factory that creates a grid in a given
    // parent.
    RegisterWndClass();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, controls::kGridBackground);
    setPalette(pal);
    // paintEvent draws nothing, so the gaps between children show this filled background colour.
    setAutoFillBackground(true);
}

CCourseCtrl::~CCourseCtrl() = default;

bool CCourseCtrl::RegisterWndClass() {
    return controls::RegisterWindowClass(QString::fromLatin1(kClassName),
                                         [](QWidget* parent) -> QWidget* { return new CCourseCtrl(parent); });
}

void CCourseCtrl::BuildGrid(const CSchoolRecord& school) {
    m_School = school;
    // Old children go before the new geometry is computed, so a rebuild never leaves cells of the
    // previous week.
    DeleteParts();
    const controls::WeekGridGeometry g =
        controls::ComputeWeekGrid(Ratios(), m_School.XingqiList, m_School.WubieJieshu, width(), height());
    CreateParts(this, g, [this](const controls::GridCellPlace& place) {
        auto* cell = new CCourseButton;
        cell->CreateCell(place.slot, QString(), controls::WS_CHILD | controls::WS_VISIBLE, place.rect, this,
                         IDC_COURSE_CELL);
        // An empty cell's record already carries the cell's slot, as every record stored later will.
        cell->m_Course.Timeslice = place.slot;
        // A direct connection runs the relay inside the cell's emit, while the cell and its block
        // still exist.
        connect(cell, &CCourseButton::Notify, this, &CCourseCtrl::OnCellNotify, Qt::DirectConnection);
        return cell;
    });
}

void CCourseCtrl::SetCellText(tagTIMESLICE slot, const COURSECELLTEXT& text, int kind) {
    if (CCourseButton* cell = FindCellPtr(slot)) {
        cell->m_CellText = text;
        cell->m_nKind = kind;
        cell->update();
    }
}

void CCourseCtrl::SetCellText(tagTIMESLICE slot, const COURSECELLTEXT& text, int flag, int kind) {
    // The flag is set only on a found cell; an unknown slot changes nothing in either overload.
    if (CCourseButton* cell = FindCellPtr(slot))
        cell->m_nFlag = flag;
    SetCellText(slot, text, kind);
}

void CCourseCtrl::SetCellCourse(tagTIMESLICE slot, const tagCOURSEALL& course) {
    if (CCourseButton* cell = FindCellPtr(slot)) {
        cell->m_Course = course;
        // The stored record always names the cell's own slot, whatever slot the given course
        // carried.
        cell->m_Course.Timeslice = cell->m_Timeslice;
    }
}

tagCOURSEALL CCourseCtrl::GetCellCourse(tagTIMESLICE slot) const {
    if (const CCourseButton* cell = FindCellPtr(slot))
        return cell->GetCourse();
    // When no cell has the slot, a default record is returned.
    return tagCOURSEALL{};
}

CCourseButton* CCourseCtrl::GetCellButton(int day, int period, int part) const {
    return FindCellPtr(tagTIMESLICE{day, period, part});
}

CCourseButton* CCourseCtrl::GetCellButton(tagTIMESLICE slot) const { return FindCellPtr(slot); }

void CCourseCtrl::RecalcLayout() {
    if (!IsBuilt())
        return;
    // The same geometry function as BuildGrid moves the existing children to the new client size.
    PlaceParts(controls::ComputeWeekGrid(Ratios(), m_School.XingqiList, m_School.WubieJieshu, width(), height()));
}

int CCourseCtrl::GetGridHeight() const {
    int rows = 0;
    for (int count : m_School.WubieJieshu)
        rows += std::max(0, count);
    // For blocks of 4 and 4 periods, the rows give 8 * 50 = 400. A header ratio half the period
    // ratio adds trunc(25) = 25, and each separator adds its own truncated share of 50.
    return rows * 50 + int(std::trunc(50 * m_fHeaderRow / m_fPeriodRow)) +
           SeparatorWindows() * int(std::trunc(50 * m_fSeparatorRow / m_fPeriodRow));
}

int CCourseCtrl::GetGridWidth(int dayWidth) const {
    // For 5 days at 100 pixels with a label ratio of 0.6 of a day column, the width is 500 + 60 =
    // 560.
    return int(m_School.XingqiList.size()) * dayWidth + int(std::trunc(dayWidth * m_fLabelColumn / m_fDayColumn));
}

void CCourseCtrl::OnSize(unsigned, int, int) {
    if (!IsBuilt())
        return;
    RecalcLayout();
    update();
}

void CCourseCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    OnSize(0, event->size().width(), event->size().height());
}

void CCourseCtrl::paintEvent(QPaintEvent*) {
    // The background brush and the children do all the drawing.
}

void CCourseCtrl::OnCellNotify(int, const NMCOURSEBUTTON& block) {
    // The block goes on unchanged; only a right button press travels with wParam 100.
    emit Notify(block.hdr.code == NM_COURSE_RBUTTONDOWN ? IDC_COURSE_CELL : 0, block);
}
