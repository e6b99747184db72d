#include "selection/TeacherSubjectSheet.h"
#include "platform/sheet/SheetReader.h"

#include "data/FieldReaders.h"
#include "data/NameLookup.h"
#include "data/SchoolRecordCheck.h"
#include "platform/sheet/ImportCells.h"
#include "platform/sheet/Range.h"
#include "platform/sheet/SheetConstants.h"
#include "platform/sheet/TextLines.h"
#include "selection/CTeacherSubjectData.h"
#include "selection/PendingChanges.h"
#include "selection/SheetKeys.h"
#include "selection/SubjectTypeText.h"

namespace selection {

namespace {

constexpr long kDarkBlue = 170L * 65536;  // red + 256 × green + 65536 × blue
constexpr int kSelfStudy = 5;

// The subjects that own a column pair, in the order of the pairs.
std::vector<tagSUBJECTINFO> KeptSubjects(const CSubjectIndex& subjects) {
    std::vector<tagSUBJECTINFO> kept;
    for (int i = subjects.GetSize() - 1; i >= 0; --i) {
        const tagSUBJECTINFO subject = subjects.GetAtByName(i);
        if (subject.Type != kSelfStudy)
            kept.push_back(subject);
    }
    return kept;
}

std::vector<tagINFO> Classes(const CInfoIndex& banji) {
    std::vector<tagINFO> rows;
    for (int i = banji.GetSize() - 1; i >= 0; --i)
        rows.push_back(banji.GetAt(i));
    return rows;
}

// Headers and labels of the form; the caller fills the data cells before the block is framed.
void WriteForm(platform::sheet::Worksheet& sheet, const std::vector<tagSUBJECTINFO>& kept,
               const std::vector<tagINFO>& classes) {
    using namespace platform::sheet;
    using platform::Variant;
    sheet.Cells(2, 2).Select();
    sheet.FreezePanes(true);
    int c = 0;
    for (const tagSUBJECTINFO& subject : kept) {
        c += 2;
        sheet.Cells(1, c)
            .SetColumnWidth(12)
            .SetHorizontalAlignment(xlCenter)
            .SetVerticalAlignment(xlTop)
            .SetValue2(Variant(SheetLabel(SubjectNameWithType(subject), subject.ID)));
        sheet.Cells(1, c + 1).SetColumnWidth(5).SetHorizontalAlignment(xlCenter).SetValue2(Variant(QStringLiteral("节数")));
    }
    sheet.Cells(1, 1).SetColumnWidth(12);
    int r = 1;
    for (const tagINFO& banji : classes) {
        ++r;
        sheet.Cells(r, 1)
            .SetHorizontalAlignment(xlCenter)
            .SetVerticalAlignment(xlTop)
            .SetValue2(Variant(SheetLabel(banji.Quancheng, banji.ID)));
    }
    // Labels of two lines get the height of their lines (15 points each).
    for (int row = 1; row <= r; ++row)
        sheet.Cells(row, 1).SetRowHeight(RowHeightForText(sheet, row, 15));
}

void FrameForm(platform::sheet::Worksheet& sheet, std::size_t subjects, std::size_t classes) {
    using namespace platform::sheet;
    sheet.RangeBetween(sheet.Cells(1, 1), sheet.Cells(1 + int(classes), 1 + 2 * int(subjects)))
        .Borders()
        .SetColor(kDarkBlue)
        .SetWeight(xlThin);
}

}  // namespace

platform::sheet::Workbook BuildTeacherSubjectTemplate(const CSubjectIndex& subjects, const CInfoIndex& banji) {
    platform::sheet::Workbook book;
    const auto kept = KeptSubjects(subjects);
    const auto classes = Classes(banji);
    WriteForm(book.Worksheets(1), kept, classes);
    FrameForm(book.Worksheets(1), kept.size(), classes.size());
    return book;
}

platform::sheet::Workbook BuildTeacherSubjectWorkbook(const CSubjectIndex& subjects, const CInfoIndex& banji,
                                                      const CTeacherIndex& teachers,
                                                      const CTeacherSubjectIndex& saved) {
    using namespace platform::sheet;
    using platform::Variant;
    Workbook book;
    Worksheet& sheet = book.Worksheets(1);
    const auto kept = KeptSubjects(subjects);
    const auto classes = Classes(banji);
    WriteForm(sheet, kept, classes);
    for (std::size_t p = 0; p < classes.size(); ++p) {
        const int r = int(p) + 2;
        for (std::size_t k = 0; k < kept.size(); ++k) {
            // The class order runs by descending teacher ID within a class and subject: the
            // first one is the greatest.
            const int at = saved.FindFirstByBanjiIDAndSubjectID(classes[p].ID, kept[k].ID);
            if (at < 0)
                continue;
            const tagTEACHERSUBJECT rec = saved.GetAtByBanjiID(at);
            const int c = 2 * (int(k) + 1);
            sheet.Cells(r, c)
                .SetHorizontalAlignment(xlCenter)
                .SetVerticalAlignment(xlCenter)
                .SetValue2(Variant(teachers.GetByID(rec.TeacherID).Quancheng));
            sheet.Cells(r, c + 1).SetHorizontalAlignment(xlCenter).SetVerticalAlignment(xlCenter).SetValue2(Variant(rec.Num));
        }
    }
    FrameForm(sheet, kept.size(), classes.size());
    return book;
}

QString SkippedImportLines(const TeacherSubjectImportCounts& counts) {
    QString lines;
    if (counts.aboveOpen > 0)
        lines += QStringLiteral("\r\n有%1门任课超出班级剩余节数,未导入").arg(counts.aboveOpen);
    if (counts.belowGroups > 0)
        lines += QStringLiteral("\r\n有%1门任课少于其合班课、单双周课节数,未导入").arg(counts.belowGroups);
    if (counts.shared.Rows() > 0)
        lines += QStringLiteral("\r\n有%1门任课的教师有重名(%2),未导入").arg(counts.shared.Rows()).arg(counts.shared.List());
    if (counts.unknown.Rows() > 0)
        lines += QStringLiteral("\r\n有%1门任课的教师找不到(%2),未导入").arg(counts.unknown.Rows()).arg(counts.unknown.List());
    if (counts.noTeacher > 0)
        lines += QStringLiteral("\r\n有%1门任课没有填写教师,未导入").arg(counts.noTeacher);
    if (counts.notInGrade > 0)
        lines += QStringLiteral("\r\n有%1门任课的科目不是该班年级的选课,未导入").arg(counts.notInGrade);
    return lines + LeftOutLines(counts.leftOut, QStringLiteral("班级"),
                                QStringLiteral("有%1门任课的节数没有填写或不是正数,未导入"));
}

TeacherSubjectImportCounts ImportTeacherSubjectSheet(const platform::sheet::SheetData& sheet,
                                                     CTeacherSubjectData& data) {
    TeacherSubjectImportCounts counts;
    // The subjects of the header's column pairs, read once: pair j's at (j - 2) / 2, empty for
    // no subject of the course or a self-study one.
    std::vector<QString> subjects;
    for (int j = 2; j <= sheet.ColumnsCount(); j += 2) {
        const QString subjectID = SheetKey(sheet.Item(1, j), 3);
        const bool taught = !subjectID.isEmpty() && data.m_Subject.FindByID(subjectID) >= 0 &&
                            data.m_Subject.GetByID(subjectID).Type != kSelfStudy;
        subjects.push_back(taught ? subjectID : QString());
        if (!taught && (platform::sheet::ColumnHoldsValue(sheet, j, 2) || platform::sheet::ColumnHoldsValue(sheet, j + 1, 2)))
            ++counts.leftOut.unknownColumns;
    }
    const NameLookup teachers(data.m_Teacher);
    for (int i = 2; i <= sheet.RowsCount(); ++i) {
        const QString banjiID = SheetKey(sheet.Item(i, 1), 5);
        if (banjiID.isEmpty() || data.m_Banji.FindByID(banjiID) < 0) {
            // A row of a class the course lacks is told only when it gives some assignment.
            if (platform::sheet::RowHoldsValue(sheet, i, sheet.ColumnsCount(), 2))
                ++counts.leftOut.unknownRows;
            continue;
        }
        for (int j = 2; j <= sheet.ColumnsCount(); j += 2) {
            const QString& subjectID = subjects[(j - 2) / 2];
            if (subjectID.isEmpty())
                continue;
            const platform::Variant nameCell = sheet.Item(i, j);
            const platform::Variant periods = sheet.Item(i, j + 1);
            // A cell of blanks names nobody, not a teacher entered without a name; a pair of
            // such cells is no assignment.
            if (!platform::sheet::HoldsValue(nameCell)) {
                if (platform::sheet::HoldsValue(periods))
                    ++counts.noTeacher;
                continue;
            }
            // A name longer than a course keeps is no teacher's either.
            const std::optional<QString> name = platform::sheet::TextWithoutBlanks(nameCell, kMaxNameLength);
            const NameLookup::Match teacher = name ? teachers.Find(*name) : NameLookup::Match{};
            if (teacher.outcome == NameLookup::Outcome::None) {
                counts.unknown.Count(name ? QStringList{*name} : QStringList{});
                continue;
            }
            const int num = CellReadsAsNumber(periods) ? CellToInt(periods) : 0;
            if (num <= 0) {
                ++counts.leftOut.unreadable;
                continue;
            }
            // The teacher's ID is the course's own, judged when the course was opened.
            if (!CourseRowFits(QStringLiteral("TeacherSubject"),
                               {{"SubjectID", subjectID}, {"BanjiID", banjiID}, {"Num", num}})) {
                ++counts.refused;
                continue;
            }
            // A subject the class's grade does not have is not the grade's to give; more periods
            // than the grade gives are counted below with those beyond what is left.
            if (!data.m_GradeSubject.ContainsGradeIDAndSubjectID(GradeOfClass(banjiID), subjectID)) {
                ++counts.notInGrade;
                continue;
            }
            // A name two teachers bear names neither for sure: the pair is left out and told.
            if (teacher.outcome == NameLookup::Outcome::Shared) {
                counts.shared.Count(*name);
                continue;
            }
            const tagTEACHERSUBJECT rec{teacher.id, banjiID, subjectID, num};
            if (data.m_TeacherSubjectAll.Contains(rec)) {
                ++counts.present;
                continue;
            }
            if (num > data.OpenPeriods(banjiID, subjectID)) {
                ++counts.aboveOpen;
                continue;
            }
            if (num < data.GroupShareOf(rec).periods) {
                ++counts.belowGroups;
                continue;
            }
            ++counts.taken;
            data.m_TeacherSubjectAll.Insert(rec);
            QueueAddition(data.m_TeacherSubjectSaved, data.m_TeacherSubjectInsert, data.m_TeacherSubjectUpdate,
                          data.m_TeacherSubjectDelete, rec);
            data.NoteAddition(rec);
        }
    }
    return counts;
}

}  // namespace selection
