/*
 * Writes the grade-by-subject periods into a new workbook and reads such a sheet back into
 * CGradeSubjectData. The export walks the subject and grade indexes from their last position down
 * to the first, and puts the periods of `saved` above 0 where a row and a column cross. The import
 * turns each header and row label into an ID with SheetKey and passes each cell through a fixed
 * sequence of checks; each failed check adds to one counter of GradeSubjectImportCounts. Accepted
 * cells go into m_GradeSubjectAll and, through QueueAddition, into the pending-change tables.
 * SkippedImportLines turns the skip counters into summary lines.
 */
#include "selection/GradeSubjectSheet.h"

#include "data/FieldReaders.h"
#include "data/SchoolRecordCheck.h"
#include "platform/sheet/ImportCells.h"
#include "platform/sheet/Range.h"
#include "platform/sheet/SheetConstants.h"
#include "platform/sheet/TextLines.h"
#include "selection/CGradeSubjectData.h"
#include "selection/PendingChanges.h"
#include "selection/SheetKeys.h"
#include "selection/SubjectTypeText.h"

namespace selection {

namespace {
// Only the blue component is set, at 170 of 255; red and green are 0.
constexpr long kDarkBlue = 170L * 65536;  // red + 256 × green + 65536 × blue
constexpr double kPointsPerLine = 15;     // one line of the standard font
}

platform::sheet::Workbook BuildGradeSubjectWorkbook(const CGradeIndex& grades, const CSubjectIndex& subjects,
                                                    const CGradeSubjectIndex& saved) {
    using namespace platform::sheet;
    using platform::Variant;
    Workbook book;
    // Worksheets are numbered from 1, so this is the workbook's first sheet.
    Worksheet& sheet = book.Worksheets(1);
    // Row 1 and column A stay in view while scrolling.
    sheet.Cells(2, 2).Select();
    sheet.FreezePanes(true);

    // The subjects are collected once so that the grade loop can reach them by column: columns[k]
    // is in sheet column k + 2.
    std::vector<tagSUBJECTINFO> columns;
    for (int i = subjects.GetSize() - 1; i >= 0; --i)
        columns.push_back(subjects.GetAtByName(i));
    // Ends as the last subject column, or 1 when there is no subject; it bounds the framed block.
    int column = 1;
    for (const tagSUBJECTINFO& subject : columns) {
        ++column;
        sheet.Cells(1, column)
            .SetColumnWidth(6)
            .SetHorizontalAlignment(xlCenter)
            .SetVerticalAlignment(xlTop)
            .SetValue2(Variant(SheetLabel(SubjectNameWithType(subject), subject.ID)));
    }
    sheet.Cells(1, 1).SetColumnWidth(12);

    // Ends as the last grade row, or 1 when there is no grade.
    int row = 1;
    for (int i = grades.GetSize() - 1; i >= 0; --i) {
        const tagGRADEINFO grade = grades.GetAt(i);
        ++row;
        sheet.Cells(row, 1)
            .SetHorizontalAlignment(xlCenter)
            .SetVerticalAlignment(xlTop)
            .SetValue2(Variant(SheetLabel(grade.Quancheng, grade.ID)));
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const int num = saved.GetByGradeIDAndSubjectID(grade.ID, columns[k].ID).Num;
            // Cells of 0 periods stay empty, which the import reads as no selection.
            if (num > 0)
                sheet.Cells(row, int(k) + 2).SetValue2(Variant(num));
        }
    }
    // The frame spans A1 to the last row and column, so it is just A1 when there are neither
    // grades nor subjects.
    sheet.RangeBetween(sheet.Cells(1, 1), sheet.Cells(row, column)).Borders().SetColor(kDarkBlue).SetWeight(xlThin);
    // Labels of two lines (and subject names that wrap in their narrow columns) get the height
    // of their lines, so that printed they do not run over the rows beside them.
    for (int r = 1; r <= row; ++r)
        sheet.Cells(r, 1).SetRowHeight(RowHeightForText(sheet, r, kPointsPerLine));
    return book;
}

QString SkippedImportLines(const GradeSubjectImportCounts& counts) {
    QString lines;
    // The belowAssigned line comes before the left-out lines, and every line starts with CR LF, so
    // the result is empty when all counts are 0.
    if (counts.belowAssigned > 0)
        lines += QStringLiteral("\r\n有%1门选课少于班级已选节数,未导入").arg(counts.belowAssigned);
    return lines + LeftOutLines(counts.leftOut, QStringLiteral("年级"), QStringLiteral("有%1门选课的节数不是数字,未导入"));
}

GradeSubjectImportCounts ImportGradeSubjectSheet(const platform::sheet::SheetData& sheet, CGradeSubjectData& data) {
    GradeSubjectImportCounts counts;
    // The subjects of the header, read once: column c's at c - 2, empty for no subject of the course.
    std::vector<QString> subjects;
    for (int c = 2; c <= sheet.ColumnsCount(); ++c) {
        // Header keys are read as the last 3 non-blank characters; the vector keeps one entry per
        // column, so index c - 2 stays valid in the row loop.
        const QString subjectID = SheetKey(sheet.Item(1, c), 3);
        const bool known = !subjectID.isEmpty() && data.m_Subject.FindByID(subjectID) >= 0;
        subjects.push_back(known ? subjectID : QString());
        // An unknown column is counted only when some cell from row 2 down holds a value; an empty
        // stray column costs nothing.
        if (!known && platform::sheet::ColumnHoldsValue(sheet, c, 2))
            ++counts.leftOut.unknownColumns;
    }
    for (int r = 2; r <= sheet.RowsCount(); ++r) {
        const QString gradeID = SheetKey(sheet.Item(r, 1), 3);
        if (gradeID.isEmpty() || data.m_Grade.FindByID(gradeID) < 0) {
            // A row of a grade the course lacks is told only when it gives some periods.
            if (platform::sheet::RowHoldsValue(sheet, r, sheet.ColumnsCount(), 2))
                ++counts.leftOut.unknownRows;
            continue;
        }
        for (int c = 2; c <= sheet.ColumnsCount(); ++c) {
            // The subject slot was filled for the same ColumnsCount, so it exists for every c
            // here.
            const QString& subjectID = subjects[c - 2];
            if (subjectID.isEmpty())
                continue;
            const platform::Variant cell = sheet.Item(r, c);
            if (!platform::sheet::HoldsValue(cell))
                continue;
            // The order matters: empty cells pass silently, cells that read as no number count as
            // unreadable, and only then is a 0 skipped without counting.
            if (!CellReadsAsNumber(cell)) {
                ++counts.leftOut.unreadable;
                continue;
            }
            const int num = CellToInt(cell);
            if (num == 0)
                continue;
            // CourseRowFits checks grade, subject and periods against the GradeSubject table
            // before anything is changed.
            if (num < 0 || !CourseRowFits(QStringLiteral("GradeSubject"),
                               {{"GradeID", gradeID}, {"SubjectID", subjectID}, {"Num", num}})) {
                ++counts.refused;
                continue;
            }
            // The test is against the working rows, pending additions included, so a grade already
            // holding the subject keeps its periods.
            if (data.m_GradeSubjectAll.ContainsGradeIDAndSubjectID(gradeID, subjectID)) {
                ++counts.present;
                continue;
            }
            const tagGRADESUBJECT row{gradeID, subjectID, num};
            // Only a row known to be new is checked against the classes' assignments.
            if (data.ClassAssignedAbove(row)) {
                ++counts.belowAssigned;
                continue;
            }
            // The working rows get the row first; then QueueAddition files it as an insertion, or
            // as an update of a stored key, and NoteAddition runs last.
            data.m_GradeSubjectAll.Insert(row);
            QueueAddition(data.m_GradeSubjectSaved, data.m_GradeSubjectInsert, data.m_GradeSubjectUpdate,
                          data.m_GradeSubjectDelete, row);
            data.NoteAddition(row);
            ++counts.imported;
        }
    }
    return counts;
}

}  // namespace selection
