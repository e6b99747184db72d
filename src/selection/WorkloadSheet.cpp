/*
 * Builds one worksheet of the teachers' weekly periods, with a frozen header row and one row per
 * teacher. Each row sums that teacher's assignments into three columns by the subject's type. The
 * total is read separately over all of the teacher's assignments. The whole block is framed in
 * thin dark blue.
 */
#include "selection/WorkloadSheet.h"

#include "platform/sheet/Range.h"
#include "platform/sheet/SheetConstants.h"

namespace selection {

namespace {
constexpr long kDarkBlue = 11141120;  // blue 170, red and green 0
}

platform::sheet::Workbook BuildWorkloadWorkbook(const CTeacherIndex& teachers, const CTeacherSubjectIndex& assignments,
                                                const CSubjectIndex& subjects,
                                                const std::function<void(const tagTEACHERSUBJECT&)>& unsupported) {
    using namespace platform::sheet;
    using platform::Variant;
    Workbook book;
    Worksheet& sheet = book.Worksheets(1);
    sheet.Cells(2, 2).Select();
    sheet.FreezePanes(true);
    // Every cell written, header or data, gets the same width of 12 and is centred horizontally at
    // the top.
    auto put = [&sheet](int row, int column, const Variant& value) {
        sheet.Cells(row, column)
            .SetColumnWidth(12)
            .SetHorizontalAlignment(xlCenter)
            .SetVerticalAlignment(xlTop)
            .SetValue2(value);
    };
    int column = 0;
    for (const char16_t* header : {u"姓名", u"正课节数", u"晚自习节数", u"早读节数", u"总节数"})
        put(1, ++column, Variant(QString::fromUtf16(header)));

    int row = 1;
    for (int i = 0; i < teachers.GetSize(); ++i) {
        const tagTEACHERINFO teacher = teachers.GetAtByName(i);
        ++row;
        int main = 0;
        int evening = 0;
        int morning = 0;
        const int first = assignments.FindFirstByTeacherID(teacher.ID);
        if (first >= 0) {
            // A teacher's assignments lie together between the first and last index found for the
            // ID, so this range covers them all.
            for (int k = first, last = assignments.FindLastByTeacherID(teacher.ID); k <= last; ++k) {
                const tagTEACHERSUBJECT rec = assignments.GetAt(k);
                // Type 1 goes to main lessons, 3 to morning reading and 4 to evening study. Note
                // that evening is column 3 and morning is column 4.
                switch (subjects.GetByID(rec.SubjectID).Type) {
                case 1: main += rec.Num; break;
                case 3: morning += rec.Num; break;
                case 4: evening += rec.Num; break;
                default:
                    if (unsupported)
                        unsupported(rec);
                    break;
                }
            }
        }
        put(row, 1, Variant(teacher.Quancheng));
        put(row, 2, Variant(main));
        put(row, 3, Variant(evening));
        put(row, 4, Variant(morning));
        // The total comes from the index itself, so periods of unsupported types count here as
        // well.
        put(row, 5, Variant(assignments.SumNumByTeacherID(teacher.ID)));
    }
    // Row is the last row written; with no teachers it stays 1 and only the header is framed.
    sheet.RangeBetween(sheet.Cells(1, 1), sheet.Cells(row, 5)).Borders().SetColor(kDarkBlue).SetWeight(xlThin);
    return book;
}

}  // namespace selection
