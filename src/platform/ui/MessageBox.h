#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform::ui {

// Button sets, icons and answers are numbered constants (MB_OK, IDYES, …) so that the windows'
// code names them plainly and the tests can script answers by those numbers.
enum MessageBoxType : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONHAND = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONASTERISK = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};

enum MessageBoxAnswer : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

struct MessageBoxRequest {
    QString text;
    QString caption;  // as shown: the application title when the caller gave none
    unsigned type = MB_OK;
    QWidget* owner = nullptr;
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

inline constexpr const char16_t* kApplicationTitle = u"Tolvari";

// The one message box of the program. Safe to call from any thread: a box raised on a worker
// is shown on the user-interface thread while the worker waits for the answer. A box given no
// caption ({}) carries the application title; an empty caption (QStringLiteral("")) stays empty.
int MessageBox(QWidget* owner, const QString& text, const QString& caption = {},
               unsigned type = MB_OK);
// The captionless form used by most windows.
int AfxMessageBox(const QString& text, unsigned type = MB_OK);

// Tests install a handler that records each box and answers it; an empty handler restores
// the real boxes. Returns the handler that was installed before.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The save question of a window with unsaved edits (是/否/取消, caption "提示"): true when the
// window may close, that is after 否, or after 是 when `save` succeeded (a failed save has shown
// its error and the window stays with its edits).
bool AskSaveBeforeClose(QWidget* owner, const QString& question, const std::function<bool()>& save);

// The first button of a set: the answer a box gives when nothing else is scripted.
int DefaultAnswer(unsigned type);

}  // namespace platform::ui
