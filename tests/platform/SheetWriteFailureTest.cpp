// A workbook that cannot be written says why in Chinese; the file system's own words follow as the detail.
#include "platform/sheet/HandOver.h"
#include "platform/sheet/XlsxWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace platform::sheet;

namespace {

// Files may grow only to `bytes` while it lives, as on a disk that is full: writes beyond it
// fail with EFBIG instead of stopping the process.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous{};
    void (*m_handler)(int) = SIG_DFL;
};

TEST(SheetWriteFailure, AFullDiskIsNamedAndLeavesNoFile) {
    QTemporaryDir dir;
    Workbook book;
    for (int r = 1; r <= 200; ++r)
        book.Worksheets(1).Cells(r, 1).SetValue2(QStringLiteral("第%1行的一段文字,写满磁盘").arg(r));
    const QString path = dir.filePath(QStringLiteral("满.xlsx"));
    SheetResult r;
    {
        ScopedFileSizeLimit full(1024);
        r = WriteXlsx(book, path);
    }
    EXPECT_FALSE(r.ok);
    // Said in a sentence first, the system's own words after it as the detail.
    EXPECT_TRUE(r.detail.startsWith(QStringLiteral("无法写入文件 ") + path + QStringLiteral(": 文件太大")))
        << r.detail.toStdString();
    EXPECT_GT(r.detail.indexOf(QStringLiteral("File too large")), r.detail.indexOf(QStringLiteral("文件太大")))
        << r.detail.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".~tmp")));
}

TEST(SheetWriteFailure, TheHandOverMessageSaysWhatHappened) {
    QTemporaryDir dir;
    const HandOverResult missing = SaveAndOpen(Workbook(), dir.filePath(QStringLiteral("无此文件夹/表.xlsx")));
    EXPECT_TRUE(HandOverMessage(missing).startsWith(QStringLiteral("无法保存Excel文件!\r\n文件夹不存在")))
        << HandOverMessage(missing).toStdString();
    {
        DesktopOpenerOverride none([](const QString&) { return false; });
        const HandOverResult unopened = SaveAndOpen(Workbook(), dir.filePath(QStringLiteral("表.xlsx")));
        EXPECT_TRUE(HandOverMessage(unopened).startsWith(QStringLiteral("无法启动Excel服务器!\r\n")));
        EXPECT_TRUE(HandOverMessage(unopened).contains(unopened.path));
    }
    DesktopOpenerOverride shown([](const QString&) { return true; });
    EXPECT_TRUE(HandOverMessage(SaveAndOpen(Workbook(), dir.filePath(QStringLiteral("好.xlsx")))).isEmpty());
}

}  // namespace
