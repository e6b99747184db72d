#pragma once

#include "platform/ui/DialogBuilder.h"
#include "platform/ui/DialogTemplate.h"

#include <QScrollArea>

namespace platform::ui {

// A view whose face is a dialog template: the controls of the template on a page that scrolls
// when the window is smaller than the template. Button clicks arrive as commands (OnCommand);
// controls are found by ID as in a dialog.
class FormView : public QScrollArea {
    Q_OBJECT
public:
    explicit FormView(const DialogTemplate& formTemplate, QWidget* parent = nullptr);

    // Builds the controls (the first call only) and runs OnInitialUpdate.
    void Create();
    const DialogTemplate& Template() const { return m_template; }
    QWidget* Page() const { return m_page; }
    QWidget* GetDlgItem(int id) const { return platform::ui::GetDlgItem(m_page, id); }
    template <class T>
    T* Item(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);

    void SendCommand(int id) { OnCommand(id); }

protected:
    virtual void OnInitialUpdate() {}
    virtual bool OnCommand(int /*id*/) { return false; }
    virtual QWidget* CreateCustomControl(const ControlTemplate&) { return nullptr; }

private:
    DialogTemplate m_template;
    QWidget* m_page;
    bool m_created = false;
};

}  // namespace platform::ui
