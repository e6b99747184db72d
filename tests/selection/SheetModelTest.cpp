#include "SelectionFixture.h"

#include "data/FieldReaders.h"
#include "platform/sheet/Range.h"
#include "platform/sheet/SheetConstants.h"
#include "platform/sheet/XlsxWriter.h"
#include "selection/CGradeSubjectData.h"
#include "selection/CTeacherSubjectData.h"
#include "selection/GradeSubjectSheet.h"
#include "selection/TeacherSubjectSheet.h"
#include "selection/WorkloadSheet.h"
#include "support/XlsxInspector.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace selection_test;
using platform::Variant;
using platform::sheet::CellRange;
using platform::sheet::Edge;
using platform::sheet::SheetData;
using platform::sheet::Workbook;

namespace {

constexpr unsigned kDarkBlueRgb = 0x0000AAu;

// A sheet as an import sees it, from rows of values (row 1 first; empty variants stay empty).
SheetData MakeSheet(const std::vector<std::vector<Variant>>& rows) {
    SheetData sheet;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                sheet.Put(int(r) + 1, int(c) + 1, rows[r][c]);
    return sheet;
}

// Through a real file: written as .xlsx and read back as the import reads it.
SheetData ThroughFile(const Workbook& book) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/book.xlsx";
    EXPECT_TRUE(platform::sheet::WriteXlsx(book, path).ok);
    SheetData sheet;
    EXPECT_TRUE(platform::sheet::ReadFirstWorksheet(path, sheet).ok);
    return sheet;
}

QString Text(const platform::sheet::Worksheet& sheet, int row, int column) {
    return VariantToString(sheet.Value(row, column));
}

QStringList Rows(const CGradeSubjectIndex& table) {
    QStringList out;
    for (const auto& r : table.byGradeID().Items())
        out << r.GradeID + "/" + r.SubjectID + "=" + QString::number(r.Num);
    return out;
}

QStringList Rows(const CTeacherSubjectIndex& table) {
    QStringList out;
    for (const auto& r : table.byTeacherID().Items())
        out << r.TeacherID + "/" + r.SubjectID + "/" + r.BanjiID + "=" + QString::number(r.Num);
    return out;
}

// Grades 001 高一 and 002 高二; subjects 001 语文 (main), 002 音乐 (minor), 003 自习; stored
// selections 高一 语文 5 and 高二 语文 6.
CGradeSubjectData GradeData() {
    CGradeSubjectData data;
    data.m_Grade.Insert({S("001"), S("高一"), S("高一"), 2, 5});
    data.m_Grade.Insert({S("002"), S("高二"), S("高二"), 1, 5});
    data.m_Subject.Insert({S("001"), S("语文"), S("语"), 1});
    data.m_Subject.Insert({S("002"), S("音乐"), S("音"), 2});
    data.m_Subject.Insert({S("003"), S("自习"), S("自"), 5});
    data.m_GradeSubjectSaved.Insert({S("001"), S("001"), 5});
    data.m_GradeSubjectSaved.Insert({S("002"), S("001"), 6});
    data.m_GradeSubjectAll = data.m_GradeSubjectSaved;
    return data;
}

}  // namespace

TEST(GradeSubjectSheet, TheExportHasTheMatrixOfTheStoredRows) {
    CGradeSubjectData data = GradeData();
    data.m_GradeSubjectAll.Insert({S("001"), S("002"), 2});  // unsaved: not exported
    const Workbook book = selection::BuildGradeSubjectWorkbook(data.m_Grade, data.m_Subject, data.m_GradeSubjectSaved);
    const auto& sheet = book.Worksheets(1);
    EXPECT_EQ(sheet.UsedArea(), (CellRange{1, 1, 3, 4}));
    EXPECT_EQ(Text(sheet, 1, 1), "");
    // Subjects by ascending full name: 自习 (U+81EA) < 语文 (U+8BED) < 音乐 (U+97F3); no suffix for 音乐.
    EXPECT_EQ((QStringList{Text(sheet, 1, 2), Text(sheet, 1, 3), Text(sheet, 1, 4)}),
              (QStringList{"自习 (自习)\r\n003", "语文 (正课)\r\n001", "音乐\r\n002"}));
    EXPECT_EQ((QStringList{Text(sheet, 2, 1), Text(sheet, 3, 1)}), (QStringList{"高一\r\n001", "高二\r\n002"}));
    EXPECT_EQ(sheet.Value(2, 3).vt(), platform::VT_I4);
    EXPECT_EQ(VariantToInt(sheet.Value(2, 3)), 5);
    EXPECT_EQ(VariantToInt(sheet.Value(3, 3)), 6);
    EXPECT_TRUE(sheet.Value(2, 4).isEmpty());
    EXPECT_EQ(sheet.FrozenAt(), (std::pair{2, 2}));
    EXPECT_EQ(sheet.ColumnWidth(1), 12);
    EXPECT_EQ(sheet.ColumnWidth(3), 6);
    // Two-line labels take two 15-point lines; the subject names wrap once more in their columns
    // of 6 ("语文 (正课)" is eleven characters wide), so the header row takes three.
    EXPECT_EQ(sheet.RowHeight(1), 45);
    EXPECT_EQ(sheet.RowHeight(2), 30);
    EXPECT_EQ(sheet.RowHeight(3), 30);
    EXPECT_EQ(sheet.Format(1, 3).horizontal, platform::sheet::xlCenter);
    EXPECT_EQ(sheet.Format(3, 1).vertical, platform::sheet::xlTop);
    EXPECT_EQ(sheet.Format(3, 4).border(Edge::Bottom).color.rgb, kDarkBlueRgb);
    EXPECT_EQ(sheet.Format(3, 4).border(Edge::Right).weight, platform::sheet::xlThin);

    // Nothing to list: A1 alone, framed.
    const Workbook empty = selection::BuildGradeSubjectWorkbook(CGradeIndex{}, CSubjectIndex{}, CGradeSubjectIndex{});
    EXPECT_EQ(empty.Worksheets(1).UsedArea(), (CellRange{1, 1, 1, 1}));
    EXPECT_TRUE(empty.Worksheets(1).Format(1, 1).border(Edge::Left).IsVisible());
}

// Export, file, import: into the same selections nothing is new; into a course without
// selections every stored row comes back as a pending insertion.
TEST(GradeSubjectSheet, AnExportReadsBackThroughAFile) {
    CGradeSubjectData data = GradeData();
    data.m_GradeSubjectSaved.Insert({S("001"), S("003"), 120});
    data.m_GradeSubjectAll = data.m_GradeSubjectSaved;
    const SheetData sheet =
        ThroughFile(selection::BuildGradeSubjectWorkbook(data.m_Grade, data.m_Subject, data.m_GradeSubjectSaved));

    CGradeSubjectData same = data;
    const auto again = selection::ImportGradeSubjectSheet(sheet, same);
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(again.present, 3);
    EXPECT_FALSE(same.HasPending());

    CGradeSubjectData fresh = GradeData();
    fresh.m_GradeSubjectSaved.RemoveAll();
    fresh.m_GradeSubjectAll.RemoveAll();
    const auto counts = selection::ImportGradeSubjectSheet(sheet, fresh);
    EXPECT_EQ(counts.imported, 3);
    EXPECT_EQ(Rows(fresh.m_GradeSubjectAll), Rows(data.m_GradeSubjectSaved));
    EXPECT_EQ(Rows(fresh.m_GradeSubjectInsert), Rows(data.m_GradeSubjectSaved));
}

// The key and period rules on one sheet: blanks inside labels, a grade twice, an unknown grade,
// headers without an ID or holding a number, and period cells of every kind.
// Written to a file, the two-line labels wrap on line feeds in rows as high as their lines.
TEST(GradeSubjectSheet, TwoLineLabelsShowWholeInTheFile) {
    if (!test_support::XlsxInspector::Available()) GTEST_SKIP() << "unzip is not installed";
    const CGradeSubjectData data = GradeData();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grades.xlsx"));
    ASSERT_TRUE(platform::sheet::WriteXlsx(
                    selection::BuildGradeSubjectWorkbook(data.m_Grade, data.m_Subject, data.m_GradeSubjectSaved), path)
                    .ok);
    const test_support::XlsxInspector x(path);
    EXPECT_EQ(x.Text(QStringLiteral("A2")), QStringLiteral("高一\n001"));
    EXPECT_EQ(x.Text(QStringLiteral("C1")), QStringLiteral("语文 (正课)\n001"));
    for (const char* ref : {"A2", "C1", "D1"})
        EXPECT_TRUE(x.StyleOf(QString::fromLatin1(ref)).wrap) << ref;
    EXPECT_FALSE(x.StyleOf(QStringLiteral("C2")).wrap);
    EXPECT_EQ(x.RowHeight(1), 45.0);
    EXPECT_EQ(x.RowHeight(2), 30.0);
    EXPECT_EQ(x.RowHeight(3), 30.0);
}

TEST(GradeSubjectSheet, TheImportTakesKnownCellsWithPeriodsAndCountsWhatIsThere) {
    CGradeSubjectData data = GradeData();
    const SheetData sheet = MakeSheet({
        {Variant(), S("语文 (正课)\r\n001"), S("音 乐\r\n002"), S("自习\r\n003"), S("无编号"), Variant(7.0)},
        {S("高一\r\n001"), Variant(8.0), Variant(2.6), S("abc"), Variant(4.0), Variant(4.0)},
        {S("高 二\r\n0 02"), Variant(), Variant(-1.0), Variant(150.0), Variant(), Variant()},
        {S("高三\r\n003"), Variant(3.0), Variant(3.0), Variant(3.0), Variant(), Variant()},
        {Variant(), Variant(3.0), Variant(3.0), Variant(3.0), Variant(), Variant()},
        {S("001"), Variant(9.0), Variant(1.0), Variant(0.0), Variant(), Variant()},
    });
    const auto counts = selection::ImportGradeSubjectSheet(sheet, data);
    // Taken: 高一 音乐 3 (2.6 rounded), 高二 自习 150. Present: 高一 语文 (stored, keeps 5) and, in
    // the second 高一 row, 语文 and the 音乐 just taken.
    EXPECT_EQ(counts.imported, 2);
    EXPECT_EQ(counts.present, 3);
    EXPECT_EQ(Rows(data.m_GradeSubjectAll), (QStringList{"002/003=150", "002/001=6", "001/002=3", "001/001=5"}));
    EXPECT_EQ(Rows(data.m_GradeSubjectInsert), (QStringList{"002/003=150", "001/002=3"}));
    EXPECT_EQ(data.m_GradeSubjectUpdate.GetSize(), 0);
}

// A stored row deleted in the dialog and imported again is updated by the save, not inserted.
TEST(GradeSubjectSheet, AStoredRowDeletedAndImportedBecomesAnUpdate) {
    CGradeSubjectData data = GradeData();
    data.SelectGrade(S("001"));
    ASSERT_TRUE(data.Delete(S("001"), S("001")));
    const auto counts = selection::ImportGradeSubjectSheet(
        MakeSheet({{Variant(), S("语文\r\n001")}, {S("高一\r\n001"), Variant(7.0)}}), data);
    EXPECT_EQ(counts.imported, 1);
    EXPECT_EQ(data.m_GradeSubjectDelete.GetSize(), 0);
    EXPECT_EQ(data.m_GradeSubjectInsert.GetSize(), 0);
    EXPECT_EQ(Rows(data.m_GradeSubjectUpdate), QStringList{"001/001=7"});
}

namespace {

// Classes 00101, 00102 (高一) and 00201 (高二); subjects 语文 1, 数学 1, 音乐 2, 自习 5 (sorted
// between the others by name), 早读 3; teachers 张 001, 李 002, 王 003; 高一 gives 语文 5, 数学 4,
// 音乐 2; 高二 gives 语文 6.
CTeacherSubjectData TeacherData() {
    CTeacherSubjectData data;
    for (const auto& [id, name] : {std::pair{"00101", "高一(1)班"}, {"00102", "高一(2)班"}, {"00201", "高二(1)班"}})
        data.m_Banji.Insert({S(id), S(name), S(name)});
    data.m_Subject.Insert({S("001"), S("语文"), S("语"), 1});
    data.m_Subject.Insert({S("002"), S("数学"), S("数"), 1});
    data.m_Subject.Insert({S("003"), S("音乐"), S("音"), 2});
    data.m_Subject.Insert({S("006"), S("自习"), S("自"), 5});
    data.m_Subject.Insert({S("004"), S("早读"), S("早"), 3});
    data.m_Teacher.Insert({S("001"), S("张老师"), S("张"), {}, {}, 0});
    data.m_Teacher.Insert({S("002"), S("李老师"), S("李"), {}, {}, 0});
    data.m_Teacher.Insert({S("003"), S("王老师"), S("王"), {}, {}, 0});
    for (const auto& [g, s, n] : {std::tuple{"001", "001", 5}, {"001", "002", 4}, {"001", "003", 2}, {"001", "006", 3},
                                  {"002", "001", 6}})
        data.m_GradeSubject.Insert({S(g), S(s), n});
    return data;
}

void Store(CTeacherSubjectData& data, const std::vector<tagTEACHERSUBJECT>& rows) {
    for (const auto& r : rows)
        data.m_TeacherSubjectSaved.Insert(r);
    data.m_TeacherSubjectAll = data.m_TeacherSubjectSaved;
}

}  // namespace

TEST(TeacherSubjectSheet, TheTemplateHasTheClassRowsAndSubjectPairs) {
    const CTeacherSubjectData data = TeacherData();
    const Workbook book = selection::BuildTeacherSubjectTemplate(data.m_Subject, data.m_Banji);
    const auto& sheet = book.Worksheets(1);
    // Ascending names: 数学 (U+6570) 早读 (U+65E9) 自习 (skipped) 语文 (U+8BED) 音乐 (U+97F3).
    QStringList header;
    for (int c = 1; c <= 9; ++c)
        header << Text(sheet, 1, c);
    EXPECT_EQ(header, (QStringList{"", "数学 (正课)\r\n002", "节数", "早读 (早读)\r\n004", "节数", "语文 (正课)\r\n001", "节数",
                                   "音乐\r\n003", "节数"}));
    EXPECT_EQ((QStringList{Text(sheet, 2, 1), Text(sheet, 3, 1), Text(sheet, 4, 1)}),
              (QStringList{"高一(1)班\r\n00101", "高一(2)班\r\n00102", "高二(1)班\r\n00201"}));
    EXPECT_EQ(sheet.UsedArea(), (CellRange{1, 1, 4, 9}));
    EXPECT_EQ(sheet.CellMap().count({2, 2}), 1u);  // framed, but empty
    EXPECT_TRUE(sheet.Value(2, 2).isEmpty());
    EXPECT_EQ(sheet.ColumnWidth(2), 12);
    EXPECT_EQ(sheet.ColumnWidth(3), 5);
    EXPECT_EQ(sheet.RowHeight(1), 30);  // two lines of 15 points
    EXPECT_EQ(sheet.RowHeight(4), 30);
    EXPECT_EQ(sheet.Format(1, 3).vertical, platform::sheet::xlBottom);  // not set
    EXPECT_EQ(sheet.Format(4, 9).border(Edge::Right).color.rgb, kDarkBlueRgb);
    EXPECT_EQ(sheet.FrozenAt(), (std::pair{2, 2}));

    // Without subjects and classes only A1 is formatted and framed.
    const Workbook empty = selection::BuildTeacherSubjectTemplate(CSubjectIndex{}, CInfoIndex{});
    EXPECT_EQ(empty.Worksheets(1).UsedArea(), (CellRange{1, 1, 1, 1}));
}

TEST(TeacherSubjectSheet, TheExportWritesOneStoredTeacherPerClassAndSubject) {
    CTeacherSubjectData data = TeacherData();
    Store(data, {{S("001"), S("00101"), S("001"), 2},
                 {S("003"), S("00101"), S("001"), 3},   // the greater ID of the two is written
                 {S("009"), S("00102"), S("002"), 4},   // teacher gone: empty name, periods kept
                 {S("002"), S("00101"), S("006"), 3},   // self-study: nowhere
                 {S("002"), S("00301"), S("001"), 3}}); // class gone: nowhere
    data.m_TeacherSubjectAll.Insert({S("002"), S("00201"), S("001"), 6});  // unsaved: not written
    const Workbook book =
        selection::BuildTeacherSubjectWorkbook(data.m_Subject, data.m_Banji, data.m_Teacher, data.m_TeacherSubjectSaved);
    const auto& sheet = book.Worksheets(1);
    QStringList filled;
    for (const auto& [pos, cell] : sheet.CellMap())
        if (pos.first > 1 && pos.second > 1 && !cell.value.isEmpty())
            filled << QString("%1,%2:%3").arg(pos.first).arg(pos.second).arg(VariantToString(cell.value));
    EXPECT_EQ(filled, (QStringList{"2,6:王老师", "2,7:3", "3,2:", "3,3:4"}));
    EXPECT_EQ(sheet.Format(2, 7).vertical, platform::sheet::xlCenter);
    EXPECT_EQ(sheet.Format(2, 6).horizontal, platform::sheet::xlCenter);
}

TEST(TeacherSubjectSheet, AnExportReadsBackThroughAFile) {
    CTeacherSubjectData data = TeacherData();
    Store(data, {{S("001"), S("00101"), S("001"), 5}, {S("002"), S("00101"), S("002"), 4},
                 {S("002"), S("00102"), S("003"), 2}, {S("003"), S("00201"), S("001"), 6}});
    const SheetData sheet = ThroughFile(
        selection::BuildTeacherSubjectWorkbook(data.m_Subject, data.m_Banji, data.m_Teacher, data.m_TeacherSubjectSaved));

    CTeacherSubjectData same = data;
    const auto again = selection::ImportTeacherSubjectSheet(sheet, same);
    EXPECT_EQ(again.taken, 0);
    EXPECT_EQ(again.present, 4);
    EXPECT_FALSE(same.HasPending());

    CTeacherSubjectData fresh = TeacherData();
    const auto counts = selection::ImportTeacherSubjectSheet(sheet, fresh);
    EXPECT_EQ(counts.taken, 4);
    EXPECT_EQ(Rows(fresh.m_TeacherSubjectAll), Rows(data.m_TeacherSubjectSaved));
    EXPECT_EQ(Rows(fresh.m_TeacherSubjectInsert), Rows(data.m_TeacherSubjectSaved));
}

// Every skipping rule on one sheet, and what is taken from it.
TEST(TeacherSubjectSheet, TheImportTakesValidPairsOnly) {
    CTeacherSubjectData data = TeacherData();
    Store(data, {{S("001"), S("00101"), S("001"), 2}});
    const SheetData sheet = MakeSheet({
        {Variant(), S("语文 (正课)\r\n001"), S("节数"), S("自习\r\n006"), S("节数"), S("数学\r\n002"), S("节数"),
         S("美术\r\n009"), S("节数"), S("音乐\r\n003")},
        // 张 语文 present (keeps 2); 自习 skipped; 李 数学 2.5 → 3 taken; unknown subject; 音乐
        // beyond the last column pair's periods cell: read as empty, skipped.
        {S("高一 (1)班\r\n00101"), S("张老师"), Variant(5.0), S("王老师"), Variant(1.0), S("李 老师"), Variant(2.5),
         S("张老师"), Variant(1.0), S("王老师")},
        // 王 语文 5 (= the grade's 5) taken; 数学 5 > 4 skipped.
        {S("高一(2)班\r\n00102"), S("王老师"), Variant(5.0), Variant(), Variant(), S("张老师"), Variant(5.0)},
        // Short name, unknown teacher, zero periods, a cell of blanks.
        {S("高一(1)班\r\n00101"), S("张"), Variant(1.0), Variant(), Variant(), S("赵老师"), Variant(1.0)},
        {S("高一(2)班\r\n00102"), S("  "), Variant(1.0), Variant(), Variant(), S("李老师"), Variant(0.0)},
        // 高二 has no 数学; a label without its ID; the same pair again (present).
        {S("高二(1)班\r\n00201"), Variant(), Variant(), Variant(), Variant(), S("王老师"), Variant(1.0)},
        {S("高二(1)班"), S("王老师"), Variant(1.0)},
        {S("00101"), Variant(), Variant(), Variant(), Variant(), S("李老师"), Variant(3.0)},
    });
    const auto counts = selection::ImportTeacherSubjectSheet(sheet, data);
    EXPECT_EQ(counts.taken, 2);
    EXPECT_EQ(counts.present, 2);
    EXPECT_EQ(Rows(data.m_TeacherSubjectInsert), (QStringList{"003/001/00102=5", "002/002/00101=3"}));
    EXPECT_EQ(Rows(data.m_TeacherSubjectAll),
              (QStringList{"003/001/00102=5", "002/002/00101=3", "001/001/00101=2"}));
}

TEST(TeacherSubjectSheet, AStoredAssignmentDeletedAndImportedBecomesAnUpdate) {
    CTeacherSubjectData data = TeacherData();
    Store(data, {{S("001"), S("00101"), S("001"), 2}});
    data.DeleteAssignments({{S("001"), S("00101"), S("001"), 2}});
    ASSERT_TRUE(data.HasDeletions());
    const auto counts = selection::ImportTeacherSubjectSheet(
        MakeSheet({{Variant(), S("语文\r\n001")}, {S("高一(1)班\r\n00101"), S("张老师"), Variant(4.0)}}), data);
    EXPECT_EQ(counts.taken, 1);
    EXPECT_FALSE(data.HasDeletions());
    EXPECT_EQ(data.m_TeacherSubjectInsert.GetSize(), 0);
    EXPECT_EQ(Rows(data.m_TeacherSubjectUpdate), QStringList{"001/001/00101=4"});
}

TEST(WorkloadSheet, EveryTeacherHasARowWithTheSumsOfTheWorkingSet) {
    CTeacherSubjectData data = TeacherData();
    data.m_Teacher.Insert({S("004"), S("张老师"), S("张"), {}, {}, 0});  // same name: two rows
    data.m_Subject.Insert({S("005"), S("晚自习"), S("晚"), 4});
    Store(data, {{S("001"), S("00101"), S("001"), 5}, {S("001"), S("00102"), S("003"), 2},
                 {S("001"), S("00101"), S("004"), 1}, {S("001"), S("00101"), S("005"), 2},
                 {S("002"), S("00101"), S("099"), 3}});
    data.m_TeacherSubjectAll.Insert({S("003"), S("00201"), S("001"), 6});  // unsaved, counted
    QStringList unsupported;
    const Workbook book = selection::BuildWorkloadWorkbook(
        data.m_Teacher, data.m_TeacherSubjectAll, data.m_Subject,
        [&](const tagTEACHERSUBJECT& rec) { unsupported << rec.TeacherID + "/" + rec.SubjectID; });
    EXPECT_EQ(unsupported, (QStringList{"002/099", "001/003"}));
    const auto& sheet = book.Worksheets(1);
    QStringList rows;
    for (int r = 1; r <= 5; ++r) {
        QStringList cells;
        for (int c = 1; c <= 5; ++c)
            cells << Text(sheet, r, c);
        rows << cells.join(",");
    }
    // Descending full names: 王 (U+738B) 李 (U+674E) 张 (U+5F20) twice, the later one first.
    EXPECT_EQ(rows, (QStringList{"姓名,正课节数,晚自习节数,早读节数,总节数", "王老师,6,0,0,6", "李老师,0,0,0,3",
                                 "张老师,0,0,0,0", "张老师,5,2,1,10"}));
    EXPECT_EQ(sheet.Value(2, 2).vt(), platform::VT_I4);
    EXPECT_EQ(sheet.ColumnWidth(4), 12);
    EXPECT_EQ(sheet.Format(5, 5).border(Edge::Bottom).color.rgb, kDarkBlueRgb);
    EXPECT_EQ(sheet.FrozenAt(), (std::pair{2, 2}));

    const Workbook none = selection::BuildWorkloadWorkbook(CTeacherIndex{}, CTeacherSubjectIndex{}, CSubjectIndex{}, {});
    EXPECT_EQ(none.Worksheets(1).UsedArea(), (CellRange{1, 1, 1, 5}));
    EXPECT_TRUE(none.Worksheets(1).Format(1, 5).border(Edge::Right).IsVisible());
}
