#include "adjustment/window/CTiaokeView.h"

#include "controls/CCourseCtrl.h"
#include "controls/CourseNoCtrl.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

// The item data of the selected entry; false when none is selected (an entry that is only
// current, under the keyboard cursor, is not chosen).
bool selectedData(const QListWidget* list, qint64& data) {
    const QList<QListWidgetItem*> chosen = list ? list->selectedItems() : QList<QListWidgetItem*>();
    const QListWidgetItem* item = chosen.isEmpty() ? nullptr : chosen.front();
    if (!item)
        return false;
    data = item->data(Qt::UserRole).toLongLong();
    return true;
}

}  // namespace

TiaokeDisplaySources CTiaokeView::sources() const {
    return {m_Banji,    m_Teacher,  m_Subject,   m_TeacherSubject, m_Hebanke,
            m_Danshuangke, m_Zixike, m_CourseAll, m_Timeslices};
}

void CTiaokeView::OnSelchangeClassList() {
    qint64 data = 0;
    if (!selectedData(m_ClassList, data))
        return;
    const tagBANJIINFO banji = m_Banji.GetAt(int(data));
    if (banji.ID.isEmpty())
        return;  // a separator between two grades
    m_nAdjustMode = 1;
    showDisplay(BuildClassDisplay(sources(), banji.ID));
}

void CTiaokeView::OnSelchangeTeacherList() {
    qint64 data = 0;
    if (!selectedData(m_TeacherList, data))
        return;
    m_nAdjustMode = 2;
    showDisplay(BuildTeacherDisplay(sources(), m_Teacher.GetAt(int(data)).ID));
}

void CTiaokeView::showDisplay(const TiaokeDisplay& display) {
    m_strShownID = display.shownID;
    if (m_Grid)
        for (const TiaokeCell& cell : display.cells) {
            m_Grid->SetCellText(cell.slot, cell.text, 0, cell.kind);
            m_Grid->SetCellCourse(cell.slot, cell.course);
        }
    endSelection();
    if (!m_Strip)
        return;
    m_Strip->RemoveAll();
    for (const TiaokeStripButton& button : display.strip)
        m_Strip->AddCourse(0, button.kind, button.course, button.text);
}

void CTiaokeView::refillShown() {
    if (m_nAdjustMode == AdjustClass)
        showDisplay(BuildClassDisplay(sources(), m_strShownID));
    else if (m_nAdjustMode == AdjustTeacher)
        showDisplay(BuildTeacherDisplay(sources(), m_strShownID));
    else
        endSelection();
}

void CTiaokeView::clearShown() {
    m_nAdjustMode = AdjustNothing;
    showDisplay(BuildEmptyDisplay(m_Timeslices));
    // A cell highlighted by a right click shows nothing any more either.
    setHighlight(m_pSelButton, 0);
    m_pSelButton = nullptr;
    m_nSelSource = 0;
}

void CTiaokeView::endSelection() {
    if (m_nSelState != 0) {
        m_nSelState = 0;
        clearMarks();
        setHighlight(m_pSelButton, 0);
        m_pSelButton = nullptr;
        m_nSelSource = 0;
    }
    // A strip button highlighted by a right click is about to be destroyed with the strip's
    // refill; a grid cell keeps its highlight, the grid's cells stay.
    if (m_nSelSource == 2) {
        m_pSelButton = nullptr;
        m_nSelSource = 0;
    }
}

void CTiaokeView::OnSelchangeGroupCombo() {
    if (!m_GroupCombo || m_GroupCombo->currentIndex() < 0)
        return;
    const int chosen = m_GroupCombo->currentIndex();
    const qint64 data = m_GroupCombo->currentData().toLongLong();
    const QString group = data == -100 ? QString() : m_Jiaoyanzu.GetAt(int(data)).ID;
    const QSignalBlocker block(m_TeacherList);
    m_TeacherList->clear();
    for (int i = 0; i < m_Teacher.GetSize(); ++i) {
        const tagTEACHERINFO t = m_Teacher.GetAtByName(i);
        if (chosen != 0 && t.JiaoyanID != group)
            continue;
        auto* item = new QListWidgetItem(t.Quancheng);
        item->setData(Qt::UserRole, qint64(m_Teacher.FindByID(t.ID)));
        m_TeacherList->insertItem(0, item);
    }
    m_TeacherList->setCurrentRow(-1);
    m_TeacherList->clearSelection();
    // The grid keeps showing the timetable as it is: a teacher shown stays chosen and is shown
    // afresh when the group holds them; otherwise the grid no longer shows anyone.
    if (m_nAdjustMode != AdjustTeacher)
        return;
    if (selectListEntry(m_TeacherList, false, m_strShownID))
        refillShown();
    else
        clearShown();
}
