// A teacher list can never make the course unopenable: teachers whose periods the course
// cannot hold are skipped and counted, and the saved course opens again.
#include "entry/CTeacherInfoDlg.h"

#include "data/FieldReaders.h"
#include "data/SchoolRecordCheck.h"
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

namespace {

// A course with one teacher, 张三, open on the shared connection; a teacher list is written by the
// program's workbook writer, imported with 导入 and saved with 保存.
class TeacherImportRules : public ::testing::Test {
protected:
    void SetUp() override {
        course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 0).Teacher("001", "张三");
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
        sheet().Cells(1, 1).SetValue2(Variant(QString("教师全称")));
    }
    void TearDown() override { g_pConnection = std::make_unique<platform::db::Connection>(); }

    platform::sheet::Worksheet& sheet() { return book.Worksheets(1); }

    // The user imports the list, reads the summary and saves; nothing else is said.
    void ImportAndSave(const QString& summary) {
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
            EXPECT_EQ(boxes.Texts(), std::vector<QString>{summary});
            EXPECT_TRUE(dlg.Item<QPushButton>(1012)->isEnabled());
            QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
            EXPECT_EQ(boxes.Texts().size(), 1u) << boxes.Texts().back().toStdString();
        }
        CCourseFileDlg::SetTestChooser(previous);
        g_pConnection = std::make_unique<platform::db::Connection>();
    }
    // The stored teachers, by name, with `column`.
    QStringList Stored(const char* column) {
        QStringList stored;
        for (platform::db::Recordset rs(course.Db(), QString("SELECT Quancheng, %1 AS v FROM TeacherInfo").arg(column));
             !rs.IsEOF(); rs.MoveNext())
            stored << VariantToString(rs.GetCollect("Quancheng")) + "=" + VariantToString(rs.GetCollect("v"));
        stored.sort();
        return stored;
    }

    test_support::CourseFixture course;
    platform::sheet::Workbook book;
};

}  // namespace

TEST_F(TeacherImportRules, TeachersWithPeriodsOutOfRangeAreSkippedAndTheCourseStillOpens) {
    const std::vector<std::pair<const char*, Variant>> rows = {
        {"孙", 12}, {"钱", 9999}, {"周", -3}, {"吴", 253}, {"郑", 252}, {"冯", 1e12},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        sheet().Cells(int(r) + 2, 1).SetValue2(Variant(QString(rows[r].first)));
        sheet().Cells(int(r) + 2, 5).SetValue2(rows[r].second);
    }
    ImportAndSave("共导入成功2位教师\r\n有0位教师已有\r\n有4位教师的数据超出允许的范围,未导入");
    EXPECT_EQ(Stored("Num"), (QStringList{"孙=12", "张三=0", "郑=252"}));
    EXPECT_NO_THROW(OpenCourseConnection(course.Path()));
}

// Names are held to what the course keeps as well: a full or short name longer than a stored
// name is skipped and counted, one at the bound is taken (a character beyond the basic plane
// counts once), and the saved course opens again.
TEST_F(TeacherImportRules, TeachersWithNamesLongerThanACourseHoldsAreSkipped) {
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Row {
        QString full;
        QString shortName;
        bool taken;
    };
    const std::vector<Row> rows = {
        {QString(kMaxNameLength, u'甲'), "甲", true},
        {QString(kMaxNameLength + 1, u'乙'), "乙", false},
        {QString(32000, u'丙'), "丙", false},
        {"丁", QString(kMaxNameLength + 1, u'丁'), false},
        {face.repeated(kMaxNameLength), "戊", true},
        {face.repeated(kMaxNameLength + 1), "己", false},
    };
    QStringList expected{"张三=张三"};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        sheet().Cells(int(r) + 2, 1).SetValue2(Variant(rows[r].full));
        sheet().Cells(int(r) + 2, 2).SetValue2(Variant(rows[r].shortName));
        sheet().Cells(int(r) + 2, 5).SetValue2(Variant(4));
        if (rows[r].taken)
            expected << rows[r].full + "=" + rows[r].shortName;
    }
    expected.sort();
    ImportAndSave("共导入成功2位教师\r\n有0位教师已有\r\n有4位教师的数据超出允许的范围,未导入");
    EXPECT_EQ(Stored("Jiancheng"), expected);
    EXPECT_NO_THROW(OpenCourseConnection(course.Path()));
}
