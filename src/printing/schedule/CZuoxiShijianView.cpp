/*
 * Loads the school and the named parts of the day from the shared connection, fills the part
 * combo, lays the table m_Biao out for a screen page and gives the preview pane a pointer to it,
 * so later relayouts show there without handing it over again. Each edit first reads the controls
 * into the members with DoDataExchange(true), then runs the matching ZuoxiShijianSchedule
 * operation, then brings the list rows and the preview up to date. m_nSelItem is the row that
 * Modify works on. Printing lays the table out for the printer's page, then scales the page back
 * for the screen.
 */
#include "printing/schedule/CZuoxiShijianView.h"

#include "data/SchoolRecordCheck.h"
#include "platform/db/DbError.h"
#include "platform/print/DefaultPrinter.h"
#include "platform/print/PrintDocument.h"
#include "platform/print/PrintFailure.h"
#include "platform/ui/CharacterLimit.h"
#include "platform/ui/FieldTyping.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/variant/Blanks.h"
#include "printing/schedule/CZuoxishijianYuelanView.h"
#include "printing/schedule/ZuoxiShijianDraw.h"
#include "printing/schedulemodel/ZuoxiShijianLayout.h"
#include "res/Dialog174.h"
#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPrinter>
#include <QTimeEdit>

using namespace platform::ui;

namespace {
// The date the labels open on; while it is invalid the current date is used instead.
QDate g_today;
// Zero, the default, means the widget's logical resolution is used; a positive value set through
// the testing seam replaces it.
int g_dpiX = 0;
int g_dpiY = 0;

// Identifiers of the controls in the dialog template the form is built from; Item and GetDlgItem
// look controls up by them.
enum : int {
    IDC_WUBIE = 1096, IDC_ITEMS = 1097, IDC_YUELAN_POS = 1098, IDC_SAVE = 1045, IDC_PRINT = 1116,
    IDC_START = 1105, IDC_END = 1106, IDC_NAME = 1107, IDC_INSERT = 1108, IDC_BEFORE = 1110,
    IDC_MODIFY = 1109, IDC_DELETE = 1111, IDC_EARLIER = 1112, IDC_MINUTES = 1033, IDC_LATER = 1113,
};
// Given to the preview pane as its object name, written as a decimal string.
constexpr int kPreviewPaneId = 0xE900;

}  // namespace

void CZuoxiShijianView::SetTodayForTesting(const QDate& date) { g_today = date; }
void CZuoxiShijianView::SetScreenResolutionForTesting(int dpiX, int dpiY) {
    g_dpiX = dpiX;
    g_dpiY = dpiY;
}

CZuoxiShijianView::CZuoxiShijianView(QWidget* parent) : FormView(res::Dialog174(), parent) {}

int CZuoxiShijianView::ScreenDpiX() const { return g_dpiX > 0 ? g_dpiX : logicalDpiX(); }
int CZuoxiShijianView::ScreenDpiY() const { return g_dpiY > 0 ? g_dpiY : logicalDpiY(); }

// Each date-time picker of the template becomes an hour:minute time edit; any other class gets
// nullptr.
QWidget* CZuoxiShijianView::CreateCustomControl(const ControlTemplate& c) {
    if (c.className != QStringLiteral("SysDateTimePick32"))
        return nullptr;
    auto* picker = new QTimeEdit(Page());
    picker->setDisplayFormat(QStringLiteral("HH:mm"));
    picker->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    platform::ui::TypeByField(picker);
    return picker;
}

// The designed size is taken before OnSize first resizes the page, and the controls are fetched
// before any loading so that error paths can use them.
void CZuoxiShijianView::OnInitialUpdate() {
    m_designedSize = Page()->size();
    m_Yemian = ScreenPage(ScreenDpiX(), ScreenDpiY());
    m_pConnection = g_pConnection.get();
    m_ctlEndTime = Item<QTimeEdit>(IDC_END);
    m_ctlStartTime = Item<QTimeEdit>(IDC_START);
    m_ctlYuelanPos = GetDlgItem(IDC_YUELAN_POS);
    m_ctlWubie = Item<QComboBox>(IDC_WUBIE);
    m_ctlItems = Item<ListCtrl>(IDC_ITEMS);
    // An item's name takes no more than a course may hold.
    platform::ui::LimitCharacters(Item<QLineEdit>(IDC_NAME),
                                  CourseTextLongest(QStringLiteral("ZuoxiShijian"), QStringLiteral("name")));

    // A database error is shown and the window minimized, but set-up goes on, so the form is still
    // complete without the data.
    if (m_pConnection && m_pConnection->IsOpen()) {
        try {
            LoadSchool(*m_pConnection);
        } catch (const platform::db::DbError& e) {
            ShowComError(e);
            MinimizeAfterError();
        }
    }

    m_ctlItems->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_ctlItems->InsertColumn(0, QStringLiteral("项目"), LVCFMT_CENTER, 100);
    m_ctlItems->InsertColumn(1, QStringLiteral("起始时间"), LVCFMT_CENTER, 100);
    m_ctlItems->InsertColumn(2, QStringLiteral("终止时间"), LVCFMT_CENTER, 100);
    // Selected rows in white on blue, whatever the style draws.
    m_ctlItems->SetColorProvider([](int, int, bool selected) -> std::pair<QColor, QColor> {
        if (selected)
            return {Qt::white, QColor(0, 0, 225)};
        return {};
    });

    if (m_pConnection && m_pConnection->IsOpen()) {
        try {
            for (const QString& name : LoadSchedule(*m_pConnection))
                AddWubieEntry(name);
        } catch (const platform::db::DbError& e) {
            ShowComError(e);
            MinimizeAfterError();
        }
    }

    // The labels use the seam's date when it is set; the table is then laid out for the screen
    // page.
    SetLabels(g_today.isValid() ? g_today : QDate::currentDate());
    LayoutScheduleTable(m_Biao, m_Yemian);

    m_pYuelanView = new CZuoxishijianYuelanView(Page());
    m_pYuelanView->setObjectName(QString::number(kPreviewPaneId));
    const QRect place = m_ctlYuelanPos->geometry();
    // The pane starts at the placeholder's top-left corner and takes the page's size; the scroll
    // area gets 60 and 50 extra pixels of margin.
    m_pYuelanView->setGeometry(place.left(), place.top(), m_Yemian.width, m_Yemian.height);
    m_pYuelanView->SetScrollSizes(m_Yemian.width + 60, m_Yemian.height + 50);
    m_pYuelanView->m_pBiao = &m_Biao;
    m_pYuelanView->show();
    m_pYuelanView->Invalidate();

    // The checkbox starts checked, and the pickers and fields show the members' starting values.
    m_bInsertBefore = 1;
    DoDataExchange(false);
    // With no part chosen ChosenWubie is empty, so every handler that needs a part returns early
    // until the user picks one.
    m_ctlWubie->setCurrentIndex(-1);
    connect(m_ctlWubie, &QComboBox::activated, this, [this] { RefillItemList(); });
    connect(m_ctlItems, &ListCtrl::itemClicked, this, [this](int row, int) { OnItemClick(row); });
    // A click beside the rows forgets the remembered row.
    m_ctlItems->viewport()->installEventFilter(this);
    OnSize();
}

// A release on the list's viewport away from any row sets m_nSelItem to -1, so Modify does nothing
// afterwards; the event is passed on in every case.
bool CZuoxiShijianView::eventFilter(QObject* watched, QEvent* event) {
    if (m_ctlItems && watched == m_ctlItems->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_ctlItems->indexAt(mouse->position().toPoint()).isValid())
            OnItemClick(-1);
    }
    return FormView::eventFilter(watched, event);
}

// Minimizes the nearest enclosing MDI sub-window; does nothing when there is none.
void CZuoxiShijianView::MinimizeAfterError() {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            sub->showMinimized();
            return;
        }
}

// Example: with "A" and "C" listed, adding "B" stops at 1; an equal name goes after the existing
// one. Signals are blocked so the insertion raises no activation.
void CZuoxiShijianView::AddWubieEntry(const QString& name) {
    // The list keeps its entries sorted, whatever order they come in.
    int at = 0;
    while (at < m_ctlWubie->count() && QString::compare(m_ctlWubie->itemText(at), name) <= 0)
        ++at;
    const QSignalBlocker quiet(m_ctlWubie);
    m_ctlWubie->insertItem(at, name);
}

// Empty when the combo is missing or has no current entry.
QString CZuoxiShijianView::ChosenWubie() const {
    return m_ctlWubie && m_ctlWubie->currentIndex() >= 0 ? m_ctlWubie->currentText() : QString();
}

// True for the identifiers handled here; false passes any other command on.
bool CZuoxiShijianView::OnCommand(int id) {
    switch (id) {
    case IDC_INSERT: InsertItem(); return true;
    case IDC_MODIFY: ModifyItem(); return true;
    case IDC_BEFORE: ToggleInsertBefore(); return true;
    case IDC_DELETE: DeleteItem(); return true;
    case IDC_EARLIER: ShiftEarlier(); return true;
    case IDC_LATER: ShiftLater(); return true;
    case IDC_SAVE: SaveSchedule(); return true;
    case IDC_PRINT: PrintSchedule(); return true;
    default: return false;
    }
}

// Writing to the controls blocks their signals, so setting the times or the checkbox raises no
// handlers. The times are seconds since the epoch, shown as local time of day.
void CZuoxiShijianView::DoDataExchange(bool saveAndValidate) {
    auto* name = Item<QLineEdit>(IDC_NAME);
    auto* before = Item<QCheckBox>(IDC_BEFORE);
    auto* minutes = Item<QLineEdit>(IDC_MINUTES);
    if (saveAndValidate) {
        m_timeStart = ReadPicker(m_ctlStartTime);
        m_timeEnd = ReadPicker(m_ctlEndTime);
        m_strName = name->text();
        m_bInsertBefore = before->isChecked() ? 1 : 0;
        bool ok = false;
        // Text such as "abc" or an empty field fails toInt; the message is shown but the caller
        // still carries on.
        const int value = platform::BlanksTrimmed(minutes->text()).toInt(&ok);
        if (ok) {
            m_nShiftMinutes = value;
        } else {
            // The number stays as it was; the handler goes on with it.
            MessageBox(this, QStringLiteral("请输入一个整数。"), {}, MB_OK | MB_ICONEXCLAMATION);
            minutes->setFocus();
        }
        return;
    }
    const QSignalBlocker quietStart(m_ctlStartTime);
    const QSignalBlocker quietEnd(m_ctlEndTime);
    m_ctlStartTime->setTime(QDateTime::fromSecsSinceEpoch(m_timeStart, Qt::LocalTime).time());
    m_ctlEndTime->setTime(QDateTime::fromSecsSinceEpoch(m_timeEnd, Qt::LocalTime).time());
    name->setText(m_strName);
    const QSignalBlocker quietBefore(before);
    before->setChecked(m_bInsertBefore != 0);
    minutes->setText(QString::number(m_nShiftMinutes));
}

// Example: "07:45" gives hour 7, minute 45; a part that is missing reads as 0.
ScheduleTime CZuoxiShijianView::ReadPicker(const QTimeEdit* picker) const {
    // The shown hour and minute on 1 January 2000; the picker's date does not count.
    const QStringList parts = picker->text().split(QLatin1Char(':'));
    const int hour = parts.value(0).toInt();
    const int minute = parts.value(1).toInt();
    return MakeTimeOfDay(hour, minute);
}

void CZuoxiShijianView::SetRowTexts(int row, const tagZUOXISHIJIAN_XIANGMU& item) {
    m_ctlItems->SetItemText(row, 0, item.name);
    m_ctlItems->SetItemText(row, 1, FormatHourMinute(item.start));
    m_ctlItems->SetItemText(row, 2, FormatHourMinute(item.end));
}

// Does nothing when no part is chosen, leaving the list as it was; otherwise clears the remembered
// row and rebuilds the rows in the part's item order. An unknown part leaves the list empty.
void CZuoxiShijianView::RefillItemList() {
    const QString wubie = ChosenWubie();
    if (wubie.isEmpty())
        return;
    m_nSelItem = -1;
    m_ctlItems->DeleteAllItems();
    if (const ZUOXISHIJIANWUBIE* part = m_Biao.PartNamed(wubie)) {
        for (const auto& item : part->items) {
            const int row = m_ctlItems->InsertItem(m_ctlItems->GetItemCount(), item.name);
            SetRowTexts(row, item);
        }
    }
}

// The row is remembered even when it is -1 or out of range; only a row in range copies its item
// into the members and the controls.
void CZuoxiShijianView::OnItemClick(int row) {
    m_nSelItem = row;
    if (row < 0)
        return;
    const ZUOXISHIJIANWUBIE* part = m_Biao.PartNamed(ChosenWubie());
    if (!part || row >= int(part->items.size()))
        return;
    const auto& item = part->items[std::size_t(row)];
    m_strName = item.name;
    m_timeStart = item.start;
    m_timeEnd = item.end;
    DoDataExchange(false);
}

// Refuses an empty name or an end before the start. The schedule returns the new item's index, or
// a negative value when nothing is inserted; the list row goes in at that same index, so rows stay
// in step with the part's items.
void CZuoxiShijianView::InsertItem() {
    const QString wubie = ChosenWubie();
    if (wubie.isEmpty())
        return;
    DoDataExchange(true);
    if (m_strName.isEmpty() || EndBeforeStartRefused())
        return;
    const int at = ZuoxiShijianSchedule::InsertItem(wubie, m_strName, m_timeStart, m_timeEnd);
    if (at < 0)
        return;
    const auto& item = m_Biao.PartNamed(wubie)->items[std::size_t(at)];
    m_ctlItems->InsertItem(at, item.name);
    SetRowTexts(at, item);
    RelayoutAndRepaint();
}

// Needs a remembered row. The name is not checked for being empty here; after the change only a
// repaint follows, with no relayout.
void CZuoxiShijianView::ModifyItem() {
    const QString wubie = ChosenWubie();
    if (wubie.isEmpty() || m_nSelItem == -1)
        return;
    DoDataExchange(true);
    if (EndBeforeStartRefused())
        return;
    if (!ZuoxiShijianSchedule::ModifyItem(wubie, m_strName, m_timeStart, m_timeEnd))
        return;
    SetRowTexts(m_nSelItem, m_Biao.PartNamed(wubie)->items[std::size_t(m_nSelItem)]);
    Repaint();
}

void CZuoxiShijianView::ToggleInsertBefore() { m_bInsertBefore = m_bInsertBefore ? 0 : 1; }

// The returned index, when not negative, is the row removed from the list; the table is relaid out
// either way.
void CZuoxiShijianView::DeleteItem() {
    const QString wubie = ChosenWubie();
    if (wubie.isEmpty())
        return;
    const int deleted = ZuoxiShijianSchedule::DeleteItem(wubie);
    if (deleted >= 0)
        m_ctlItems->DeleteItem(deleted);
    RelayoutAndRepaint();
}

// The controls are read first so that the shift uses the minutes now typed.
void CZuoxiShijianView::ShiftEarlier() {
    const QString wubie = ChosenWubie();
    if (wubie.isEmpty())
        return;
    DoDataExchange(true);
    Shift(wubie, true);
}

void CZuoxiShijianView::ShiftLater() {
    const QString wubie = ChosenWubie();
    if (wubie.isEmpty())
        return;
    DoDataExchange(true);
    Shift(wubie, false);
}

// Refused and OutOfRange each show their message and leave the list as it is; after a shift the
// whole list is rebuilt, since every item's times may have moved.
void CZuoxiShijianView::Shift(const QString& wubie, bool earlier) {
    switch (ShiftItems(wubie, earlier)) {
    case ShiftResult::Refused:
        AfxMessageBox(QStringLiteral("请输入小于360分钟的提前量!"), MB_OK);
        return;
    case ShiftResult::OutOfRange:
        AfxMessageBox(QStringLiteral("时间超出范围:提前或推迟后的时间不能离开前后一天!"), MB_OK);
        return;
    case ShiftResult::Nothing: return;
    case ShiftResult::Shifted: break;
    }
    RefillItemList();
    Repaint();
}

void CZuoxiShijianView::SaveSchedule() { SaveChanges(); }

// False when there is no open connection, or when the save throws a database error, which is
// shown.
bool CZuoxiShijianView::SaveChanges() {
    if (!m_pConnection || !m_pConnection->IsOpen())
        return false;
    try {
        ZuoxiShijianSchedule::SaveSchedule(*m_pConnection);
    } catch (const platform::db::DbError& e) {
        ShowComError(e);
        return false;
    }
    return true;
}

// An item that ends before it begins cannot be meant; it is refused before it reaches the schedule.
bool CZuoxiShijianView::EndBeforeStartRefused() {
    if (m_timeEnd >= m_timeStart)
        return false;
    AfxMessageBox(QStringLiteral("结束时间不能早于开始时间!"), MB_OK | MB_ICONEXCLAMATION);
    m_ctlEndTime->setFocus();
    return true;
}

// Without a default printer only the message is shown, and the screen layout stays untouched.
// Otherwise the page is taken from the printer's resolution on A4 portrait and the table laid out
// for it before drawing.
void CZuoxiShijianView::PrintSchedule() {
    std::unique_ptr<QPrinter> printer = platform::print::OpenDefaultPrinter();
    if (!printer) {
        MessageBox(this, QStringLiteral("错误!"), QStringLiteral("请检查默认打印机设置"), MB_OKCANCEL);
        return;
    }
    platform::print::PrintDocument doc(*printer);
    doc.SetOrientation(QPageLayout::Portrait);
    doc.SetPaper(QPageSize::A4);
    const int printerX = doc.LogPixelsX();
    const int printerY = doc.LogPixelsY();
    m_Yemian = PrinterPage(doc.HorzRes(), doc.VertRes(), printerX, printerY);
    LayoutScheduleTable(m_Biao, m_Yemian);

    doc.StartDoc(QStringLiteral("作息时间表"));
    // EndPage is called only after StartPage succeeds, but EndDoc is called in any case, so the
    // document is always closed.
    const bool started = doc.StartPage();
    if (started) {
        if (QPainter* painter = doc.Painter())
            DrawScheduleTable(*painter, m_Biao);
        doc.EndPage();
    }
    const bool printed = doc.EndDoc() && started;

    // Back to the screen, in the proportions of the printer's page.
    m_Yemian = ScalePage(m_Yemian, ScreenDpiX(), ScreenDpiY(), printerX, printerY);
    LayoutScheduleTable(m_Biao, m_Yemian);
    if (m_pYuelanView) {
        m_pYuelanView->SetScrollSizes(m_Yemian.width, m_Yemian.height);
        m_pYuelanView->m_pBiao = &m_Biao;
        m_pYuelanView->Invalidate();
    }
    // The failure is reported only after the screen layout has been put back.
    if (!printed)
        platform::print::ReportPrintFailure(this, doc);
}

void CZuoxiShijianView::RelayoutAndRepaint() {
    LayoutScheduleTable(m_Biao, m_Yemian);
    Repaint();
}

void CZuoxiShijianView::Repaint() {
    if (m_pYuelanView)
        m_pYuelanView->Invalidate();
}

void CZuoxiShijianView::resizeEvent(QResizeEvent* event) {
    FormView::resizeEvent(event);
    OnSize();
}

// Returns early until OnInitialUpdate has fetched the list. The page is never smaller than its
// designed size. When the client area is taller than 250 px, the buttons are moved to the bottom.
void CZuoxiShijianView::OnSize() {
    if (!m_ctlItems)
        return;  // not yet built
    // The form fills the window; below its designed size it scrolls.
    const QSize client = viewport()->size();
    Page()->resize(client.expandedTo(m_designedSize));
    const QRect area(QPoint(0, 0), client);
    if (area.height() > 250) {
        for (int id : {1108, 1110, 1114, 1109, 1111, 1112, 1033, 1113, 1115}) {
            QWidget* w = GetDlgItem(id);
            if (!w)
                continue;
            const int gap = (id == 1114 || id == 1115) ? 25 : 30;
            QRect r = w->geometry();
            // Example: client height 400 gives area.bottom() 399, so a gap of 30 puts the bottom
            // at 369, ending 30 px above the lower edge; controls 1114 and 1115 use 25 instead.
            r.moveBottom(area.bottom() + 1 - gap - 1);
            w->setGeometry(r);
        }
        QRect list = m_ctlItems->geometry();
        list.setBottom(area.bottom() + 1 - 80 - 1);
        m_ctlItems->setGeometry(list);
    }
    if (m_pYuelanView) {
        QRect r = m_pYuelanView->geometry();
        // Example: client width 800 gives 790 from the first term, so the pane ends 10 px from the
        // right edge (15 px at the bottom), yet it is never under 100 px wide or tall.
        r.setRight(std::max(area.right() + 1 - 10, r.left() + 100) - 1);
        r.setBottom(std::max(area.bottom() + 1 - 15, r.top() + 100) - 1);
        m_pYuelanView->setGeometry(r);
        m_pYuelanView->SetScrollSizes(m_Yemian.width, m_Yemian.height);
    }
}
