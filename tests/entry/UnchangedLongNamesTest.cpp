// A name as long as a course may hold opens whole in its dialog, and a save after a change of
// another field writes it back unchanged: also a name of characters beyond the basic plane.
#include "EntryFixture.h"

#include "entry/CSchoolDlg.h"
#include "entry/CTeacherInfoDlg.h"

#include "data/FieldReaders.h"
#include "data/SchoolRecordCheck.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxWriter.h"
#include "shell/CCourseFileDlg.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class UnchangedLongNames : public entry_test::EntryTest {
protected:
    // The longest names, of plain characters and of characters beyond the basic plane.
    static std::vector<std::pair<QString, QString>> LongestNames() {
        const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
        return {{QString(kMaxNameLength, u'甲'), QString(kMaxNameLength, u'乙')},
                {face.repeated(kMaxNameLength), face.repeated(kMaxNameLength - 1) + u'丙'}};
    }
    // In 教师信息 the clerk clicks the first teacher, types only its periods (任课节数), then 修改
    // and 保存; returns the full name the edit showed.
    static QString ChangeOnlyTheFirstTeachersPeriods(const QString& periods) {
        CTeacherInfoDlg dlg;
        dlg.Create();
        dlg.show();
        test_support::ClickRow(dlg.m_List, 0);
        const QString shown = dlg.GetDlgItemText(1001);
        test_support::TypeInto(dlg.Item<QLineEdit>(1007), periods);
        QTest::mouseClick(dlg.Item<QPushButton>(1010), Qt::LeftButton);  // 修改
        QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);  // 保存
        return shown;
    }
    QString Field(const QString& sql) {
        platform::db::Recordset rs(course.Db(), sql);
        return rs.IsEOF() ? QString() : VariantToString(rs.GetCollect("v"));
    }
};

}  // namespace

TEST_F(UnchangedLongNames, SavingTheSchoolAfterAChangedPeriodCountKeepsItsNames) {
    course.Week({1, 2, 3, 4, 5}, 1, 4, 4, 2);
    for (const auto& [full, shortName] : LongestNames()) {
        course.Db().Execute("UPDATE SchoolInfo SET Quancheng=?, Jiancheng=?", {full, shortName});
        ASSERT_NO_THROW(CheckCourseValues(course.Db()));
        test_support::MessageBoxRecorder boxes;
        CSchoolDlg dlg;
        dlg.Create();
        dlg.show();
        EXPECT_EQ(dlg.GetDlgItemText(1001), full);
        EXPECT_EQ(dlg.GetDlgItemText(1002), shortName);
        test_support::TypeInto(dlg.Item<QLineEdit>(1065), "5");  // 下午 from 4 to 5 periods
        QTest::mouseClick(dlg.Item<QPushButton>(platform::ui::IDOK), Qt::LeftButton);  // 保存
        EXPECT_TRUE(dlg.IsEnded());
        EXPECT_EQ(Field("SELECT Aftnum AS v FROM SchoolInfo"), "5");
        EXPECT_EQ(Field("SELECT Quancheng AS v FROM SchoolInfo"), full);
        EXPECT_EQ(Field("SELECT Jiancheng AS v FROM SchoolInfo"), shortName);
        course.Db().Execute("UPDATE SchoolInfo SET Aftnum=4");
    }
}

TEST_F(UnchangedLongNames, ChangingOnlyATeachersPeriodsKeepsTheNames) {
    for (const auto& [full, shortName] : LongestNames()) {
        course.Db().Execute("DELETE FROM TeacherInfo");
        course.Teacher("000", full, {}, {}, 4);
        course.Db().Execute("UPDATE TeacherInfo SET Jiancheng=?", {shortName});
        ASSERT_NO_THROW(CheckCourseValues(course.Db()));
        test_support::MessageBoxRecorder boxes;
        boxes.Answer(platform::ui::IDYES);
        EXPECT_EQ(ChangeOnlyTheFirstTeachersPeriods("6"), full);
        EXPECT_EQ(Stored("TeacherInfo"), QStringList{"000|" + full + "|" + shortName});
        EXPECT_EQ(Field("SELECT Num AS v FROM TeacherInfo"), "6");
        EXPECT_NO_THROW(CheckCourseValues(course.Db()));
    }
}

// A teacher list bounds names as the course and the dialog do: a name of the bound is taken,
// shows whole and survives a change of the teacher's periods; a longer one is skipped.
TEST_F(UnchangedLongNames, AnImportedNameOfTheBoundShowsWholeAndSurvivesAChange) {
    course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 0);
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString longest = face.repeated(CourseTextLongest("TeacherInfo", "Quancheng"));
    platform::sheet::Workbook book;
    platform::sheet::Worksheet& sheet = book.Worksheets(1);
    sheet.Cells(1, 1).SetValue2(platform::Variant(QString("教师全称")));
    const std::pair<QString, QString> rows[] = {{longest, "戊"}, {longest + face, "己"}};
    for (int r = 0; r < 2; ++r) {
        sheet.Cells(r + 2, 1).SetValue2(platform::Variant(rows[r].first));
        sheet.Cells(r + 2, 2).SetValue2(platform::Variant(rows[r].second));
        sheet.Cells(r + 2, 5).SetValue2(platform::Variant(4));
    }
    const QString path = course.Dir() + "/教师信息.xlsx";
    ASSERT_TRUE(platform::sheet::WriteXlsx(book, path).ok);
    const auto previous =
        CCourseFileDlg::SetTestChooser([path](const CCourseFileDlg&) { return std::optional<QString>(path); });
    test_support::MessageBoxRecorder boxes;
    boxes.Answer(platform::ui::IDOK);
    {
        CTeacherInfoDlg dlg;
        dlg.Create();
        dlg.show();
        QTest::mouseClick(dlg.Item<QPushButton>(1170), Qt::LeftButton);  // 导入
        QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);  // 保存
    }
    CCourseFileDlg::SetTestChooser(previous);
    EXPECT_EQ(boxes.Texts().front(), "共导入成功1位教师\r\n有0位教师已有\r\n有1位教师的数据超出允许的范围,未导入");
    ASSERT_EQ(Stored("TeacherInfo").size(), 1);
    const QString id = Stored("TeacherInfo").front().section('|', 0, 0);
    EXPECT_EQ(Stored("TeacherInfo"), QStringList{id + "|" + longest + "|戊"});

    EXPECT_EQ(ChangeOnlyTheFirstTeachersPeriods("6"), longest);
    EXPECT_EQ(Stored("TeacherInfo"), QStringList{id + "|" + longest + "|戊"});
    EXPECT_EQ(Field("SELECT Num AS v FROM TeacherInfo"), "6");
}
