// 教师信息 open while another program puts another version of the course in its place (a copy with
// the teacher the dialog would add next, a copy SQLite takes for the file it read, a file renamed
// over it): saving a teacher added by hand (增加) or a teacher list (导入) writes nothing. The box
// says why and offers to open the course again; the file stays byte for byte the other program's;
// every later save is refused the same way, and the dialog keeps the clerk's work.
#include "entry/CTeacherInfoDlg.h"

#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxWriter.h"
#include "shell/CCourseFileDlg.h"
#include "shell/Globals.h"
#include "support/CourseFixture.h"
#include "support/RefusedSaves.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

void Click(CTeacherInfoDlg& dlg, int id) { QTest::mouseClick(dlg.Item<QPushButton>(id), Qt::LeftButton); }

}  // namespace

TEST(ChangedCourseSave, TeacherInfoWritesNothingIntoAnotherVersionOfTheCourse) {
    QTemporaryDir lists;
    ASSERT_TRUE(lists.isValid());
    const QString list = lists.filePath(QStringLiteral("教师信息.xlsx"));
    {
        platform::sheet::Workbook book;
        book.Worksheets(1).Cells(1, 1).SetValue2(platform::Variant(QStringLiteral("教师全称")));
        book.Worksheets(1).Cells(2, 1).SetValue2(platform::Variant(QStringLiteral("钱七")));
        ASSERT_TRUE(platform::sheet::WriteXlsx(book, list).ok);
    }
    const auto previousChooser =
        CCourseFileDlg::SetTestChooser([list](const CCourseFileDlg&) { return std::optional<QString>(list); });
    const struct {
        const char* what;
        std::function<void(CTeacherInfoDlg&)> edit;
    } edits[] = {
        {"增加",
         [](CTeacherInfoDlg& dlg) {
             test_support::TypeInto(dlg.Item<QLineEdit>(1001), QStringLiteral("钱七"));
             test_support::TypeInto(dlg.Item<QLineEdit>(1002), QStringLiteral("钱"));
             Click(dlg, 1009);
         }},
        {"导入", [](CTeacherInfoDlg& dlg) { Click(dlg, 1170); }},
    };
    const auto versions = test_support::OtherVersions(
        QStringLiteral("INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng, Num, JiaoyanID, GradeID) "
                       "VALUES ('001', '孙', '孙', 4, '', '')"),
        QStringLiteral("UPDATE TeacherInfo SET Num = 9 WHERE ID = '000'"));
    for (const auto& version : versions) {
        for (const auto& edit : edits) {
            SCOPED_TRACE(std::string(version.what) + ", " + edit.what);
            test_support::CourseFixture course;
            course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 0).Teacher(QStringLiteral("000"), QStringLiteral("张三"), {}, {}, 4);
            g_pConnection = std::make_unique<platform::db::Connection>();
            g_pConnection->Open(course.Path(), platform::db::Connection::OpenMode::ExistingOnly,
                                platform::db::Connection::Sharing::Held);
            ASSERT_TRUE(g_pConnection->HoldsFile());
            {
                CTeacherInfoDlg dlg;
                dlg.Create();
                dlg.show();
                {
                    test_support::MessageBoxRecorder summary;  // 导入 tells what it took
                    edit.edit(dlg);
                }
                ASSERT_TRUE(dlg.HasPendingChanges());
                test_support::ExpectSavesRefused(course.Path(), version, [&] { Click(dlg, 1012); });
                EXPECT_TRUE(dlg.HasPendingChanges()) << "the clerk's work stays in the dialog";
            }
            g_pConnection = std::make_unique<platform::db::Connection>();
        }
    }
    CCourseFileDlg::SetTestChooser(previousChooser);
}
