/*
 * Drives CMainFrame through its menus, button band, child windows, status bar and keyboard, using
 * the fixture's TestFrame children and recorded message boxes. Most tests open a course and
 * register test children first: course commands refuse with a box without a course, and child
 * commands need a factory. Children report their closing by posted messages, so tests call Settle
 * before checking that the frame has forgotten one. File dialogs are answered by ShellTest's
 * chooser. It records each dialog as caption, OK text and place text in m_fileDialogs, and cancels
 * when nothing is queued.
 */
#include "MainFrameFixture.h"

#include "shell/LockIndicators.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace platform::ui;
using shell_test::MainFrameTest;
using shell_test::TestFrame;

namespace {

// Flattens the menu bar to one string per top-level menu: the title, then each item's text after a
// bar, with a dash for each separator. A top item with no submenu gives its title alone.
QStringList menuBarTexts(QMainWindow& w) {
    QStringList out;
    for (QAction* top : w.menuBar()->actions()) {
        QString line = top->text();
        if (QMenu* m = top->menu())
            for (QAction* a : m->actions())
                line += "|" + (a->isSeparator() ? QString("-") : a->text());
        out << line;
    }
    return out;
}

}  // namespace

TEST_F(MainFrameTest, MenuBarInOrderWithEveryItem) {
    // Item texts include the tab and shortcut, and the space after the backup shortcut is part of
    // the expected text.
    EXPECT_EQ(menuBarTexts(*frame),
              (QStringList{
                  "文件(&F)|新建课程(&N)\tCtrl+N|打开课程(&O)\tCtrl+O|备份当前课程(&B)\tCtrl+B |-|退出(&X)",
                  "信息录入|学校信息|年级信息|录入教研组|科目信息|关联早读|关联晚自习|教师信息|班级基本信息|请假性质",
                  "选课|年级选课|教师选课|合班课设置|单双周课设置",
                  "约束设置|科目约束设置|教师约束设置",
                  "操作|排课|调课|代课",
                  "打印|课程表|作息时间表",
                  "系统|用户管理|关于Tolvari(&A)...",
              }));
    // 128 is the menu shown when no child is active; later tests see the bar return to it after
    // all children close.
    EXPECT_EQ(frame->ActiveMenuResource(), 128);
}

TEST_F(MainFrameTest, CommandsWithoutAWindowAreDisabledUntilRegistered) {
    // These commands are enabled with no course open and nothing registered.
    for (int id : {57600, 57601, 32808, 57665, 57664, 32813})
        EXPECT_TRUE(frame->CommandAction(id)->isEnabled()) << id;
    // These are disabled in that same state.
    for (int id : {32771, 32777, 32775, 32772, 32801, 32800, 32778, 32787, 32814, 32780, 32782, 32788, 32790, 32793,
                   32794, 32797, 32798, 32806, 32803, 32783})
        EXPECT_FALSE(frame->CommandAction(id)->isEnabled()) << id;
    int runs = 0;
    // The command needs both a registered handler and an open course. The update after both
    // enables it, and triggering it runs the handler once.
    shell::RegisterDialogCommand(32814, [&] { ++runs; });
    OpenCourse();
    frame->UpdateCommandUI();
    EXPECT_TRUE(frame->CommandAction(32814)->isEnabled());
    frame->CommandAction(32814)->trigger();
    EXPECT_EQ(runs, 1);
    // A disabled command does nothing, whichever way it arrives.
    frame->OnCommand(32800);
    frame->OnCommand(32771);
}

TEST_F(MainFrameTest, DialogBarHasTenButtonsThatRunTheMenuCommands) {
    // Each button's id is checked against its text, its left-to-right position and its disabled
    // state while no course is open.
    const int ids[] = {32780, 32782, 1054, 1061, 1080, 1081, 1095, 1123, 1124, 1145};
    const char* texts[] = {"年级选课", "教师选课", "合班课", "单双课", "科目限制", "教师限制", "自动排课", "人工调课", "打 印", "代 课"};
    // x starts at -1 so the first button passes; every later button must sit to the right of the
    // one before it.
    int x = -1;
    for (int i = 0; i < 10; ++i) {
        auto* button = GetDlgItemAs<QPushButton>(frame->DialogBar(), ids[i]);
        ASSERT_NE(button, nullptr) << ids[i];
        EXPECT_EQ(button->text(), QString::fromUtf8(texts[i]));
        EXPECT_GT(button->x(), x);
        x = button->x();
        EXPECT_FALSE(button->isEnabled()) << ids[i];
    }
    OpenCourse();
    int runs = 0;
    shell::RegisterDialogCommand(32788, [&] { ++runs; });
    frame->UpdateCommandUI();
    auto* heban = GetDlgItemAs<QPushButton>(frame->DialogBar(), 1054);
    EXPECT_TRUE(heban->isEnabled());
    // The button runs the handler registered for menu command 32788, so button and menu item share
    // one route.
    heban->click();
    EXPECT_EQ(runs, 1);
}

TEST_F(MainFrameTest, TheBandOfButtonsStaysAtTheTopAndCannotBeHiddenByAccident) {
    // The button band is the dialog bar's parent toolbar; it may dock only at the top and cannot
    // float.
    auto* band = qobject_cast<QToolBar*>(frame->DialogBar()->parentWidget());
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->allowedAreas(), Qt::TopToolBarArea);
    EXPECT_FALSE(band->isFloatable());
    // The frame's context menu would offer to hide the band under an empty name.
    std::unique_ptr<QMenu> popup(frame->createPopupMenu());
    // A null popup also passes, meaning the frame offers no context menu at all.
    EXPECT_TRUE(!popup || popup->isEmpty());
}

TEST_F(MainFrameTest, CommandsThatNeedACourseRefuseWithoutOne) {
    std::map<int, int> runs;
    // Every command gets a handler here, and children get factories below, so any refusal can only
    // come from the missing course.
    for (int id : {32771, 32777, 32775, 32772, 32801, 32778, 32787, 32814, 32780, 32782, 32788, 32790, 32793, 32794, 32797})
        shell::RegisterDialogCommand(id, [&runs, id] { ++runs[id]; });
    RegisterTestChildren();
    // 请假性质 too: its list lives in the course.
    for (int id : {32771, 32777, 32775, 32772, 32801, 32778, 32787, 32814, 32780, 32782, 32788, 32790, 32793, 32794,
                   32797, 32798, 32806, 32803, 32783, 1095, 1124}) {
        test_support::MessageBoxRecorder boxes;
        frame->OnCommand(id);
        // Exactly one box per command. The ASSERT stops at the first command that shows anything
        // else.
        ASSERT_EQ(boxes.Texts(), std::vector<QString>{"请打开一个课程!"}) << id;
        EXPECT_EQ(boxes.Boxes()[0].caption, "Tolvari");
        EXPECT_EQ(boxes.Boxes()[0].owner, frame.get());
    }
    // No handler ran and no child was made for any refused command.
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(made.empty());
}

TEST_F(MainFrameTest, UserManagementFollowsTheLoggedInUsersType) {
    // With user type 0, 32813 is disabled and a direct OnCommand is refused silently. With type 1
    // it is enabled after the next update.
    g_nLoginUserType = 0;
    frame->UpdateCommandUI();
    EXPECT_FALSE(frame->CommandAction(32813)->isEnabled());
    frame->OnCommand(32813);  // refused without a box
    g_nLoginUserType = 1;
    frame->UpdateCommandUI();
    EXPECT_TRUE(frame->CommandAction(32813)->isEnabled());
}

TEST_F(MainFrameTest, TheAdjustmentQuestion) {
    OpenCourse();
    RegisterTestChildren();
    int school = 0, jiaoyanzu = 0;
    shell::RegisterDialogCommand(32771, [&] { ++school; });
    shell::RegisterDialogCommand(32775, [&] { ++jiaoyanzu; });
    // Opens the 调课 child through the test factory; it becomes made[0] and m_hWndTiaoke tracks it.
    frame->OnTiaoke();
    ASSERT_TRUE(frame->m_hWndTiaoke);
    const QString question = "发现正在调课,要进行此操作必须先结束调课!\r\n\r\n\t是否立即结束调课?";
    {
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(IDNO);
        // Answering no keeps the adjustment open, and the command does not run.
        frame->OnCommand(32771);
        ASSERT_EQ(boxes.Texts(), std::vector<QString>{question});
        EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
        EXPECT_EQ(school, 0);
        EXPECT_TRUE(frame->m_hWndTiaoke);
    }
    {
        test_support::MessageBoxRecorder boxes;
        frame->OnCommand(32775);  // 录入教研组 does not ask
        EXPECT_TRUE(boxes.Texts().empty());
        EXPECT_EQ(jiaoyanzu, 1);
    }
    {
        // Unsaved adjustments get their own question; cancel there cancels the command.
        made[0]->unsaved = true;
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        // Answers are used in order: yes to the main frame's question, then cancel to TestFrame's
        // own question. The cancel refuses the close and so cancels the command.
        boxes.Answer(IDCANCEL);
        frame->OnCommand(32771);
        EXPECT_EQ(boxes.Texts().size(), 2u);
        EXPECT_EQ(school, 0);
        EXPECT_TRUE(frame->m_hWndTiaoke);
    }
    {
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        boxes.Answer(IDNO);  // the window's own question: do not save, close
        frame->OnCommand(32771);
        // With the child closed, the command runs once and the frame drops its handle without
        // waiting for Settle.
        EXPECT_EQ(school, 1);
        EXPECT_FALSE(frame->m_hWndTiaoke);
    }
    Settle();
    // After Settle the closed TestFrame has been deleted, so its QPointer reads null.
    EXPECT_FALSE(made[0]);
}

TEST_F(MainFrameTest, AtMostOneChildOfEachKindAndTheCloseMessages) {
    OpenCourse();
    RegisterTestChildren();
    frame->OnTiaoke();
    frame->OnTiaoke();  // already open: nothing happens
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->windowTitle(), "调课");
    // The 调课 child's frame is given menu resource 180, which a later test sees replace the menu
    // bar.
    EXPECT_EQ(made[0]->MenuResourceId(), 180);

    frame->OnDayingCourse();
    ASSERT_EQ(made.size(), 2u);
    TestFrame* print = made[1];
    // Hiding the sub-window instead of closing it keeps the print window tracked, so the second
    // call only shows it again.
    print->parentWidget()->hide();
    frame->OnDayingCourse();  // already open: shown again
    EXPECT_EQ(made.size(), 2u);
    EXPECT_TRUE(print->parentWidget()->isVisible());

    // Closing by its own close box: the message makes the frame forget it.
    made[0]->parentWidget()->close();
    EXPECT_TRUE(frame->m_hWndTiaoke) << "the message is posted, not sent";
    Settle();
    EXPECT_FALSE(frame->m_hWndTiaoke);
    frame->OnTiaoke();
    // Once forgotten, the kind opens again and makes a third frame.
    EXPECT_EQ(made.size(), 3u);

    // A print frame the main frame does not track (the change report) closes: the tracked
    // print window stays known.
    PostMainWindowMessage(WM_DAYING_CLOSED, 0, 0, frame.get());
    Settle();
    EXPECT_EQ(frame->m_hWndDaying.data(), print);
    frame->OnDayingCourse();
    EXPECT_EQ(made.size(), 3u);

    frame->OnZuoxishijian();
    frame->OnDaike();
    // The 作息时间 and 代课 children become made[3] and made[4], each titled after its kind.
    EXPECT_EQ(made.size(), 5u);
    EXPECT_EQ(made[3]->windowTitle(), "作息时间");
    EXPECT_EQ(made[4]->windowTitle(), "代课");
}

TEST_F(MainFrameTest, TheActiveChildsMenuReplacesTheMenuBar) {
    OpenCourse();
    RegisterTestChildren();
    frame->OnDayingCourse();
    // The print child's menu holds one File menu. Only 32785, which TestFrame claims, is enabled,
    // and 32784 is not.
    EXPECT_EQ(frame->ActiveMenuResource(), 137);
    EXPECT_EQ(menuBarTexts(*frame), QStringList{"文件|打印设置|打印"});
    EXPECT_TRUE(frame->CommandAction(32785)->isEnabled());
    EXPECT_FALSE(frame->CommandAction(32784)->isEnabled());
    frame->CommandAction(32785)->trigger();
    EXPECT_EQ(made[0]->commands, std::vector<int>{32785});
    // The caption shows the active child's title in brackets after the frame's own title.
    EXPECT_EQ(frame->windowTitle(), "Tolvari-- - [打印课程表]");

    frame->OnTiaoke();
    EXPECT_EQ(frame->ActiveMenuResource(), 180);
    EXPECT_EQ(menuBarTexts(*frame), QStringList{"关闭"});

    frame->OnZuoxishijian();
    // Activating the 作息时间 child brings back menu 128.
    EXPECT_EQ(frame->ActiveMenuResource(), 128);

    for (auto& f : made)
        f->parentWidget()->close();
    Settle();
    // With no children left, the frame's own menu and bare caption return.
    EXPECT_EQ(frame->ActiveMenuResource(), 128);
    EXPECT_EQ(frame->windowTitle(), "Tolvari--");
}

TEST_F(MainFrameTest, TheCloseItemOfAChildsMenuClosesThatChild) {
    OpenCourse();
    RegisterTestChildren();
    frame->show();
    frame->OnDaike();
    frame->OnTiaoke();
    ASSERT_EQ(frame->ActiveMenuResource(), 180);
    QMenuBar* bar = frame->menuBar();
    // The 调课 menu's only top item is 关闭. It is clicked at its centre, so the click goes through
    // the menu bar's own handling.
    QAction* close = bar->actions().value(0);
    ASSERT_NE(close, nullptr);
    ASSERT_EQ(close->text(), "关闭");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(close).center());
    Settle();
    EXPECT_FALSE(frame->m_hWndTiaoke);
    EXPECT_TRUE(frame->m_hWndDaike) << "only the active child closes";
}

// A child opens maximised; the restore button in the menu bar gives it the size of a new child
// window, staggered below the one before it, not a sliver of a caption.
TEST_F(MainFrameTest, ARestoredChildKeepsAUsefulSize) {
    OpenCourse();
    RegisterTestChildren();
    frame->resize(1366, 768);
    auto* area = frame->findChild<QMdiArea*>();
    std::vector<QRect> restored;
    for (const char* button : {"1123", "1145"}) {
        // Buttons are found by object name; 1123 and 1145 each open a child, which comes up
        // maximised.
        QTest::mouseClick(frame->findChild<QPushButton*>(button), Qt::LeftButton);
        QMdiSubWindow* sub = area->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        ASSERT_TRUE(sub->isMaximized());
        QWidget* controls = frame->menuBar()->cornerWidget(Qt::TopRightCorner);
        ASSERT_NE(controls, nullptr);
        // Minimise, restore and close from left to right: the middle one restores.
        QTest::mouseClick(controls, Qt::LeftButton, {}, controls->rect().center());
        ASSERT_FALSE(sub->isMaximized());
        restored.push_back(sub->geometry());
        const QSize room = area->viewport()->size();
        // A restored child must take at least half the viewport each way and lie wholly inside it.
        EXPECT_GE(sub->width(), room.width() / 2);
        EXPECT_GE(sub->height(), room.height() / 2);
        EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(sub->geometry()));
    }
    // The second child sits lower and further right than the first.
    EXPECT_GT(restored[1].top(), restored[0].top());
    EXPECT_GT(restored[1].left(), restored[0].left());
}

TEST_F(MainFrameTest, RefusalsOfNewAndOpenCourse) {
    OpenCourse();
    RegisterTestChildren();
    frame->OnDayingCourse();
    {
        // An open print window does not block: the file dialog comes (and is cancelled).
        test_support::MessageBoxRecorder boxes;
        frame->OnNewCourse();
        frame->OnOpenCourse();
        EXPECT_TRUE(boxes.Texts().empty());
        // Both dialogs appeared and were cancelled, because no answer was queued.
        EXPECT_EQ(m_fileDialogs.size(), 2u);
    }
    frame->OnDaike();
    frame->OnZuoxishijian();
    frame->OnTiaoke();
    // Children close in this order, and each step's message names the window still blocking. So 调课
    // is checked first, then 作息时间, then 代课.
    const std::vector<std::pair<TestFrame*, QString>> steps = {
        {made[3], "发现您正在调课中,要继续必须结束调课!"},
        {made[2], "发现您正在操作作息时间,请关闭作息时间!窗口,再执行此操作"},
        {made[1], "发现您正在操作代课,请关闭代课窗口!,再执行此操作"},
    };
    m_fileDialogs.clear();
    for (const auto& [window, message] : steps) {
        // The 新建 and 打开 commands must both show the same refusal.
        for (int command : {57600, 57601}) {
            test_support::MessageBoxRecorder boxes;
            frame->OnCommand(command);
            ASSERT_EQ(boxes.Texts(), std::vector<QString>{message});
            EXPECT_EQ(boxes.Boxes()[0].caption, "Tolvari");
        }
        window->parentWidget()->close();
        Settle();
    }
    // No file dialog was reached during any refusal.
    EXPECT_TRUE(m_fileDialogs.empty());
    // Backing up is never refused.
    frame->OnDaike();
    // Even with 代课 open, backup reaches its dialog.
    frame->OnBackupCourse();
    EXPECT_EQ(m_fileDialogs.size(), 1u);
}

TEST_F(MainFrameTest, StatusBarPrompts) {
    QMenu* file = frame->menuBar()->actions().first()->menu();
    // 就绪 is the idle text, shown before a menu is browsed and again after it hides.
    EXPECT_EQ(frame->MessagePane()->text(), "就绪");
    emit file->hovered(frame->CommandAction(57600));
    EXPECT_EQ(frame->MessagePane()->text(), "创建新文档");
    emit file->hovered(frame->CommandAction(57665));
    EXPECT_EQ(frame->MessagePane()->text(), "退出应用程序；提示保存文档");
    emit file->hovered(frame->CommandAction(32808));
    // A command with no prompt clears the pane instead of keeping the previous text.
    EXPECT_EQ(frame->MessagePane()->text(), "");
    emit file->aboutToHide();
    EXPECT_EQ(frame->MessagePane()->text(), "就绪");
}

TEST_F(MainFrameTest, ClosingTheMainWindowAsksChildrenWithUnsavedWork) {
    OpenCourse();
    RegisterTestChildren();
    frame->OnTiaoke();
    made[0]->unsaved = true;
    {
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(IDCANCEL);
        // Cancel in the child's question makes close() return false and leaves the window shown.
        EXPECT_FALSE(frame->close());
        EXPECT_EQ(boxes.Texts().size(), 1u);
        EXPECT_TRUE(frame->isVisible());
    }
    test_support::MessageBoxRecorder boxes;
    boxes.Answer(IDNO);
    // Answering no lets the child close without saving, so the main window closes too.
    EXPECT_TRUE(frame->close());
}


TEST_F(MainFrameTest, AcceleratorsRunTheirCommands) {
    frame->activateWindow();
    // The frame must be the active window for the shortcuts to reach it.
    QApplication::setActiveWindow(frame.get());
    QTest::keyClick(frame.get(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(frame.get(), Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(frame.get(), Qt::Key_B, Qt::ControlModifier);
    // The chooser records each dialog in key order; the place texts keep their trailing spaces.
    EXPECT_EQ(m_fileDialogs, (std::vector<QString>{"打开课程|打开|查找位置  ",
                                                   "新建课程--请给新课程选择一个位置及名字|新建|新建位置   ",
                                                   "备份课程|备份|备份位置  "}));
}

// CAP, NUM and SCRL light up with their lock keys, read again after each key; where the state
// cannot be read (here: no X11 display) they stay off.
TEST_F(MainFrameTest, TheLockPanesFollowTheKeyboard) {
    // Gathers the three lock labels in findChildren order, marked + when enabled and - when not.
    const auto lit = [&] {
        QStringList on;
        for (QLabel* label : frame->statusBar()->findChildren<QLabel*>())
            if (label->text() == "CAP" || label->text() == "NUM" || label->text() == "SCRL")
                on << label->text() + (label->isEnabled() ? "+" : "-");
        return on;
    };
    // Before any reader is set, all three panes are off.
    EXPECT_EQ(lit(), QStringList({"CAP-", "NUM-", "SCRL-"}));

    std::optional<platform::sys::LockKeyState> keyboard = platform::sys::LockKeyState{true, false, true};
    // The reader returns keyboard as it stands at each call, so changing it between keys changes
    // the next read. previous is restored at the end.
    const auto previous = LockIndicators::SetReaderForTesting([&] { return keyboard; });
    frame->activateWindow();
    QTest::keyClick(frame.get(), Qt::Key_CapsLock);
    EXPECT_EQ(lit(), QStringList({"CAP+", "NUM-", "SCRL+"}));
    keyboard = platform::sys::LockKeyState{false, true, false};
    QTest::keyClick(frame.get(), Qt::Key_NumLock);
    EXPECT_EQ(lit(), QStringList({"CAP-", "NUM+", "SCRL-"}));
    keyboard.reset();  // nothing to read: all off
    // A key that is no lock key also triggers a fresh read.
    QTest::keyClick(frame.get(), Qt::Key_A);
    EXPECT_EQ(lit(), QStringList({"CAP-", "NUM-", "SCRL-"}));
    LockIndicators::SetReaderForTesting(previous);
}

// A name typed into 打开课程 that names no file reaches the program's own message: the dialog
// takes the name, and the program says that the file is not there.
TEST_F(MainFrameTest, TypingAFileThatDoesNotExistIntoOpenCourseSaysSo) {
    CCourseFileDlg::SetTestChooser(nullptr);  // the real dialog, as a clerk sees it
    const QString missing = QDir::toNativeSeparators(Path("missing.db"));
    bool dialogStayed = false;
    bool toolkitBox = false;
    // The zero timer runs inside the dialog's modal loop, because trigger() below blocks until the
    // dialog closes.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        test_support::FocusWidget(name);
        QTest::keyClicks(name, missing);
        // A box of the toolkit's own that refuses the name is closed, so the test goes on.
        QTimer::singleShot(0, [&, dialog] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (box && box != dialog) {
                toolkitBox = true;
                box->reject();
            }
        });
        QTest::keyClick(name, Qt::Key_Return);
        // If the dialog is still shown after Return, it kept the name; it is rejected so trigger()
        // can return.
        dialogStayed = dialog->isVisible();
        if (dialogStayed)
            dialog->reject();
    });
    test_support::MessageBoxRecorder boxes;
    frame->CommandAction(57601)->trigger();
    EXPECT_FALSE(toolkitBox) << "the dialog refused the name itself";
    EXPECT_FALSE(dialogStayed);
    // The program's box gives the native path followed by 不存在!, and no course is opened.
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{missing + " 不存在!"});
    EXPECT_FALSE(g_pConnection->IsOpen());
}
