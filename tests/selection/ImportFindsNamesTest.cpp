// The teacher selection goes out through 导出教师选课 and comes back through 导入选课 into the
// course emptied of its assignments: a name stored with a blank finds its teacher, periods a
// clerk retyped with full-width digits read as typed, and the assignments of two teachers who
// share a full name are left out and named, never given to one of them.
#include "SelectionFixture.h"

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/HandOver.h"
#include "selection/CTeacherSubjectDlg.h"
#include "shell/CCourseFileDlg.h"
#include "support/MessageBoxRecorder.h"
#include "support/RetypedSheet.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace selection_test;
using platform::Variant;
using test_support::CourseFixture;
using test_support::MessageBoxRecorder;

namespace {

QStringList StoredAssignments(CourseFixture& course) {
    QStringList out;
    platform::db::Recordset rs(course.Db(), S("SELECT TeacherID || '/' || SubjectID || '/' || BanjiID AS k, Num AS n "
                                              "FROM TeacherSubject ORDER BY 1"));
    for (; !rs.IsEOF(); rs.MoveNext())
        out << VariantToString(rs.GetCollect("k")) + "=" + VariantToString(rs.GetCollect("n"));
    return out;
}

}  // namespace

TEST(SelectionImportFindsNames, AnExportComesBackWithoutGuessingBetweenTeachersOfOneName) {
    CourseFixture course;
    SmallSchool(course);
    course.GradeSubject(S("001"), S("001"), 5)
        .GradeSubject(S("001"), S("002"), 4)
        .GradeSubject(S("001"), S("003"), 2)
        .GradeSubject(S("002"), S("001"), 6)
        .Teacher(S("004"), S("张老师"))  // the full name of 001 too
        .Teacher(S("005"), S("欧阳 修"))
        .Assign(S("001"), S("001"), S("00101"), 5)
        .Assign(S("004"), S("002"), S("00101"), 4)
        .Assign(S("005"), S("002"), S("00102"), 4)
        .Assign(S("003"), S("003"), S("00102"), 2)
        .Assign(S("002"), S("001"), S("00201"), 6);
    QTemporaryDir files;
    const QString path = files.filePath(S("教师选课表.xlsx"));
    const CCourseFileDlg::Chooser previous =
        CCourseFileDlg::SetTestChooser([&path](const CCourseFileDlg&) { return std::optional<QString>(path); });
    std::vector<QString> opened;
    const platform::sheet::DesktopOpenerOverride desktop([&opened](const QString& shown) {
        opened.push_back(shown);
        return true;
    });
    {
        CTeacherSubjectDlg dlg(&course.Db());
        dlg.Create();
        dlg.show();
        MessageBoxRecorder boxes;
        QTest::mouseClick(dlg.Item<QPushButton>(1174), Qt::LeftButton);
        EXPECT_TRUE(boxes.Texts().empty());
    }
    ASSERT_EQ(opened, std::vector<QString>{path});
    // The clerk retypes every period with a Chinese input method.
    ASSERT_TRUE(test_support::RetypeSheet(path, [](int, int, const Variant& value) -> std::optional<Variant> {
        if (value.vt() != platform::VT_R8)
            return std::nullopt;
        return Variant(test_support::FullWidthNumber(VariantToInt(value)));
    }));

    course.Db().Execute(S("DELETE FROM TeacherSubject"));
    {
        CTeacherSubjectDlg dlg(&course.Db());
        dlg.Create();
        dlg.show();
        MessageBoxRecorder boxes;
        QTest::mouseClick(dlg.Item<QPushButton>(1092), Qt::LeftButton);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{S("共导入成功3门任课\r\n有0门任课已有\r\n"
                                                        "有2门任课的教师有重名(张老师),未导入")});
        ASSERT_TRUE(dlg.GetDlgItem(1038)->isEnabled());
        QTest::mouseClick(dlg.Item<QPushButton>(1038), Qt::LeftButton);
        EXPECT_EQ(boxes.Texts().size(), 1u) << boxes.Texts().back().toStdString();
    }
    // 欧阳 修 keeps his assignment; neither 张老师 is given the other's.
    EXPECT_EQ(StoredAssignments(course), (QStringList{"002/001/00201=6", "003/003/00102=2", "005/002/00102=4"}));
    CCourseFileDlg::SetTestChooser(previous);
}
