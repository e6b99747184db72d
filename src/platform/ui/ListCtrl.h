#pragma once

#include <QColor>
#include <QTableWidget>

#include <functional>
#include <vector>

namespace platform::ui {

// Extended styles of the list view in report mode.
enum : unsigned {
    LVS_EX_GRIDLINES = 0x1,
    LVS_EX_CHECKBOXES = 0x4,
    LVS_EX_FULLROWSELECT = 0x20,
};
// Item states carried by the change notice.
enum : unsigned { LVIS_FOCUSED = 0x1, LVIS_SELECTED = 0x2 };
enum ListAlign { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };

// The list view in report mode: rows of texts under column headers, each row carrying one
// number of item data, selected as whole rows.
class ListCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit ListCtrl(QWidget* parent = nullptr);

    void SetExtendedStyle(unsigned styles);
    unsigned GetExtendedStyle() const { return m_exStyle; }
    void SetSingleSelection(bool single);

    int InsertColumn(int column, const QString& heading, int format = LVCFMT_LEFT, int width = -1);
    int GetColumnCount() const { return columnCount(); }

    // Inserts a row before row `item` (at the end when past it); returns its index.
    int InsertItem(int item, const QString& text);
    bool SetItemText(int item, int subItem, const QString& text);
    QString GetItemText(int item, int subItem) const;
    bool SetItemData(int item, qint64 data);
    qint64 GetItemData(int item) const;
    bool DeleteItem(int item);
    void DeleteAllItems();
    int GetItemCount() const { return rowCount(); }

    std::vector<int> GetSelectedItems() const;  // ascending
    int GetSelectedCount() const { return int(GetSelectedItems().size()); }
    void SetItemSelected(int item, bool selected);
    bool GetCheck(int item) const;
    void SetCheck(int item, bool checked);

    // Cell colours (text, background) by row, column and selection; unset draws the defaults.
    using ColorProvider = std::function<std::pair<QColor, QColor>(int item, int subItem, bool selected)>;
    void SetColorProvider(ColorProvider provider);
    const ColorProvider& GetColorProvider() const { return m_colors; }

signals:
    // A row's state changed (selection); the states are LVIS_ flags.
    void itemStateChanged(int item, unsigned oldState, unsigned newState);
    // A row was clicked or double-clicked by the user.
    void itemClicked(int item, int subItem);
    void itemDoubleClicked(int item, int subItem);
    void checkChanged(int item, bool checked);

private:
    QTableWidgetItem* cell(int item, int subItem);
    void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    unsigned m_exStyle = 0;
    ColorProvider m_colors;
    std::vector<int> m_alignments;
};

}  // namespace platform::ui
