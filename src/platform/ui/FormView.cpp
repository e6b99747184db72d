/*
 * Builds the controls of the held dialog template onto a scrolling page once, then runs the
 * subclass hooks; button clicks come back through OnCommand, and text reads and writes find
 * controls by ID on that page.
 */
#include "platform/ui/FormView.h"

#include "platform/ui/WindowText.h"

namespace platform::ui {

FormView::FormView(const DialogTemplate& formTemplate, QWidget* parent)
    : QScrollArea(parent), m_template(formTemplate), m_page(new QWidget) {
    setWidget(m_page);
    // With resizing off, the page keeps the template's size, and the scroll area shows scroll bars
    // whenever the window is smaller.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
}

void FormView::Create() {
    if (m_created)
        return;
    m_created = true;
    const QSize size = BuildControls(
        m_page, m_template,
        [this](const ControlTemplate& c, QWidget*) -> QWidget* {
            // Only a control marked Custom or one naming a class is offered to
            // CreateCustomControl; every other control gets nullptr here.
            return c.kind == ControlKind::Custom || c.className.size() ? CreateCustomControl(c) : nullptr;
        },
        [this](int id) { OnCommand(id); });
    m_page->resize(size);
    setFont(m_page->font());
    OnInitialUpdate();
}

QString FormView::GetDlgItemText(int id) const { return GetWindowText(GetDlgItem(id)); }

void FormView::SetDlgItemText(int id, const QString& text) { SetWindowText(GetDlgItem(id), text); }

}  // namespace platform::ui
