#include "entry/TeacherSheet.h"
#include "platform/sheet/SheetReader.h"

#include "data/FieldReaders.h"
#include "data/NameLookup.h"
#include "data/SchoolRecordCheck.h"
#include "platform/sheet/ImportCells.h"
#include "platform/sheet/Range.h"
#include "platform/sheet/SheetConstants.h"
#include "platform/variant/Characters.h"

#include <iterator>
#include <optional>

namespace entry {
namespace {

struct HeaderColumn {
    const char16_t* text;
    double width;
};
constexpr HeaderColumn kHeader[] = {
    {u"教师全称", 12}, {u"简称", 6}, {u"教研组", 15}, {u"所属年级", 15}, {u"任课节数", 10},
};

// The five columns of the layout.
constexpr int kColumns = int(std::size(kHeader));

// A text of the sheet without its blanks, when it can be a name of the course: nothing when it is
// longer than any name (see platform::sheet::TextWithoutBlanks).
std::optional<QString> nameWithoutBlanks(const platform::Variant& value) {
    return platform::sheet::TextWithoutBlanks(value, kMaxNameLength);
}

// A group or grade named by the sheet: its full name without blanks, or nothing.
QString lookupName(const platform::Variant& value) { return nameWithoutBlanks(value).value_or(QString()); }

}  // namespace

platform::sheet::Workbook BuildTeacherWorkbook(const CTeacherIndex& teachers, const CTeacherCascadeData& names) {
    using namespace platform::sheet;
    Workbook book;
    Worksheet& sheet = book.Worksheets(1);
    // Row 1 and column A stay in view while scrolling.
    sheet.Cells(2, 2).Select();
    sheet.FreezePanes(true);
    for (int c = 1; c <= 5; ++c) {
        Range cell = sheet.Cells(1, c);
        cell.SetColumnWidth(kHeader[c - 1].width);
        cell.SetValue2(platform::Variant(QString::fromUtf16(kHeader[c - 1].text)));
    }
    int row = 2;
    for (const tagTEACHERINFO& t : teachers.NameArray()) {
        sheet.Cells(row, 1).SetValue2(platform::Variant(t.Quancheng));
        sheet.Cells(row, 2).SetValue2(platform::Variant(t.Jiancheng));
        sheet.Cells(row, 3).SetValue2(platform::Variant(names.JiaoyanzuName(t.JiaoyanID)));
        sheet.Cells(row, 4).SetValue2(platform::Variant(names.GradeName(t.GradeID)));
        sheet.Cells(row, 5).SetValue2(platform::Variant(t.Num));
        ++row;
    }
    Range all = sheet.RangeBetween(sheet.Cells(1, 1), sheet.Cells(row - 1, 5));
    all.SetHorizontalAlignment(xlCenter);
    all.SetVerticalAlignment(xlTop);
    all.Borders().SetColor(0xAA0000).SetWeight(xlThin);
    sheet.Cells(2, 2).Select();
    return book;
}

TeacherImportCounts ReadTeacherRows(const platform::sheet::SheetData& sheet, const CTeacherCascadeData& names,
                                    const CTeacherIndex& present,
                                    const std::function<bool(tagTEACHERINFO& teacher)>& add) {
    TeacherImportCounts counts;
    // The sheet's names are read without their blanks; the stored ones are compared so too.
    NameLookup teachers(present);
    const NameLookup groups(names.m_JiaoyanzuInfo);
    const NameLookup grades(names.m_GradeInfo);
    for (int r = 2; r <= sheet.RowsCount(); ++r) {
        // A row with nothing in its columns (or only white space, or empty texts) is no teacher.
        if (!platform::sheet::RowHoldsValue(sheet, r, kColumns))
            continue;
        const std::optional<QString> name = nameWithoutBlanks(sheet.Item(r, 1));
        // A name of nothing but blanks names no one either: the row is counted, so the clerk
        // learns that a teacher written there was left out.
        if (name && name->isEmpty()) {
            ++counts.unnamed;
            continue;
        }
        // A name one teacher or several bear is there already, whichever of them it is.
        if (name && teachers.Find(*name).outcome != NameLookup::Outcome::None) {
            ++counts.existing;
            continue;
        }
        // A name or short name longer than a course keeps is no teacher's already: refused.
        const std::optional<QString> shortName = nameWithoutBlanks(sheet.Item(r, 2));
        if (!name || !shortName) {
            ++counts.refused;
            continue;
        }
        // Periods that read as no number are not taken for 0: the clerk is told and fixes the row.
        const platform::Variant periods = sheet.Item(r, 5);
        if (platform::sheet::HoldsValue(periods) && !CellReadsAsNumber(periods)) {
            ++counts.unreadable;
            continue;
        }
        tagTEACHERINFO teacher;
        teacher.Quancheng = *name;
        teacher.Jiancheng = *shortName;
        // An empty cell names no group, even when some group was entered without a name; a name
        // no group bears leaves the teacher without one.
        const QString group = lookupName(sheet.Item(r, 3));
        const NameLookup::Match groupMatch = group.isEmpty() ? NameLookup::Match{} : groups.Find(group);
        teacher.JiaoyanID = groupMatch.id;
        const QString grade = lookupName(sheet.Item(r, 4));
        const NameLookup::Match gradeMatch = grade.isEmpty() ? NameLookup::Match{} : grades.Find(grade);
        teacher.GradeID = gradeMatch.id;
        teacher.Num = CellToInt(periods);
        if (!CourseRowFits(QStringLiteral("TeacherInfo"), {{"Quancheng", teacher.Quancheng},
                                                          {"Jiancheng", teacher.Jiancheng},
                                                          {"JiaoyanID", teacher.JiaoyanID},
                                                          {"GradeID", teacher.GradeID},
                                                          {"Num", teacher.Num}})) {
            ++counts.refused;
            continue;
        }
        // A group or grade whose name several bear is not guessed: the teacher is left out and
        // the name told, so the clerk can tell them apart and import the row again.
        QStringList shared;
        if (groupMatch.outcome == NameLookup::Outcome::Shared)
            shared << group;
        if (gradeMatch.outcome == NameLookup::Outcome::Shared)
            shared << grade;
        if (!shared.isEmpty()) {
            counts.shared.Count(shared);
            continue;
        }
        if (!add(teacher)) {
            ++counts.noID;
            continue;
        }
        ++counts.imported;
        teachers.Add(teacher.Quancheng, teacher.ID);
        // The teacher is taken without a group or grade no record bears; the names are told.
        QStringList unknown;
        if (!group.isEmpty() && groupMatch.outcome == NameLookup::Outcome::None)
            unknown << group;
        if (!grade.isEmpty() && gradeMatch.outcome == NameLookup::Outcome::None)
            unknown << grade;
        if (!unknown.isEmpty())
            counts.unknown.Count(unknown);
    }
    return counts;
}

QString TeacherImportSummary(const TeacherImportCounts& counts) {
    QString summary = QString::asprintf("共导入成功%d位教师\r\n有%d位教师已有", counts.imported, counts.existing);
    if (counts.unnamed > 0)
        summary += QString::asprintf("\r\n有%d行没有教师全称,未导入", counts.unnamed);
    if (counts.unreadable > 0)
        summary += QString::asprintf("\r\n有%d位教师的任课节数不是数字,未导入", counts.unreadable);
    if (counts.refused > 0)
        summary += QString::asprintf("\r\n有%d位教师的数据超出允许的范围,未导入", counts.refused);
    if (counts.shared.Rows() > 0)
        summary += QStringLiteral("\r\n有%1位教师的教研组或年级有重名(%2),未导入").arg(counts.shared.Rows()).arg(counts.shared.List());
    if (counts.noID > 0)
        summary += QString::asprintf("\r\n有%d位教师因教师编号已用完,未导入", counts.noID);
    if (counts.unknown.Rows() > 0)
        summary += QStringLiteral("\r\n有%1位教师的教研组或年级找不到(%2),导入时留空")
                       .arg(counts.unknown.Rows())
                       .arg(counts.unknown.List());
    return summary;
}

}  // namespace entry
