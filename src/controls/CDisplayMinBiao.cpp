/*
 * Floating timetable window that lays out lesson buttons the same way as the grid, from
 * WeekGridParts. CreateTable stores the school and names, turns the widget into a tool window at
 * the given rectangle, shows it and builds the cells. m_bBuilt keeps resizes from re-placing
 * children until the build has run. m_bWindow tracks whether the window still counts as open;
 * closing or DestroyWindow only clears it, and DestroyWindow hides the window, so the object and
 * its cells stay until the owner deletes it.
 */
#include "controls/CDisplayMinBiao.h"

#include "controls/CellColours.h"
#include "controls/WindowClasses.h"

#include <QCloseEvent>
#include <QResizeEvent>

CDisplayMinBiao::CDisplayMinBiao()
    : QWidget(nullptr), WeekGridParts<CXiaoKebiaoButton>(controls::GridRatios::MiniTimetable()) {
    RegisterWndClass();
    QPalette pal = palette();
    pal.setColor(QPalette::Window, controls::kGridBackground);
    setPalette(pal);
    setAutoFillBackground(true);
}

CDisplayMinBiao::~CDisplayMinBiao() = default;

bool CDisplayMinBiao::RegisterWndClass() { return controls::RegisterWindowClass(QString::fromLatin1(kClassName)); }

bool CDisplayMinBiao::CreateTable(CSchoolRecord school, const QString& id, const QString& name, const RECT& rect,
                                  QWidget* parent) {
    m_School = school;
    m_strID = id;
    m_strName = name;
    // A tool window with a small caption, sizing border and the usual boxes, owned by `parent`,
    // shown without being activated and never taking the focus.
    setParent(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(name + QStringLiteral("--课程表"));
    move(rect.left, rect.top);
    // A rectangle with negative extents gives a zero size instead of a negative one.
    resize(std::max(0, rect.Width()), std::max(0, rect.Height()));
    show();
    m_bWindow = true;
    // The build comes after the resize, so the grid fills the size just set.
    BuildGrid();
    return true;
}

void CDisplayMinBiao::BuildGrid() {
    DeleteParts();
    const controls::WeekGridGeometry g =
        controls::ComputeWeekGrid(Ratios(), m_School.XingqiList, m_School.WubieJieshu, width(), height());
    CreateParts(this, g, [this](const controls::GridCellPlace& place) {
        auto* cell = new CXiaoKebiaoButton;
        // The cell gets ID 0 and no Notify connection, so its notifications reach no receiver.
        cell->CreateCell(place.slot, QString(), controls::WS_CHILD | controls::WS_VISIBLE, place.rect, this, 0);
        // As in the lesson grid, an empty cell's record already names its slot.
        cell->m_Course.Timeslice = place.slot;
        return cell;
    });
    // Size changes that happen before this, including those from CreateTable, leave the layout
    // alone.
    m_bBuilt = 1;
}

void CDisplayMinBiao::SetCellText(tagTIMESLICE slot, const COURSECELLTEXT& text, int kind) {
    if (CXiaoKebiaoButton* cell = FindCellPtr(slot)) {
        cell->m_CellText = text;
        cell->m_nKind = kind;
        cell->update();
    }
}

void CDisplayMinBiao::SetCellCourse(tagTIMESLICE slot, const tagCOURSEALL& course) {
    if (CXiaoKebiaoButton* cell = FindCellPtr(slot)) {
        cell->m_Course = course;
        // The record is stamped with the cell's own slot, whatever slot the given course carried.
        cell->m_Course.Timeslice = cell->m_Timeslice;
    }
}

void CDisplayMinBiao::RecalcLayout() {
    // This has no build check of its own; OnSize supplies it.
    PlaceParts(controls::ComputeWeekGrid(Ratios(), m_School.XingqiList, m_School.WubieJieshu, width(), height()));
}

void CDisplayMinBiao::OnSize(unsigned, int, int) {
    if (m_bBuilt != 1)
        return;
    RecalcLayout();
    update();
}

void CDisplayMinBiao::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    OnSize(0, event->size().width(), event->size().height());
}

void CDisplayMinBiao::DestroyWindow() {
    m_bWindow = false;
    // Only the window goes; the object and its cells stay.
    hide();
}

void CDisplayMinBiao::closeEvent(QCloseEvent* event) {
    // Closing ends the window; the object stays with its manager, which deletes it later.
    m_bWindow = false;
    event->accept();
}

// The auto-filled palette background and the children do all the drawing.
void CDisplayMinBiao::paintEvent(QPaintEvent*) {}
