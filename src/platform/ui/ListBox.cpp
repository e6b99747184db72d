#include "platform/ui/ListBox.h"

#include "platform/ui/FittingItemDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform::ui {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new FittingItemDelegate(this));
}

int SelectedRow(const QListWidget* list) {
    if (!list)
        return -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            return i;
    return -1;
}

int ListBox::GetCurSel() const { return SelectedRow(this); }

void ListBox::SetCurSel(int row) {
    const QSignalBlocker block(this);
    if (row < 0 || row >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

std::vector<int> ListBox::GetSelItems() const {
    std::vector<int> rows;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            rows.push_back(i);
    return rows;
}

qint64 ListBox::GetItemData(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry ? entry->data(Qt::UserRole).toLongLong() : -1;
}

template <class Base>
bool ListBox::track(Base base, bool clickOnEntry) {
    const std::vector<int> before = GetSelItems();
    base();
    if (GetSelItems() == before && !clickOnEntry)
        return false;
    m_clickPending = false;
    emit selChange();
    return true;
}

bool ListBox::pressOnEntry(const QMouseEvent* event) const {
    return event->button() == Qt::LeftButton && itemAt(event->position().toPoint());
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    const bool onEntry = pressOnEntry(event);
    if (!itemAt(event->position().toPoint())) {
        // A press below the entries leaves the selection as it is.
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    // A press that leaves the selection as it was (the entry was already selected, or an
    // extended selection settles on release) is reported on release, once.
    if (!track([&] { QListWidget::mousePressEvent(event); }, false))
        m_clickPending = onEntry;
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press like the first.
    const bool onEntry = pressOnEntry(event);
    if (!track([&] { QListWidget::mouseDoubleClickEvent(event); }, false))
        m_clickPending = onEntry;
}

void ListBox::mouseMoveEvent(QMouseEvent* event) {
    track([&] { QListWidget::mouseMoveEvent(event); }, false);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool pending = m_clickPending && event->button() == Qt::LeftButton;
    m_clickPending = false;
    track([&] { QListWidget::mouseReleaseEvent(event); }, pending);
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    track([&] { QListWidget::keyPressEvent(event); }, false);
}

}  // namespace platform::ui
