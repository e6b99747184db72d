#pragma once

#include "entry/EntryTables.h"
#include "entry/LoadGuard.h"

#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include "data/SchoolRecordCheck.h"
#include "platform/variant/Blanks.h"

#include "platform/db/DbError.h"
#include "platform/ui/CharacterLimit.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"

#include <QColor>
#include <QLineEdit>
#include <QSignalBlocker>

#include <optional>
#include <utility>

// The entry dialog: a list (1008) of one reference table, the edits 1001 全称 and 1002 简称, and
// buttons to add (1009), modify (1010), delete, save and discard. Everything is edited in memory
// (CEntryTables) and written only by 保存 or by 是 to the closing question. Each dialog of the
// family is this class with its template, its texts and, where it has them, its extra fields
// and cascades.
namespace entry {

struct EntryDlgTraits {
    int deleteId = 1011;
    int saveId = 1038;
    int discardId = 1039;
    // The duplicate-name questions ("提示", 是/否/取消); an empty add question adds without asking.
    QString addQuestion;
    QString modifyQuestion;
    // The refusal of a record without a full name ("提示", OK): every list and window shows
    // records by that name, and an empty one cannot be told or chosen.
    QString emptyNameRefusal = QStringLiteral("全称不能为空!");
    // The refusal of an empty short name, for records shown by their short name as well (a
    // class in lesson cells and trees); empty: the short name may be left out.
    QString emptyShortNameRefusal;
    // The closing question ("提示", 是/否/取消); empty: Esc and the close box end the dialog at
    // once, dropping pending changes.
    QString closeQuestion;
    // Adding selects the new row, puts the focus on edit 1001 and empties both edits; without
    // it the new row is only appended and the edits keep what was typed.
    bool addSelectsNewRow = true;
    // Edits only ever enable 保存 and the discard button; only a save or a discard disables them.
    bool buttonsOnlyEnable = false;
    // IDOK (Enter with no default button) does nothing instead of ending the dialog.
    bool okDoesNothing = false;
    // The discard button puts back the stored records; without it the button does nothing.
    bool discardDiscards = true;
    // Discarding lists the stored records in ascending ID order instead of the list's order
    // as of the last load or save.
    bool discardListsByID = false;
    // A load error shows the dialog's own box ("访问出错:", owned, OK only, no icon) instead of
    // the common database error box.
    bool ownLoadErrorBox = false;
    // Colours of every cell of a selected row; the other cells keep the list's own colours
    // unless given.
    QColor selectedText{255, 255, 255};
    QColor selectedBack{0, 0, 225};
    std::optional<QColor> otherText;
    std::optional<QColor> otherBack;
};

// What the grade, subject and teacher dialogs have in common: delete 1011, save 1012 and discard
// 1015; edits only enable 保存 and the discard button; Enter does nothing; discarding lists the
// stored records by ID; a load error shows the dialog's own box. Their texts and colours are
// their own.
inline EntryDlgTraits CascadingEntryTraits() {
    EntryDlgTraits traits;
    traits.deleteId = 1011;
    traits.saveId = 1012;
    traits.discardId = 1015;
    traits.buttonsOnlyEnable = true;
    traits.okDoesNothing = true;
    traits.discardDiscards = true;
    traits.discardListsByID = true;
    traits.ownLoadErrorBox = true;
    return traits;
}

template <class Index>
class CEntryDlg : public platform::ui::Dialog, public CEntryTables<Index> {
public:
    using Rec = typename Index::Record;
    using Tables = CEntryTables<Index>;

    // How a save behind 保存 or the closing question ended: declined at a warning (nothing
    // written) or failed (rolled back, the error told); either keeps the changes pending.
    enum class SaveResult { Saved, Declined, Failed };

    CEntryDlg(const platform::ui::DialogTemplate& dialogTemplate, EntryEntity<Rec> entity, EntryDlgTraits traits,
              QWidget* parent = nullptr)
        : Dialog(dialogTemplate, parent), Tables(std::move(entity)), m_traits(std::move(traits)) {
        using namespace platform::ui;
        OnCommandId(1009, [this] { OnAdd(); });
        OnCommandId(1010, [this] { OnModify(); });
        OnCommandId(m_traits.deleteId, [this] { OnDelete(); });
        OnCommandId(m_traits.saveId, [this] { OnSave(); });
        OnCommandId(m_traits.discardId, [this] {
            if (m_traits.discardDiscards)
                OnDiscardChanges();
        });
        if (!m_traits.closeQuestion.isEmpty())
            OnCommandId(IDCANCEL, [this] { OnClosePrompt(); });
        if (m_traits.okDoesNothing)
            OnCommandId(IDOK, [] {});
    }

    const EntryDlgTraits& Traits() const { return m_traits; }

    QString m_strQuancheng;  // edit 1001
    QString m_strJiancheng;  // edit 1002
    platform::ui::ListCtrl* m_List = nullptr;  // list 1008
    int m_nSelected = -1;    // current list row, -1 when none

    // The list's selection notice: a row that lost its state leaves no current row; a row that
    // gained one becomes current and fills the edits.
    virtual void OnItemChangedList(int item, unsigned /*oldState*/, unsigned newState) {
        if (newState == 0) {
            m_nSelected = -1;
            return;
        }
        m_nSelected = item;
        ShowRowInEdits(item);
    }

    // A click on the current row fills the edits from it again. The selection does not change,
    // so no selection notice does: without this a row added by 增加 (selected, the edits emptied
    // for the next record) could only be edited after clicking another row and back.
    void OnClickList(int item) {
        if (item == m_nSelected && CurrentRowValid())
            ShowRowInEdits(item);
    }

    // Colours of a list cell (text, background).
    std::pair<QColor, QColor> OnCustomDrawList(int /*item*/, int /*subItem*/, bool selected) const {
        if (selected)
            return {m_traits.selectedText, m_traits.selectedBack};
        const QPalette& palette = m_List->palette();
        return {m_traits.otherText.value_or(palette.color(QPalette::Text)),
                m_traits.otherBack.value_or(palette.color(QPalette::Base))};
    }

    virtual void OnAdd() {
        ReadEdits();
        if (RefuseEmptyNames())
            return;
        if (!ReadExtraEdits())
            return;
        const QString id = this->NewID();
        if (id.isEmpty())
            return;
        m_strQuancheng = platform::BlanksTrimmed(m_strQuancheng);
        m_strJiancheng = platform::BlanksTrimmed(m_strJiancheng);
        if (!m_traits.addQuestion.isEmpty() && this->NameInUse(m_strQuancheng) && !AskDuplicate(m_traits.addQuestion))
            return;
        Rec rec{};
        rec.ID = id;
        rec.Quancheng = m_strQuancheng;
        rec.Jiancheng = m_strJiancheng;
        if (!ReadExtraFields(rec))
            return;
        this->AddRecord(rec);
        const int row = m_List->GetItemCount();
        m_List->InsertItem(row, rec.ID);
        ShowRow(row, rec);
        if (m_traits.addSelectsNewRow) {
            SelectRow(row);
            m_List->scrollToItem(m_List->item(row, 0), QAbstractItemView::EnsureVisible);
            if (auto* edit = GetDlgItem(1001))
                edit->setFocus();
            m_strQuancheng.clear();
            m_strJiancheng.clear();
            UpdateEdits();
            ClearExtraFields();
        }
        SetButtons();
    }

    virtual void OnModify() {
        if (m_nSelected < 0)
            return;
        ReadEdits();
        if (RefuseEmptyNames())
            return;
        if (!ReadExtraEdits())
            return;
        Rec rec = this->m_All.GetByID(m_List->GetItemText(m_nSelected, 0));
        rec.ID = m_List->GetItemText(m_nSelected, 0);
        rec.Quancheng = platform::BlanksTrimmed(m_strQuancheng);
        rec.Jiancheng = platform::BlanksTrimmed(m_strJiancheng);
        if (this->RenameClashes(rec) && !AskDuplicate(m_traits.modifyQuestion))
            return;
        if (!ReadExtraFields(rec))
            return;
        this->ModifyRecord(rec);
        ShowRow(m_nSelected, rec);
        SetButtons();
    }

    virtual void OnDelete() {
        if (!CurrentRowValid())
            return;
        const int row = m_nSelected;
        const QString id = m_List->GetItemText(row, 0);
        m_List->DeleteItem(row);
        this->DeleteRecord(id);
        if (row > 0) {
            SelectRow(row - 1);
            m_List->scrollToItem(m_List->item(row - 1, 0));
            m_List->setFocus();
        } else {
            // No row above: none is current (the list passes the selection on to no row).
            m_nSelected = -1;
        }
        SetButtons();
    }

    // 保存: writes the pending changes; the list, the edits and the current row stay.
    virtual void OnSave() { Save(); }

    // The save behind 保存 and the closing question; members that warn before deletions tell a
    // declined save from a failed one.
    virtual SaveResult Save() { return SaveAll() ? SaveResult::Saved : SaveResult::Failed; }

    // Back to the stored records: the list shows them as after the last load or save, or in
    // ascending ID order. The rows change under the current row, so none stays current.
    virtual void OnDiscardChanges() {
        this->DiscardChanges();
        if (m_traits.discardListsByID)
            FillListByID();
        else
            FillList(m_savedRows);
        m_nSelected = -1;
        EnableSaveButtons(false);
    }

    // Esc and the close box: with changes pending, 是 saves and closes only once the save is
    // written (declined at its warning or failed, the dialog stays with every pending change),
    // 否 closes without saving, 取消 stays.
    virtual void OnClosePrompt() {
        if (this->HasPendingChanges() &&
            !platform::ui::AskSaveBeforeClose(nullptr, m_traits.closeQuestion,
                                              [this] { return Save() == SaveResult::Saved; }))
            return;
        EndDialog(platform::ui::IDCANCEL);
    }

    // Runs the save with its warning; true when it completed.
    bool SaveAll() {
        if (RefuseSaveAfterFailedLoad())
            return false;
        if (!ConfirmSave())
            return false;
        try {
            if (!g_pConnection || !this->SaveChanges(*g_pConnection))
                return false;
        } catch (const platform::db::DbError& e) {
            ShowComError(e);
            return false;
        }
        m_savedRows = ListRows();
        EnableSaveButtons(false);
        return true;
    }

protected:
    // The save of the members whose deletions cascade: with deletions pending, the warning
    // ("警告", 是/否) first, then every pending change in one transaction. A 否 or a write hook
    // that abandons the save leaves the course and the dialog as they were. A database error
    // shows the dialog's load error box, or with commonErrorBox the common one.
    SaveResult SaveAfterDeletionWarning(const QString& warning, bool commonErrorBox = false) {
        return SaveAfterWarning(this->m_Delete.GetSize() > 0 ? warning : QString(), commonErrorBox);
    }
    // The same save with the warning a member composed: asked when it is not empty.
    SaveResult SaveAfterWarning(const QString& warning, bool commonErrorBox = false) {
        using namespace platform::ui;
        if (RefuseSaveAfterFailedLoad())
            return SaveResult::Failed;
        if (!warning.isEmpty() && MessageBox(this, warning, QStringLiteral("警告"), MB_YESNO) != IDYES)
            return SaveResult::Declined;
        try {
            if (!IsCourseConnectionOpen())
                throw platform::db::DbError(QStringLiteral("SQLite"), QStringLiteral("数据库未打开"), 21, {});
            if (!this->SaveChanges(*g_pConnection))
                return SaveResult::Declined;
        } catch (const platform::db::DbError& e) {
            if (commonErrorBox)
                ShowComError(e);
            else
                ShowLoadError(e);
            return SaveResult::Failed;
        }
        EnableSaveButtons(false);
        return SaveResult::Saved;
    }

    // Whether every table the dialog needs was read when it opened; members that read more
    // tables clear it when those fail.
    bool m_bLoadComplete = false;
    bool RefuseSaveAfterFailedLoad() {
        if (m_bLoadComplete)
            return false;
        ShowSaveRefusedAfterFailedLoad(this);
        return true;
    }

    bool CurrentRowValid() const { return m_nSelected >= 0 && m_nSelected < m_List->GetItemCount(); }

    // A name takes no more than its column may hold when the course opens, and every stored
    // name shows whole, so a save never shortens a name nobody touched.
    void LimitNameEdits() {
        const std::pair<int, const char*> edits[] = {{1001, "Quancheng"}, {1002, "Jiancheng"}};
        for (const auto& [id, column] : edits)
            platform::ui::LimitCharacters(Item<QLineEdit>(id),
                                          CourseTextLongest(this->Entity().table, QLatin1String(column)));
    }

    bool OnInitDialog() override {
        using namespace platform::ui;
        Dialog::OnInitDialog();
        LimitNameEdits();
        UpdateEdits();
        m_List = Item<ListCtrl>(1008);
        m_List->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        m_List->SetSingleSelection(true);
        m_List->InsertColumn(0, QStringLiteral("ID"), LVCFMT_CENTER, 120);
        m_List->InsertColumn(1, QStringLiteral("全称"), LVCFMT_CENTER, 120);
        m_List->InsertColumn(2, QStringLiteral("简称"), LVCFMT_CENTER, 120);
        InsertExtraColumns();
        ConnectList();
        bool complete = true;
        try {
            if (!g_pConnection)
                throw platform::db::DbError(QStringLiteral("SQLite"), QStringLiteral("数据库未打开"), 21, {});
            for (const Rec& rec : this->ReadStored(*g_pConnection)) {
                this->LoadStored(rec);
                m_List->InsertItem(0, rec.ID);
                ShowRow(0, rec);
            }
            this->LoadReservedIDs(*g_pConnection);
        } catch (const platform::db::DbError& e) {
            ShowLoadError(e);
            complete = false;
        }
        m_savedRows = ListRows();
        m_nSelected = -1;
        EnableSaveButtons(false);
        m_bLoadComplete = complete;
        return complete;
    }

    // The list's colours, its selection notice and its clicks.
    void ConnectList() {
        using platform::ui::ListCtrl;
        m_List->SetColorProvider([this](int item, int subItem, bool selected) {
            return OnCustomDrawList(item, subItem, selected);
        });
        QObject::connect(m_List, &ListCtrl::itemStateChanged, this,
                         [this](int item, unsigned oldState, unsigned newState) {
                             OnItemChangedList(item, oldState, newState);
                         });
        QObject::connect(m_List, &ListCtrl::itemClicked, this, [this](int item, int) { OnClickList(item); });
    }

    // Hooks of the members with more fields than the two names.
    virtual void InsertExtraColumns() {}
    // Columns behind 简称 of a row.
    virtual void ShowExtraColumns(int /*row*/, const Rec& /*rec*/) {}
    // Reads the further edits into their members together with the names, before any question;
    // false (a value refused, the user told) ends the handler with no change.
    virtual bool ReadExtraEdits() { return true; }
    // Puts the further fields into a record being added or modified; false ends the handler
    // with no change.
    virtual bool ReadExtraFields(Rec& /*rec*/) { return true; }
    // Fills the further controls from the record of the row that became current.
    virtual void ShowExtraFields(const Rec& /*rec*/) {}
    // Empties the further controls after an addition that empties the edits.
    virtual void ClearExtraFields() {}
    // The warning before a save; false abandons it with nothing written.
    virtual bool ConfirmSave() { return true; }

    void ReadEdits() {
        m_strQuancheng = GetDlgItemText(1001);
        m_strJiancheng = GetDlgItemText(1002);
    }
    void UpdateEdits() {
        SetDlgItemText(1001, m_strQuancheng);
        SetDlgItemText(1002, m_strJiancheng);
    }

    // The edits and the further fields show the row's record.
    void ShowRowInEdits(int row) {
        m_strQuancheng = m_List->GetItemText(row, 1);
        m_strJiancheng = m_List->GetItemText(row, 2);
        UpdateEdits();
        ShowExtraFields(this->m_All.GetByID(m_List->GetItemText(row, 0)));
    }

    void ShowRow(int row, const Rec& rec) {
        m_List->SetItemText(row, 0, rec.ID);
        m_List->SetItemText(row, 1, rec.Quancheng);
        m_List->SetItemText(row, 2, rec.Jiancheng);
        ShowExtraColumns(row, rec);
    }

    // Selects a row the way a single-selection list behaves: the current row loses its state
    // first, and each change is noticed.
    void SelectRow(int row) {
        for (int selected : m_List->GetSelectedItems())
            if (selected != row)
                m_List->SetItemSelected(selected, false);
        m_List->SetItemSelected(row, true);
        m_List->selectionModel()->setCurrentIndex(m_List->model()->index(row, 0), QItemSelectionModel::NoUpdate);
    }

    // 保存 and the discard button after an edit.
    void SetButtons() {
        const bool pending = this->HasPendingChanges();
        if (pending || !m_traits.buttonsOnlyEnable)
            EnableSaveButtons(pending);
    }
    void EnableSaveButtons(bool enable) {
        EnableDlgItem(m_traits.saveId, enable);
        EnableDlgItem(m_traits.discardId, enable);
    }

    void ShowLoadError(const platform::db::DbError& e) {
        // A save another program's change to the course turned back has the common box's own.
        if (!m_traits.ownLoadErrorBox || dynamic_cast<const platform::db::FileChangedError*>(&e)) {
            ShowComError(e);
            return;
        }
        platform::ui::MessageBox(this,
                                 QStringLiteral("访问出错:") + e.Source() + QLatin1Char(' ') + e.Description() +
                                     QLatin1Char('\n') + e.ErrorMessage(),
                                 QStringLiteral("错误提示"), platform::ui::MB_OK);
    }

    // A full name (or a required short name) that is empty once its blanks are trimmed is refused with the
    // dialog's message, and the focus goes to its edit; nothing else changes.
    bool RefuseEmptyNames() {
        int edit = 0;
        QString refusal;
        if (platform::BlanksTrimmed(m_strQuancheng).isEmpty()) {
            edit = 1001;
            refusal = m_traits.emptyNameRefusal;
        } else if (!m_traits.emptyShortNameRefusal.isEmpty() && platform::BlanksTrimmed(m_strJiancheng).isEmpty()) {
            edit = 1002;
            refusal = m_traits.emptyShortNameRefusal;
        } else {
            return false;
        }
        platform::ui::MessageBox(this, refusal, QStringLiteral("提示"), platform::ui::MB_OK);
        if (QWidget* widget = GetDlgItem(edit))
            widget->setFocus();
        return true;
    }

    bool AskDuplicate(const QString& question) {
        using namespace platform::ui;
        return MessageBox(nullptr, question, QStringLiteral("提示"), MB_YESNOCANCEL) == IDYES;
    }

private:
    // The IDs of the list rows, top to bottom.
    QStringList ListRows() const {
        QStringList ids;
        for (int row = 0; row < m_List->GetItemCount(); ++row)
            ids << m_List->GetItemText(row, 0);
        return ids;
    }
    void FillList(const QStringList& ids) {
        const QSignalBlocker blocker(m_List);
        m_List->clearSelection();
        m_List->DeleteAllItems();
        for (const QString& id : ids) {
            const int at = this->m_All.FindByID(id);
            if (at < 0)
                continue;
            const int row = m_List->InsertItem(m_List->GetItemCount(), id);
            ShowRow(row, this->m_All.GetAt(at));
        }
    }
    void FillListByID() {
        const QSignalBlocker blocker(m_List);
        m_List->clearSelection();
        m_List->DeleteAllItems();
        for (const Rec& rec : this->m_Saved.IDArray()) {
            m_List->InsertItem(0, rec.ID);
            ShowRow(0, rec);
        }
    }

    EntryDlgTraits m_traits;
    QStringList m_savedRows;  // the list as of the last load or save, for discarding
};

}  // namespace entry
