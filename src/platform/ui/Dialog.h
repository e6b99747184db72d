#pragma once

#include "platform/ui/DialogBuilder.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"

#include <QDialog>
#include <QHash>

#include <functional>

namespace platform::ui {

// A dialog built from a template, with the routing the program's dialogs expect:
//  - every button click is a command carrying the control's ID (OnCommand);
//  - Enter sends the command of the focused push button, or of the default button (IDOK when
//    the template names none); Escape sends IDCANCEL, whether or not such a button exists;
//  - the close box calls OnClose, which by default sends IDCANCEL;
//  - IDOK and IDCANCEL end the dialog through OnOK and OnCancel unless a dialog overrides them.
// DoModal builds the controls, runs OnInitDialog and then the modal loop; a dialog that ends
// itself inside OnInitDialog is never shown.
class Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Dialog(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    ~Dialog() override;

    int DoModal();
    // Builds the controls and runs OnInitDialog without entering a modal loop (the first call
    // only); used by DoModal and by tests that drive a dialog directly.
    void Create();
    void EndDialog(int result);
    bool IsEnded() const { return m_ended; }
    int Result() const { return m_result; }

    const DialogTemplate& Template() const { return m_template; }
    QWidget* GetDlgItem(int id) const { return platform::ui::GetDlgItem(this, id); }
    template <class T>
    T* Item(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }

    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    // Reads an integer edit. Text that is not an integer shows "请输入一个整数。", puts the focus
    // on the edit and leaves value unchanged; returns whether value was read.
    bool GetDlgItemInt(int id, int& value);
    void SetDlgItemInt(int id, int value);
    int IsDlgButtonChecked(int id) const;       // 0, 1, or 2 (indeterminate)
    void CheckDlgButton(int id, int check);     // by code: no command
    // Checks `check` and clears every other radio button with an ID from first to last.
    void CheckRadioButton(int first, int last, int check);
    int GetCheckedRadioButton(int first, int last) const;  // 0 when none
    void EnableDlgItem(int id, bool enable);
    void ShowDlgItem(int id, bool show);

    // Runs the command of a control as its click would.
    void SendCommand(int id);
    // A handler for a control's command; replaces the default of IDOK and IDCANCEL too.
    void OnCommandId(int id, std::function<void()> handler);

    // Tests run modal dialogs through this hook instead of a modal loop: it gets the created
    // dialog (OnInitDialog done) and returns the result; null restores the modal loop.
    using ModalHook = std::function<int(Dialog&)>;
    static ModalHook SetModalHook(ModalHook hook);

    // Ends every dialog that runs modally now (inside DoModal) with `result`, without any of
    // their questions; true when there was one. Its DoModal returns once the event loop gets
    // back to it.
    static bool EndEveryModalDialog(int result);

protected:
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    virtual void OnClose() { SendCommand(IDCANCEL); }
    // Commands of controls without a handler; returns whether it handled the ID.
    virtual bool OnCommand(int id);
    // The widget of a control the dialog makes itself (custom controls); null for the standard.
    virtual QWidget* CreateCustomControl(const ControlTemplate&) { return nullptr; }
    // The ID Enter sends when no push button has the focus.
    int DefaultCommandId() const;

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public slots:
    void reject() override;
    void accept() override;

private:
    DialogTemplate m_template;
    QHash<int, std::function<void()>> m_handlers;
    bool m_created = false;
    bool m_ended = false;
    int m_result = 0;
};

}  // namespace platform::ui
