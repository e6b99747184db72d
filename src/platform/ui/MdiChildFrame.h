#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace platform::ui {

// A child window of the main frame: a frame that holds one view, names the menu resource the
// menu bar shows while it is active, and may refuse its closing. The main frame places it in
// its MDI area; DestroyWindow removes it without a close request (nothing is asked).
class MdiChildFrame : public QWidget {
    Q_OBJECT
public:
    explicit MdiChildFrame(int menuResourceId = 0, QWidget* parent = nullptr);

    int MenuResourceId() const { return m_menuResourceId; }
    void SetMenuResourceId(int id) { m_menuResourceId = id; }

    // Commands of the menu bar that the frame or its view handles while it is active
    // (print, print setup, …). Unhandled commands are shown disabled.
    virtual bool HandlesCommand(int /*id*/) const { return false; }
    virtual void OnCommand(int /*id*/) {}
    void SetView(QWidget* view);
    QWidget* GetActiveView() const { return m_view; }

    // Called once after the frame is placed and shown: the view loads what it shows.
    virtual void OnInitialUpdate() {}
    // Removes the frame at once: no close request, no question.
    void DestroyWindow();
    bool IsClosing() const { return m_destroying; }

signals:
    // The frame is gone (closed normally or destroyed).
    void frameDestroyed(QObject* frame);

protected:
    // The close box: return false to keep the window. The default agrees.
    virtual bool OnClose() { return true; }
    // After a close that OnClose allowed (the window is on its way out).
    virtual void OnClosed() {}

    void closeEvent(QCloseEvent* event) override;

private:
    int m_menuResourceId;
    QPointer<QWidget> m_view;
    QVBoxLayout* m_layout;
    bool m_destroying = false;
};

}  // namespace platform::ui
