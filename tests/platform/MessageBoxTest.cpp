/*
 * Drives MessageBox and AfxMessageBox through MessageBoxRecorder, which answers from a script and
 * records each box's text and caption, including a box raised on a worker thread.
 */
#include "platform/ui/MessageBox.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <thread>

using namespace platform::ui;

TEST(MessageBox, RecorderSeesTextCaptionAndScriptedAnswers) {
    test_support::MessageBoxRecorder boxes;
    // Only the first box gets the scripted IDNO; the later ones fall back to their first button.
    boxes.Answer(IDNO);
    EXPECT_EQ(MessageBox(nullptr, "是否保存?", "提示", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(AfxMessageBox("请打开一个课程!"), IDOK);
    EXPECT_EQ(AfxMessageBox("x", MB_YESNO), IDYES) << "unscripted boxes take their first button";
    MessageBox(nullptr, "y", QStringLiteral(""), MB_YESNO);
    const auto seen = boxes.Boxes();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].caption, "") << "an empty caption given on purpose stays empty";
    EXPECT_FALSE(seen[3].caption.isNull());
    EXPECT_EQ(seen[0].caption, "提示");
    EXPECT_EQ(seen[1].caption, "Tolvari") << "captionless boxes carry the application title";
    EXPECT_EQ(seen[1].text, "请打开一个课程!");
}

TEST(MessageBox, BoxFromAWorkerIsShownByTheUiThread) {
    test_support::MessageBoxRecorder boxes;
    boxes.Answer(IDCANCEL);
    int answer = 0;
    std::thread worker([&] { answer = AfxMessageBox("from worker", MB_OKCANCEL); });
    // The worker waits for the user-interface thread, which must keep handling events.
    while (boxes.Boxes().empty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The join comes after the recorder has seen the box, so answer is read only once the worker
    // has finished writing it.
    worker.join();
    EXPECT_EQ(answer, IDCANCEL);
}
