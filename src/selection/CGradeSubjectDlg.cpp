/*
 * Runs the 年级选课 dialog over CGradeSubjectData. The grade combo chooses which working rows the list
 * shows, and the subject combo and the periods edit, clamped to the spin's range, give the row to
 * add or delete. Each edit queues a pending change that enables the save and discard commands.
 * Tables load in OnInitDialog, and m_bInitialized is set only when every table is read; without it
 * SaveChanges refuses pending changes. Saving warns before deletions and hands the stranded units
 * named in the warning on to WritePending, and closing with pending changes asks to save first.
 */
#include "selection/CGradeSubjectDlg.h"

#include "data/StrandedPairs.h"
#include "entry/LoadGuard.h"
#include "platform/db/DbError.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButton.h"
#include "res/Dialog135.h"
#include "selection/AddedUnitsNotice.h"
#include "selection/ComboHelpers.h"
#include "selection/GradeSubjectSheet.h"
#include "selection/ReportListHelpers.h"
#include "selection/SaveFlow.h"
#include "selection/SheetExchange.h"
#include "selection/SubjectTypeText.h"
#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include <QComboBox>
#include <QLineEdit>

#include <utility>

using namespace platform::ui;

namespace {
const QString kDeleteWarning =
    QStringLiteral("发现有删除教师操作,执行后将删除与此选课相关的所有内容,且不可恢复。\r\n是否继续?");
const QString kCloseQuestion = QStringLiteral("年级选课信息已被更改,是否保存?");
}  // namespace

CGradeSubjectDlg::CGradeSubjectDlg(QWidget* parent) : CGradeSubjectDlg(g_pConnection.get(), parent) {}

CGradeSubjectDlg::CGradeSubjectDlg(platform::db::Connection* connection, QWidget* parent)
    : Dialog(res::Dialog135(), parent), m_db(connection) {
    // Each command ID is routed to its handler; cancel goes through the save question instead of
    // closing at once.
    OnCommandId(IDCANCEL, [this] { OnClosePrompt(); });
    OnCommandId(1036, [this] { OnDelete(); });
    OnCommandId(1051, [this] { SaveChanges(); });
    OnCommandId(1052, [this] { OnDiscardChanges(); });
    OnCommandId(1009, [this] { OnAdd(); });
    OnCommandId(1015, [this] { OnImport(); });
    OnCommandId(1063, [this] { OnExport(); });
}

bool CGradeSubjectDlg::OnInitDialog() {
    m_GradeCombo = Item<QComboBox>(1030);
    m_SubjectCombo = Item<QComboBox>(1031);
    m_GradeSubjectList = Item<ListCtrl>(1028);
    m_Spin = Item<SpinButton>(1050);
    connect(m_GradeCombo, &QComboBox::activated, this, [this] { OnSelendokGrade(); });
    connect(m_SubjectCombo, &QComboBox::activated, this, [this] { OnSelendokSubject(); });
    connect(m_GradeSubjectList, &ListCtrl::itemStateChanged, this, &CGradeSubjectDlg::OnItemChangedList);
    connect(Item<QLineEdit>(1027), &QLineEdit::textChanged, this, [this] { OnChangeJieshu(); });
    // The first exchange runs before any table is read, so the edit shows the default period count
    // even when loading fails.
    UpdateData(false);

    selection::SetUpReportList(m_GradeSubjectList, {{QStringLiteral("科目全称"), 100},
                                                    {QStringLiteral("科目类型"), 100}, {QStringLiteral("节数"), 60}});
    // Selected rows stay strongly coloured whether or not the list has the focus.
    m_GradeSubjectList->SetColorProvider(selection::StrongSelectionColours);

    // Without an open connection the dialog stays uninitialized, so nothing it queues can be
    // saved.
    if (!m_db || !m_db->IsOpen())
        return false;
    try {
        LoadGradesAndSubjects(*m_db);
        for (int i = 0; i < m_Grade.GetSize(); ++i)
            selection::AddSorted(m_GradeCombo, m_Grade.GetAt(i).Quancheng, i);
        for (int i = 0; i < m_Subject.GetSize(); ++i) {
            const tagSUBJECTINFO subject = m_Subject.GetAtByName(i);
            // Subjects are listed in name order, but each item stores the subject's index from
            // FindByID, the index SelectedSubject passes to GetAt.
            selection::AddSorted(m_SubjectCombo, SubjectNameWithType(subject), m_Subject.FindByID(subject.ID));
        }
        // Selections load after the combos are filled; a throw here leaves the combos filled and
        // m_bInitialized unset.
        LoadSelections(*m_db);
    } catch (const platform::db::DbError& error) {
        ShowComError(error);
        return false;
    }
    // Set only after a full load; its exchange shows the current periods over whatever the spin
    // wrote.
    SetSpinRange(1, 100);
    m_bInitialized = 1;
    return true;
}

bool CGradeSubjectDlg::UpdateData(bool saveAndValidate) {
    // m_bExchanging keeps OnChangeJieshu from reacting to the text this method writes.
    m_bExchanging = true;
    bool ok = true;
    if (saveAndValidate) {
        ok = GetDlgItemInt(1027, m_nJieshu);
    } else {
        // The edit is written only when its text differs, so an unchanged value raises no
        // textChanged.
        if (GetDlgItemText(1027) != QString::number(m_nJieshu))
            SetDlgItemInt(1027, m_nJieshu);
        SetDlgItemText(1093, m_strTotal);
    }
    m_bExchanging = false;
    return ok;
}

void CGradeSubjectDlg::SetSpinRange(int lower, int upper) {
    // Setting the range writes the spin's position into the edit; the periods are shown by
    // the next exchange, not taken from that text.
    m_bExchanging = true;
    m_Spin->SetRange(lower, upper);
    m_bExchanging = false;
    UpdateData(false);
}

bool CGradeSubjectDlg::HasSelectedGrade() const { return m_GradeCombo && m_GradeCombo->currentIndex() >= 0; }
bool CGradeSubjectDlg::HasSelectedSubject() const { return m_SubjectCombo && m_SubjectCombo->currentIndex() >= 0; }

tagGRADEINFO CGradeSubjectDlg::SelectedGrade() const {
    if (!HasSelectedGrade())
        return {};
    return m_Grade.GetAt(selection::ItemData(m_GradeCombo, m_GradeCombo->currentIndex()));
}

tagSUBJECTINFO CGradeSubjectDlg::SelectedSubject() const {
    if (!HasSelectedSubject())
        return {};
    return m_Subject.GetAt(selection::ItemData(m_SubjectCombo, m_SubjectCombo->currentIndex()));
}

void CGradeSubjectDlg::FillList() {
    // Blocking signals keeps the refill from raising itemStateChanged, which would overwrite
    // m_nJieshu.
    const QSignalBlocker block(m_GradeSubjectList);
    m_GradeSubjectList->DeleteAllItems();
    for (int i = 0; i < m_GradeSubjectGrade.GetSize(); ++i) {
        const tagGRADESUBJECT row = m_GradeSubjectGrade.GetAt(i);
        const tagSUBJECTINFO subject = m_Subject.GetByID(row.SubjectID);
        const int item = m_GradeSubjectList->InsertItem(i, subject.Quancheng);
        // Item data is the row's index in m_GradeSubjectGrade, not its list position; the handlers
        // map back through it.
        m_GradeSubjectList->SetItemData(item, i);
        // An unknown subject ID yields an empty record, which is shown with a blank type.
        m_GradeSubjectList->SetItemText(item, 1, subject.ID.isEmpty() ? QString() : SubjectTypeText(subject.Type));
        m_GradeSubjectList->SetItemText(item, 2, QString::number(row.Num));
    }
}

void CGradeSubjectDlg::SetTotal() { m_strTotal = TotalText(SelectedGrade().ID); }

void CGradeSubjectDlg::EnableSaveButtons() {
    EnableDlgItem(1051, HasPending());
    EnableDlgItem(1052, HasPending());
}

void CGradeSubjectDlg::OnSelendokGrade() {
    const bool selected = HasSelectedGrade();
    // With no grade selected, the empty ID gives an empty view, so the list clears but the total
    // text is left as it was.
    SelectGrade(SelectedGrade().ID);
    FillList();
    if (selected) {
        SetTotal();
        UpdateData(false);
    }
}

void CGradeSubjectDlg::OnItemChangedList(int item, unsigned, unsigned newState) {
    // Only a change to a non-zero state on a real item is handled, so a deselection leaves the
    // edit as it is.
    if (newState == 0 || item < 0)
        return;
    // The periods come from the list cell's text, and the subject combo then follows the row.
    m_nJieshu = m_GradeSubjectList->GetItemText(item, 2).toInt();
    const tagGRADESUBJECT row = m_GradeSubjectGrade.GetAt(int(m_GradeSubjectList->GetItemData(item)));
    selection::SelectByData(m_SubjectCombo, m_Subject.FindByID(row.SubjectID));
    UpdateData(false);
}

void CGradeSubjectDlg::OnSelendokSubject() {
    if (!HasSelectedGrade())
        return;
    // Selects the list row of the chosen subject when the grade has one, then moves the focus to
    // the periods edit.
    const int at = m_GradeSubjectGrade.FindByGradeIDAndSubjectID(SelectedGrade().ID, SelectedSubject().ID);
    m_GradeSubjectList->clearSelection();
    if (at >= 0) {
        for (int i = 0; i < m_GradeSubjectList->GetItemCount(); ++i)
            if (m_GradeSubjectList->GetItemData(i) == at) {
                m_GradeSubjectList->SetItemSelected(i, true);
                m_GradeSubjectList->setCurrentCell(i, 0, QItemSelectionModel::NoUpdate);
                break;
            }
    }
    GetDlgItem(1027)->setFocus();
}

void CGradeSubjectDlg::OnAdd() {
    if (!HasSelectedGrade() || !HasSelectedSubject())
        return;
    // The periods edit is read before the row is built from it.
    UpdateData(true);
    const tagGRADESUBJECT row{SelectedGrade().ID, SelectedSubject().ID, m_nJieshu};
    QString refusal;
    const int at = Add(row, &refusal);
    if (at < 0) {
        // An empty refusal means the grade already has the subject, and that case is dropped
        // silently.
        if (!refusal.isEmpty())
            MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    FillList();
    // The list was rebuilt, so the new row is found by its item data rather than by position.
    for (int i = 0; i < m_GradeSubjectList->GetItemCount(); ++i)
        if (m_GradeSubjectList->GetItemData(i) == at) {
            m_GradeSubjectList->SetItemSelected(i, true);
            m_GradeSubjectList->setCurrentCell(i, 0, QItemSelectionModel::NoUpdate);
        }
    EnableSaveButtons();
    SetTotal();
    UpdateData(false);
    // std::exchange empties the notes so each added row is told once.
    selection::TellAddedUnitsNoRunPlaces(this, QStringLiteral("已增加,但"), {std::exchange(m_AddedNoRunPlaces, {}), {}});
}

void CGradeSubjectDlg::OnDelete() {
    if (!HasSelectedGrade() || !HasSelectedSubject())
        return;
    UpdateData(true);
    if (!Delete(SelectedGrade().ID, SelectedSubject().ID))
        return;
    FillList();
    EnableSaveButtons();
    SetTotal();
    UpdateData(false);
}

void CGradeSubjectDlg::OnDiscardChanges() {
    // Discard rebuilds the grade view; OnSelendokGrade then refills the list and total.
    Discard(SelectedGrade().ID);
    OnSelendokGrade();
    EnableSaveButtons();
}

void CGradeSubjectDlg::OnChangeJieshu() {
    // Ignores changes before the tables are loaded and those written by an exchange.
    if (!m_bInitialized || m_bExchanging)
        return;
    UpdateData(true);
    const int lower = m_Spin->GetLower();
    const int upper = m_Spin->GetUpper();
    // Example: with a range of 1 to 100, a typed 150 becomes 100 and a typed 0 becomes 1, and
    // either is written back to the edit.
    if (m_nJieshu > upper)
        m_nJieshu = upper;
    else if (m_nJieshu < lower)
        m_nJieshu = lower;
    UpdateData(false);
}

SaveOutcome CGradeSubjectDlg::SaveChanges() {
    // A deletion weighed against tables that were not all read would miss the combined
    // classes and pairs it must take, and a lowered count the classes that hold more.
    if (!m_bInitialized && HasPending()) {
        entry::ShowSaveRefusedAfterFailedLoad(this);
        return SaveOutcome::Failed;
    }
    // The warning also names the morning-reading pairs and groups the deletions leave unplaced; the save
    // deletes those it named.
    std::optional<StrandedUnits> stranded;
    // stranded is set only if the warning callback runs; otherwise WritePending judges stranded
    // units itself, which it does only when there are deletions.
    const SaveOutcome outcome = selection::SavePending(
        this, HasPending(), HasDeletions(),
        [&] {
            const PairCourseChange change = PendingPairChange(*m_db);
            const Stranded found = FindStranded(*m_db, change);
            stranded = found.units;
            return WarningNamingUnitsLeft(kDeleteWarning, *m_db, change, found);
        },
        [&] { WritePending(*m_db, stranded); });
    // Only a completed save changes the buttons; a failure or a declined warning keeps the changes
    // pending.
    if (outcome == SaveOutcome::Saved)
        EnableSaveButtons();
    return outcome;
}

void CGradeSubjectDlg::OnClosePrompt() {
    // Nothing is dropped without a question: a save that failed or was declined at its warning
    // keeps the dialog open with its changes.
    if (selection::MayCloseAfterSaveQuestion(HasPending(), kCloseQuestion, [this] { return SaveChanges(); }))
        EndDialog(IDCANCEL);
}

// The cells of a grade-by-subject sheet join the working rows as pending changes; nothing
// reaches the course until 保存.
void CGradeSubjectDlg::OnImport() {
    platform::sheet::SheetData sheet;
    const selection::SheetReadOutcome read =
        selection::ChooseAndReadSheet(this, QStringLiteral("导入年级选课"), QStringLiteral("年级选课表.xls"), sheet);
    // A file that was not read has been reported; no summary of an import that did not happen.
    if (read != selection::SheetReadOutcome::Read)
        return;
    const selection::GradeSubjectImportCounts counts = selection::ImportGradeSubjectSheet(sheet, *this);
    if (counts.imported > 0)
        EnableSaveButtons();
    // Refreshes the selected grade's list and total from the working rows the import changed.
    OnSelendokGrade();
    MessageBox(this,
               selection::AssignmentImportSummary(counts.imported, counts.present, counts.refused) +
                   selection::SkippedImportLines(counts),
               {}, MB_OK);
    selection::TellAddedUnitsNoRunPlaces(this, QStringLiteral("已导入,但"), {std::exchange(m_AddedNoRunPlaces, {}), {}});
}

// The stored selections as a grade-by-subject sheet, saved where the user chooses and shown.
void CGradeSubjectDlg::OnExport() {
    selection::SaveWorkbookForUser(this, QStringLiteral("导出年级选课"), QStringLiteral("年级选课表.xls"), [this] {
        // Built from the stored rows, so pending changes are not exported.
        return selection::BuildGradeSubjectWorkbook(m_Grade, m_Subject, m_GradeSubjectSaved);
    });
}
