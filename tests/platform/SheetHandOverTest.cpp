/*
 * Tests that handing a workbook over saves it under an .xlsx name and only then asks the desktop
 * to open it. DesktopOpenerOverride swaps in a recording function for its scope, so no real
 * application starts. SaveAndOpen reports what happened through the written, opened, path and
 * detail fields of HandOverResult.
 */
#include "platform/sheet/HandOver.h"
#include "platform/sheet/SheetReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace platform::sheet;

TEST(SheetHandOver, FileNamesTakeTheXlsxExtension) {
    struct Case { const char* chosen; const char* saved; };
    // A trailing ".xls" gains an "x" and ".XLSX" keeps its case. Any other name gets ".xlsx"
    // appended, so "a.b" becomes "a.b.xlsx".
    for (const Case& c : {Case{"/tmp/教师信息.xls", "/tmp/教师信息.xlsx"}, Case{"/tmp/教师信息.XLSX", "/tmp/教师信息.XLSX"},
                          Case{"/tmp/代课表", "/tmp/代课表.xlsx"}, Case{"/tmp/a.b", "/tmp/a.b.xlsx"}}) {
        EXPECT_EQ(XlsxFileName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.saved)) << c.chosen;
    }
}

TEST(SheetHandOver, WritesTheWorkbookThenOpensIt) {
    QTemporaryDir dir;
    std::vector<QString> opened;
    DesktopOpenerOverride recorder([&](const QString& path) {
        // Checked inside the opener, this proves the write finished before the open was asked for.
        EXPECT_TRUE(QFile::exists(path)) << "the file is complete before it is shown";
        opened.push_back(path);
        return true;
    });
    Workbook book;
    book.Worksheets(1).Cells(1, 1).SetValue2(QStringLiteral("教师全称"));
    const HandOverResult r = SaveAndOpen(book, dir.filePath(QStringLiteral("教师信息.xls")));
    EXPECT_TRUE(r.written);
    EXPECT_TRUE(r.opened);
    EXPECT_EQ(r.path, dir.filePath(QStringLiteral("教师信息.xlsx")));
    ASSERT_EQ(opened, std::vector<QString>{r.path});
    SheetData data;
    ASSERT_TRUE(ReadFirstWorksheet(r.path, data).ok);
    EXPECT_EQ(data.Item(1, 1).text(), QStringLiteral("教师全称"));
}

TEST(SheetHandOver, NothingIsOpenedWhenTheWriteFails) {
    QTemporaryDir dir;
    int calls = 0;
    // Any call would raise calls, so its staying 0 shows the opener is never reached.
    DesktopOpenerOverride recorder([&](const QString&) { return ++calls > 0; });
    // A missing directory, an empty path and a blank path each fail the write.
    for (const QString& path : {dir.filePath(QStringLiteral("无此目录/教师信息.xlsx")), QString(), QStringLiteral("   ")}) {
        const HandOverResult r = SaveAndOpen(Workbook(), path);
        EXPECT_FALSE(r.written);
        EXPECT_FALSE(r.opened);
        EXPECT_FALSE(r.detail.isEmpty());
    }
    EXPECT_EQ(calls, 0);
}

TEST(SheetHandOver, AFileTheDesktopCannotOpenIsStillSaved) {
    QTemporaryDir dir;
    DesktopOpenerOverride refusing([](const QString&) { return false; });
    const HandOverResult r = SaveAndOpen(Workbook(), dir.filePath(QStringLiteral("课程表")));
    EXPECT_TRUE(r.written);
    EXPECT_FALSE(r.opened);
    EXPECT_TRUE(QFile::exists(r.path));
    // Even when opening is refused, the detail names the saved file.
    EXPECT_TRUE(r.detail.contains(r.path));
}

TEST(SheetHandOver, OverridesNestAndRestore) {
    std::vector<int> seen;
    {
        DesktopOpenerOverride outer([&](const QString&) { seen.push_back(1); return true; });
        {
            DesktopOpenerOverride inner([&](const QString&) { seen.push_back(2); return true; });
            OpenWithDesktop(QStringLiteral("x"));
        }
        OpenWithDesktop(QStringLiteral("x"));
    }
    // The inner override answers first; once it leaves scope, the outer one is back.
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}
