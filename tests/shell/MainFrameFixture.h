/*
 * Provides the main-frame tests with a test child window and a fixture. MainFrameTest builds and
 * shows a fresh CMainFrame on top of ShellTest's program state. RegisterTestChildren makes every
 * child kind produce a TestFrame, and each TestFrame posts its kind's close message when it
 * closes. Each frame made is kept as a QPointer in made, so a test can watch it vanish after
 * Settle delivers posted messages and deferred deletions.
 */
#pragma once

#include "ShellFixture.h"

#include "shell/CMainFrame.h"
#include "shell/ChildFrameMessages.h"
#include "shell/CommandRegistry.h"

#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QEvent>

namespace shell_test {

// A child window for tests: it posts its close message like the real ones, may hold unsaved
// work that it asks about, and handles the print command of its menu.
class TestFrame : public platform::ui::MdiChildFrame {
public:
    // closeMessage is posted to the main window after this frame closes; RegisterTestChildren
    // pairs each child kind with its own message.
    explicit TestFrame(unsigned closeMessage) : m_closeMessage(closeMessage) {}

    bool unsaved = false;
    std::vector<int> commands;

    bool HandlesCommand(int id) const override { return id == 32785; }
    void OnCommand(int id) override { commands.push_back(id); }

protected:
    bool OnClose() override {
        if (!unsaved)
            return true;
        // Any answer but cancel lets the close go on. Yes and no both close without anything being
        // saved.
        const int answer = platform::ui::MessageBox(this, QStringLiteral("测试窗口有未保存的修改,是否保存?"),
                                                    QStringLiteral("提示"), platform::ui::MB_YESNOCANCEL);
        return answer != platform::ui::IDCANCEL;
    }
    // The message is posted, not sent, so the main frame forgets the window only once events are
    // processed, which is why tests call Settle.
    void OnClosed() override { PostMainWindowMessage(m_closeMessage, 0, 0, this); }

private:
    unsigned m_closeMessage;
};

class MainFrameTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Clears factories and dialog commands left by earlier tests before the frame is built.
        shell::ClearRegistrations();
        frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(frame->LoadFrame());
        frame->setWindowTitle("Tolvari--");
        frame->show();
    }
    void TearDown() override {
        frame.reset();
        Settle();
        shell::ClearRegistrations();
        ShellTest::TearDown();
    }

    // Delivers posted messages and deferred deletions.
    static void Settle() {
        // Runs three rounds, because handling one posted message can post another or schedule a
        // deletion that one pass would leave pending.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void OpenCourse() {
        // Makes a course file in the temporary folder and opens it, setting the globals that
        // course commands check.
        const QString path = NewCourse("当前.db");
        g_pConnection->Open(path);
        g_strCoursePath = path;
        g_strCourseName = "当前";
    }

    // Registers every child kind with test frames; returns them as they are made.
    void RegisterTestChildren() {
        const std::pair<shell::ChildKind, unsigned> kinds[] = {{shell::ChildKind::Tiaoke, WM_TIAOKE_CLOSED},
                                                               {shell::ChildKind::Daike, WM_DAIKE_CLOSED},
                                                               {shell::ChildKind::Daying, WM_DAYING_CLOSED},
                                                               {shell::ChildKind::Zuoxi, WM_ZUOXI_CLOSED}};
        for (const auto& [kind, message] : kinds)
            shell::RegisterChildFrame(kind, [this, message = message] {
                auto* f = new TestFrame(message);
                made.push_back(f);
                return f;
            });
        frame->UpdateCommandUI();
    }

    std::unique_ptr<CMainFrame> frame;
    std::vector<QPointer<TestFrame>> made;
};

}  // namespace shell_test
