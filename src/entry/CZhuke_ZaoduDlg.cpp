/*
 * Edits the links between main subjects and morning readings. OnInitDialog loads the subjects and
 * the stored links. Subjects of type 1 fill list 1029 and those of type 3 fill list 1120. The
 * links are shown in list 1097. Adding and deleting change only the working set m_ZhukeZaoduAll,
 * and FillLinkList rebuilds every row from it afterwards. m_ZhukeZaoduSaved keeps the loaded
 * links. Saving first asks about the units the change would leave stranded or unplaced, then
 * writes through SaveLinks; discarding puts the stored links back. The save and discard buttons
 * are enabled only while HasPendingChanges reports something.
 */
#include "entry/CZhuke_ZaoduDlg.h"

#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include "platform/db/DbError.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "res/Dialog170.h"

#include <QListWidget>
#include <QSignalBlocker>

using namespace platform::ui;

CZhuke_ZaoduDlg::CZhuke_ZaoduDlg(QWidget* parent) : Dialog(res::Dialog170(), parent) {
    OnCommandId(1060, [this] { OnAdd(); });
    OnCommandId(1036, [this] { OnDelete(); });
    OnCommandId(1051, [this] { OnSave(); });
    OnCommandId(1052, [this] { OnDiscardChanges(); });
    // Enter with no button focused ends the dialog as Escape does, so it asks the same question.
    OnCommandId(IDOK, [this] { OnClosePrompt(); });
    OnCommandId(IDCANCEL, [this] { OnClosePrompt(); });
}

bool CZhuke_ZaoduDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    m_LinkList = Item<ListCtrl>(1097);
    m_ZhukeList = Item<QListWidget>(1029);
    m_ZaoduList = Item<QListWidget>(1120);
    m_LinkList->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_LinkList->SetSingleSelection(true);
    m_LinkList->InsertColumn(0, QStringLiteral("主科"), LVCFMT_CENTER, 120);
    m_LinkList->InsertColumn(1, QStringLiteral("早读"), LVCFMT_CENTER, 120);
    m_LinkList->SetColorProvider(
        [this](int item, int subItem, bool selected) { return OnCustomDrawList(item, subItem, selected); });

    // Both tables are read before anything is shown, so a failure leaves the dialog empty.
    CSubjectIndex subjects;
    CZhukeZaoduMap links;
    try {
        if (!g_pConnection)
            throw platform::db::DbError(QStringLiteral("SQLite"), QStringLiteral("数据库未打开"), 21, {});
        subjects.Load(*g_pConnection);
        links.Load(*g_pConnection);
    } catch (const platform::db::DbError& e) {
        MessageBox(this,
                   QStringLiteral("访问出错:") + e.Source() + QLatin1Char(' ') + e.Description() + QLatin1Char('\n') +
                       e.ErrorMessage(),
                   QStringLiteral("错误提示"), MB_OK);
        return false;
    }
    // These members are assigned only after both loads succeed, and the saved and working link
    // sets start out equal.
    m_Subject = subjects;
    m_ZhukeZaoduSaved = links;
    m_ZhukeZaoduAll = links;
    for (int i = 0; i < m_Subject.GetSize(); ++i) {
        const tagSUBJECTINFO subject = m_Subject.GetAt(i);
        // Type 1 subjects are offered as main subjects and type 3 subjects as readings; a subject
        // of any other type appears in neither box.
        QListWidget* box = subject.Type == 1 ? m_ZhukeList : subject.Type == 3 ? m_ZaoduList : nullptr;
        if (!box)
            continue;
        auto* entry = new QListWidgetItem(subject.Quancheng);
        // The item's data is the subject's index in m_Subject, which SelectedSubjectID maps back
        // to an ID. Inserting each at the top lists the subjects in reverse load order.
        entry->setData(Qt::UserRole, i);
        box->insertItem(0, entry);
    }
    FillLinkList();
    return true;
}

QString CZhuke_ZaoduDlg::SubjectName(const QString& id) const { return m_Subject.GetByID(id).Quancheng; }

// Only the first selected item counts. No selection gives an empty ID, and OnAdd then does
// nothing.
QString CZhuke_ZaoduDlg::SelectedSubjectID(const QListWidget* box) const {
    const auto selected = box->selectedItems();
    if (selected.isEmpty())
        return {};
    return m_Subject.GetAt(selected.first()->data(Qt::UserRole).toInt()).ID;
}

void CZhuke_ZaoduDlg::FillLinkList() {
    // Blocking signals keeps the rebuild from firing selection handlers. Each row's data is its
    // position i as read back through GetAtByZaoduID, and SelectLinkRow and OnDelete use it to map
    // a row back to its link.
    const QSignalBlocker blocker(m_LinkList);
    m_LinkList->clearSelection();
    m_LinkList->DeleteAllItems();
    for (int i = 0; i < m_ZhukeZaoduAll.GetSize(); ++i) {
        const typeZHUKE_ZAODU link = m_ZhukeZaoduAll.GetAtByZaoduID(i);
        const int row = m_LinkList->InsertItem(i, SubjectName(link.ZhukeID));
        m_LinkList->SetItemData(row, i);
        m_LinkList->SetItemText(row, 1, SubjectName(link.ZaoduID));
    }
}

void CZhuke_ZaoduDlg::SelectRow(int row) {
    m_LinkList->clearSelection();
    m_LinkList->SetItemSelected(row, true);
    // NoUpdate moves the current index to the row without touching the selection made just above.
    m_LinkList->selectionModel()->setCurrentIndex(m_LinkList->model()->index(row, 0), QItemSelectionModel::NoUpdate);
    m_LinkList->scrollToItem(m_LinkList->item(row, 0));
    m_LinkList->setFocus();
}

template <class Match>
void CZhuke_ZaoduDlg::SelectLinkRow(Match match) {
    // Only the first matching row is selected.
    for (int row = 0; row < m_LinkList->GetItemCount(); ++row) {
        if (match(m_ZhukeZaoduAll.GetAtByZaoduID(int(m_LinkList->GetItemData(row))))) {
            SelectRow(row);
            return;
        }
    }
}

void CZhuke_ZaoduDlg::OnAdd() {
    const QString zhukeID = SelectedSubjectID(m_ZhukeList);
    const QString zaoduID = SelectedSubjectID(m_ZaoduList);
    if (zhukeID.isEmpty() || zaoduID.isEmpty())
        return;
    const typeZHUKE_ZAODU link{zhukeID, zaoduID};
    // A reading and a main subject may each have at most one link. The reading is checked first,
    // so when both are taken only the reading's row is shown and named.
    if (m_ZhukeZaoduAll.FindByZaoduID(zaoduID) >= 0) {
        SelectLinkRow([&](const typeZHUKE_ZAODU& l) { return l.ZaoduID == zaoduID; });
        MessageBox(this, QStringLiteral("选择的早读已存在关联!"), {}, MB_OK);
        return;
    }
    if (m_ZhukeZaoduAll.FindByZhukeID(zhukeID) >= 0) {
        SelectLinkRow([&](const typeZHUKE_ZAODU& l) { return l.ZhukeID == zhukeID; });
        MessageBox(this, QStringLiteral("选择的主科已存在关联!"), {}, MB_OK);
        return;
    }
    // The row whose data equals the index AddLink returned is selected after the rebuild; for
    // example, an index of 2 selects the row carrying data 2.
    const int at = AddLink(link);
    FillLinkList();
    for (int row = 0; row < m_LinkList->GetItemCount(); ++row)
        if (m_LinkList->GetItemData(row) == at)
            SelectRow(row);
    SetButtons();
}

void CZhuke_ZaoduDlg::OnDelete() {
    const auto selected = m_LinkList->GetSelectedItems();
    if (selected.empty())
        return;
    const int at = int(m_LinkList->GetItemData(selected.front()));
    // A row whose data lies outside the working set deletes nothing.
    if (at < 0 || at >= m_ZhukeZaoduAll.GetSize())
        return;
    DeleteLink(m_ZhukeZaoduAll.GetAtByZaoduID(at));
    FillLinkList();
    SetButtons();
}

// Returns true only when the links were written. It returns false with no connection, with nothing
// pending, when the user answers no, when SaveLinks fails or on a database error. The close prompt
// uses this result.
bool CZhuke_ZaoduDlg::OnSave() {
    try {
        if (!g_pConnection || !HasPendingChanges())
            return false;
        // A morning-reading pair or group whose reading loses its link is never placed again:
        // it goes with the link, once the clerk has agreed.
        const Stranded stranded = FindStranded(*g_pConnection, PendingPairChange());
        QString question;
        if (!stranded.units.empty())
            question = QStringLiteral("发现有删除关联操作,执行后将删除依赖所删关联的%1,且不可恢复。\r\n")
                           .arg(StrandedNamed(stranded.before, stranded.units));
        // Ordinary readings stay with their links gone or moved, and so do those a deleted pair or
        // group took: those the run's first option can no longer place are named, judged on the
        // course as the save leaves it.
        question += UnitsLeftText(QStringLiteral("修改后,"),
                                  UnitsLeftBySave(*g_pConnection, PendingPairChange(), stranded.units));
        // The question is asked only when there are stranded units or units left unplaced;
        // otherwise the save goes ahead without asking.
        if (!question.isEmpty() &&
            MessageBox(this, question + QStringLiteral("是否继续?"), QStringLiteral("警告"), MB_YESNO) != IDYES)
            return false;
        if (!SaveLinks(*g_pConnection, stranded.units))
            return false;
    } catch (const platform::db::DbError& e) {
        ShowComError(e);
        return false;
    }
    EnableDlgItem(1051, false);
    EnableDlgItem(1052, false);
    return true;
}

void CZhuke_ZaoduDlg::OnClosePrompt() {
    // With nothing pending the dialog closes at once. Otherwise it stays open whenever
    // AskSaveBeforeClose returns false.
    if (HasPendingChanges() &&
        !AskSaveBeforeClose(nullptr, QStringLiteral("关联早读信息已被更改,是否保存?"), [this] { return OnSave(); }))
        return;
    EndDialog(IDCANCEL);
}

// 取消更改 puts back the stored links, which the dialog keeps for exactly this.
void CZhuke_ZaoduDlg::OnDiscardChanges() {
    DiscardLinks();
    FillLinkList();
    // The buttons are disabled directly, since the working set equals the stored links again.
    EnableDlgItem(1051, false);
    EnableDlgItem(1052, false);
}

void CZhuke_ZaoduDlg::SetButtons() {
    const bool pending = HasPendingChanges();
    EnableDlgItem(1051, pending);
    EnableDlgItem(1052, pending);
}

std::pair<QColor, QColor> CZhuke_ZaoduDlg::OnCustomDrawList(int, int, bool selected) const {
    // Selected rows are drawn white on blue, and other rows use the list's palette; the item and
    // column are ignored.
    if (selected)
        return {QColor(255, 255, 255), QColor(0, 0, 225)};
    const QPalette& palette = m_LinkList->palette();
    return {palette.color(QPalette::Text), palette.color(QPalette::Base)};
}
