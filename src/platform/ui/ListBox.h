#pragma once

#include <QListWidget>

#include <vector>

namespace platform::ui {

// The list box: a list of texts, each carrying one number of item data, with a single or an
// extended selection.
//
// It tells of a selection change the way a clerk makes one: selChange() comes after the user
// changed the selection with the mouse or the keyboard, once the selection holds the new entry,
// and also after a click on the entry that is already selected (so that a window showing
// something else shows that entry again). A selection set by code raises no notice. Entry
// being current is not being selected: focus may put the keyboard cursor on an entry the user
// never chose, and handlers read GetCurSel()/GetSelItems(), never the current row.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    int GetCount() const { return count(); }
    // The selected entry of a single-selection list, -1 when none is selected.
    int GetCurSel() const;
    // Selects the entry (or nothing with -1) by code: no notice.
    void SetCurSel(int row);
    std::vector<int> GetSelItems() const;  // ascending
    qint64 GetItemData(int row) const;

signals:
    void selChange();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Runs a user event and reports a change of the selection it made.
    // Runs a user event; reports (and returns true) when it changed the selection or when it
    // ends a click on an entry.
    template <class Base>
    bool track(Base base, bool clickOnEntry);
    bool pressOnEntry(const QMouseEvent* event) const;

    bool m_clickPending = false;  // a press on an entry whose selection was already there
};

// The first selected entry of any list widget, -1 when none is selected.
int SelectedRow(const QListWidget* list);

}  // namespace platform::ui
