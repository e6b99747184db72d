/*
 * Wraps a one-column, single-selection tree widget whose items carry a 64-bit number under a
 * private role and, while check boxes are on, a check state. Code in this class that changes items
 * sets m_settingByCode around the change. The itemChanged handler, which turns user ticks into
 * checkChanged, stays quiet while that flag is set. SetCheckBoxes affects only items inserted
 * after it is called.
 */
#include "platform/ui/TreeCtrl.h"

namespace platform::ui {
namespace {
// Item numbers are kept in column 0 under this role, apart from the roles that hold the text and
// the check state.
constexpr int kDataRole = Qt::UserRole + 1;
}

TreeCtrl::TreeCtrl(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // Only column 0 carries text, data and check, and without check boxes there is no check to
        // report.
        if (m_settingByCode || column != 0 || !m_checkBoxes)
            return;
        emit checkChanged(item, item->checkState(0) == Qt::Checked);
    });
}

QTreeWidgetItem* TreeCtrl::InsertItem(const QString& text, QTreeWidgetItem* parent, qint64 data) {
    // Building the item with a parent or tree places it in the tree at once. The setText, setData
    // and setCheckState calls that follow each raise itemChanged, and the flag keeps them from
    // reaching checkChanged.
    m_settingByCode = true;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, kDataRole, data);
    if (m_checkBoxes) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    m_settingByCode = false;
    return item;
}

void TreeCtrl::DeleteAllItems() { clear(); }

void TreeCtrl::SetItemData(QTreeWidgetItem* item, qint64 data) {
    if (item)
        item->setData(0, kDataRole, data);
}

qint64 TreeCtrl::GetItemData(const QTreeWidgetItem* item) {
    // A null item, or one never given data, reads as 0.
    return item ? item->data(0, kDataRole).toLongLong() : 0;
}

// A null item reads as unchecked.
bool TreeCtrl::GetCheck(const QTreeWidgetItem* item) { return item && item->checkState(0) == Qt::Checked; }

void TreeCtrl::SetCheck(QTreeWidgetItem* item, bool checked) {
    if (!item)
        return;
    m_settingByCode = true;
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    m_settingByCode = false;
}

std::vector<QTreeWidgetItem*> TreeCtrl::GetRootItems() const {
    std::vector<QTreeWidgetItem*> items;
    for (int i = 0; i < topLevelItemCount(); ++i)
        items.push_back(topLevelItem(i));
    return items;
}

std::vector<QTreeWidgetItem*> TreeCtrl::GetChildItems(const QTreeWidgetItem* item) {
    std::vector<QTreeWidgetItem*> items;
    // A null item gives an empty list.
    if (item)
        for (int i = 0; i < item->childCount(); ++i)
            items.push_back(item->child(i));
    return items;
}

}  // namespace platform::ui
