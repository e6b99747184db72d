// A teacher list carries the blanks of whoever typed or pasted it: a full-width blank, a no-break
// blank, a tab, a line break, before, inside or after each name and number. Each is read as the
// name or number it surrounds, from our own .xlsx and from an .ods shaped as LibreOffice writes
// it: the teacher already there is found, the new one is stored with its group, grade and periods.
#include "entry/CTeacherInfoDlg.h"

#include "StoredZip.h"
#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "shell/CCourseFileDlg.h"
#include "shell/Globals.h"
#include "support/BlankKinds.h"
#include "support/CourseFixture.h"
#include "support/MessageBoxRecorder.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using platform::Variant;
using test_support::BlankCase;
using test_support::MessageBoxRecorder;

namespace {

// The stored teachers: name=short name/group/grade/periods.
QStringList StoredTeachers(test_support::CourseFixture& course) {
    QStringList stored;
    for (platform::db::Recordset rs(course.Db(), "SELECT Quancheng || '=' || Jiancheng || '/' || ifnull(JiaoyanID, '') || "
                                                 "'/' || ifnull(GradeID, '') || '/' || Num AS t FROM TeacherInfo ORDER BY 1");
         !rs.IsEOF(); rs.MoveNext())
        stored << VariantToString(rs.GetCollect("t"));
    return stored;
}

// 导入 clicked on a teacher dialog of the course with `path` chosen, then 保存; what it said.
std::vector<QString> ImportAndSave(test_support::CourseFixture& course, const QString& path) {
    g_pConnection = std::make_unique<platform::db::Connection>();
    g_pConnection->Open(course.Path());
    const auto previous = CCourseFileDlg::SetTestChooser([path](const CCourseFileDlg&) { return std::optional<QString>(path); });
    std::vector<QString> said;
    {
        CTeacherInfoDlg dlg;
        dlg.Create();
        dlg.show();
        MessageBoxRecorder boxes;
        QTest::mouseClick(dlg.Item<QPushButton>(1170), Qt::LeftButton);
        if (dlg.Item<QPushButton>(1012)->isEnabled())
            QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);
        said = boxes.Texts();
    }
    CCourseFileDlg::SetTestChooser(previous);
    g_pConnection = std::make_unique<platform::db::Connection>();
    return said;
}

}  // namespace

TEST(TeacherImportBlanks, EveryBlankAroundANameOrNumberReadsAsWhatItSurrounds) {
    for (const BlankCase& b : test_support::BlankCases()) {
        for (const bool ours : {true, false}) {
            SCOPED_TRACE(std::string(b.what) + (ours ? " in our .xlsx" : " in a LibreOffice-shaped .ods"));
            test_support::CourseFixture course;
            course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 0)
                .Jiaoyanzu("01", "语文组")
                .Grade("001", "高一")
                .Teacher("001", "赵秀平", "01", "001", 10);
            const std::vector<std::vector<Variant>> rows{
                {"教师全称", "简称", "教研组", "所属年级", "任课节数"},
                {b.Name("赵秀平"), b.Name("赵"), b.Name("语文组"), b.Name("高一"), b.Number("10")},
                {b.Name("林艳"), b.Name("林"), b.Name("语文组"), b.Name("高一"), b.Number("１２")},
            };
            const QString path = course.Dir() + (ours ? "/教师信息.xlsx" : "/教师信息.ods");
            ASSERT_TRUE(ours ? test_support::WriteXlsxRows(path, rows)
                             : test_support::WriteBytes(path, StoredZip::Ods(test_support::OdsRows(rows))));
            EXPECT_EQ(ImportAndSave(course, path), std::vector<QString>{"共导入成功1位教师\r\n有1位教师已有"});
            EXPECT_EQ(StoredTeachers(course), (QStringList{"林艳=林/01/001/12", "赵秀平=赵秀平/01/001/10"}));
        }
    }
}
