#pragma once

#include <QTreeWidget>

#include <vector>

namespace platform::ui {

// The tree view: items with a text and one number of item data, optionally with a check box in
// front of each item.
class TreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeCtrl(QWidget* parent = nullptr);

    void SetCheckBoxes(bool on) { m_checkBoxes = on; }
    bool HasCheckBoxes() const { return m_checkBoxes; }

    // Adds an item as the last child of parent (a top-level item when parent is null).
    QTreeWidgetItem* InsertItem(const QString& text, QTreeWidgetItem* parent = nullptr, qint64 data = 0);
    void DeleteAllItems();

    static void SetItemData(QTreeWidgetItem* item, qint64 data);
    static qint64 GetItemData(const QTreeWidgetItem* item);
    static bool GetCheck(const QTreeWidgetItem* item);
    // Setting a check by code raises no notice.
    void SetCheck(QTreeWidgetItem* item, bool checked);

    std::vector<QTreeWidgetItem*> GetRootItems() const;
    static std::vector<QTreeWidgetItem*> GetChildItems(const QTreeWidgetItem* item);

signals:
    // The user ticked or cleared an item's check box.
    void checkChanged(QTreeWidgetItem* item, bool checked);

private:
    bool m_checkBoxes = false;
    bool m_settingByCode = false;
};

}  // namespace platform::ui
