// A name as long as a course may hold opens whole in its dialog, and a save after a change of
// another field writes it back unchanged: also a name of characters beyond the basic plane.
#include "EntryFixture.h"

#include "entry/CSchoolDlg.h"
#include "entry/CTeacherInfoDlg.h"

#include "data/FieldReaders.h"
#include "data/SchoolRecordCheck.h"
#include "platform/db/Recordset.h"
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
        CTeacherInfoDlg dlg;
        dlg.Create();
        dlg.show();
        test_support::ClickRow(dlg.m_List, 0);
        EXPECT_EQ(dlg.GetDlgItemText(1001), full);
        test_support::TypeInto(dlg.Item<QLineEdit>(1007), "6");  // 任课节数
        QTest::mouseClick(dlg.Item<QPushButton>(1010), Qt::LeftButton);  // 修改
        QTest::mouseClick(dlg.Item<QPushButton>(1012), Qt::LeftButton);  // 保存
        EXPECT_EQ(Stored("TeacherInfo"), QStringList{"000|" + full + "|" + shortName});
        EXPECT_EQ(Field("SELECT Num AS v FROM TeacherInfo"), "6");
        EXPECT_NO_THROW(CheckCourseValues(course.Db()));
    }
}
