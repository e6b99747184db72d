/*
 * Builds a report-style list on a table widget. Columns come from InsertColumn, which remembers
 * each column's alignment, and rows come from InsertItem. Cells are created lazily by cell(),
 * which applies the remembered alignment, and item data lives on column 0 under a private role.
 * Table signals are turned into list notices: selection changes become one itemStateChanged per
 * row, and clicks and column-0 check changes are passed on. ColorDelegate lets an owner choose
 * each cell's text and background colours.
 */
#include "platform/ui/ListCtrl.h"

#include "platform/ui/FittingItemDelegate.h"

#include <QHeaderView>
#include <QPainter>

#include <algorithm>
#include <set>

namespace platform::ui {
namespace {

// Item data is stored under this role on the column-0 cell of each row.
constexpr int kDataRole = Qt::UserRole + 1;

// Paints cells in the colours the owner asks for, so a selected row can read yellow on blue.
class ColorDelegate : public FittingItemDelegate {
public:
    explicit ColorDelegate(ListCtrl* list) : FittingItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Without a provider, cells are painted exactly as the fitting delegate paints them.
        const auto& provider = m_list->GetColorProvider();
        if (!provider) {
            FittingItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        // The provider is asked once per cell; an invalid QColor in either half means "use the
        // default".
        auto [text, back] = provider(index.row(), index.column(), selected);
        // A colour the owner leaves unset is the style's own for that state.
        const QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        // The default text colour follows the state: HighlightedText on a selected cell, Text
        // otherwise, from the enabled or disabled group.
        if (!text.isValid())
            text = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        // The default background is Highlight when the cell is selected, AlternateBase on
        // alternating rows, and Base otherwise.
        if (!back.isValid())
            back = selected ? option.palette.color(group, QPalette::Highlight)
                            : option.palette.color(group, (option.features & QStyleOptionViewItem::Alternate)
                                                              ? QPalette::AlternateBase
                                                              : QPalette::Base);
        painter->fillRect(option.rect, back);
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // The selected and focus states are cleared so the base paint adds no highlight of its own
        // over the chosen background and text colour.
        opt.state &= ~QStyle::State_Selected;
        opt.state &= ~QStyle::State_HasFocus;
        opt.palette.setColor(QPalette::Text, text);
        opt.backgroundBrush = back;
        // Drawn without smoothing, as the system draws its small Chinese faces: the thin strokes
        // of 宋体 smoothed into the background would leave no pixel of the asked colour, and a
        // selected row's yellow or white on blue would read as grey.
        opt.font.setStyleStrategy(QFont::StyleStrategy(opt.font.styleStrategy() | QFont::NoAntialias));
        FittingItemDelegate::paint(painter, opt, index);
    }

private:
    ListCtrl* m_list;
};

}  // namespace

ListCtrl::ListCtrl(QWidget* parent) : QTableWidget(parent) {
    // The list starts with no columns; InsertItem adds an untitled one if a row arrives first.
    setColumnCount(0);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    // Row height is the font height plus 4 pixels: a 12-pixel font gives 16-pixel rows. It is
    // taken from the font at construction.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setItemDelegate(new ColorDelegate(this));
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListCtrl::onSelectionChanged);
    connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) { emit itemClicked(r, c); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { emit itemDoubleClicked(r, c); });
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        // Only column 0 carries a check, and a change is reported only while LVS_EX_CHECKBOXES is
        // set.
        if ((m_exStyle & LVS_EX_CHECKBOXES) && it->column() == 0)
            emit checkChanged(it->row(), it->checkState() == Qt::Checked);
    });
}

void ListCtrl::SetExtendedStyle(unsigned styles) {
    m_exStyle = styles;
    setShowGrid(styles & LVS_EX_GRIDLINES);
    // Setting styles without LVS_EX_FULLROWSELECT switches the constructor's whole-row selection
    // to single cells.
    setSelectionBehavior((styles & LVS_EX_FULLROWSELECT) ? QAbstractItemView::SelectRows
                                                          : QAbstractItemView::SelectItems);
}

void ListCtrl::SetSingleSelection(bool single) {
    setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

int ListCtrl::InsertColumn(int column, const QString& heading, int format, int width) {
    // The column index is clamped into range: -3 becomes 0, and 10 with 4 columns becomes 4, which
    // appends.
    column = std::clamp(column, 0, columnCount());
    insertColumn(column);
    auto* header = new QTableWidgetItem(heading);
    const Qt::Alignment align = format == LVCFMT_CENTER ? Qt::AlignHCenter
                                : format == LVCFMT_RIGHT ? Qt::AlignRight
                                                         : Qt::AlignLeft;
    header->setTextAlignment(align | Qt::AlignVCenter);
    setHorizontalHeaderItem(column, header);
    // m_alignments stays parallel to the columns because it is inserted at the same index; cell()
    // reads it when it creates a cell.
    m_alignments.insert(m_alignments.begin() + column, int(align));
    if (width >= 0)
        setColumnWidth(column, width);
    return column;
}

QTableWidgetItem* ListCtrl::cell(int item, int subItem) {
    // A row or column out of range yields nullptr, so the setters that use cell() return false or
    // do nothing.
    if (item < 0 || item >= rowCount() || subItem < 0 || subItem >= columnCount())
        return nullptr;
    QTableWidgetItem* it = QTableWidget::item(item, subItem);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setTextAlignment(Qt::Alignment(m_alignments[size_t(subItem)]) | Qt::AlignVCenter);
        setItem(item, subItem, it);
    }
    return it;
}

int ListCtrl::InsertItem(int item, const QString& text) {
    item = std::clamp(item, 0, rowCount());
    // Blocking the widget's signals keeps the setText and setCheckState below from reaching
    // itemChanged, so no checkChanged is emitted for a new row.
    const QSignalBlocker blocker(this);
    insertRow(item);
    if (columnCount() == 0)
        InsertColumn(0, QString());
    QTableWidgetItem* first = cell(item, 0);
    first->setText(text);
    // Item data starts at 0, the same value GetItemData returns for a row that has no cell.
    first->setData(kDataRole, qint64(0));
    if (m_exStyle & LVS_EX_CHECKBOXES) {
        first->setFlags(first->flags() | Qt::ItemIsUserCheckable);
        first->setCheckState(Qt::Unchecked);
    }
    return item;
}

bool ListCtrl::SetItemText(int item, int subItem, const QString& text) {
    QTableWidgetItem* it = cell(item, subItem);
    if (!it)
        return false;
    const QSignalBlocker blocker(this);
    it->setText(text);
    return true;
}

QString ListCtrl::GetItemText(int item, int subItem) const {
    // The getters read through QTableWidget::item and never create cells, so an unwritten cell
    // reads as empty.
    const QTableWidgetItem* it = (item >= 0 && subItem >= 0) ? QTableWidget::item(item, subItem) : nullptr;
    return it ? it->text() : QString();
}

bool ListCtrl::SetItemData(int item, qint64 data) {
    QTableWidgetItem* it = cell(item, 0);
    if (!it)
        return false;
    const QSignalBlocker blocker(this);
    it->setData(kDataRole, data);
    return true;
}

qint64 ListCtrl::GetItemData(int item) const {
    const QTableWidgetItem* it = item >= 0 ? QTableWidget::item(item, 0) : nullptr;
    return it ? it->data(kDataRole).toLongLong() : 0;
}

bool ListCtrl::DeleteItem(int item) {
    if (item < 0 || item >= rowCount())
        return false;
    // A deleted row hands neither its selection nor the keyboard cursor on to the row that moves
    // into its place: that row would look chosen while no one chose it, and a click on it would
    // change nothing.
    if (currentRow() == item)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    // Rows below the removed one move up by one, so any row index held from before now points one
    // row too far.
    removeRow(item);
    return true;
}

void ListCtrl::DeleteAllItems() { setRowCount(0); }

std::vector<int> ListCtrl::GetSelectedItems() const {
    // selectedIndexes holds one index per selected cell. For example, row 2 selected across 3
    // columns gives 3 indexes; the set turns them into a single ascending row.
    std::set<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.insert(index.row());
    return {rows.begin(), rows.end()};
}

void ListCtrl::SetItemSelected(int item, bool selected) {
    if (item < 0 || item >= rowCount())
        return;
    // The Rows flag widens the change to the whole row. The change goes through the selection
    // model, so onSelectionChanged still reports it even though code made it.
    selectionModel()->select(model()->index(item, 0),
                             (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                 QItemSelectionModel::Rows);
}

bool ListCtrl::GetCheck(int item) const {
    const QTableWidgetItem* it = item >= 0 ? QTableWidget::item(item, 0) : nullptr;
    return it && it->checkState() == Qt::Checked;
}

void ListCtrl::SetCheck(int item, bool checked) {
    QTableWidgetItem* it = cell(item, 0);
    if (!it)
        return;
    // The checkable flag is added here, so a row inserted without the checkbox style can still
    // show a check.
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ListCtrl::SetColorProvider(ColorProvider provider) {
    m_colors = std::move(provider);
    // The viewport is repainted so the new colours show at once rather than on the next paint.
    viewport()->update();
}

void ListCtrl::onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    // A row is counted as changed only if it appears in just one of the two sets. Moving from row
    // 1 to row 3 emits (1, LVIS_SELECTED, 0) and then (3, 0, LVIS_SELECTED); deselections always
    // come first.
    std::set<int> on, off;
    for (const QModelIndex& index : selected.indexes())
        on.insert(index.row());
    for (const QModelIndex& index : deselected.indexes())
        off.insert(index.row());
    for (int row : off)
        if (!on.count(row))
            emit itemStateChanged(row, LVIS_SELECTED, 0);
    for (int row : on)
        if (!off.count(row))
            emit itemStateChanged(row, 0, LVIS_SELECTED);
}

}  // namespace platform::ui
