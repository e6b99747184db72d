#include "app/TestDrive.h"

#include "controls/CCourseCtrl.h"
#include "data/TimeSlice.h"
#include "shell/CClientWnd.h"
#include "shell/CMainFrame.h"
#include "shell/Globals.h"
#include "substitute/CAddDaikeCtrl.h"

#include "platform/ui/MessageBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

using namespace platform::ui;

namespace {

// The bound on a step that waits for the program to get somewhere: it only ends a hang, far beyond
// what any step takes, even on a machine loaded with sanitizer builds.
constexpr int kHangBoundMs = 300000;

struct Drive {
    QPointer<CMainFrame> frame;
    // A window of the program's own named by a step; the steps after it work there.
    QPointer<QWidget> named;
    QStringList steps;
    std::mutex answersMutex;
    std::deque<int> answers;
    // How long a step that waits for the program's own work has waited.
    QElapsedTimer waiting;
};

// Whether the course is open again after a save found it changed by another program: every
// window of the old picture gone, the file held and taking saves.
bool courseOpenAgain() {
    return IsCourseConnectionOpen() && g_pConnection->HoldsFile() && !g_pConnection->FileChangedElsewhere() &&
           !QApplication::activeModalWidget();
}

void say(const char* kind, const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    std::fprintf(stdout, "%s: %s\n", kind, shown.toUtf8().constData());
    std::fflush(stdout);
}

void fail(const QString& why) {
    std::fprintf(stderr, "test drive: %s\n", why.toUtf8().constData());
    std::fflush(stderr);
    QCoreApplication::exit(3);
}

// A menu text as a clerk reads it: without the mnemonic "(&F)" and the shortcut after a tab.
QString shownText(QString text) {
    text = text.section(QLatin1Char('\t'), 0, 0);
    const qsizetype mnemonic = text.indexOf(QStringLiteral("(&"));
    if (mnemonic >= 0)
        text.truncate(mnemonic);
    return text.remove(QLatin1Char('&')).trimmed();
}

void click(QWidget* widget, QPoint at) {
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QPointer<QWidget> alive(widget);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    if (!alive)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void key(QWidget* widget, int code) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The window the clerk works in: a modal dialog in front, the window named last while it is
// shown, or the active child window.
QWidget* windowInFront(const Drive& drive) {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (drive.named && drive.named->isVisible())
        return drive.named;
    CMainFrame* frame = drive.frame;
    QMdiSubWindow* sub = frame->m_wndClient ? frame->m_wndClient->currentSubWindow() : nullptr;
    return sub ? sub->widget() : nullptr;
}

QWidget* control(QWidget* window, const QString& id) {
    if (!window)
        return nullptr;
    for (QWidget* w : window->findChildren<QWidget*>(id))
        if (w->isVisible() && w->isEnabled())
            return w;
    return nullptr;
}

// What a text control shows.
QString textOf(QWidget* widget) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return plain->toPlainText();
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    return QString();
}

bool clickMenu(CMainFrame* frame, const QString& path) {
    const QString top = path.section(QLatin1Char('/'), 0, 0);
    const QString item = path.section(QLatin1Char('/'), 1);
    QMenuBar* bar = frame->menuBar();
    QMenu* menu = nullptr;
    for (QAction* action : bar->actions())
        if (action->menu() && shownText(action->text()) == top) {
            click(bar, bar->actionGeometry(action).center());
            menu = action->menu();
            break;
        }
    if (!menu || !menu->isVisible())
        return false;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && shownText(action->text()) == item) {
            if (!action->isEnabled())
                return false;
            click(menu, menu->actionGeometry(action).center());
            return true;
        }
    menu->hide();
    return false;
}

// A list's entry is clicked where it is drawn; a drop-down list is opened by a click on its
// arrow and walked with the keys, as the mouse's release right after opening takes no entry.
bool pick(QWidget* target, const QString& text) {
    if (auto* list = qobject_cast<QListWidget*>(target)) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        if (found.isEmpty())
            return false;
        list->scrollToItem(found.first());
        click(list->viewport(), list->visualItemRect(found.first()).center());
        return true;
    }
    auto* combo = qobject_cast<QComboBox*>(target);
    const int row = combo ? combo->findText(text, Qt::MatchExactly) : -1;
    if (row < 0)
        return false;
    click(combo, QPoint(combo->width() - 4, combo->height() / 2));
    QAbstractItemView* popup = combo->view();
    if (!popup->isVisible())
        return false;
    for (int guard = 0; popup->currentIndex().row() != row && guard < combo->count(); ++guard)
        key(popup, popup->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
    key(popup, Qt::Key_Return);
    return combo->currentIndex() == row;
}

// Waits, bounded, until the dialog's folder shows the file with its type.
bool listedWithType(QFileDialog* dialog, const QString& name) {
    auto* files = dialog ? dialog->findChild<QFileSystemModel*>() : nullptr;
    if (!files)
        return false;
    const QString path = QDir(dialog->directory().absolutePath()).filePath(name);
    const QDeadlineTimer bound(kHangBoundMs);
    while (!bound.hasExpired()) {
        const QModelIndex index = files->index(path);
        if (index.isValid() && !files->type(index).isEmpty())
            return true;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    return false;
}

// The cell of a slot in either kind of weekly lesson grid.
template <class Grid>
QWidget* cellOf(QWidget* target, int code) {
    auto* grid = qobject_cast<Grid*>(target);
    const int k = grid ? grid->FindCell(SplitTimeslice(code)) : -1;
    return k < 0 ? nullptr : grid->m_Cells[size_t(k)];
}

bool playStep(Drive& drive, const QString& step) {
    CMainFrame* frame = drive.frame;
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    const QString rest = step.section(QLatin1Char(' '), 1);
    // Each step is reported with the child windows open when it is played.
    QStringList open;
    for (QMdiSubWindow* sub : frame->m_wndClient->subWindowList())
        if (sub->widget())
            open << sub->widget()->windowTitle();
    say("step", step + QStringLiteral(" [") + open.join(QLatin1Char(' ')) + QLatin1Char(']'));
    if (verb == QLatin1String("menu"))
        return clickMenu(frame, rest);
    if (verb == QLatin1String("close")) {
        // What the window system does when the close box is clicked.
        return frame->windowHandle() && (frame->windowHandle()->close(), true);
    }
    if (verb == QLatin1String("button")) {
        QWidget* button = control(frame->DialogBar(), rest);
        if (button)
            click(button, button->rect().center());
        return button != nullptr;
    }
    if (verb == QLatin1String("window")) {
        drive.named = nullptr;
        for (QMdiSubWindow* sub : frame->m_wndClient->subWindowList())
            if (sub->widget() && sub->widget()->windowTitle() == rest) {
                frame->m_wndClient->setActiveSubWindow(sub);
                return true;
            }
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != frame && window->isVisible() && window->windowTitle() == rest) {
                window->raise();
                window->activateWindow();
                drive.named = window;
                return true;
            }
        return false;
    }
    if (verb == QLatin1String("click")) {
        QWidget* target = control(windowInFront(drive), rest);
        if (target)
            click(target, target->rect().center());
        return target != nullptr;
    }
    if (verb == QLatin1String("pick")) {
        QWidget* target = control(windowInFront(drive), rest.section(QLatin1Char(' '), 0, 0));
        return target && pick(target, rest.section(QLatin1Char(' '), 1));
    }
    if (verb == QLatin1String("press")) {
        QWidget* window = windowInFront(drive);
        if (!window)
            return false;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled() && shownText(button->text()) == rest) {
                click(button, button->rect().center());
                return true;
            }
        return false;
    }
    if (verb == QLatin1String("folder")) {
        auto* dialog = qobject_cast<QFileDialog*>(windowInFront(drive));
        if (!dialog || !QFileInfo(rest).isDir())
            return false;
        dialog->setDirectory(rest);
        return true;
    }
    if (verb == QLatin1String("listed"))
        return listedWithType(qobject_cast<QFileDialog*>(windowInFront(drive)), rest);
    if (verb == QLatin1String("cell")) {
        QWidget* grid = control(windowInFront(drive), rest.section(QLatin1Char(' '), 0, 0));
        bool isCode = false;
        const int code = rest.section(QLatin1Char(' '), 1).toInt(&isCode);
        QWidget* cell = isCode ? cellOf<CCourseCtrl>(grid, code) : nullptr;
        if (!cell && isCode)
            cell = cellOf<CAddDaikeCtrl>(grid, code);
        if (!cell || !cell->isVisible())
            return false;
        click(cell, cell->rect().center());
        return true;
    }
    if (verb == QLatin1String("type") || verb == QLatin1String("retype")) {
        QWidget* target = control(windowInFront(drive), rest.section(QLatin1Char(' '), 0, 0));
        if (!target)
            return false;
        target->setFocus(Qt::MouseFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(target); edit && verb == QLatin1String("retype"))
            edit->selectAll();
        for (const QChar ch : rest.section(QLatin1Char(' '), 1)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &release);
        }
        return true;
    }
    if (verb == QLatin1String("until")) {
        const QString id = rest.section(QLatin1Char(' '), 0, 0);
        const QString text = rest.section(QLatin1Char(' '), 1);
        const QDeadlineTimer bound(kHangBoundMs);
        while (!bound.hasExpired()) {
            if (textOf(control(windowInFront(drive), id)).contains(text))
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        }
        return false;
    }
    if (verb == QLatin1String("reopened"))
        return true;  // played once it holds (playNext)
    if (verb == QLatin1String("wait")) {
        // The program stays as it is, its course open, until the test lets it go on.
        char line[256];
        return std::fgets(line, sizeof line, stdin) != nullptr;
    }
    if (verb == QLatin1String("answer")) {
        const std::pair<const char16_t*, int> words[] = {{u"确定", IDOK}, {u"取消", IDCANCEL}, {u"是", IDYES}, {u"否", IDNO}};
        for (const auto& [word, answer] : words)
            if (rest == QString::fromUtf16(word)) {
                const std::lock_guard lock(drive.answersMutex);
                drive.answers.push_back(answer);
                return true;
            }
        return false;
    }
    return false;
}

void playNext(const std::shared_ptr<Drive>& drive) {
    if (drive->steps.isEmpty() || !drive->frame)
        return;
    const QString step = drive->steps.takeFirst().trimmed();
    // Waiting for the course to be open again takes no event loop of its own: the windows of the
    // old picture must be able to end first. The step is tried again until it holds.
    if (step == QLatin1String("reopened") && !courseOpenAgain()) {
        if (!drive->waiting.isValid())
            drive->waiting.start();
        if (drive->waiting.elapsed() > kHangBoundMs) {
            fail(QStringLiteral("the course was not opened again"));
            return;
        }
        drive->steps.prepend(step);
        QTimer::singleShot(20, drive->frame, [drive] { playNext(drive); });
        return;
    }
    drive->waiting.invalidate();
    // A step that opens a modal dialog returns only when the dialog is closed: the steps after it
    // are played inside the dialog's own event loop, once the dialog is up.
    const auto played = std::make_shared<bool>(false);
    const auto handedOn = std::make_shared<bool>(false);
    const QPointer<QWidget> modalBefore = QApplication::activeModalWidget();
    const std::shared_ptr<std::function<void()>> watch = std::make_shared<std::function<void()>>();
    *watch = [drive, played, handedOn, modalBefore, weakWatch = std::weak_ptr<std::function<void()>>(watch)] {
        if (*played || *handedOn || !drive->frame)
            return;
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != modalBefore) {
            *handedOn = true;
            playNext(drive);
        } else if (const auto again = weakWatch.lock()) {
            QTimer::singleShot(5, drive->frame, [again] { (*again)(); });
        }
    };
    QTimer::singleShot(0, drive->frame, [watch] { (*watch)(); });
    const bool ok = step.isEmpty() || playStep(*drive, step);
    *played = true;
    if (!ok) {
        fail(QStringLiteral("cannot play \"%1\"").arg(step));
        return;
    }
    if (*handedOn)
        return;
    // Posted work (close messages, deferred deletions) is done before the next step.
    QTimer::singleShot(0, drive->frame, [drive] { playNext(drive); });
}

}  // namespace

namespace {

// The drive set up before start-up, so that the boxes shown while the program starts (the
// course that cannot be opened) are written and answered too.
std::shared_ptr<Drive>& prepared() {
    static std::shared_ptr<Drive> drive;
    return drive;
}

}  // namespace

void PrepareTestDriveIfAsked() {
    const QString script = qEnvironmentVariable("TOLVARI_TEST_DRIVE");
    if (script.isEmpty())
        return;
    auto drive = std::make_shared<Drive>();
    drive->steps = script.split(QLatin1Char(';'));
    prepared() = drive;
    SetMessageBoxHandler([drive](const MessageBoxRequest& box) {
        say("box", box.caption + QStringLiteral(" | ") + box.text);
        const std::lock_guard lock(drive->answersMutex);
        if (drive->answers.empty())
            return DefaultAnswer(box.type);
        const int answer = drive->answers.front();
        drive->answers.pop_front();
        return answer;
    });
}

void StartTestDriveIfAsked(CMainFrame* frame) {
    const std::shared_ptr<Drive> drive = std::exchange(prepared(), nullptr);
    if (!drive || !frame)
        return;
    drive->frame = frame;
    QTimer::singleShot(0, frame, [drive] { playNext(drive); });
}
