#pragma once

#include "controls/DoubleClickTracker.h"
#include "controls/NotifyBlocks.h"
#include "data/Records.h"

#include <QAbstractButton>
#include <QMenu>
#include <QString>
#include <QTimer>

#include <functional>

class QPainter;

// One cell of the restriction grid: shows and edits the slot state of one time slot. A left
// click or double click moves the state along the cycle 0, 4, 2, 1, 3; a right click offers the
// five states in a popup menu. Every change is reported with 40017, a left click again with
// 40010 and the click point.
class CRestrictedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CRestrictedButton(QWidget* parent = nullptr);
    ~CRestrictedButton() override;

    virtual bool CreateCell(tagTIMESLICE slot, const QString& caption, unsigned style, const RECT& rect,
                            QWidget* parent, unsigned id);
    QWidget* GetSafeHwnd() { return m_bCreated ? this : nullptr; }

    // The state after `state` in the click cycle; states outside 0 to 4 go to 0.
    static int NextState(int state);
    // The cell text of a state ("可 排" …), empty outside 0 to 4.
    QString StateText(int state) const;

    void OnLButtonDown(unsigned flags, QPoint point);
    void OnLButtonDblClk(unsigned flags, QPoint point);
    void OnRButtonDown(unsigned flags, QPoint point);
    void OnMouseMove(unsigned flags, QPoint point);
    void OnTimer(int timerId);
    void OnMouseLeave();
    // Menu commands 3221 to 3225; other IDs do nothing.
    void OnCommand(int commandId);
    void OnKepai();
    void OnJinliangpai();
    void OnYidingpai();
    void OnJinliangbupai();
    void OnBukepai();
    void NotifyStateChanged();

    virtual void DrawItem(QPainter& painter, const RECT& rect);

    // Chooses an item of the popup menu at a screen point and answers its command ID, 0 when
    // the menu is dismissed. Tests put their choice here; empty restores the real menu.
    using MenuChooser = std::function<int(QMenu& menu, QPoint screenPoint)>;
    static void SetMenuChooserForTesting(MenuChooser chooser);

    QMenu m_Menu;
    int m_nState = 0;
    RECT m_rcDraw;
    QString m_strTexts[5];
    int m_bHover = 0;
    tagTIMESLICE m_Timeslice;
    NMRESTRICTEDBUTTON* m_pNotify = nullptr;

    bool IsHoverTimerActive() const { return m_hoverTimer.isActive(); }

signals:
    void Notify(int wParam, const NMRESTRICTEDBUTTON& block);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setState(int state);
    void fill(unsigned code);

    bool m_bCreated = false;
    QTimer m_hoverTimer;
    controls::DoubleClickTracker m_clicks;
};
