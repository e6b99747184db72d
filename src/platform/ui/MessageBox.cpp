/*
 * Shows the program's message boxes. A test handler, if one is installed, answers instead of a
 * real box. The low nibble of the type picks the button set, the next nibble picks the icon, and
 * the default-button flags pick which button is default. Each answer maps back to an ID constant.
 * Calls from a worker thread are forwarded to the user-interface thread, and the worker blocks
 * until the box is answered.
 */
#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

#include <mutex>

namespace platform::ui {
namespace {

// The mutex guards g_handler, since MessageBox may be called from any thread.
std::mutex g_handlerMutex;
MessageBoxHandler g_handler;

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
    const char16_t* text;
};

std::vector<ButtonSpec> buttonsOf(unsigned type) {
    // Only the low nibble selects the button set; any value not listed gets a lone OK button.
    switch (type & 0xF) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK, u"确定"}, {QMessageBox::Cancel, IDCANCEL, u"取消"}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT, u"中止"},
                {QMessageBox::Retry, IDRETRY, u"重试"},
                {QMessageBox::Ignore, IDIGNORE, u"忽略"}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES, u"是"},
                {QMessageBox::No, IDNO, u"否"},
                {QMessageBox::Cancel, IDCANCEL, u"取消"}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES, u"是"}, {QMessageBox::No, IDNO, u"否"}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY, u"重试"}, {QMessageBox::Cancel, IDCANCEL, u"取消"}};
    default:
        return {{QMessageBox::Ok, IDOK, u"确定"}};
    }
}

int showOnThisThread(const MessageBoxRequest& request) {
    MessageBoxHandler handler;
    {
        std::lock_guard lock(g_handlerMutex);
        // The handler is copied under the lock and called outside it, so it may take its time or
        // install another handler without deadlocking.
        handler = g_handler;
    }
    if (handler)
        return handler(request);

    QMessageBox box(request.owner);
    // The window system shows the application's name in place of an empty title; a blank keeps
    // an empty caption empty.
    box.setWindowTitle(request.caption.isEmpty() ? QStringLiteral(" ") : request.caption);
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(text);
    // Bits 0x10 to 0xF0 select the icon; a value not listed shows none.
    switch (request.type & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    const auto buttons = buttonsOf(request.type);
    // The default index is clamped to the last button: MB_YESNO with MB_DEFBUTTON3 asks for index
    // 2, gets 1, and makes the second button the default.
    const size_t defaultIndex = (request.type & MB_DEFBUTTON3) ? 2 : (request.type & MB_DEFBUTTON2) ? 1 : 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* b = box.addButton(buttons[i].button);
        b->setText(QString::fromUtf16(buttons[i].text));
        if (i == std::min(defaultIndex, buttons.size() - 1))
            box.setDefaultButton(b);
    }
    // Escape answers cancel where there is one (a lone button otherwise), so Escape never
    // chooses a button that does something.
    for (const auto& button : buttons)
        if (button.answer == IDCANCEL || buttons.size() == 1)
            box.setEscapeButton(box.button(button.button));
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& button : buttons)
        if (button.button == clicked)
            return button.answer;
    // When the clicked button matches none of the set, a lone-button box answers IDOK and any
    // other box answers IDCANCEL.
    return buttons.size() == 1 ? IDOK : IDCANCEL;
}

}  // namespace

// This is the first button of the set: IDYES for MB_YESNO, IDOK for an unknown set.
int DefaultAnswer(unsigned type) { return buttonsOf(type).front().answer; }

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard lock(g_handlerMutex);
    // After the swap, `handler` holds the previous handler, which is returned to the caller.
    std::swap(g_handler, handler);
    return handler;
}

int MessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned type) {
    // No caption at all means the application title; an empty one given on purpose stays empty.
    MessageBoxRequest request{text, caption.isNull() ? QString::fromUtf16(kApplicationTitle) : caption, type,
                              owner};
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return showOnThisThread(request);
    // A worker never touches a widget: the box is shown by the user-interface thread.
    request.owner = nullptr;
    int answer = IDCANCEL;
    // BlockingQueuedConnection holds the worker until the user-interface thread has run the
    // lambda, which keeps `request` and `answer` on this stack valid while they are used by
    // reference.
    QMetaObject::invokeMethod(
        app, [&] { answer = showOnThisThread(request); }, Qt::BlockingQueuedConnection);
    return answer;
}

int AfxMessageBox(const QString& text, unsigned type) { return MessageBox(nullptr, text, {}, type); }

bool AskSaveBeforeClose(QWidget* owner, const QString& question, const std::function<bool()>& save) {
    switch (MessageBox(owner, question, QStringLiteral("提示"), MB_YESNOCANCEL)) {
    case IDYES: return save();
    case IDNO: return true;
    // Cancel, or any other answer a handler gives, keeps the window open with its edits.
    default: return false;
    }
}

}  // namespace platform::ui
