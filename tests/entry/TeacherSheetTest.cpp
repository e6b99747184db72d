#include "CascadeCourse.h"

#include "entry/CTeacherInfoDlg.h"
#include "entry/TeacherSheet.h"

#include "shell/CCourseFileDlg.h"
#include "shell/Globals.h"
#include "platform/sheet/HandOver.h"
#include "platform/sheet/Range.h"
#include "platform/sheet/SheetConstants.h"
#include "platform/db/Transaction.h"
#include "platform/sheet/XlsxWriter.h"
#include "support/MessageBoxRecorder.h"

#include "RepeatedTextSheet.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform::ui;
using platform::Variant;
using test_support::MessageBoxRecorder;

namespace {

QStringList Said(const MessageBoxRecorder& boxes) {
    const std::vector<QString> texts = boxes.Texts();
    return QStringList(texts.begin(), texts.end());
}

// A teacher dialog on the cascade course with groups and grades; the file dialogs answer with
// `chosen`, and the desktop only records what it was asked to open.
class TeacherSheet : public ::testing::Test {
protected:
    void SetUp() override {
        course.Jiaoyanzu("01", "语文组").Jiaoyanzu("02", "数学组");
        course.Grade("002", "高二");
        course.Db().Execute("UPDATE TeacherInfo SET JiaoyanID='01', GradeID='002', Num=10 WHERE ID='000'");
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
        previousChooser = CCourseFileDlg::SetTestChooser([this](const CCourseFileDlg& dlg) -> std::optional<QString> {
            captions << dlg.m_strCaption + "/" + dlg.m_strOkText + "/" + dlg.InitialFileName();
            if (chosen.isEmpty())
                return std::nullopt;
            return chosen;
        });
    }
    void TearDown() override {
        CCourseFileDlg::SetTestChooser(previousChooser);
        g_pConnection = std::make_unique<platform::db::Connection>();
    }

    // Writes a sheet of the given rows (row 1 first) as an .xlsx file.
    QString WriteSheet(const QString& name, const std::vector<std::vector<Variant>>& rows) {
        platform::sheet::Workbook book;
        auto& sheet = book.Worksheets(1);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty())
                    sheet.Cells(int(r) + 1, int(c) + 1).SetValue2(rows[r][c]);
        const QString path = course.Dir() + "/" + name;
        EXPECT_TRUE(platform::sheet::WriteXlsx(book, path).ok);
        return path;
    }
    QStringList Names(const CTeacherIndex& table) {
        QStringList out;
        for (const auto& t : table.IDArray())
            out << t.ID + ":" + t.Quancheng + "," + t.Jiancheng + "," + t.JiaoyanID + "," + t.GradeID + "," +
                       QString::number(t.Num);
        return out;
    }

    entry_test::CascadeCourse course;
    CCourseFileDlg::Chooser previousChooser;
    QString chosen;
    QStringList captions;
};

}  // namespace

TEST_F(TeacherSheet, TheExportedWorkbookHasTheLayoutAndTheWorkingTable) {
    CTeacherIndex teachers;
    CTeacherCascadeData names;
    names.m_JiaoyanzuInfo.Insert({"01", "语文组", "语"});
    names.m_GradeInfo.Insert({"002", "高二", "高二", 0, 0});
    teachers.Insert({"000", "张", "张", "01", "002", 10});
    teachers.Insert({"001", "李", "", "09", "", 0});
    const platform::sheet::Workbook book = entry::BuildTeacherWorkbook(teachers, names);
    const auto& sheet = book.Worksheets(1);
    QStringList cells;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c)
            cells << VariantToString(sheet.Value(r, c));
    // Descending by full name: 李 (U+674E) before 张 (U+5F20); numbers as numbers.
    EXPECT_EQ(cells, (QStringList{"教师全称", "简称", "教研组", "所属年级", "任课节数", "李", "", "", "", "0", "张", "张", "语文组",
                                  "高二", "10"}));
    EXPECT_EQ(sheet.FrozenAt(), (std::pair{2, 2}));
    EXPECT_EQ(sheet.ColumnWidth(1), 12);
    EXPECT_EQ(sheet.ColumnWidth(2), 6);
    EXPECT_EQ(sheet.ColumnWidth(5), 10);
    const auto corner = sheet.Format(3, 5);
    EXPECT_EQ(corner.horizontal, platform::sheet::xlCenter);
    EXPECT_EQ(corner.vertical, platform::sheet::xlTop);
    EXPECT_EQ(corner.border(platform::sheet::Edge::Bottom).weight, platform::sheet::xlThin);
    EXPECT_EQ(corner.border(platform::sheet::Edge::Bottom).color.rgb, 0x0000AAu);
    EXPECT_TRUE(sheet.Format(4, 5).IsDefault());

    // An empty table: the header alone, framed.
    const auto empty = entry::BuildTeacherWorkbook(CTeacherIndex{}, names);
    EXPECT_EQ(empty.Worksheets(1).UsedArea(), (platform::sheet::CellRange{1, 1, 1, 5}));
    EXPECT_TRUE(empty.Worksheets(1).Format(1, 5).border(platform::sheet::Edge::Right).IsVisible());
}

// Exported with unsaved changes, then imported: every teacher of the file is known already;
// into a course without them, each comes back with its group, grade and periods.
TEST_F(TeacherSheet, ExportThenImportRoundTrips) {
    std::vector<QString> opened;
    platform::sheet::DesktopOpenerOverride desktop([&](const QString& path) {
        opened.push_back(path);
        return true;
    });
    chosen = course.Dir() + "/教师信息.xlsx";
    {
        CTeacherInfoDlg dlg;
        dlg.Create();
        dlg.SetDlgItemText(1001, "孙");
        dlg.SetDlgItemText(1007, "7");
        dlg.SendCommand(1009);  // unsaved, exported all the same
        dlg.m_List->SetItemSelected(1, true);  // 001 李, deleted, not exported
        dlg.SendCommand(1011);
        MessageBoxRecorder boxes;
        dlg.SendCommand(1171);
        EXPECT_TRUE(Said(boxes).isEmpty());
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(QFileInfo(opened[0]).isFile());

        // The same dialog imports its own export: nothing new.
        boxes.Clear();
        dlg.SendCommand(1170);
        EXPECT_EQ(Said(boxes), QStringList{"共导入成功0位教师\r\n有3位教师已有"});
        EXPECT_EQ(captions.last(), "导入教师信息/导入/教师信息.xls");
    }
    course.Db().Execute("DELETE FROM TeacherInfo");
    CTeacherInfoDlg dlg;
    dlg.Create();
    MessageBoxRecorder boxes;
    dlg.SendCommand(1170);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "共导入成功3位教师\r\n有0位教师已有");
    EXPECT_EQ(boxes.Boxes()[0].owner, &dlg);
    EXPECT_EQ(Names(dlg.m_TeacherInsert), (QStringList{"002:孙,,,,7", "001:张,张,01,002,10", "000:王,王,,,0"}));
    EXPECT_EQ(dlg.m_List->GetItemCount(), 3);
    EXPECT_EQ(dlg.m_nSelected, 2);  // the last imported row is current
    EXPECT_TRUE(dlg.GetDlgItem(1012)->isEnabled());
    EXPECT_EQ(course.Count("TeacherInfo"), 0);  // nothing written before 保存
}

TEST_F(TeacherSheet, ImportReadsEachRowAsThePartOfTheSheetItIs) {
    // Blanks of every kind go wherever they stand; an empty or blank full name is skipped, and
    // counted when the row holds something else; a name twice counts once as existing; unknown
    // group and grade stay empty and are named; the periods are rounded; a number as a full name
    // is taken as its digits.
    chosen = WriteSheet("list.xlsx", {
        {"名字", "简", "组", "年级", "节"},
        {" 孙 小 明 ", " 孙 ", " 数学组", "高 二", 12.6},
        {"   "},
        {Variant(), "无名"},
        {"孙小明", "x"},
        {"王", "王"},
        {"钱\u3000多", Variant(), "体育组", "初一"},
        {101.0},
    });
    CTeacherInfoDlg dlg;
    dlg.Create();
    MessageBoxRecorder boxes;
    dlg.SendCommand(1170);
    EXPECT_EQ(Said(boxes), QStringList{"共导入成功3位教师\r\n有2位教师已有\r\n有1行没有教师全称,未导入\r\n"
                                       "有1位教师的教研组或年级找不到(体育组、初一),导入时留空"});
    EXPECT_EQ(Names(dlg.m_TeacherInsert), (QStringList{"005:101,,,,0", "004:钱多,,,,0", "003:孙小明,孙,02,002,13"}));
    EXPECT_EQ(dlg.m_List->GetItemText(3, 4), "数学组");
    EXPECT_EQ(dlg.m_List->GetItemText(3, 5), "高二");
}

// A full name of nothing but white space (full-width blanks, a tab) names no one: the row is
// skipped like an empty one instead of adding a teacher no list can show.
TEST_F(TeacherSheet, NamesOfOnlyWhiteSpaceAreSkipped) {
    chosen = WriteSheet("blank.xlsx", {{"教师全称"}, {"\u3000"}, {"\t", "空"}, {" \u3000 \u3000"}, {"周", "周"}});
    CTeacherInfoDlg dlg;
    dlg.Create();
    dlg.show();
    MessageBoxRecorder boxes;
    QTest::mouseClick(dlg.Item<QPushButton>(1170), Qt::LeftButton);
    EXPECT_EQ(Said(boxes), QStringList{"共导入成功1位教师\r\n有0位教师已有\r\n有1行没有教师全称,未导入"});
    EXPECT_EQ(Names(dlg.m_TeacherInsert), QStringList{"003:周,周,,,0"});
}

// Periods that read as no number are not taken for 0: the row is left out and counted, while
// periods with a unit after them ("12节") read as their number.
TEST_F(TeacherSheet, PeriodsThatReadAsNoNumberLeaveTheRowOut) {
    chosen = WriteSheet("periods.xlsx", {{"教师全称", "简称", "教研组", "所属年级", "任课节数"},
                                         {"孙", "孙", "", "", "十二"},
                                         {"周", "周", "", "", "12节"},
                                         {"吴", "吴", "", "", "\u00A0"},
                                         {"郑", "郑", "", "", "-"}});
    CTeacherInfoDlg dlg;
    dlg.Create();
    dlg.show();
    MessageBoxRecorder boxes;
    QTest::mouseClick(dlg.Item<QPushButton>(1170), Qt::LeftButton);
    EXPECT_EQ(Said(boxes), QStringList{"共导入成功2位教师\r\n有0位教师已有\r\n有2位教师的任课节数不是数字,未导入"});
    EXPECT_EQ(Names(dlg.m_TeacherInsert), (QStringList{"004:吴,吴,,,0", "003:周,周,,,12"}));
}

// A row that holds a teacher's data but no full name is left out, and the summary says how many
// such rows there were, so that the clerk can mend the sheet; rows with nothing in them (or only
// white space) are no teachers and are not counted. Nothing else of the import changes.
TEST_F(TeacherSheet, RowsWithoutAFullNameAreCountedInTheSummary) {
    struct Case {
        std::vector<std::vector<Variant>> rows;
        QString summary;
    };
    const Case cases[] = {
        {{{"教师全称"}, {Variant(), "李"}, {"", "", "语文组"}, {"\u3000", "", "", "高二"}, {" ", "", "", "", 8.0}, {"赵"}},
         "共导入成功1位教师\r\n有0位教师已有\r\n有4行没有教师全称,未导入"},
        {{{"教师全称"}, {"赵"}, {Variant(), Variant(), Variant(), Variant(), Variant(), "备注"}, {"", "\u3000", "\t"}, {"钱"}},
         "共导入成功2位教师\r\n有0位教师已有"},
        {{{"教师全称"}, {"", "孙"}, {"王"}}, "共导入成功0位教师\r\n有1位教师已有\r\n有1行没有教师全称,未导入"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary.toStdString());
        chosen = WriteSheet("rows.xlsx", c.rows);
        CTeacherInfoDlg dlg;
        dlg.Create();
        dlg.show();
        MessageBoxRecorder boxes;
        QTest::mouseClick(dlg.Item<QPushButton>(1170), Qt::LeftButton);
        EXPECT_EQ(Said(boxes), QStringList{c.summary});
    }
}

// A teacher list written by LibreOffice with a drop-down list of groups on C2:C200 (which .xls
// and .xlsx keep as rows of formatted empty cells) and a formula giving an empty text in B6
// imports its two teachers alone, with one summary from every format; so does the .xls saved
// with the workbook's structure protected, which Calc encrypts under the format's default password.
TEST_F(TeacherSheet, FormattedOrEmptyCellsAddNoRowsInEveryFormat) {
    for (const char* file : {"libreoffice-teachers.ods", "libreoffice-teachers.xlsx", "libreoffice-teachers.xls",
                             "libreoffice-teachers-structure.xls", "libreoffice-teachers-structure-password.xls"}) {
        SCOPED_TRACE(file);
        chosen = QStringLiteral(TOLVARI_SHEET_CORPUS "/") + QString::fromLatin1(file);
        CTeacherInfoDlg dlg;
        dlg.Create();
        dlg.show();
        MessageBoxRecorder boxes;
        QTest::mouseClick(dlg.Item<QPushButton>(1170), Qt::LeftButton);
        EXPECT_EQ(Said(boxes), QStringList{"共导入成功2位教师\r\n有0位教师已有"});
        EXPECT_EQ(Names(dlg.m_TeacherInsert), (QStringList{"004:周,周,01,002,8", "003:孙小明,孙,02,002,12"}));
    }
}

// The same list with a password to open is refused as protected, and nothing is added.
TEST_F(TeacherSheet, AListWithAPasswordToOpenIsRefusedAsProtected) {
    chosen = QStringLiteral(TOLVARI_SHEET_CORPUS "/libreoffice-teachers-password.xls");
    CTeacherInfoDlg dlg;
    dlg.Create();
    dlg.show();
    MessageBoxRecorder boxes;
    QTest::mouseClick(dlg.Item<QPushButton>(1170), Qt::LeftButton);
    ASSERT_EQ(Said(boxes).size(), 1);
    EXPECT_TRUE(Said(boxes)[0].startsWith("无法导入此文件:\r\n" + chosen) &&
                Said(boxes)[0].contains("文件有密码保护,无法导入。请在电子表格程序中取消密码后再导入"))
        << Said(boxes)[0].toStdString();
    EXPECT_FALSE(dlg.HasPendingChanges());
}

// A file of 2 KB that delivers 666,663 cells of a million characters each ends at once: the
// reader counts the text of every cell it fills and refuses the file as holding too much text.
TEST_F(TeacherSheet, AFileOfManyHugeTextsEndsAtOnce) {
    chosen = course.Dir() + "/教师信息.ods";
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_LT(file.write(RepeatedLongTextOds()), 4096);
    file.close();
    CTeacherInfoDlg dlg;
    dlg.Create();
    dlg.show();
    MessageBoxRecorder boxes;
    QTest::mouseClick(dlg.Item<QPushButton>(1170), Qt::LeftButton);
    ASSERT_EQ(Said(boxes).size(), 1);
    EXPECT_TRUE(Said(boxes)[0].startsWith("无法导入此文件:\r\n" + chosen) && Said(boxes)[0].contains("文字过多"))
        << Said(boxes)[0].toStdString();
    EXPECT_FALSE(dlg.HasPendingChanges());
}

// Every cell of a row is judged at a cost bounded whatever it holds: rows whose cells hold texts
// of a million characters (shared, as a reader delivers a repeated text) are refused, skipped or
// taken as fast as short ones. Each kind of row puts the huge text in another column.
TEST_F(TeacherSheet, HugeTextsCostTheirBoundsNotTheirLength) {
    const QString letters(1'048'000, u'x');
    const QString blanks(1'048'000, u' ');
    const QString spaced = QString(kMaxNameLength, u'名') + QString(1'048'000, u'\u3000');
    struct Kind {
        const char* what;
        int column;
        QString text;
        int entry::TeacherImportCounts::*counted;
    };
    const Kind kinds[] = {
        {"full name", 1, letters, &entry::TeacherImportCounts::refused},
        {"full name of blanks", 1, blanks, &entry::TeacherImportCounts::refused},
        {"full name of wide blanks", 1, spaced, &entry::TeacherImportCounts::refused},
        {"short name", 2, letters, &entry::TeacherImportCounts::refused},
        {"group", 3, letters, &entry::TeacherImportCounts::imported},
        {"grade", 4, blanks, &entry::TeacherImportCounts::imported},
        // More blanks than a blank cell holds are something put there, and no number.
        {"periods", 5, blanks, &entry::TeacherImportCounts::unreadable},
    };
    constexpr int kRowsEach = 300;
    platform::sheet::SheetData sheet;
    sheet.Put(1, 1, QString("教师全称"));
    int row = 1;
    for (const Kind& kind : kinds) {
        for (int i = 0; i < kRowsEach; ++i) {
            ++row;
            const Variant plain[] = {QString("师%1").arg(row), QString("师"), QString("语文组"), QString("高二"), 4};
            for (int c = 1; c <= 5; ++c)
                sheet.Put(row, c, c == kind.column ? Variant(kind.text) : plain[c - 1]);
        }
    }
    entry::TeacherImportCounts expected;
    for (const Kind& kind : kinds)
        expected.*kind.counted += kRowsEach;
    CTeacherCascadeData names;
    const entry::TeacherImportCounts counts = entry::ReadTeacherRows(
        sheet, names, CTeacherIndex{}, [](tagTEACHERINFO&) { return true; });
    EXPECT_EQ(counts.imported, expected.imported);
    EXPECT_EQ(counts.refused, expected.refused);
    EXPECT_EQ(counts.unreadable, expected.unreadable);
    EXPECT_EQ(counts.unnamed, 0);
    EXPECT_EQ(counts.existing, 0);
}

TEST_F(TeacherSheet, AStoredTeacherDeletedButNotSavedKeepsItsIDFromTheImport) {
    chosen = WriteSheet("one.xlsx", {{"教师全称"}, {"新"}});
    CTeacherInfoDlg dlg;
    dlg.Create();
    dlg.m_List->SetItemSelected(1, true);  // 001
    dlg.SendCommand(1011);
    MessageBoxRecorder boxes;
    dlg.SendCommand(1170);
    EXPECT_EQ(Names(dlg.m_TeacherInsert), QStringList{"003:新,,,,0"});
}

// With one teacher ID left the first new teacher takes it; the rows after are left out and
// counted, however many they are.
TEST_F(TeacherSheet, RowsBeyondTheLastFreeIDAreLeftOut) {
    platform::db::Transaction fill(course.Db());
    for (int id = 3; id < 999; ++id)
        course.Db().Execute(QString("INSERT INTO TeacherInfo (ID, Quancheng, Jiancheng) VALUES ('%1', '师%1', '师')")
                                .arg(id, 3, 10, QChar('0')));
    fill.Commit();
    std::vector<std::vector<Variant>> rows{{"教师全称"}};
    for (int i = 0; i < 2000; ++i)
        rows.push_back({QString("新%1").arg(i)});
    rows.push_back({"师500"});
    chosen = WriteSheet("many.xlsx", rows);
    CTeacherInfoDlg dlg;
    dlg.Create();
    MessageBoxRecorder boxes;
    dlg.SendCommand(1170);
    EXPECT_EQ(Said(boxes), QStringList{"共导入成功1位教师\r\n有1位教师已有\r\n有1999位教师因教师编号已用完,未导入"});
    EXPECT_EQ(Names(dlg.m_TeacherInsert), QStringList{"999:新0,,,,0"});
}

TEST_F(TeacherSheet, BadFilesGiveTheirMessagesAndChangeNothing) {
    const QString header = WriteSheet("header.xlsx", {{"教师全称", "简称", "教研组", "所属年级", "任课节数"}});
    const QString empty = WriteSheet("empty.xlsx", {});
    const QString notSheet = course.Dir() + "/notes.xls";
    {
        QFile f(notSheet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a workbook at all");
    }
    struct Case {
        const char* name;
        QString path;
        QString message;
    } cases[] = {
        {"header only", header, "共导入成功0位教师\r\n有0位教师已有"},
        {"empty sheet", empty, "工作表是空的,没有导入任何数据。"},
        {"missing file", course.Dir() + "/gone.xls", course.Dir() + "/gone.xls 不存在!"},
        {"not a spreadsheet", notSheet, "无法导入此文件:\r\n" + notSheet + "\n"},
        {"file dialog cancelled", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chosen = c.path;
        CTeacherInfoDlg dlg;
        dlg.Create();
        MessageBoxRecorder boxes;
        dlg.SendCommand(1170);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(Said(boxes).isEmpty());
        } else {
            ASSERT_EQ(Said(boxes).size(), 1);
            EXPECT_TRUE(Said(boxes)[0].startsWith(c.message)) << Said(boxes)[0].toStdString();
        }
        EXPECT_FALSE(dlg.HasPendingChanges());
        EXPECT_FALSE(dlg.GetDlgItem(1012)->isEnabled());
        EXPECT_EQ(dlg.m_List->GetItemCount(), 3);
    }
}

TEST_F(TeacherSheet, AnExportThatCannotBeWrittenSaysSo) {
    platform::sheet::DesktopOpenerOverride desktop([](const QString&) { return true; });
    chosen = course.Dir() + "/no/such/folder/教师信息.xlsx";
    CTeacherInfoDlg dlg;
    dlg.Create();
    MessageBoxRecorder boxes;
    dlg.SendCommand(1171);
    ASSERT_EQ(Said(boxes).size(), 1);
    EXPECT_TRUE(Said(boxes)[0].startsWith("无法保存Excel文件!\r\n文件夹不存在")) << Said(boxes)[0].toStdString();
    EXPECT_EQ(captions.last(), "另存为/保存/教师信息.xlsx");
}
