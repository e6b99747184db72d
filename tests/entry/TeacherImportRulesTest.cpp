// A teacher list can never make the course unopenable: teachers whose periods the course
// cannot hold are skipped and counted, and the saved course opens again.
#include "entry/CTeacherInfoDlg.h"

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxWriter.h"
#include "shell/CCourseFileDlg.h"
#include "shell/CourseFile.h"
#include "shell/Globals.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using platform::Variant;
using test_support::MessageBoxRecorder;

TEST(TeacherImportRules, TeachersWithPeriodsOutOfRangeAreSkippedAndTheCourseStillOpens) {
    test_support::CourseFixture course;
    course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 0).Teacher("001", "张三");
    g_pConnection = std::make_unique<platform::db::Connection>();
    g_pConnection->Open(course.Path());

    platform::sheet::Workbook book;
    auto& sheet = book.Worksheets(1);
    const std::vector<std::pair<const char*, Variant>> rows = {
        {"孙", 12}, {"钱", 9999}, {"周", -3}, {"吴", 253}, {"郑", 252}, {"冯", 1e12},
    };
    const char* header[] = {"教师全称", "简称", "教研组", "所属年级", "任课节数"};
    for (int c = 0; c < 5; ++c)
        sheet.Cells(1, c + 1).SetValue2(Variant(QString(header[c])));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        sheet.Cells(int(r) + 2, 1).SetValue2(Variant(QString(rows[r].first)));
        sheet.Cells(int(r) + 2, 5).SetValue2(rows[r].second);
    }
    const QString path = course.Dir() + "/教师信息.xlsx";
    ASSERT_TRUE(platform::sheet::WriteXlsx(book, path).ok);
    const auto previous =
        CCourseFileDlg::SetTestChooser([path](const CCourseFileDlg&) { return std::optional<QString>(path); });

    {
        CTeacherInfoDlg dlg;
        dlg.Create();
        dlg.show();
        MessageBoxRecorder boxes;
        QTest::mouseClick(dlg.Item<QPushButton>(1170), Qt::LeftButton);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], "共导入成功2位教师\r\n有0位教师已有\r\n有4位教师的数据超出允许的范围,未导入");
        ASSERT_TRUE(dlg.Item<QPushButton>(1012)->isEnabled());
        QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
        EXPECT_EQ(boxes.Texts().size(), 1u) << boxes.Texts().back().toStdString();
    }
    CCourseFileDlg::SetTestChooser(previous);
    g_pConnection = std::make_unique<platform::db::Connection>();

    QStringList stored;
    for (platform::db::Recordset rs(course.Db(), "SELECT Quancheng, Num FROM TeacherInfo ORDER BY Num"); !rs.IsEOF();
         rs.MoveNext())
        stored << VariantToString(rs.GetCollect("Quancheng")) + "=" + VariantToString(rs.GetCollect("Num"));
    EXPECT_EQ(stored, (QStringList{"张三=0", "孙=12", "郑=252"}));
    EXPECT_NO_THROW(OpenCourseConnection(course.Path()));
}
