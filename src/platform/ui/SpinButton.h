#pragma once

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace platform::ui {

// The up-down control: two arrow buttons that step a position within a range and, when bound
// to a buddy edit, write the position there as text.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);

    void SetRange(int lower, int upper);
    int GetLower() const { return m_lower; }
    int GetUpper() const { return m_upper; }
    void SetPos(int pos);  // by code: no notice
    int GetPos() const;
    void SetBuddy(QWidget* buddy, bool setInt);
    // A wrapping control steps from one end of its range to the other instead of stopping.
    void SetWrap(bool wrap) { m_wrap = wrap; }
    bool GetWrap() const { return m_wrap; }
    QWidget* GetBuddy() const { return m_buddy; }
    // Moves the control onto its buddy's right edge, inside the buddy's rectangle, and narrows
    // the buddy by that room: the place an up-down control aligned to its buddy takes, whatever
    // lies beyond the buddy (a unit label) stays in sight.
    void AlignToBuddy();

    // The user's steps (+1 up, -1 down), as the buttons are pressed.
    void Step(int delta);

signals:
    // Sent before the position changes; the receiver may look at the proposed change.
    void deltaPos(int pos, int delta);
    void posChanged(int pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
    QPointer<QWidget> m_buddy;
    bool m_setBuddyInt = false;
    bool m_wrap = false;
    int m_lower = 0, m_upper = 100, m_pos = 0;
};

}  // namespace platform::ui
