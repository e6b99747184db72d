// The teacher list goes out through 导出 and comes back through 导入 into the course emptied of
// its teachers: names are compared without their blanks on both sides, so a stored "欧阳 修" is
// the sheet's and a group "数学 组" is found; periods retyped with full-width digits read as
// typed; a group or grade name that two bear is not guessed.
#include "entry/CTeacherInfoDlg.h"

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/HandOver.h"
#include "shell/CCourseFileDlg.h"
#include "shell/Globals.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"
#include "support/RetypedSheet.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using platform::Variant;
using test_support::MessageBoxRecorder;

namespace {

class TeacherImportFindsNames : public ::testing::Test {
protected:
    void SetUp() override {
        course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 0)
            .Jiaoyanzu("01", "数学 组")
            .Jiaoyanzu("02", "语文组")
            .Grade("001", "高一")
            .Teacher("001", "欧阳 修", "01", "001", 10)
            .Teacher("002", "张三", "01", "001", 12)
            .Teacher("003", "李四", "02", "", 8);
        previous = CCourseFileDlg::SetTestChooser([this](const CCourseFileDlg&) { return std::optional<QString>(path); });
    }
    void TearDown() override {
        CCourseFileDlg::SetTestChooser(previous);
        g_pConnection = std::make_unique<platform::db::Connection>();
    }

    // A teacher dialog opened on the course as it is now.
    std::unique_ptr<CTeacherInfoDlg> Open() {
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
        auto dlg = std::make_unique<CTeacherInfoDlg>();
        dlg->Create();
        dlg->show();
        return dlg;
    }
    // 导出 clicked; the periods of the written list then retyped with a Chinese input method.
    void ExportAndRetypePeriods() {
        std::vector<QString> opened;
        const platform::sheet::DesktopOpenerOverride desktop([&opened](const QString& shown) {
            opened.push_back(shown);
            return true;
        });
        {
            const auto dlg = Open();
            MessageBoxRecorder boxes;
            QTest::mouseClick(dlg->Item<QPushButton>(1171), Qt::LeftButton);
            EXPECT_TRUE(boxes.Texts().empty());
        }
        ASSERT_EQ(opened, std::vector<QString>{path});
        ASSERT_TRUE(test_support::RetypeSheet(path, [](int row, int column, const Variant& value) -> std::optional<Variant> {
            if (row == 1 || column != 5)
                return std::nullopt;
            return Variant(test_support::FullWidthNumber(VariantToInt(value)));
        }));
    }
    // The stored teachers by name: group, grade, periods.
    QStringList Stored() {
        QStringList stored;
        for (platform::db::Recordset rs(course.Db(), "SELECT Quancheng || '=' || ifnull(JiaoyanID, '') || '/' || "
                                                     "ifnull(GradeID, '') || '/' || Num AS t FROM TeacherInfo ORDER BY 1");
             !rs.IsEOF(); rs.MoveNext())
            stored << VariantToString(rs.GetCollect("t"));
        return stored;
    }

    test_support::CourseFixture course;
    QString path = course.Dir() + "/教师信息.xlsx";
    CCourseFileDlg::Chooser previous;
};

}  // namespace

TEST_F(TeacherImportFindsNames, AnExportComesBackWithItsGroupsAndPeriodsAndNoSecondTeacher) {
    ExportAndRetypePeriods();
    course.Db().Execute("DELETE FROM TeacherInfo WHERE ID <> '001'");
    const auto dlg = Open();
    MessageBoxRecorder boxes;
    QTest::mouseClick(dlg->Item<QPushButton>(1170), Qt::LeftButton);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"共导入成功2位教师\r\n有1位教师已有"});
    ASSERT_TRUE(dlg->Item<QPushButton>(1012)->isEnabled());
    QTest::mouseClick(dlg->Item<QPushButton>(1012), Qt::LeftButton);
    EXPECT_EQ(boxes.Texts().size(), 1u) << boxes.Texts().back().toStdString();
    // The names are stored as the sheet gives them, blanks removed; the stored one is untouched.
    EXPECT_EQ(Stored(), (QStringList{"张三=01/001/12", "李四=02//8", "欧阳 修=01/001/10"}));
}

TEST_F(TeacherImportFindsNames, AGroupOrGradeNameTwoBearIsNotGuessed) {
    course.Jiaoyanzu("03", "数学组").Teacher("004", "王五", "03").Grade("002", "高 一");
    ExportAndRetypePeriods();
    course.Db().Execute("DELETE FROM TeacherInfo WHERE ID <> '001'");
    const auto dlg = Open();
    MessageBoxRecorder boxes;
    QTest::mouseClick(dlg->Item<QPushButton>(1170), Qt::LeftButton);
    // 张三 of "数学 组" and 高一, 王五 of "数学组": to the sheet, "数学组" is two groups' name and
    // "高一" two grades'.
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"共导入成功1位教师\r\n有1位教师已有\r\n"
                                                  "有2位教师的教研组或年级有重名(数学组、高一),未导入"});
    QTest::mouseClick(dlg->Item<QPushButton>(1012), Qt::LeftButton);
    EXPECT_EQ(Stored(), (QStringList{"李四=02//8", "欧阳 修=01/001/10"}));
}
