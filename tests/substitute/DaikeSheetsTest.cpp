/*
 * Tests the workbook builders and the row importer without any window. Shown holds three records,
 * two leave natures and four teachers. The list and totals workbooks are built in memory and read
 * cell by cell through row(). The importable workbook is written to xlsx, read back and fed to
 * ImportRows with a five-day week whose part 1 has four lessons; direct SheetData rows test how
 * single rows are read and how huge texts are counted.
 */
#include "SubstituteFixture.h"

#include "platform/sheet/Range.h"
#include "platform/sheet/SheetConstants.h"
#include "platform/sheet/SheetReader.h"
#include "platform/sheet/XlsxWriter.h"
#include "data/SchoolRecord.h"
#include "substitute/DaikeSheets.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace substitute;
using namespace substitute_test;
using platform::sheet::Worksheet;

namespace {

struct Shown {
    CDaikeIndex shown;
    CInfoIndex qingjia;
    CTeacherIndex teachers;
    Shown() {
        qingjia.Insert(tagINFO{S("01"), S("公假"), S("公")});
        qingjia.Insert(tagINFO{S("02"), S("病假"), S("病")});
        for (const auto& [id, name] : {std::pair{"001", "张三"}, {"002", "李四"}, {"003", "王五"}, {"004", "赵六"}})
            teachers.Insert(tagTEACHERINFO{S(id), S(name), {}, {}, {}, 0});
        shown.Insert(Record("张三", "李四", 112, Day(2024, 3, 4), "01", "开会"));
        shown.Insert(Record("张三", "王五", 213, Day(2024, 3, 5), "02", ""));
        // Nature 99 is missing from qingjia, and the second record has an empty reason.
        shown.Insert(Record("王五", "李四", 311, Day(2024, 3, 6), "99", "出差"));
    }
};

// Turns each cell into text by its variant type, so an integer or a real such as 1 both read as
// "1", and an empty cell reads as an empty string.
QStringList row(const Worksheet& sheet, int r, int columns) {
    QStringList out;
    for (int c = 1; c <= columns; ++c) {
        const platform::Variant v = sheet.Value(r, c);
        out << (v.vt() == platform::VT_BSTR    ? v.text()
                : v.vt() == platform::VT_EMPTY ? QString()
                : v.vt() == platform::VT_I4    ? QString::number(v.intBits())
                                               : QString::number(v.realValue()));
    }
    return out;
}

}  // namespace

// Rows are ordered by absent teacher, so 张三's two records come before 王五's.
TEST(DaikeSheets, ListSheetsByAbsentTeacherAndBySubstitute) {
    Shown s;
    platform::sheet::Workbook absent = BuildListSheet(s.shown, s.qingjia, SheetTeacher::Absent);
    const Worksheet& a = absent.Worksheets(1);
    EXPECT_EQ(row(a, 1, 7), QStringList({S("请假教师"), S("代课教师"), S("课程内容"), S("原因"), S("代课日期"), S("代课性质"), S("周次")}));
    EXPECT_EQ(row(a, 2, 2), QStringList({S("张三"), S("李四")}));
    EXPECT_EQ(row(a, 4, 2), QStringList({S("王五"), S("李四")}));
    EXPECT_EQ(a.Value(2, 3).text(), S("星期一上午第2节 1班 语文"));
    EXPECT_EQ(a.Value(3, 4).text(), QString());
    EXPECT_EQ(a.Value(2, 5).vt(), platform::VT_DATE);
    EXPECT_EQ(a.Format(2, 5).numberFormat, S("yyyy-mm-dd"));
    // Nature 99 has no entry, so its cell is empty.
    EXPECT_EQ(a.Value(4, 6).text(), QString());  // no such nature
    EXPECT_EQ(a.Value(2, 7).text(), S("第3周"));
    EXPECT_EQ(a.ColumnWidth(3), 35.0);
    EXPECT_EQ(a.Format(1, 1).horizontal, platform::sheet::xlCenter);
    // The last data row carries a bottom border.
    EXPECT_TRUE(a.Format(4, 7).border(platform::sheet::Edge::Bottom).IsVisible());
    // Row 5 must have no cell or no top border, so nothing is drawn past the data.
    EXPECT_FALSE(a.Format(5, 1).border(platform::sheet::Edge::Top).IsVisible() && a.Find(5, 1));
    ASSERT_TRUE(a.FrozenAt().has_value());

    // The substitute version swaps the first two columns and orders by substitute.
    platform::sheet::Workbook subs = BuildListSheet(s.shown, s.qingjia, SheetTeacher::Substitute);
    const Worksheet& b = subs.Worksheets(1);
    EXPECT_EQ(row(b, 1, 2), QStringList({S("代课教师"), S("请假教师")}));
    EXPECT_EQ(row(b, 2, 2), QStringList({S("李四"), S("张三")}));
    EXPECT_EQ(row(b, 3, 2), QStringList({S("李四"), S("王五")}));
    EXPECT_EQ(row(b, 4, 2), QStringList({S("王五"), S("张三")}));
}

TEST(DaikeSheets, TotalsPerTeacherAndNature) {
    Shown s;
    platform::sheet::Workbook book = BuildTotalsSheet(s.shown, s.teachers, s.qingjia, SheetTeacher::Substitute);
    const Worksheet& t = book.Worksheets(1);
    // Natures in descending ID order, teachers in descending name order, only those with records.
    EXPECT_EQ(row(t, 1, 4), QStringList({S("代课教师"), S("病假"), S("公假"), S("总节数")}));
    // As substitute, 王五 has one record with nature 02 (病假). 李四 has one with 01 (公假) and one with
    // 99, which counts only in his total of 2.
    EXPECT_EQ(row(t, 2, 4), QStringList({S("王五"), S("1"), S("0"), S("1")}));
    EXPECT_EQ(row(t, 3, 4), QStringList({S("李四"), S("0"), S("1"), S("2")}));  // 99 counts in the total only
    EXPECT_EQ(t.Find(4, 1), nullptr);
    EXPECT_EQ(t.ColumnWidth(1), 8.0);
    platform::sheet::Workbook leave = BuildTotalsSheet(s.shown, s.teachers, s.qingjia, SheetTeacher::Absent);
    // Column 1 is 12 wide in the absent-teacher version and 8 in the substitute version.
    EXPECT_EQ(leave.Worksheets(1).ColumnWidth(1), 12.0);
    EXPECT_EQ(row(leave.Worksheets(1), 2, 4), QStringList({S("王五"), S("0"), S("0"), S("1")}));
    EXPECT_EQ(row(leave.Worksheets(1), 3, 4), QStringList({S("张三"), S("1"), S("1"), S("2")}));

    CDaikeIndex none;
    CInfoIndex noNatures;
    // With no records and no natures, only the teacher and total headers are written.
    platform::sheet::Workbook empty = BuildTotalsSheet(none, s.teachers, noNatures, SheetTeacher::Absent);
    EXPECT_EQ(row(empty.Worksheets(1), 1, 2), QStringList({S("请假教师"), S("总节数")}));
    EXPECT_EQ(empty.Worksheets(1).UsedArea().bottom, 1);
}

TEST(DaikeSheets, TheImportableSheetReadsBackTheSameRecords) {
    Shown s;
    platform::sheet::Workbook book = BuildImportableSheet(s.shown);
    const Worksheet& sheet = book.Worksheets(1);
    // Slot codes are stored as integers.
    EXPECT_EQ(sheet.Value(2, 4).vt(), platform::VT_I4);
    // The nature column is text-formatted so IDs like "01" keep their leading zero.
    EXPECT_EQ(sheet.Format(2, 8).numberFormat, S("@"));
    QTemporaryDir dir;
    const QString path = dir.filePath(S("代课表.xlsx"));
    ASSERT_TRUE(platform::sheet::WriteXlsx(book, path));
    platform::sheet::SheetData read;
    ASSERT_TRUE(platform::sheet::ReadFirstWorksheet(path, read));

    CSchoolRecord week;
    week.XingqiList = {1, 2, 3, 4, 5};
    week.WubieJieshu[1] = 4;
    CDaikeIndex working;
    std::vector<tagDAIKE> added;
    // The callback inserts each accepted row into working, which is why the second import finds
    // all three as existing.
    ImportCounts counts = ImportRows(read, working, week, {}, [&](const tagDAIKE& r) {
        added.push_back(r);
        working.Insert(r);
    });
    EXPECT_EQ(counts.imported, 3);
    EXPECT_EQ(counts.existing, 0);
    for (const tagDAIKE& r : added) {
        const int at = s.shown.FindBySubstitute(r);
        ASSERT_GE(at, 0);
        const tagDAIKE original = s.shown.GetAtBySubstitute(at);
        EXPECT_TRUE(SameDaikeIdentity(r, original));
        EXPECT_EQ(r.Banji, original.Banji);
        EXPECT_EQ(r.Subject, original.Subject);
        EXPECT_EQ(r.Yuanyin, original.Yuanyin);
        EXPECT_EQ(r.Xingzhi, original.Xingzhi);
        EXPECT_EQ(r.Zhouci, original.Zhouci);
        EXPECT_TRUE(r.Beizhu.isEmpty());
    }
    // The same sheet again adds nothing.
    counts = ImportRows(read, working, week, {}, [&](const tagDAIKE&) { FAIL() << "added twice"; });
    EXPECT_EQ(counts.imported, 0);
    EXPECT_EQ(counts.existing, 3);
}

// Row 2 gives the slot as text "213" and the nature as the number 1.0.
TEST(DaikeSheets, ImportRowsAreReadAsTheLayoutSays) {
    platform::sheet::SheetData sheet;
    sheet.Put(1, 1, S("表头"));
    sheet.Put(2, 1, S("李四"));
    sheet.Put(2, 2, S("张三"));
    sheet.Put(2, 4, S("213"));
    sheet.Put(2, 7, Day(2024, 3, 5).m_dt);
    sheet.Put(2, 8, 1.0);
    sheet.Put(3, 1, S("王五"));  // fewer columns: the rest reads empty
    // "213" splits into weekday 2, part 1 and lesson 3.
    const tagDAIKE r = ReadImportRow(sheet, 2);
    EXPECT_EQ(r.Timeslice.Xingqi, 2);
    EXPECT_EQ(r.Timeslice.Wubie, 1);
    EXPECT_EQ(r.Timeslice.Kejie, 3);
    EXPECT_EQ(r.Riqi.Format(S("%Y-%m-%d")), S("2024-03-05"));
    EXPECT_EQ(r.Xingzhi, S("1"));  // a leave type the spreadsheet took for a number
    const tagDAIKE blank = ReadImportRow(sheet, 3);
    EXPECT_EQ(blank.Timeslice.Code(), 0);
    EXPECT_TRUE(blank.YTeacher.isEmpty());
    EXPECT_EQ(blank.Riqi.GetStatus(), COleDateTime::null);
    // A row with only a substitute has slot code 0, no absent teacher and a null date, and does
    // not identify a substitution.
    EXPECT_FALSE(IdentifiesSubstitution(blank));
}

// Every cell of a row is judged at a cost bounded whatever it holds: rows whose cells hold texts of
// a million characters (shared, as a reader delivers a repeated text) are refused or skipped as
// fast as short ones. Each kind of row puts the huge text in another place.
TEST(DaikeSheets, HugeTextsCostTheirBoundsNotTheirLength) {
    // The three huge texts are a million letters, a million blanks, and a 2 followed by a million
    // 1s.
    const QString letters(1'048'000, u'x');
    const QString blanks(1'048'000, u' ');
    const QString digits = S("2") + QString(1'048'000, u'1');
    struct Kind {
        const char* what;
        int column;  // the cell holding the huge text
        QString text;
        // Selects the counter that rows of this kind must raise.
        int ImportCounts::*counted;
    };
    constexpr auto refused = &ImportCounts::refused;
    // More blanks than a blank cell holds, or a text longer than any date, are something put
    // there that reads as no slot or date.
    constexpr auto unreadable = &ImportCounts::unreadable;
    const Kind kinds[] = {
        {"substitute", 1, letters, refused},   {"absent teacher", 2, letters, refused}, {"class", 3, letters, refused},
        {"subject", 5, letters, refused},      {"reason", 6, letters, refused},         {"nature", 8, letters, refused},
        {"blank substitute", 1, blanks, refused}, {"slot of blanks", 4, blanks, unreadable},
        {"slot of digits", 4, digits, refused},   {"date", 7, letters, unreadable},
    };
    // Ten kinds of 2000 rows each fill rows 2 to 20001 under a one-cell header.
    constexpr int kRowsEach = 2000;
    platform::sheet::SheetData sheet;
    sheet.Put(1, 1, S("代课教师"));
    int row = 1;
    for (const Kind& kind : kinds) {
        for (int i = 0; i < kRowsEach; ++i) {
            ++row;
            // The values of columns 1 to 9 in an otherwise ordinary row, one of which each kind
            // replaces.
            const platform::Variant plain[] = {S("赵六"), S("王五"), S("1班"), 213, S("语文"), S("开会"),
                                               Day(2024, 3, 5).m_dt, S("01"), 3};
            for (int c = 1; c <= 9; ++c)
                sheet.Put(row, c, c == kind.column ? platform::Variant(kind.text) : plain[c - 1]);
        }
    }
    CSchoolRecord week;
    week.XingqiList = {1, 2, 3, 4, 5};
    week.WubieJieshu[1] = 4;
    CDaikeIndex working;
    // Any accepted row fails the test, and only the first 20 characters of its substitute are
    // printed to keep the report short.
    const ImportCounts counts = ImportRows(sheet, working, week, {}, [](const tagDAIKE& r) {
        ADD_FAILURE() << r.MTeacher.left(20).toStdString();
    });
    ImportCounts expected;
    // Eight kinds are refused and two are unreadable, so the expected counts are 16000 refused and
    // 4000 unreadable.
    for (const Kind& kind : kinds)
        expected.*kind.counted += kRowsEach;
    EXPECT_EQ(counts.refused, expected.refused);
    EXPECT_EQ(counts.unreadable, expected.unreadable);
    // No row may be put down as skipped.
    EXPECT_EQ(counts.skipped, 0);
}
