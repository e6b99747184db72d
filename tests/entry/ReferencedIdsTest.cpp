// An ID that stored records still name is never given to a new record: deleting a 请假性质, a
// 教研组, a grade, a teacher or a subject leaves its ID on the substitutions and teachers that
// named it, and a new record under that ID would silently take them over.
#include "EntryFixture.h"

#include "data/RestsOn.h"
#include "entry/CQingjiaXingzhiDlg.h"
#include "entry/EntryTables.h"

#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QPushButton>
#include <QTest>

using namespace platform::ui;
using test_support::MessageBoxRecorder;

namespace {

class ReferencedIds : public entry_test::EntryTest {};

// The digits of a new ID of the table, as its dialog gives them.
int WidthOf(const QString& table) {
    return table == "GradeInfo" || table == "TeacherInfo" || table == "SubjectInfo" ? 3 : 2;
}

}  // namespace

// Every reference of the table, alone in an otherwise empty course, keeps the ID it names from
// the next new record of the named table; left out of the table, it does not.
TEST_F(ReferencedIds, EveryReferenceOfTheTableKeepsItsIDTaken) {
    const std::vector<IdReference> references = IdReferences();
    ASSERT_EQ(references.size(), IdReferenceRowCount());
    for (size_t row = 0; row < references.size(); ++row) {
        const IdReference& ref = references[row];
        const QString table = QString::fromLatin1(ref.table);
        SCOPED_TRACE(QString("%1 named by %2.%3").arg(table, ref.byTable, ref.byColumn).toStdString());
        const int width = WidthOf(table);
        const QString named = QString(width, u'0');
        // A class names its grade by its first digits.
        const QString stored = ref.prefix > 0 ? named + "01" : named;
        for (const IdReference& other : references)
            g_pConnection->Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(other.byTable)));
        course.Row(QString::fromLatin1(ref.byTable), {{QString::fromLatin1(ref.byColumn), stored}});
        const auto newID = [&] {
            entry::EntryEntity<tagINFO> entity;
            entity.table = table;
            entity.idWidth = width;
            entry::CEntryTables<CInfoIndex> tables(entity);
            tables.LoadReservedIDs(*g_pConnection);
            return tables.NewID();
        };
        EXPECT_EQ(newID(), QString(width - 1, u'0') + "1");
        IdReferenceOff off(row);
        EXPECT_EQ(newID(), named) << "the row matters";
    }
}

// 请假性质: 病假 (00), named by a substitution, is deleted and saved; the next new 请假性质 takes
// another ID, in this dialog and the next, and the substitution keeps its blank 性质 instead of
// turning into 婚假.
TEST_F(ReferencedIds, ANewLeaveKindNeverTakesTheIDOfADeletedOneThatSubstitutionsName) {
    course.Row("QingjiaXingzhi", {{"ID", "00"}, {"Quancheng", "病假"}, {"Jiancheng", "病"}});
    course.Row("QingjiaXingzhi", {{"ID", "01"}, {"Quancheng", "事假"}, {"Jiancheng", "事"}});
    course.Row("Daike", {{"YTeacher", "001"}, {"MTeacher", "002"}, {"Xingzhi", "00"}, {"Timeslice", 111}});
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
