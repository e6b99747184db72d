#pragma once

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QPainter;

// A rounded dark balloon with yellow-green text next to the cursor. Sizes itself to its text,
// stays on the screen, never takes the focus or a click, and hides itself once the cursor has
// moved away from where it was 100 ms after showing.
class CChxToolTipCtrl : public QWidget {
    Q_OBJECT
public:
    CChxToolTipCtrl();
    ~CChxToolTipCtrl() override;

    // Creates the hidden popup owned by `parent`.
    virtual bool CreateTip(QWidget* parent);
    // Stores and measures the text (lines separated by "\r\n"); does not show it.
    void SetText(const QString& text);
    // Shows the tip with its top-left corner at the screen point, kept on the screen.
    void ShowAt(int x, int y);
    // Timers 500 and 501.
    void OnTimer(int timerId);

    // The lines of a text: whatever stands before each "\r\n", and the rest when it is not empty.
    static QStringList SplitLines(const QString& text);

    QString m_strText;
    QFont m_Font;
    QPoint m_ptShown;
    int m_nHeight = 100;
    int m_nWidth = 30;
    int m_nMargin = 5;
    QPointer<QWidget> m_pOwner;

    bool IsTimerActive(int timerId) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int lineHeight(const QString& line) const;

    QTimer m_settle;
    QTimer m_watch;
};
