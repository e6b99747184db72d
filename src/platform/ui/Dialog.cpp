/*
 * Builds a dialog from a template and runs it modally, routing control commands, Enter, Escape,
 * accept and reject through SendCommand. Create builds the controls once and then calls
 * OnInitDialog. DoModal either hands the dialog to a process-wide hook or runs exec. EndDialog
 * records the result whether or not the dialog is showing. Running dialogs are kept on a stack
 * that EndEveryModalDialog walks from the innermost outward.
 */
#include "platform/ui/Dialog.h"

#include "platform/ui/WindowText.h"
#include "platform/variant/Blanks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <mutex>
#include <vector>

namespace platform::ui {
namespace {
std::mutex g_hookMutex;
// DoModal copies the hook under g_hookMutex and calls the copy outside the lock, so a running hook
// may set another hook without deadlock.
Dialog::ModalHook g_modalHook;
// The dialogs inside DoModal, innermost last (the user-interface thread's only).
std::vector<Dialog*> g_modal;

class ModalRun {
public:
    // Registers the dialog for one DoModal; the destructor removes it on every way out, including
    // a throwing hook.
    explicit ModalRun(Dialog* dialog) : m_dialog(dialog) { g_modal.push_back(dialog); }
    ~ModalRun() { std::erase(g_modal, m_dialog); }
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;

private:
    Dialog* m_dialog;
};
}  // namespace

Dialog::Dialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), m_template(dialogTemplate) {
    setWindowTitle(m_template.caption);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_template.style & DS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_template.style & DS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (m_template.style & DS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
}

Dialog::~Dialog() = default;

Dialog::ModalHook Dialog::SetModalHook(ModalHook hook) {
    std::lock_guard lock(g_hookMutex);
    std::swap(g_modalHook, hook);
    return hook;
}

void Dialog::Create() {
    if (m_created)
        return;
    m_created = true;
    const QSize size = BuildControls(
        this, m_template,
        [this](const ControlTemplate& c, QWidget*) -> QWidget* {
            // Controls of kind Custom, or with any class name, go to CreateCustomControl; all
            // others get null from this factory.
            return c.kind == ControlKind::Custom || c.className.size() ? CreateCustomControl(c) : nullptr;
        },
        [this](int id) { SendCommand(id); });
    if (m_template.style & DS_THICKFRAME)
        resize(size);
    else
        setFixedSize(size);
    OnInitDialog();
}

int Dialog::DoModal() {
    // Cleared first so that an earlier run's end does not end this one; if anything during Create
    // calls EndDialog, the stored result returns at once, with neither hook nor exec run.
    m_ended = false;
    Create();
    if (m_ended)
        return m_result;
    ModalHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_modalHook;
    }
    const ModalRun running(this);
    if (hook) {
        const int result = hook(*this);
        // A hook that ended the dialog itself keeps that result; otherwise its return value
        // becomes the result.
        if (!m_ended) {
            m_ended = true;
            m_result = result;
        }
        return m_result;
    }
    exec();
    return m_result;
}

bool Dialog::EndEveryModalDialog(int result) {
    // Works on a copy, innermost dialog first; the return says whether any dialog was running,
    // even one that had already ended.
    const std::vector<Dialog*> running = g_modal;
    for (auto it = running.rbegin(); it != running.rend(); ++it)
        if (!(*it)->IsEnded())
            (*it)->EndDialog(result);
    return !running.empty();
}

void Dialog::EndDialog(int result) {
    m_ended = true;
    m_result = result;
    if (isVisible())
        QDialog::done(result);
}

QString Dialog::GetDlgItemText(int id) const { return GetWindowText(GetDlgItem(id)); }

void Dialog::SetDlgItemText(int id, const QString& text) { SetWindowText(GetDlgItem(id), text); }

bool Dialog::GetDlgItemInt(int id, int& value) {
    // Blanks around the number are trimmed first, so " 12 " reads as 12; on failure a message
    // shows, the field gets focus and value is left untouched.
    const QString text = platform::BlanksTrimmed(GetDlgItemText(id));
    bool ok = false;
    const int parsed = text.toInt(&ok);
    if (!ok) {
        MessageBox(this, QStringLiteral("请输入一个整数。"), {}, MB_OK | MB_ICONEXCLAMATION);
        if (QWidget* edit = GetDlgItem(id))
            edit->setFocus();
        return false;
    }
    value = parsed;
    return true;
}

void Dialog::SetDlgItemInt(int id, int value) { SetDlgItemText(id, QString::number(value)); }

int Dialog::IsDlgButtonChecked(int id) const {
    if (auto* box = Item<QCheckBox>(id))
        return box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
    if (auto* button = Item<QAbstractButton>(id))
        return button->isChecked() ? 1 : 0;
    return 0;
}

void Dialog::CheckDlgButton(int id, int check) {
    if (auto* box = Item<QCheckBox>(id)) {
        box->setCheckState(check == 1 ? Qt::Checked : check == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        return;
    }
    auto* button = Item<QAbstractButton>(id);
    if (!button)
        return;
    // Setting a radio button by code touches that button only: the caller decides the states
    // of the group, which must not switch the others off behind its back.
    QButtonGroup* group = RadioGroupOf(button);
    if (group)
        group->setExclusive(false);
    button->setChecked(check != 0);
    if (group)
        group->setExclusive(true);
}

void Dialog::CheckRadioButton(int first, int last, int check) {
    // Each button is set on its own: only the id equal to check goes on, so a check outside the
    // range clears them all.
    for (int id = first; id <= last; ++id)
        if (auto* button = Item<QRadioButton>(id)) {
            QButtonGroup* group = RadioGroupOf(button);
            if (group)
                group->setExclusive(false);
            button->setChecked(id == check);
            if (group)
                group->setExclusive(true);
        }
}

int Dialog::GetCheckedRadioButton(int first, int last) const {
    for (int id = first; id <= last; ++id)
        if (auto* button = Item<QRadioButton>(id); button && button->isChecked())
            return id;
    return 0;
}

void Dialog::EnableDlgItem(int id, bool enable) {
    if (QWidget* w = GetDlgItem(id))
        w->setEnabled(enable);
}

void Dialog::ShowDlgItem(int id, bool show) {
    if (QWidget* w = GetDlgItem(id))
        w->setVisible(show);
}

void Dialog::OnCommandId(int id, std::function<void()> handler) { m_handlers.insert(id, std::move(handler)); }

void Dialog::SendCommand(int id) {
    // The handler is copied before the call, so a handler that replaces its own entry through
    // OnCommandId does not destroy the function it is running.
    if (auto it = m_handlers.find(id); it != m_handlers.end()) {
        const auto handler = it.value();
        handler();
        return;
    }
    OnCommand(id);
}

bool Dialog::OnCommand(int id) {
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

int Dialog::DefaultCommandId() const {
    for (const auto& c : m_template.controls)
        if (c.kind == ControlKind::DefPushButton)
            return c.id;
    return IDOK;
}

void Dialog::keyPressEvent(QKeyEvent* event) {
    // Only plain keys, or keys with Shift or the keypad flag, are handled here; any other modifier
    // goes to QDialog.
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        event->accept();
        // A push button of this dialog that has focus is clicked instead of sending the default
        // command.
        if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
            button && button->parentWidget() == this) {
            button->click();
            return;
        }
        const int id = DefaultCommandId();
        // A disabled default button sends nothing.
        if (QWidget* w = GetDlgItem(id); w && !w->isEnabled())
            return;
        SendCommand(id);
        return;
    }
    case Qt::Key_Escape:
        event->accept();
        SendCommand(IDCANCEL);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void Dialog::closeEvent(QCloseEvent* event) {
    // The close is ignored, so OnClose alone decides whether the dialog ends.
    event->ignore();
    OnClose();
}

// Going through SendCommand lets a handler registered for IDCANCEL or IDOK take the place of
// OnCancel and OnOK.
void Dialog::reject() { SendCommand(IDCANCEL); }

void Dialog::accept() { SendCommand(IDOK); }

}  // namespace platform::ui
