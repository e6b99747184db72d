/*
 * Drives the substitute register's window. The view is both a FormView over the dialog resource,
 * whose controls it finds by id, and the CDaikeRegister whose record sets it edits. After
 * OnInitialUpdate loads the register and fills the teacher, group and nature lists, every filter
 * control rebuilds m_DaikeShown through RefreshRecordList and refills the record list. Each row's
 * item data points back into m_DaikeShown's by-substitute order. Selecting records composes a
 * notice in the preview control, while the print, copy, export and import commands read the
 * current selection or m_DaikeShown. Adds, deletions and imports stay pending, with the save and
 * undo buttons enabled, until SaveChanges writes them or UndoChanges drops them.
 */
#include "substitute/CDaikeView.h"

#include "platform/db/DbError.h"
#include "platform/print/DefaultPrinter.h"
#include "platform/print/PrintDocument.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "printing/CSetCourseBiaoDayingYemian.h"
#include "platform/sheet/HandOver.h"
#include "platform/sheet/ImportCells.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/SheetReader.h"
#include "res/Dialog105.h"
#include "shell/CCourseFileDlg.h"
#include "substitute/DaikeSheets.h"
#include "shell/Globals.h"
#include "shell/ImportFileFault.h"
#include "shell/ShowComError.h"
#include "shell/WorkbookHandOver.h"
#include "substitute/ListEntries.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QPrinter>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QListWidget>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

using namespace platform::ui;
using substitute::InsertTop;
using substitute::SelectedData;

namespace {

// Weight 400 with the given face, height and underline; of the four notice fonts, only the field
// font is underlined.
LOGFONTW noticeFont(const char16_t* face, int height, bool underline) {
    LOGFONTW f;
    f.lfHeight = height;
    f.lfWeight = 400;
    f.lfUnderline = underline ? 1 : 0;
    f.lfPitchAndFamily = 0x10;
    f.lfFaceName = QString::fromUtf16(face);
    return f;
}

QDate toQDate(const COleDateTime& d) { return QDate(d.GetYear(), d.GetMonth(), d.GetDay()); }
// The time of day is dropped, so every date taken from a picker becomes midnight of that day.
COleDateTime dayOf(const QDate& d) { return COleDateTime(d.year(), d.month(), d.day(), 0, 0, 0); }


}  // namespace

CDaikeView::CDaikeView(QWidget* parent)
    : FormView(res::Dialog105(), parent),
      m_FontTitle(noticeFont(u"黑体", 30, false)),
      m_FontText(noticeFont(u"仿宋", 24, false)),
      m_FontField(noticeFont(u"宋体", 22, true)),
      m_FontLesson(noticeFont(u"仿宋", 24, false)) {
    // The range starts on 1 January of the current year, the same day OnInitialUpdate puts in the
    // start picker.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_StartDate = COleDateTime(now.GetYear(), 1, 1, 0, 0, 0);
    // No print date until the user picks one: a notice is dated the day it is composed.
    m_PrintDate.SetStatus(COleDateTime::null);
    m_PageSetup = DAYINGYEMIAN{297, 210, 20, 20, 20, 20, 9, 2};
    m_ExportMenu = new QMenu(this);
    // Each menu entry carries a command id that OnCommand maps to the same export as the matching
    // button; for example, 4044 and 1020 both export the absent teachers.
    static const std::pair<const char16_t*, int> entries[] = {
        {u"请假教师情况", 4044}, {u"代课教师情况", 4043}, {u"可导入数据", 4045}, {u"统计请假节数", 4042}, {u"统计代课节数", 4049}};
    for (const auto& [text, command] : entries) {
        QAction* action = m_ExportMenu->addAction(QString::fromUtf16(text));
        action->setData(command);
        connect(action, &QAction::triggered, this, [this, id = command] { OnCommand(id); });
    }
}

CDaikeView::~CDaikeView() = default;

QWidget* CDaikeView::CreateCustomControl(const ControlTemplate& control) {
    // Only the control with id 1159, the notice preview, is created here; every other id returns
    // null.
    if (control.id != 1159)
        return nullptr;
    return m_PrintCtrl = new CDaikePrintCtrl(Page());
}

void CDaikeView::OnInitialUpdate() {
    m_TeacherList = Item<QListWidget>(1057);
    m_GroupCombo = Item<QComboBox>(1040);
    m_NatureCodeCombo = Item<QComboBox>(1146);
    m_StartPicker = Item<QDateEdit>(1147);
    m_RecordList = Item<ListCtrl>(1097);
    m_PrintDatePicker = Item<QDateEdit>(1132);
    m_EndPicker = Item<QDateEdit>(1154);
    m_NatureCombo = Item<QComboBox>(1077);
    const QDate today = toQDate(COleDateTime::GetCurrentTime());
    // Signals are blocked so that setting the dates does not fire the date handlers, which would
    // refresh the list before the register is loaded.
    for (auto [picker, date] : {std::pair{m_StartPicker, toQDate(m_StartDate)}, std::pair{m_EndPicker, today},
                                std::pair{m_PrintDatePicker, today}}) {
        const QSignalBlocker block(picker);
        picker->setDate(date);
    }

    m_RecordList->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    // The user may reorder the columns by dragging their headers; the texts stay addressed by
    // their own columns, whatever the order shown.
    m_RecordList->horizontalHeader()->setSectionsMovable(true);
    // Several rows may be selected at once; the notice commands then merge them or print them one
    // by one.
    m_RecordList->SetSingleSelection(false);
    static const std::pair<const char16_t*, int> columns[] = {{u"代课教师", 80}, {u"被代教师", 80}, {u"课程内容", 245},
                                                              {u"原因", 200},     {u"日期", 90},     {u"性质", 50},
                                                              {u"周次", 65}};
    for (int c = 0; c < 7; ++c)
        m_RecordList->InsertColumn(c, QString::fromUtf16(columns[c].first), LVCFMT_LEFT, columns[c].second);
    // Selected rows get light grey text on dark blue; other rows use the list's own palette.
    m_RecordList->SetColorProvider([list = m_RecordList](int, int, bool selected) -> std::pair<QColor, QColor> {
        if (selected)
            return {QColor(200, 200, 200), QColor(0, 50, 150)};
        return {list->palette().color(QPalette::Text), list->palette().color(QPalette::Base)};
    });

    // Every choice of a group refills the teacher list, also a choice of the entry already shown
    // (全校 right after opening lists the teachers the other way round).
    connect(m_GroupCombo, &QComboBox::activated, this, &CDaikeView::OnSelchangeGroup);
    connect(Item<ListBox>(1057), &ListBox::selChange, this, &CDaikeView::RefreshRecordList);
    connect(m_NatureCombo, &QComboBox::currentIndexChanged, this, &CDaikeView::OnFilterChange);
    connect(m_NatureCodeCombo, &QComboBox::currentIndexChanged, this, &CDaikeView::OnSelchangeHiddenNature);
    connect(m_StartPicker, &QDateEdit::dateChanged, this, &CDaikeView::OnStartDateChange);
    connect(m_EndPicker, &QDateEdit::dateChanged, this, &CDaikeView::OnEndDateChange);
    connect(m_PrintDatePicker, &QDateEdit::dateChanged, this, &CDaikeView::SetPrintDate);
    // Only rows becoming selected count; a deselection does not rebuild the notice.
    connect(m_RecordList, &ListCtrl::itemStateChanged, this, [this](int, unsigned, unsigned now) {
        if (now & LVIS_SELECTED)
            OnRecordListItemChanged();
    });

    // A database error is shown and initialisation stops here, so the lists stay empty and neither
    // the add dialog nor the notice page is set up.
    try {
        Load(*g_pConnection);
    } catch (const platform::db::DbError& error) {
        ShowComError(error);
        return;
    }

    // Each teacher goes on top, so walking the name order backwards leaves the list in name order.
    // The data is the teacher's position in ID order, which is what ListFilter expects.
    for (int k = m_Teacher.GetSize() - 1; k >= 0; --k) {
        const tagTEACHERINFO t = m_Teacher.GetAtByName(k);
        InsertTop(m_TeacherList, t.Quancheng, m_Teacher.FindByID(t.ID));
    }
    // With no teachers there is no 全校 entry and no first listing.
    if (m_Teacher.GetSize() > 0) {
        InsertTop(m_TeacherList, QStringLiteral("全校"), -100);
        substitute::SelectRow(m_TeacherList, 0);
        RefreshRecordList();
    }
    for (int i = 0; i < m_Jiaoyanzu.GetSize(); ++i)
        InsertTop(m_GroupCombo, m_Jiaoyanzu.GetAt(i).Quancheng, i);
    InsertTop(m_GroupCombo, QStringLiteral("全校"), -100);
    for (int i = 0; i < m_Qingjia.GetSize(); ++i)
        InsertTop(m_NatureCombo, m_Qingjia.GetAt(i).Quancheng, i);
    InsertTop(m_NatureCombo, QStringLiteral("全部"), -100);
    // Index 0 is the 全校 or 全部 entry, put on top last. Signals are blocked so that choosing it
    // neither refills the teachers nor refreshes the records.
    for (QComboBox* combo : {m_GroupCombo, m_NatureCombo}) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(0);
    }

    if (auto* radio = Item<QAbstractButton>(1148))
        radio->setChecked(true);
    // Put on top one by one, so the combo reads 忽略, 公假, 事假, 病假. Index 0 therefore selects code 0,
    // the initial m_NatureCode.
    static const std::pair<const char16_t*, int> natures[] = {{u"病假", 3}, {u"事假", 2}, {u"公假", 1}, {u"忽略", 0}};
    for (const auto& [text, code] : natures)
        InsertTop(m_NatureCodeCombo, QString::fromUtf16(text), code);
    {
        const QSignalBlocker block(m_NatureCodeCombo);
        m_NatureCodeCombo->setCurrentIndex(0);
    }

    // The add dialog is created once here and centred on the view.
    m_AddDlg.m_pView = this;
    m_AddDlg.setParent(this, m_AddDlg.windowFlags());
    m_AddDlg.Create();
    m_AddDlg.move(mapToGlobal(rect().center()) - QPoint(m_AddDlg.width() / 2, m_AddDlg.height() / 2));

    // OnSize ignores resizes until this flag is set; the call then lays the form out once for the
    // current size.
    m_bLayoutReady = 1;
    OnSize(0, 0, 0);
    for (int id : {1110, 1111, 1112})
        if (auto* box = Item<QAbstractButton>(id))
            box->setChecked(true);
    // The notice page starts as portrait A4 (210 by 297 mm, orientation 1), whatever the
    // constructor set.
    m_PageSetup.paperWidthMm = 210;
    m_PageSetup.paperHeightMm = 297;
    m_PageSetup.orientation = 1;
    layOutNoticePage();
}

void CDaikeView::layOutNoticePage() {
    // Millimetres become screen pixels at the logical DPI. At 96 dpi one mm is about 3.78 px, so
    // A4 portrait is 793 by 1122 px and a 20 mm margin is 75 px; the notice is laid out inside the
    // margins.
    const double px = logicalDpiX() / 25.4, py = logicalDpiY() / 25.4;
    const int width = int(m_PageSetup.paperWidthMm * px), height = int(m_PageSetup.paperHeightMm * py);
    m_PrintCtrl->SetScrollSizes(width, height);
    m_PrintCtrl->Relayout(RECT{int(m_PageSetup.marginLeftMm * px), int(m_PageSetup.marginTopMm * py),
                               width - int(m_PageSetup.marginRightMm * px), height - int(m_PageSetup.marginBottomMm * py)});
}

std::vector<tagDAIKE> CDaikeView::SelectedRecords() const {
    std::vector<tagDAIKE> records;
    // Item data is the row's position in m_DaikeShown's by-substitute order, as fillRecordList set
    // it.
    for (int row : m_RecordList->GetSelectedItems())
        records.push_back(m_DaikeShown.GetAtBySubstitute(int(m_RecordList->GetItemData(row))));
    return records;
}

substitute::NoticeSources CDaikeView::NoticeSourcesNow() const {
    substitute::NoticeSources src;
    src.qingjia = &m_Qingjia;
    src.schoolShortName = m_School.Jiancheng;
    // The notices close with the print date when one was chosen, otherwise with the day on
    // which they are composed (read now, not when the window opened).
    src.today = m_PrintDate.GetStatus() == COleDateTime::valid ? m_PrintDate : COleDateTime::GetCurrentTime();
    src.fonts = {m_FontTitle, m_FontText, m_FontField, m_FontLesson};
    return src;
}

void CDaikeView::BuildNotices() {
    const std::vector<tagDAIKE> records = SelectedRecords();
    if (records.empty())
        return;
    // Works on a copy of the current notice, so its rcPage is kept while its runs are replaced.
    CDaikeTongzhi doc = m_PrintCtrl->GetTongzhi();
    doc.runs.clear();
    if (records.size() == 1) {
        substitute::ComposeSingle(doc, records.front(), NoticeSourcesNow(), substitute::NoticeWording::Preview);
    } else if (!substitute::ComposeMerged(doc, records, NoticeSourcesNow(), substitute::NoticeWording::Preview)) {
        MessageBox(this, QString::fromUtf16(substitute::kMergeMismatch), {}, MB_OK);
        return;
    }
    m_PrintCtrl->SetTongzhi(doc, true);
    m_PrintCtrl->Relayout(doc.rcPage);
}

void CDaikeView::printNotices(const QString& jobName, const std::vector<CDaikeTongzhi>& notices) {
    std::unique_ptr<QPrinter> printer = platform::print::OpenDefaultPrinter();
    if (!printer) {
        MessageBox(this, QStringLiteral("请检查默认打印机设置!"), QStringLiteral("错误"), MB_OK);
        return;
    }
    platform::print::PrintDocument job(*printer);
    job.SetOrientation(m_PageSetup.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Paper code 13 gets a custom page of the set size named 16K, code 8 gets A3, and anything
    // else gets A4.
    if (m_PageSetup.paperCode == 13)
        printer->setPageSize(QPageSize(QSizeF(m_PageSetup.paperWidthMm, m_PageSetup.paperHeightMm), QPageSize::Millimeter,
                                       QStringLiteral("16K")));
    else
        job.SetPaper(m_PageSetup.paperCode == 8 ? QPageSize::A3 : QPageSize::A4);
    // Printer pixels per screen pixel: 600 dpi over 96 gives 6.25, so the notice keeps on paper
    // the size it has on screen.
    const double sx = double(job.LogPixelsX()) / logicalDpiX();
    const double sy = double(job.LogPixelsY()) / logicalDpiY();
    if (!job.StartDoc(jobName))
        return;
    for (const CDaikeTongzhi& notice : notices) {
        // A page that fails to start stops the remaining notices, but the document is still ended.
        if (!job.StartPage())
            break;
        CDaikePrintCtrl::DrawTongzhi(*job.Painter(), notice, sx, sy);
        job.EndPage();
    }
    job.EndDoc();
}

void CDaikeView::PrintNoticesSingly() {
    const std::vector<tagDAIKE> records = SelectedRecords();
    if (records.empty())
        return;
    // Each notice starts as a copy of the preview so it keeps the page rectangle; the preview
    // itself is left as it was.
    const CDaikeTongzhi preview = m_PrintCtrl->GetTongzhi();
    std::vector<CDaikeTongzhi> notices;
    for (const tagDAIKE& rec : records) {
        CDaikeTongzhi doc = preview;
        // Composed in print wording and laid out again, so the printed page can differ from the
        // preview.
        substitute::ComposeSingle(doc, rec, NoticeSourcesNow(), substitute::NoticeWording::Print);
        CDaikePrintCtrl::LayoutTongzhi(doc, doc.rcPage);
        notices.push_back(doc);
    }
    printNotices(QStringLiteral("批量逐条打印代课通知"), notices);
}

void CDaikeView::PrintNoticesMerged() {
    const std::vector<tagDAIKE> records = SelectedRecords();
    if (records.empty())
        return;
    // Fewer than two records are refused with a hint.
    if (records.size() < 2) {
        MessageBox(this, QStringLiteral("请选择至少2条以上的记录"), QStringLiteral("提示"), MB_OK);
        return;
    }
    // The printer is checked before composing, so a missing printer leaves the preview as it was.
    if (!platform::print::HasDefaultPrinter()) {
        MessageBox(this, QStringLiteral("请检查默认打印机设置!"), QStringLiteral("错误"), MB_OK);
        return;
    }
    CDaikeTongzhi doc = m_PrintCtrl->GetTongzhi();
    if (!substitute::ComposeMerged(doc, records, NoticeSourcesNow(), substitute::NoticeWording::Print)) {
        MessageBox(this, QString::fromUtf16(substitute::kMergeMismatch), {}, MB_OK);
        return;
    }
    CDaikePrintCtrl::LayoutTongzhi(doc, doc.rcPage);
    // The merged notice also becomes the preview, even if printing later fails.
    m_PrintCtrl->SetTongzhi(doc, true);
    printNotices(QStringLiteral("合并打印代课通知"), {doc});
}

void CDaikeView::PageSetup() {
    CSetCourseBiaoDayingYemian dlg;
    dlg.m_Yemian = m_PageSetup;
    // Cancelling leaves the page setup and the layout unchanged.
    if (dlg.DoModal() != IDOK)
        return;
    m_PageSetup = dlg.m_Yemian;
    layOutNoticePage();
}

void CDaikeView::ShowExportMenu() {
    QWidget* button = GetDlgItem(1181);
    // The menu opens at the button's top-left corner.
    m_ExportMenu->popup(button->mapToGlobal(QPoint(0, 0)));
}

// Where the sheets used to stay open and unsaved in the spreadsheet program: saved under a name
// the user chooses and opened with the desktop's program.
void CDaikeView::exportSheet(const std::function<platform::sheet::Workbook()>& build, const QString& fileName) {
    HandOverWorkbook(build, fileName, this);
}

void CDaikeView::ExportAbsentTeachers() {
    exportSheet([this] { return substitute::BuildListSheet(m_DaikeShown, m_Qingjia, substitute::SheetTeacher::Absent); },
                QStringLiteral("请假教师情况.xlsx"));
}

void CDaikeView::ExportSubstitutes() {
    exportSheet([this] { return substitute::BuildListSheet(m_DaikeShown, m_Qingjia, substitute::SheetTeacher::Substitute); },
                QStringLiteral("代课教师情况.xlsx"));
}

void CDaikeView::ExportImportable() {
    exportSheet([this] { return substitute::BuildImportableSheet(m_DaikeShown); }, QStringLiteral("代课表.xlsx"));
}

void CDaikeView::ExportLeaveTotals() {
    exportSheet(
        [this] { return substitute::BuildTotalsSheet(m_DaikeShown, m_Teacher, m_Qingjia, substitute::SheetTeacher::Absent); },
        QStringLiteral("统计请假节数.xlsx"));
}

void CDaikeView::ExportSubstituteTotals() {
    exportSheet([this] {
        return substitute::BuildTotalsSheet(m_DaikeShown, m_Teacher, m_Qingjia, substitute::SheetTeacher::Substitute);
    },
                QStringLiteral("统计代课节数.xlsx"));
}

// Rows of a chosen file join the register as pending additions; nothing reaches the course
// until 保存.
void CDaikeView::ImportDaike() {
    // Rows are taken only at slots of the week as stored now: the school's days and periods may
    // have changed since the register opened. Their classes and subjects are found among the
    // course's as stored now too.
    CSchoolRecord week;
    substitute::CourseNames names;
    try {
        week.Load(*g_pConnection);
        CInfoIndex classes;
        classes.Load(*g_pConnection, CInfoIndex::Table::BanjiInfo);
        CSubjectIndex subjects;
        subjects.Load(*g_pConnection);
        for (const tagINFO& c : classes.IDArray())
            names.classes << c.Jiancheng;
        for (const tagSUBJECTINFO& c : subjects.IDArray())
            names.subjects << c.Quancheng;
        names.teachers = TeacherNames();
    } catch (const platform::db::DbError& e) {
        ShowComError(e);
        return;
    }
    CCourseFileDlg fileDlg(true, QStringLiteral("*.xls"), QStringLiteral("代课表.xls"),
                           QStringLiteral("Excel文件(*.xls;*.xlsx;*.ods)|*.xls;*.xlsx;*.ods|所有文件(*.*)|*.*|"), this);
    fileDlg.m_strCaption = QStringLiteral("导入代课");
    fileDlg.m_strOkText = QStringLiteral("导入");
    if (fileDlg.DoModal() != IDOK)
        return;
    const QString path = fileDlg.GetPathName();
    // A path that is not an existing file is reported, and nothing is read.
    if (!QFileInfo(path).isFile()) {
        MessageBox(this, path + QStringLiteral(" 不存在!"), {}, MB_OK);
        return;
    }
    platform::sheet::SheetData sheet;
    const platform::sheet::SheetResult read = platform::sheet::ReadImportSheet(path, sheet);
    // A file that could not be read shows why, and that alone: no row was taken (the file is
    // read whole before any is), so there is nothing to sum up. An empty sheet simply imports
    // nothing and says so.
    if (!read) {
        ShowImportFileFault(this, read.detail);
        return;
    }
    // Nothing is drawn while the rows are taken: the rows found absent from the register join
    // it together after the last, and the list is refreshed once.
    std::vector<tagDAIKE> taken;
    // ImportRows checks each row against m_DaikeWorking and the freshly read week and names; each
    // row it accepts is collected here.
    const substitute::ImportCounts counts =
        substitute::ImportRows(sheet, m_DaikeWorking, week, names, [&taken](const tagDAIKE& rec) { taken.push_back(rec); });
    AddImported(std::move(taken));
    RefreshRecordList();
    // The save buttons are enabled only when at least one row was imported, but the summary is
    // shown in every case.
    if (counts.imported > 0)
        enableSave(true);
    MessageBox(this, substitute::DaikeImportSummary(counts), {}, MB_OK);
}

void CDaikeView::CopyNoticeText() {
    const QString text = m_PrintCtrl->GetTongzhi().PlainText();
    QClipboard* clipboard = QApplication::clipboard();
    // Without a clipboard, nothing is copied and no message is shown.
    if (!clipboard)
        return;
    clipboard->setText(text);
    // The message shows the copied text itself.
    MessageBox(this, text, QStringLiteral("复制成功"), MB_OK);
}

void CDaikeView::SetPrintDate() {
    // Until the picker changes, m_PrintDate stays null and notices are dated the day they are
    // composed.
    m_PrintDate = dayOf(m_PrintDatePicker->date());
    DAIKETONGZHILAYOUT layout = m_PrintCtrl->GetLayout();
    // The date also goes into the fifth block of the free page layout.
    layout.blocks[4].text = substitute::NoticeDate(m_PrintDate);
    m_PrintCtrl->SetLayout(layout);
}

bool CDaikeView::OnCommand(int id) {
    // Returns true for every id it handles; each export can be reached from both a button id and
    // the export menu's id.
    switch (id) {
    case 1015: ShowAddDialog(); return true;
    case 1016: DeleteSelected(); return true;
    case 1017: SaveChanges(); return true;
    case 1066: UndoChanges(); return true;
    case 1065: BuildNotices(); return true;
    case 1064: PrintNoticesSingly(); return true;
    case 1067: PrintNoticesMerged(); return true;
    case 1175: CopyNoticeText(); return true;
    case 1160: PageSetup(); return true;
    case 1181: ShowExportMenu(); return true;
    case 1180: ImportDaike(); return true;
    case 4044:
    case 1020: ExportAbsentTeachers(); return true;
    case 4043:
    case 1018: ExportSubstitutes(); return true;
    case 4045:
    case 1179: ExportImportable(); return true;
    case 4042:
    case 1023: ExportLeaveTotals(); return true;
    case 4049:
    case 1026: ExportSubstituteTotals(); return true;
    case 1063: OnFilterChange(); return true;
    case 1148: OnRangeBefore(); return true;
    case 1149: OnRangeAfter(); return true;
    case 1150: OnRangeCurrent(); return true;
    case 1110: OnCheckPublicLeave(); return true;
    case 1111: OnCheckPersonalLeave(); return true;
    case 1112: OnCheckSickLeave(); return true;
    default: return false;
    }
}

void CDaikeView::RefreshRecordList() {
    ListFilter filter;
    // A nature combo with nothing selected gives a filter entry that is not chosen, which lists
    // every nature.
    filter.teacherChosen = SelectedData(m_TeacherList, filter.teacherData);
    filter.natureChosen = SelectedData(m_NatureCombo, filter.natureData);
    RefreshShown(filter);
    // Dates are shown with leading zeros here; only the refill after a deletion drops them.
    fillRecordList(false);
}

void CDaikeView::fillRecordList(bool dayWithoutZeros) {
    // Blocked so that rebuilding the rows does not fire selection changes and rebuild the notice.
    const QSignalBlocker block(m_RecordList);
    m_RecordList->DeleteAllItems();
    // Rows are inserted at the top in reverse order, so row k ends up showing position k. With
    // three records, 2 goes in first, then 1 and 0 above it.
    for (int i = m_DaikeShown.GetSize() - 1; i >= 0; --i) {
        const QStringList texts = RowTexts(m_DaikeShown.GetAtBySubstitute(i), dayWithoutZeros);
        const int row = m_RecordList->InsertItem(0, texts.at(0));
        for (int c = 1; c < texts.size(); ++c)
            m_RecordList->SetItemText(row, c, texts.at(c));
        m_RecordList->SetItemData(row, i);
    }
}

void CDaikeView::OnSelchangeGroup() {
    qint64 data = 0;
    if (!SelectedData(m_GroupCombo, data))
        return;
    const QSignalBlocker block(m_TeacherList);
    m_TeacherList->clear();
    // -100 means 全校; otherwise the data is a position in m_Jiaoyanzu, and teachers are matched by
    // that group's ID.
    const QString group = data == -100 ? QString() : m_Jiaoyanzu.GetAt(int(data)).ID;
    // Walking forward while inserting on top lists the teachers in reverse name order.
    for (int k = 0; k < m_Teacher.GetSize(); ++k) {
        const tagTEACHERINFO t = m_Teacher.GetAtByName(k);
        if (data == -100 || t.JiaoyanID == group)
            InsertTop(m_TeacherList, t.Quancheng, m_Teacher.FindByID(t.ID));
    }
    if (data == -100 && m_Teacher.GetSize() > 0)
        InsertTop(m_TeacherList, QStringLiteral("全校"), -100);
    // Nothing is left selected and the list's signals are blocked, so the record list keeps its
    // old filter until a teacher is picked.
    m_TeacherList->setCurrentRow(-1);
    m_TeacherList->clearSelection();
}

void CDaikeView::OnStartDateChange() {
    // A new start day also becomes the filter's reference day.
    m_Filter.StartDate = m_Filter.RefDate = dayOf(m_StartPicker->date());
    RefreshRecordList();
}

void CDaikeView::OnEndDateChange() {
    m_Filter.EndDate = dayOf(m_EndPicker->date());
    RefreshRecordList();
}

void CDaikeView::OnRecordListItemChanged() {
    if (m_RecordList->GetSelectedCount() == 1)
        BuildNotices();
}

void CDaikeView::OnRangeBefore() {
    // Modes 1, 2 and 3 are the filter's three range modes, chosen by commands 1148, 1149 and 1150.
    m_Filter.Mode = 1;
    RefreshRecordList();
}
void CDaikeView::OnRangeAfter() {
    m_Filter.Mode = 2;
    RefreshRecordList();
}
void CDaikeView::OnRangeCurrent() {
    m_Filter.Mode = 3;
    RefreshRecordList();
}

void CDaikeView::OnCheckPublicLeave() {
    // The flags are 1 or 0, read from the check box when the command arrives.
    m_CheckPublic = Item<QAbstractButton>(1110)->isChecked() ? 1 : 0;
    RefreshRecordList();
}
void CDaikeView::OnCheckPersonalLeave() {
    m_CheckPersonal = Item<QAbstractButton>(1111)->isChecked() ? 1 : 0;
    RefreshRecordList();
}
void CDaikeView::OnCheckSickLeave() {
    m_CheckSick = Item<QAbstractButton>(1112)->isChecked() ? 1 : 0;
    RefreshRecordList();
}

void CDaikeView::OnSelchangeHiddenNature() {
    qint64 data = 0;
    if (!SelectedData(m_NatureCodeCombo, data))
        return;
    // The code stored in the item is 0, 1, 2 or 3, as inserted in OnInitialUpdate.
    m_NatureCode = int(data);
    RefreshRecordList();
}

void CDaikeView::ShowAddDialog() {
    if (m_AddDlg.m_TeacherList) {  // the window exists: shown where it was, nothing reloaded
        m_AddDlg.showNormal();
        m_AddDlg.raise();
        m_AddDlg.activateWindow();
        return;
    }
    m_AddDlg.m_pView = this;
    m_AddDlg.setParent(this, m_AddDlg.windowFlags());
    m_AddDlg.Create();
    // A newly created dialog is shown 100 px right of and below the place where it was created.
    const QPoint at = m_AddDlg.pos();
    m_AddDlg.showNormal();
    m_AddDlg.move(at + QPoint(100, 100));
}

void CDaikeView::addDialogMessage(const QString& text) {
    // The error is parented to the add dialog when that dialog exists, and to no window otherwise.
    MessageBox(m_AddDlg.m_TeacherList ? &m_AddDlg : nullptr, text, QStringLiteral("出错了"), MB_OK);
}

int CDaikeView::AddDaike(tagDAIKE record) {
    QString refusal;
    // The register refuses a clash with a reason, which is shown over the add dialog; nothing
    // changes then, and 0 is returned.
    if (!CDaikeRegister::AddDaike(record, &refusal)) {
        addDialogMessage(refusal);
        return 0;
    }
    RefreshRecordList();
    // The save and undo buttons are enabled only while additions or deletions are pending.
    if (AddedOrDeleted())
        enableSave(true);
    return 1;
}

void CDaikeView::DeleteSelected() {
    std::vector<int> positions;
    for (int row : m_RecordList->GetSelectedItems())
        positions.push_back(int(m_RecordList->GetItemData(row)));
    // Deletes by position in m_DaikeShown, then refills the list from that set without filtering
    // again, now with dates that drop leading zeros.
    DeleteShown(positions);
    fillRecordList(true);
    if (AddedOrDeleted())
        enableSave(true);
}

bool CDaikeView::SaveChanges() {
    try {
        // On a database error the error is shown, the pending changes stay, and the buttons stay
        // enabled.
        CDaikeRegister::SaveChanges(*g_pConnection);
    } catch (const platform::db::DbError& error) {
        ShowComError(error);
        return false;
    }
    enableSave(false);
    return true;
}

void CDaikeView::UndoChanges() {
    CDaikeRegister::UndoChanges();
    RefreshRecordList();
    enableSave(false);
}

void CDaikeView::enableSave(bool enable) {
    // 1017 and 1066 are the save and undo buttons, enabled or disabled together.
    GetDlgItem(1017)->setEnabled(enable);
    GetDlgItem(1066)->setEnabled(enable);
}

void CDaikeView::resizeEvent(QResizeEvent* event) {
    FormView::resizeEvent(event);
    OnSize(0, event->size().width(), event->size().height());
}

// The arguments are ignored; the sizes come from the viewport.
void CDaikeView::OnSize(int, int, int) {
    if (!m_bLayoutReady)
        return;
    // The form scrolls only in a direction in which the window is smaller than 1680 x 480.
    const QSize client = maximumViewportSize();
    // A 1200 by 700 window gives a 1680 by 700 page, so the form scrolls horizontally only.
    const int right = std::max(client.width(), 1680);
    const int bottom = std::max(client.height(), 480);
    Page()->resize(right, bottom);

    auto setTop = [this](int id, int top) {
        if (QWidget* w = GetDlgItem(id))
            w->move(w->x(), top);
    };
    QWidget* list = GetDlgItem(1097);
    // The record list is stretched to 80 px above the page bottom only if it would then be taller
    // than 60 px.
    if (bottom - 80 - list->y() > 60)
        list->resize(list->width(), bottom - 80 - list->y());
    QWidget* preview = GetDlgItem(1159);
    preview->setGeometry(preview->x(), preview->y(), right - preview->x(), bottom - 80 - preview->y());
    preview->update();
    QWidget* teachers = GetDlgItem(1057);
    // If the teacher list would be 70 px tall or less, the buttons and the separator keep their
    // places.
    if (bottom - 80 - teachers->y() <= 70)
        return;
    teachers->resize(teachers->width(), bottom - 80 - teachers->y());
    // The command buttons and the print date picker line up 50 px above the bottom; the other rows
    // sit at 45 and 70 px.
    for (int id : {1015, 1064, 1065, 1016, 1017, 1066, 1181, 1180, 1067, 1160, 1175, 1020, 1018, 1023, 1026, 1132})
        setTop(id, bottom - 50);
    setTop(1161, bottom - 45);
    for (int id : {1098, 1156, 1157})
        setTop(id, bottom - 70);
    QWidget* separator = GetDlgItem(1158);
    separator->setGeometry(separator->x(), bottom - 75, std::max(right, Page()->width()) - separator->x(), 2);
    separator->update();
}
