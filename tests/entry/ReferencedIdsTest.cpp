// An ID that stored records still name is never given to a new record: deleting a 请假性质, a
// 教研组 or a grade leaves its ID on the substitutions and teachers that named it, and a new
// record under that ID would silently take them over.
#include "EntryFixture.h"

#include "data/RestsOn.h"
#include "entry/CQingjiaXingzhiDlg.h"
#include "entry/EntryTables.h"
#include "substitute/CAddDaikeData.h"
#include "substitute/CDaikeRegister.h"

#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QPushButton>
#include <QTest>

#include <string_view>

using namespace platform::ui;
using test_support::MessageBoxRecorder;

namespace {

class ReferencedIds : public entry_test::EntryTest {};

// The digits of a new ID of the table, as its dialog gives them.
int WidthOf(const QString& table) {
    return table == "GradeInfo" || table == "TeacherInfo" || table == "SubjectInfo" ? 3 : 2;
}

// The next new ID of the table, as its dialog gives it on opening.
QString NewIDOf(const QString& table) {
    entry::EntryEntity<tagINFO> entity;
    entity.table = table;
    entity.idWidth = WidthOf(table);
    entry::CEntryTables<CInfoIndex> tables(entity);
    tables.LoadReservedIDs(*g_pConnection);
    return tables.NewID();
}

// A substitution as the add-substitute dialog makes it and the register saves it: 张老师 (001)
// absent from his 语文 lesson in 高一(1)班 on Monday, 李老师 (002) covering, of the 请假性质
// `xingzhi`. Its teachers, subject and class are kept by name.
void WriteSubstitution(const QString& xingzhi) {
    CAddDaikeData add;
    add.Load(*g_pConnection);
    tagDAIKE prepared;
    prepared.Zhouci = 1;
    prepared.YTeacher = add.m_Teacher.GetByID("001").Quancheng;
    prepared.MTeacher = add.m_Teacher.GetByID("002").Quancheng;
    prepared.Xingzhi = xingzhi;
    const tagCOURSEALL lesson = add.m_CourseAll.GetAtByBanjiID(add.m_CourseAll.FindFirstByBanjiIDAndTimeslice(
        "00101", tagTIMESLICE{1, 1, 1}));
    const tagDAIKE record = add.BuildRecord(lesson, prepared, COleDateTime(2024, 3, 4, 0, 0, 0), 1);
    CDaikeRegister reg;
    reg.Load(*g_pConnection);
    QString refusal;
    ASSERT_EQ(reg.AddDaike(record, &refusal), 1) << refusal.toStdString();
    reg.SaveChanges(*g_pConnection);
}

// A school whose names read like IDs: the teachers are called "000" and "李老师", the subject
// "000", the class "00001" for short; a grade, a teacher or a subject could take ID "000" next.
void SchoolOfNamesLikeIDs(test_support::CourseFixture& course) {
    course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 2)
        .Grade("001", "高一", 1)
        .Banji("00101", "高一(1)班", "00001")
        .Jiaoyanzu("01", "语文组")
        .Subject("001", "000", 1)
        .Teacher("001", "000", "01", "001")
        .Teacher("002", "李老师", "01", "001")
        .Row("QingjiaXingzhi", {{"ID", "01"}, {"Quancheng", "病假"}, {"Jiancheng", "病"}})
        .Lesson(test_support::MakeLesson("00001", "00101", "001", "001", 111));
}

}  // namespace

// Every reference of the table keeps the ID it names from the next new record of the named
// table, the naming record written as the program writes it; left out of the table, it does not.
TEST_F(ReferencedIds, EveryReferenceOfTheTableKeepsItsIDTaken) {
    const std::vector<IdReference> references = IdReferences();
    ASSERT_EQ(references.size(), IdReferenceRowCount());
    for (size_t row = 0; row < references.size(); ++row) {
        const IdReference& ref = references[row];
        const QString table = QString::fromLatin1(ref.table);
        SCOPED_TRACE(QString("%1 named by %2.%3").arg(table, ref.byTable, ref.byColumn).toStdString());
        const int width = WidthOf(table);
        const QString named = QString(width, u'0');
        for (const char* other : {"TeacherInfo", "Daike", "CourseAll", "QingjiaXingzhi", "JiaoyanzuInfo", "GradeInfo",
                                  "BanjiInfo", "SubjectInfo"})
            g_pConnection->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(other)));
        course.Subject("001", "语文", 1).Grade("001", "高一", 1).Banji("00101", "高一(1)班", "1班");
        // The teachers name their 教研组 and grade, the substitution its 请假性质.
        const std::string_view byTable = ref.byTable, byColumn = ref.byColumn;
        course.Teacher("001", "张老师", byColumn == "JiaoyanID" ? named : QString(),
                       byColumn == "GradeID" ? named : QString())
            .Teacher("002", "李老师");
        course.Lesson(test_support::MakeLesson("00001", "00101", "001", "001", 111));
        if (byTable != "TeacherInfo") {
            ASSERT_EQ(byTable, "Daike");
            WriteSubstitution(named);
        }
        EXPECT_EQ(NewIDOf(table), QString(width - 1, u'0') + "1");
        IdReferenceOff off(row);
        EXPECT_EQ(NewIDOf(table), named) << "the row matters";
    }
}

// A substitution keeps its teachers, its subject and its class by name: however like an ID a
// name reads, it keeps no ID from a new grade, class, teacher or subject. Only its 请假性质 is an
// ID.
TEST_F(ReferencedIds, TheNamesASubstitutionKeepsTakeNoID) {
    for (const char* table : {"GradeInfo", "BanjiInfo", "TeacherInfo", "SubjectInfo", "JiaoyanzuInfo"})
        g_pConnection->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    SchoolOfNamesLikeIDs(course);
    WriteSubstitution("01");
    platform::db::Recordset daike(course.Db(), "SELECT YTeacher, MTeacher, Subject, Banji, Xingzhi FROM Daike");
    ASSERT_FALSE(daike.IsEOF());
    EXPECT_EQ(daike.GetCollect("YTeacher").text() + "|" + daike.GetCollect("MTeacher").text() + "|" +
                  daike.GetCollect("Subject").text() + "|" + daike.GetCollect("Banji").text() + "|" +
                  daike.GetCollect("Xingzhi").text(),
              "000|李老师|000|00001|01");
    for (const char* table : {"GradeInfo", "BanjiInfo", "TeacherInfo", "SubjectInfo"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(NewIDOf(table), QString(WidthOf(table), u'0'));
    }
    EXPECT_EQ(NewIDOf("QingjiaXingzhi"), "00");
    g_pConnection->Execute("DELETE FROM QingjiaXingzhi");
    EXPECT_EQ(NewIDOf("QingjiaXingzhi"), "00") << "ID 01 is still named";
}

// 请假性质: 病假 (00), named by a substitution, is deleted and saved; the next new 请假性质 takes
// another ID, in this dialog and the next, and the substitution keeps its blank 性质 instead of
// turning into 婚假.
TEST_F(ReferencedIds, ANewLeaveKindNeverTakesTheIDOfADeletedOneThatSubstitutionsName) {
    course.Row("QingjiaXingzhi", {{"ID", "00"}, {"Quancheng", "病假"}, {"Jiancheng", "病"}});
    course.Row("QingjiaXingzhi", {{"ID", "01"}, {"Quancheng", "事假"}, {"Jiancheng", "事"}});
    course.Subject("001", "语文", 1).Grade("001", "高一", 1).Banji("00101", "高一(1)班", "1班");
    course.Teacher("001", "张老师").Teacher("002", "李老师");
    course.Lesson(test_support::MakeLesson("00001", "00101", "001", "001", 111));
    WriteSubstitution("00");
    const auto add = [](CQingjiaXingzhiDlg& dlg, const char* name) {
        dlg.SetDlgItemText(1001, QString::fromUtf8(name));
        dlg.SetDlgItemText(1002, QString::fromUtf8(name).left(1));
        QTest::mouseClick(dlg.Item<QPushButton>(1009), Qt::LeftButton);
    };
    {
        CQingjiaXingzhiDlg dlg;
        dlg.Create();
        dlg.show();
        test_support::ClickRow(dlg.m_List, 1);  // 00 病假
        QTest::mouseClick(dlg.Item<QPushButton>(1011), Qt::LeftButton);
        add(dlg, "公假");  // before the save: 00 is named still
        MessageBoxRecorder boxes;
        boxes.Answer(IDYES);
        QTest::mouseClick(dlg.Item<QPushButton>(1038), Qt::LeftButton);
        ASSERT_FALSE(dlg.HasPendingChanges());
    }
    CQingjiaXingzhiDlg dlg;
    dlg.Create();
    dlg.show();
    add(dlg, "婚假");
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    QTest::mouseClick(dlg.Item<QPushButton>(1038), Qt::LeftButton);
    EXPECT_EQ(Stored("QingjiaXingzhi"), (QStringList{"01|事假|事", "02|公假|公", "03|婚假|婚"}));
    platform::db::Recordset daike(course.Db(), "SELECT Xingzhi FROM Daike");
    EXPECT_EQ(daike.GetCollect("Xingzhi").text(), "00");
}
