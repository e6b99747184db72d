#include "substitute/DaikeSheets.h"

#include "data/FieldReaders.h"
#include "data/NameLookup.h"
#include "data/SchoolRecord.h"
#include "data/SchoolRecordCheck.h"
#include "platform/sheet/ImportCells.h"
#include "platform/sheet/Range.h"
#include "platform/sheet/SheetConstants.h"
#include "platform/sheet/SheetReader.h"
#include "platform/variant/Characters.h"
#include "substitute/DaikeTeachers.h"

#include <cmath>

using namespace platform::sheet;
using platform::Variant;

namespace substitute {

namespace {

constexpr int kBorderColour = 11141120;  // blue 170
// The columns of the importable layout.
constexpr int kImportColumns = 9;
// A date typed as text is short ("2024年3月5日 10:30"); a longer text is no date and is not parsed.
constexpr qsizetype kLongestDateText = 64;

struct Column {
    const char16_t* header;
    double width;
};

Worksheet& startSheet(Workbook& book, const std::vector<Column>& columns) {
    Worksheet& sheet = book.Worksheets(1);
    sheet.Cells(2, 1).Select();
    sheet.FreezePanes(true);
    for (int c = 1; c <= int(columns.size()); ++c) {
        Range cell = sheet.Cells(1, c);
        cell.SetHorizontalAlignment(xlCenter);
        cell.SetColumnWidth(columns[c - 1].width);
        cell.SetValue2(QString::fromUtf16(columns[c - 1].header));
    }
    return sheet;
}

void centred(Worksheet& sheet, int row, int column, const Variant& value) {
    Range cell = sheet.Cells(row, column);
    cell.SetHorizontalAlignment(xlCenter);
    cell.SetValue2(value);
}

void dateCell(Worksheet& sheet, int row, int column, const COleDateTime& date) {
    Range cell = sheet.Cells(row, column);
    cell.SetNumberFormatLocal(QStringLiteral("yyyy-mm-dd"));
    cell.SetHorizontalAlignment(xlCenter);
    cell.SetValue2(date.GetStatus() == COleDateTime::valid ? Variant(date) : Variant());
}

// A key of a row (the leave type) without its blanks. A text longer than `longest` keeps them,
// so that the course's check refuses it as it stands, at a cost bounded whatever it holds.
QString withoutBlanks(const Variant& value, qsizetype longest = kMaxNameLength) {
    return TextWithoutBlanks(value, longest).value_or(CellText(value));
}

// A name of a row as the cell holds it, without the blanks at its ends; bounded as withoutBlanks.
QString trimmed(const Variant& value, qsizetype longest = kMaxNameLength) {
    return TextTrimmed(value, longest).value_or(CellText(value));
}

void border(Worksheet& sheet, int bottom, int right) {
    sheet.RangeBetween(sheet.Cells(1, 1), sheet.Cells(bottom, right)).Borders().SetColor(kBorderColour).SetWeight(xlThin);
}

}  // namespace

Workbook BuildListSheet(const CDaikeIndex& shown, const CInfoIndex& qingjia, SheetTeacher first) {
    const bool absent = first == SheetTeacher::Absent;
    Workbook book;
    Worksheet& sheet = startSheet(book, {{absent ? u"请假教师" : u"代课教师", 8},
                                         {absent ? u"代课教师" : u"请假教师", 8},
                                         {u"课程内容", 35},
                                         {u"原因", 35},
                                         {u"代课日期", 12},
                                         {u"代课性质", 8},
                                         {u"周次", 8}});
    const int n = shown.GetSize();
    for (int i = 0; i < n; ++i) {
        const tagDAIKE r = absent ? shown.GetAtByAbsent(i) : shown.GetAtBySubstitute(i);
        const int row = i + 2;
        centred(sheet, row, 1, absent ? r.YTeacher : r.MTeacher);
        centred(sheet, row, 2, absent ? r.MTeacher : r.YTeacher);
        sheet.Cells(row, 3).SetValue2(TimesliceText(r.Timeslice) + QLatin1Char(' ') + r.Banji + QLatin1Char(' ') + r.Subject);
        sheet.Cells(row, 4).SetValue2(r.Yuanyin);
        dateCell(sheet, row, 5, r.Riqi);
        centred(sheet, row, 6, qingjia.GetByID(r.Xingzhi).Quancheng);
        centred(sheet, row, 7, QString::asprintf("第%d周", r.Zhouci));
    }
    border(sheet, n + 1, 7);
    return book;
}

Workbook BuildTotalsSheet(const CDaikeIndex& shown, const CTeacherIndex& teachers, const CInfoIndex& qingjia,
                          SheetTeacher grouping) {
    const bool absent = grouping == SheetTeacher::Absent;
    const int N = qingjia.GetSize();
    Workbook book;
    Worksheet& sheet = book.Worksheets(1);
    sheet.Cells(2, 1).Select();
    sheet.FreezePanes(true);
    auto header = [&](int column, double width, const QString& text) {
        Range cell = sheet.Cells(1, column);
        cell.SetHorizontalAlignment(xlCenter);
        cell.SetColumnWidth(width);
        cell.SetValue2(text);
    };
    header(1, absent ? 12 : 8, absent ? QStringLiteral("请假教师") : QStringLiteral("代课教师"));
    for (int k = 1; k <= N; ++k)
        header(1 + k, 8, qingjia.GetAt(k - 1).Quancheng);
    header(N + 2, 8, QStringLiteral("总节数"));
    int r = 1;
    for (int t = 0; t < teachers.GetSize(); ++t) {
        const QString name = teachers.GetAtByName(t).Quancheng;
        const int first = absent ? shown.FindFirstByAbsent(name) : shown.FindFirstBySubstitute(name);
        const int last = absent ? shown.FindLastByAbsent(name) : shown.FindLastBySubstitute(name);
        if (first < 0 || last < 0)
            continue;
        ++r;
        centred(sheet, r, 1, name);
        for (int k = 1; k <= N; ++k) {
            const QString id = qingjia.GetAt(k - 1).ID;
            int count = 0;
            for (int p = first; p <= last; ++p)
                count += (absent ? shown.GetAtByAbsent(p) : shown.GetAtBySubstitute(p)).Xingzhi == id ? 1 : 0;
            centred(sheet, r, 1 + k, count);
        }
        centred(sheet, r, N + 2, last - first + 1);
    }
    border(sheet, r, N + 2);
    return book;
}

Workbook BuildImportableSheet(const CDaikeIndex& shown) {
    Workbook book;
    Worksheet& sheet = startSheet(book, {{u"代课教师", 8},
                                         {u"被代教师", 8},
                                         {u"班级", 12},
                                         {u"课节", 8},
                                         {u"科目", 12},
                                         {u"原因", 35},
                                         {u"代课日期", 12},
                                         {u"代课性质", 8},
                                         {u"周次", 8}});
    const int n = shown.GetSize();
    for (int i = 0; i < n; ++i) {
        const tagDAIKE r = shown.GetAtBySubstitute(i);
        const int row = i + 2;
        centred(sheet, row, 1, r.MTeacher);
        centred(sheet, row, 2, r.YTeacher);
        sheet.Cells(row, 3).SetValue2(r.Banji);
        sheet.Cells(row, 4).SetValue2(r.Timeslice.Code());
        sheet.Cells(row, 5).SetValue2(r.Subject);
        sheet.Cells(row, 6).SetValue2(r.Yuanyin);
        dateCell(sheet, row, 7, r.Riqi);
        Range nature = sheet.Cells(row, 8);
        nature.SetHorizontalAlignment(xlCenter);
        nature.SetNumberFormatLocal(QStringLiteral("@"));
        nature.SetValue2(r.Xingzhi);
        centred(sheet, row, 9, r.Zhouci);
    }
    border(sheet, n + 1, 9);
    return book;
}

tagDAIKE ReadImportRow(const SheetData& sheet, int row) {
    using platform::sheet::CellText;
    tagDAIKE r;
    r.MTeacher = trimmed(sheet.Item(row, 1));
    r.YTeacher = trimmed(sheet.Item(row, 2));
    r.Banji = trimmed(sheet.Item(row, 3), kMaxClassNameLength);
    r.Timeslice = SplitTimeslice(CellToInt(sheet.Item(row, 4)));
    r.Subject = trimmed(sheet.Item(row, 5));
    r.Yuanyin = CellText(sheet.Item(row, 6));
    // A date is kept as its serial number, a date typed as text is read as one; either is kept
    // to the day, as the register compares dates by the day. No date leaves the record null.
    const Variant date = sheet.Item(row, 7);
    r.Riqi.SetStatus(COleDateTime::null);
    if (date.vt() == platform::VT_R8 || date.vt() == platform::VT_DATE) {
        const double serial = VariantToDateTime(date).m_dt;
        if (std::isfinite(serial) && serial >= 1 && serial < 2958466)
            r.Riqi = COleDateTime(std::floor(serial));
    } else if (date.vt() == platform::VT_BSTR && date.text().size() <= kLongestDateText) {
        COleDateTime parsed;
        // Digits typed full-width ("２０２４-３-５") are the date they show.
        if (parsed.ParseDateTime(platform::BlanksTrimmed(platform::HalfWidthForms(date.text()))) && parsed.m_dt >= 1)
            r.Riqi = COleDateTime(std::floor(parsed.m_dt));
    }
    r.Xingzhi = withoutBlanks(sheet.Item(row, 8));
    r.Zhouci = CellToInt(sheet.Item(row, 9));
    r.Beizhu.clear();
    return r;
}

bool IdentifiesSubstitution(const tagDAIKE& r) {
    return !platform::IsBlankText(r.MTeacher) && !platform::IsBlankText(r.YTeacher) &&
           r.Riqi.GetStatus() == COleDateTime::valid && r.Timeslice.Code() > 0;
}

QString DaikeImportSummary(const ImportCounts& counts) {
    QString summary = QString::asprintf("共导入成功%d门代课\r\n有%d门代课已有", counts.imported, counts.existing);
    if (counts.skipped > 0)
        summary += QString::asprintf("\r\n有%d行缺少教师、日期或节次,未导入", counts.skipped);
    if (counts.unreadable > 0)
        summary += QString::asprintf("\r\n有%d行的日期或节次无法识别,未导入", counts.unreadable);
    if (counts.refused > 0)
        summary += QString::asprintf("\r\n有%d行的课节不是本校的上课时间或数据超出范围,未导入", counts.refused);
    if (counts.shared.Rows() > 0)
        summary += QStringLiteral("\r\n有%1门代课的教师有重名(%2),未导入").arg(counts.shared.Rows()).arg(counts.shared.List());
    return summary;
}

ImportCounts ImportRows(const SheetData& sheet, const CDaikeIndex& working, const CSchoolRecord& week,
                        const CourseNames& course, const std::function<void(const tagDAIKE&)>& add) {
    ImportCounts counts;
    const StoredNames teachers(course.teachers), classes(course.classes), subjects(course.subjects);
    // A name that is one of the course's, blanks aside, is written as the course stores it (looked
    // up only for a row the course can hold, so a name of a million characters costs nothing
    // more); any other is kept as the row gives it. A class or subject whose name two stored ones
    // share, blanks aside, is kept as given too: it does not tell substitutions apart.
    const auto asStored = [](const StoredNames& names, QString& name) {
        const NameLookup::Match match = names.Find(name);
        if (match.outcome == NameLookup::Outcome::Unique)
            name = match.id;
        return match.outcome;
    };
    // The register's substitutes and absent teachers by day and slot, each teacher known as the
    // rows' names are found (blanks aside, as the course stores it), and so the rows taken.
    HeldSlots held(working, teachers);
    for (int row = 2; row <= sheet.RowsCount(); ++row) {
        // A row that holds nothing (cells only formatted, or holding empty texts) is no record.
        if (!RowHoldsValue(sheet, row, kImportColumns))
            continue;
        tagDAIKE r = ReadImportRow(sheet, row);
        if (!IdentifiesSubstitution(r)) {
            // A date or slot cell that holds something unread is told apart from an empty one.
            const bool slotUnread = r.Timeslice.Code() <= 0 && HoldsValue(sheet.Item(row, 4));
            const bool dateUnread = r.Riqi.GetStatus() != COleDateTime::valid && HoldsValue(sheet.Item(row, 7));
            ++(slotUnread || dateUnread ? counts.unreadable : counts.skipped);
            continue;
        }
        // A value the course cannot hold would be saved and then keep the course from opening.
        if (!CourseRowFits(QStringLiteral("Daike"),
                           {{"MTeacher", r.MTeacher},
                            {"YTeacher", r.YTeacher},
                            {"Banji", r.Banji},
                            {"Timeslice", r.Timeslice.Code()},
                            {"Subject", r.Subject},
                            {"Yuanyin", r.Yuanyin},
                            {"Riqi", Variant(r.Riqi)},
                            {"Xingzhi", r.Xingzhi},
                            {"Zhouci", r.Zhouci},
                            {"Beizhu", r.Beizhu}},
                           &week)) {
            ++counts.refused;
            continue;
        }
        // A teacher's name that two of the course's teachers bear, blanks aside, and neither as
        // written, could be either: the row is left out and the name told, not guessed.
        QStringList shared;
        for (QString* name : {&r.MTeacher, &r.YTeacher})
            if (asStored(teachers, *name) == NameLookup::Outcome::Shared)
                shared << *name;
        if (!shared.isEmpty()) {
            counts.shared.Count(shared);
            continue;
        }
        asStored(classes, r.Banji);
        asStored(subjects, r.Subject);
        // A row taken before counts as held too: a sheet holding a substitution twice takes it
        // once, and a second row for one teacher's slot is no second substitution.
        if (held.Holds(r)) {
            ++counts.existing;
            continue;
        }
        held.Add(r);
        add(r);
        ++counts.imported;
    }
    return counts;
}

}  // namespace substitute
