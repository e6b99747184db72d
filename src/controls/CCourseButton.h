#pragma once

#include "controls/DoubleClickTracker.h"
#include "controls/NotifyBlocks.h"
#include "data/Records.h"

#include <QAbstractButton>
#include <QTimer>

class QPainter;

// One lesson, or an empty slot, in a lesson grid, the lesson strip or a floating timetable.
// Paints a gradient coloured by its mark and selection with its texts fitted into it, shows a
// green frame while hovered or selected, and reports every mouse event to its parent (through
// Notify) with a copy of its lesson.
class CCourseButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CCourseButton(QWidget* parent = nullptr);
    ~CCourseButton() override;

    // Stores the slot, then places the button in `parent` (ID `id` as its object name; the
    // notification block keeps ID 100 whatever the window's ID). False without a parent.
    virtual bool CreateCell(tagTIMESLICE slot, const QString& caption, unsigned style, const RECT& rect,
                            QWidget* parent, unsigned id);
    // The button once created, nullptr before.
    QWidget* GetSafeHwnd() { return m_bCreated ? this : nullptr; }

    tagCOURSEALL GetCourse() const { return m_Course; }

    // Handlers, public because owners replay a click on the selected cell.
    void OnLButtonDown(unsigned flags, QPoint point);
    void OnLButtonUp(unsigned flags, QPoint point);
    void OnRButtonDown(unsigned flags, QPoint point);
    void OnRButtonUp(unsigned flags, QPoint point);
    void OnMouseMove(unsigned flags, QPoint point);
    // Timer 4011: ends the hover once the cursor is outside the button.
    void OnTimer(int timerId);

    // Paints the cell into a client rectangle (0, 0, W, H).
    virtual void DrawItem(QPainter& painter, const RECT& rect);

    int m_bHover = 0;
    int m_bSelected = 0;
    COURSECELLTEXT m_CellText;
    int m_nKind = 2;
    tagCOURSEALL m_Course;
    int m_nMark = 0;
    tagTIMESLICE m_Timeslice;
    NMCOURSEBUTTON* m_pNotify = nullptr;
    int m_nFlag = 0;  // given by owners along with the texts, never read here

    bool IsHoverTimerActive() const { return m_hoverTimer.isActive(); }

signals:
    // The notification to the parent: wParam 100 for right button down, else 0.
    void Notify(int wParam, const NMCOURSEBUTTON& block);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void send(unsigned code, int wParam, const QPoint* point);

    bool m_bCreated = false;
    QTimer m_hoverTimer;
    controls::DoubleClickTracker m_clicks;
};

// The cell of the floating timetables: a lesson button of its own class.
class CXiaoKebiaoButton : public CCourseButton {
    Q_OBJECT
public:
    using CCourseButton::CCourseButton;
};
