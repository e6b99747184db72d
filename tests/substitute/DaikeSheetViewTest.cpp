/*
 * Tests the export menu and the import button of the substitute window. The Sheets fixture, built
 * on RegisterWindow, seeds two records and opens the course file. choose() supplies the path used
 * by the next export or import, and the opener override records each path handed to the desktop
 * instead of opening it, so the written file can be read back.
 */
#include "RegisterWindow.h"
#include "SubstituteFixture.h"

#include "platform/sheet/HandOver.h"
#include "platform/sheet/SheetReader.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/ui/ListCtrl.h"
#include "shell/CCourseFileDlg.h"
#include "shell/Globals.h"
#include "substitute/CDaikeFrame.h"
#include "substitute/CDaikeView.h"
#include "substitute/DaikeSheets.h"
#include "support/MessageBoxRecorder.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace substitute_test;
using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

namespace {

struct Sheets : RegisterWindow {
    FixedClock clock;
    CourseFixture course;
    QTemporaryDir dir;
    std::vector<QString> opened;
    // Returns true so the export counts as opened, and keeps the path for the test.
    platform::sheet::DesktopOpenerOverride opener{[this](const QString& path) {
        opened.push_back(path);
        return true;
    }};

    Sheets() {
        SmallSchool(course);
        StoreDaike(course, Record("张三", "李四", 112, Day(2024, 3, 4), "01", "开会"));
        StoreDaike(course, Record("王五", "赵六", 213, Day(2024, 3, 5), "02", "生病"));
        Open(course.Path());
    }
    ~Sheets() { Close(); }
    void choose(const QString& path) { Choose(path); }
};

}  // namespace

// The first menu entry exports the absent-teacher list. Its file reads back with a header row and
// the two stored records.
TEST(DaikeSheetView, TheExportMenuReachesEverySheet) {
    Sheets s;
    QStringList texts;
    for (QAction* action : s.view->m_ExportMenu->actions())
        texts << action->text();
    EXPECT_EQ(texts, QStringList({S("请假教师情况"), S("代课教师情况"), S("可导入数据"), S("统计请假节数"), S("统计代课节数")}));
    const QString path = s.dir.filePath(S("请假.xlsx"));
    s.choose(path);
    s.view->m_ExportMenu->actions().at(0)->trigger();
    ASSERT_EQ(s.opened.size(), 1u);
    platform::sheet::SheetData read;
    ASSERT_TRUE(platform::sheet::ReadFirstWorksheet(s.opened[0], read));
    EXPECT_EQ(read.Item(1, 1).text(), S("请假教师"));
    EXPECT_EQ(read.RowsCount(), 3);
}

// Of the three rows, one equals a stored record, one is new, and one covers 王五's lesson at a slot
// already covered. Both of the other two are counted as already there.
TEST(DaikeSheetView, ImportAddsTheNewRowsAsPendingAndCountsTheOthers) {
    MessageBoxRecorder boxes;
    Sheets s;
    CDaikeIndex rows;
    rows.Insert(Record("张三", "李四", 112, Day(2024, 3, 4), "01", "开会"));   // already there
    rows.Insert(Record("赵六", "张三", 411, Day(2024, 3, 1), "01", "培训"));   // new
    rows.Insert(Record("王五", "李四", 213, Day(2024, 3, 5), "02", "生病"));   // 王五's lesson is covered
    const QString path = s.dir.filePath(S("代课表.xlsx"));
    ASSERT_TRUE(platform::sheet::WriteXlsx(substitute::BuildImportableSheet(rows), path));
    s.choose(path);
    s.view->SendCommand(1180);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], S("共导入成功1门代课\r\n有2门代课已有"));
    // The new row stays pending, so the list shows three records while the table still holds two,
    // and control 1017 is enabled.
    EXPECT_EQ(s.view->m_DaikeAdded.GetSize(), 1);
    EXPECT_EQ(s.view->m_RecordList->GetItemCount(), 3);
    EXPECT_TRUE(s.view->GetDlgItem(1017)->isEnabled());
    EXPECT_EQ(s.course.Count(S("Daike")), 2);
}

// 导入代课 clicked on a missing file, then on a file that is no workbook: each says what is wrong
// with the file, and nothing else; nothing joins the register.
TEST(DaikeSheetView, ImportOfAMissingOrUnreadableFile) {
    MessageBoxRecorder boxes;
    Sheets s;
    s.frame->show();
    const QString missing = s.dir.filePath(S("无.xlsx"));
    s.choose(missing);
    QTest::mouseClick(s.view->GetDlgItem(1180), Qt::LeftButton);
    const QString junk = s.dir.filePath(S("坏.xlsx"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a workbook");
    file.close();
    s.choose(junk);
    QTest::mouseClick(s.view->GetDlgItem(1180), Qt::LeftButton);
    // Exactly one message per click, naming the file; the missing file is reported before the junk
    // file is read.
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{
                                 missing + S(" 不存在!"),
                                 S("无法导入此文件:\r\n") + junk + S("\n不是可以识别的电子表格文件(支持 .xlsx、.ods、.xls)"),
                             }));
    EXPECT_FALSE(s.view->HasPending());
    EXPECT_EQ(s.view->m_RecordList->GetItemCount(), 2);
}
