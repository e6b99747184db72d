/*
 * A dialog over CDanshuangkeData, using its tables and rules directly. Choosing a class fills the
 * subject list and the class's pairs. Choosing a subject lists the teachers with periods left, and
 * choosing a teacher sets the count and its spin range. Command buttons set the odd or even side,
 * remove a side, add a pair, delete one, save or discard, and refresh the lists and the enabled
 * save buttons after each change. Closing asks to save pending changes first, and a failed load
 * blocks saving.
 */
#include "selection/CDanshuangkeDlg.h"

#include "data/UnitsNoRunPlaces.h"
#include "entry/LoadGuard.h"
#include "platform/db/DbError.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButton.h"
#include "res/Dialog141.h"
#include "selection/AddedUnitsNotice.h"
#include "selection/ListBoxHelpers.h"
#include "selection/ReportListHelpers.h"
#include "selection/SaveFlow.h"
#include "selection/SubjectTypeText.h"
#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include <QListWidget>

using namespace platform::ui;

namespace {
const QString kDeleteWarning = QStringLiteral("发现有删除操作,执行后将删除总课表中相关的所有内容,且不可恢复。\r\n是否继续?");
const QString kCloseQuestion = QStringLiteral("单双课信息已被更改,是否保存?");
}  // namespace

// Delegates to the other constructor with the global connection, which may be null; later code
// checks m_db before use.
CDanshuangkeDlg::CDanshuangkeDlg(QWidget* parent) : CDanshuangkeDlg(g_pConnection.get(), parent) {}

CDanshuangkeDlg::CDanshuangkeDlg(platform::db::Connection* connection, QWidget* parent)
    : Dialog(res::Dialog141(), parent), m_db(connection) {
    // Enter and Escape do nothing here; only the close box ends the dialog, asking first when
    // changes are pending.
    OnCommandId(IDOK, [] {});
    OnCommandId(IDCANCEL, [] {});
    // Each command ID gets one handler. List selection reactions are connected in OnInitDialog,
    // once the controls are fetched.
    OnCommandId(1015, [this] { SetOddWeekSide(); });
    OnCommandId(1063, [this] { SetEvenWeekSide(); });
    OnCommandId(1064, [this] { RemovePendingSide(); });
    OnCommandId(1009, [this] { AddPair(); });
    OnCommandId(1038, [this] { SavePairs(); });
    OnCommandId(1037, [this] { DeletePair(); });
    OnCommandId(1048, [this] { DiscardChanges(); });
}

// Nothing is dropped without a question: a save that failed or was declined at its warning
// keeps the dialog open with its changes.
void CDanshuangkeDlg::OnClose() {
    // EndDialog runs only when MayCloseAfterSaveQuestion returns true.
    if (selection::MayCloseAfterSaveQuestion(HasPending(), kCloseQuestion, [this] { return SavePairs(); }))
        EndDialog(IDCANCEL);
}

bool CDanshuangkeDlg::OnInitDialog() {
    m_ClassList = Item<platform::ui::ListBox>(1049);
    m_SubjectList = Item<platform::ui::ListBox>(1058);
    m_TeacherList = Item<platform::ui::ListBox>(1057);
    m_SettingList = Item<ListCtrl>(1028);
    m_BanjiDanshuangList = Item<ListCtrl>(1062);
    m_DanshuangList = Item<ListCtrl>(1065);
    m_Spin = Item<SpinButton>(1050);
    connect(m_ClassList, &platform::ui::ListBox::selChange, this, [this] { OnSelchangeClassList(); });
    connect(m_SubjectList, &platform::ui::ListBox::selChange, this, [this] { OnSelchangeSubjectList(); });
    connect(m_TeacherList, &platform::ui::ListBox::selChange, this, [this] { OnSelchangeTeacherList(); });
    connect(m_SettingList, &ListCtrl::itemStateChanged, this, [this] { EnableRemoveSide(); });
    // Puts the starting count and an empty class label into the controls before anything is
    // loaded.
    UpdateData(false);

    selection::SetUpReportList(m_SettingList, {{QStringLiteral("单/双"), 100}, {QStringLiteral("科目"), 200},
                                               {QStringLiteral("教师"), 120}, {QStringLiteral("节数"), 60}});
    selection::SetUpReportList(m_BanjiDanshuangList, {{QStringLiteral("ID"), 40}, {QStringLiteral("单周科目教师"), 250},
                                                      {QStringLiteral("双周科目教师"), 250}, {QStringLiteral("节数"), 45}});
    selection::SetUpReportList(m_DanshuangList, {{QStringLiteral("ID"), 40}, {QStringLiteral("班级"), 100},
                                                 {QStringLiteral("单周科目教师"), 200},
                                                 {QStringLiteral("双周科目教师"), 200}, {QStringLiteral("节数"), 45}});
    m_SettingList->SetColorProvider(selection::StrongSelectionColours);
    m_BanjiDanshuangList->SetColorProvider(selection::StrongSelectionColours);

    bool loaded = false;
    if (m_db && m_db->IsOpen()) {
        try {
            Load(*m_db);
            loaded = true;
        } catch (const platform::db::DbError& error) {
            // After a load error, the class list is still filled from what m_Banji holds. False is
            // returned, and m_bLoadComplete stays false, so SavePairs refuses pending changes.
            ShowComError(error);
        }
    }
    for (int i = 0; i < m_Banji.GetSize(); ++i)
        selection::InsertTop(m_ClassList, m_Banji.GetAt(i).Quancheng, i);
    m_bLoadComplete = loaded;
    if (!loaded)
        return false;
    // The spin stays at 1 to 1 until a teacher is chosen.
    m_Spin->SetRange(1, 1);
    UpdateData(false);
    FillDanshuangList();
    return true;
}

bool CDanshuangkeDlg::UpdateData(bool saveAndValidate) {
    // Reads the count control into m_nJieshu and returns whether that read succeeded. The other
    // direction writes the count and the class label.
    if (saveAndValidate)
        return GetDlgItemInt(1060, m_nJieshu);
    SetDlgItemInt(1060, m_nJieshu);
    SetDlgItemText(1110, m_strBanji);
    return true;
}

void CDanshuangkeDlg::EnableSaveButtons() {
    EnableDlgItem(1038, HasPending());
    EnableDlgItem(1048, HasPending());
}

void CDanshuangkeDlg::EnableRemoveSide() { EnableDlgItem(1064, m_SettingList->GetSelectedCount() > 0); }

bool CDanshuangkeDlg::SelectedIDs(QString* banji, QString* subject, QString* teacher) const {
    // Each non-null pointer needs a selection in its list. The first list with none returns false,
    // possibly after earlier outputs were written. The item data indexes m_Banji, m_Subject or
    // m_Teacher.
    if (banji) {
        const auto data = selection::SelectedData(m_ClassList);
        if (data.empty())
            return false;
        *banji = m_Banji.GetAt(data.front()).ID;
    }
    if (subject) {
        const auto data = selection::SelectedData(m_SubjectList);
        if (data.empty())
            return false;
        *subject = m_Subject.GetAt(data.front()).ID;
    }
    if (teacher) {
        const auto data = selection::SelectedData(m_TeacherList);
        if (data.empty())
            return false;
        *teacher = m_Teacher.GetAt(data.front()).ID;
    }
    return true;
}

void CDanshuangkeDlg::FillDanshuangList() {
    // Signals are blocked while rebuilding. Each row goes in at position 0, so the last pair in ID
    // order ends on top. Its item data is the pair's position in ID order, which DeletePair passes
    // to GetBAtByID.
    const QSignalBlocker block(m_DanshuangList);
    m_DanshuangList->DeleteAllItems();
    for (int i = 0; i < m_DanshuangAll.GetBSize(); ++i) {
        const tagDANSHUANGKEB pair = m_DanshuangAll.GetBAtByID(i);
        const auto [odd, even] = PairTexts(m_DanshuangAll, pair.ID);
        m_DanshuangList->InsertItem(0, pair.ID);
        m_DanshuangList->SetItemData(0, i);
        m_DanshuangList->SetItemText(0, 1, m_Banji.GetByID(pair.BanjiID).Quancheng);
        m_DanshuangList->SetItemText(0, 2, odd);
        m_DanshuangList->SetItemText(0, 3, even);
        m_DanshuangList->SetItemText(0, 4, QString::number(pair.Jieshu));
    }
}

void CDanshuangkeDlg::FillBanjiDanshuangList() {
    const QSignalBlocker block(m_BanjiDanshuangList);
    m_BanjiDanshuangList->DeleteAllItems();
    for (int i = 0; i < m_DanshuangBanji.GetBSize(); ++i) {
        const tagDANSHUANGKEB pair = m_DanshuangBanji.GetBAtByID(i);
        const auto [odd, even] = PairTexts(m_DanshuangBanji, pair.ID);
        m_BanjiDanshuangList->InsertItem(0, pair.ID);
        m_BanjiDanshuangList->SetItemData(0, i);
        m_BanjiDanshuangList->SetItemText(0, 1, odd);
        m_BanjiDanshuangList->SetItemText(0, 2, even);
        m_BanjiDanshuangList->SetItemText(0, 3, QString::number(pair.Jieshu));
    }
}

void CDanshuangkeDlg::OnSelchangeClassList() {
    QString banji;
    if (!SelectedIDs(&banji, nullptr, nullptr))
        return;
    m_strBanji = QStringLiteral("班级:") + m_Banji.GetByID(banji).Quancheng;
    UpdateData(false);
    // Taken before KeepSidesOf, which may clear the sides; the setting list is emptied only when
    // they went.
    const bool kept = m_Setting[0].BanjiID == banji || m_Setting[1].BanjiID == banji;
    KeepSidesOf(banji);
    if (!kept) {
        const QSignalBlocker block(m_SettingList);
        m_SettingList->DeleteAllItems();
        EnableRemoveSide();
    }
    selection::ClearList(m_SubjectList);
    selection::ClearList(m_TeacherList);
    for (int at : SubjectsOfBanji(banji))
        selection::InsertTop(m_SubjectList, SubjectNameWithType(m_Subject.GetAt(at)), at);
    // The pairs shown always belong to the class named above them, also for a class without
    // assignments.
    BuildBanjiPairs(banji);
    FillBanjiDanshuangList();
}

void CDanshuangkeDlg::OnSelchangeSubjectList() {
    QString banji, subject;
    if (!SelectedIDs(&banji, &subject, nullptr))
        return;
    selection::ClearList(m_TeacherList);
    for (int at : TeachersLeft(banji, subject))
        selection::InsertTop(m_TeacherList, m_Teacher.GetAt(at).Quancheng, at);
}

void CDanshuangkeDlg::OnSelchangeTeacherList() {
    QString banji, subject, teacher;
    if (!SelectedIDs(&banji, &subject, &teacher))
        return;
    // The count starts at the most the teacher has left, and the spin runs from 1 to that.
    const int left = PeriodsLeft(banji, subject, teacher);
    m_Spin->SetRange(1, left);
    m_nJieshu = left;
    UpdateData(false);
}

void CDanshuangkeDlg::SetSide(int which) {
    QString banji, subject, teacher;
    if (!SelectedIDs(&banji, &subject, &teacher))
        return;
    const DANSHUANGSETTING& other = m_Setting[size_t(1 - which)];
    // A duplicate is refused on teacher and subject before the count matters, so the count control
    // is read only otherwise.
    const bool duplicate = !other.BanjiID.isEmpty() && other.SubjectID == subject && other.TeacherID == teacher;
    if (!duplicate)
        UpdateData(true);
    const QString refusal = CDanshuangkeData::SetSide(which, banji, subject, teacher, m_nJieshu);
    if (!refusal.isEmpty()) {
        MessageBox(nullptr, refusal, QStringLiteral("提示"), MB_OK);
        return;
    }
    FillSettingList();
    // Refreshes the teacher list, since the new side lowers the periods left and may drop the
    // teacher.
    OnSelchangeSubjectList();
}

void CDanshuangkeDlg::SetOddWeekSide() { SetSide(0); }
void CDanshuangkeDlg::SetEvenWeekSide() { SetSide(1); }

void CDanshuangkeDlg::FillSettingList() {
    const QSignalBlocker block(m_SettingList);
    m_SettingList->DeleteAllItems();
    // Rows go in at the top, so the even side ends above the odd one. The item data keeps which
    // side each row is, for RemovePendingSide.
    for (int which : {0, 1}) {
        const DANSHUANGSETTING& side = m_Setting[size_t(which)];
        if (side.BanjiID.isEmpty())
            continue;
        const tagSUBJECTINFO subject = m_Subject.GetByID(side.SubjectID);
        m_SettingList->InsertItem(0, which == 0 ? QStringLiteral("单周课") : QStringLiteral("双周课"));
        m_SettingList->SetItemData(0, which);
        m_SettingList->SetItemText(0, 1, subject.ID.isEmpty() ? QString() : SubjectNameWithType(subject));
        m_SettingList->SetItemText(0, 2, m_Teacher.GetByID(side.TeacherID).Quancheng);
        m_SettingList->SetItemText(0, 3, QString::number(side.Jieshu));
    }
    EnableRemoveSide();
}

void CDanshuangkeDlg::RemovePendingSide() {
    const auto rows = m_SettingList->GetSelectedItems();
    if (rows.empty())
        return;
    // Only the first selected row is removed, and its slot is reset by the side index kept in its
    // item data.
    ResetSide(int(m_SettingList->GetItemData(rows.front())));
    {
        const QSignalBlocker block(m_SettingList);
        m_SettingList->DeleteItem(rows.front());
    }
    EnableRemoveSide();
    // Refreshes the teacher list, since the removed side gives its periods back.
    OnSelchangeSubjectList();
}

void CDanshuangkeDlg::AddPair() {
    if (!SideSet(0) || !SideSet(1))
        return;
    if (const QString refusal = PairRefusal(); !refusal.isEmpty()) {
        MessageBox(this, refusal, {}, MB_OK);
        return;
    }
    // Taken before the pair is added, so the notice compares the change without the new pair
    // against the change with it.
    const PairCourseChange without = PendingChange();
    if (CDanshuangkeData::AddPair().isEmpty())
        return;
    {
        const QSignalBlocker block(m_SettingList);
        m_SettingList->DeleteAllItems();
    }
    EnableRemoveSide();
    FillBanjiDanshuangList();
    FillDanshuangList();
    EnableSaveButtons();
    // A pair that takes all of a teacher's main lessons in the class leaves her reading to 随便.
    if (m_db)
        selection::TellUnitsLeftByAddition(this, *m_db, without, PendingChange());
}

void CDanshuangkeDlg::DeletePair() {
    int schoolRow = -1;
    const std::optional<int> data = selection::DeletionTarget(m_BanjiDanshuangList, m_DanshuangList, schoolRow);
    if (!data)
        return;
    // A school-list row's item data indexes m_DanshuangAll; a class-list row's indexes
    // m_DanshuangBanji.
    const QString id = (schoolRow >= 0 ? m_DanshuangAll : m_DanshuangBanji).GetBAtByID(*data).ID;
    if (const QString refusal = DeletionRefusal(id); !refusal.isEmpty()) {
        MessageBox(this, refusal, {}, MB_OK);
        return;
    }
    CDanshuangkeData::DeletePair(id);
    FillBanjiDanshuangList();
    FillDanshuangList();
    // Both lists are rebuilt, and the same school-list row is selected again. The teacher list is
    // refreshed because the deleted pair frees periods.
    selection::ReselectRow(m_DanshuangList, schoolRow);
    OnSelchangeSubjectList();
    EnableSaveButtons();
}

void CDanshuangkeDlg::DiscardChanges() {
    Discard();
    // Rebuilds the class pairs, the subject list and the setting list for the selected class. With
    // no class selected it returns at once and the class table keeps its rows.
    OnSelchangeClassList();
    FillDanshuangList();
    EnableSaveButtons();
}

SaveOutcome CDanshuangkeDlg::SavePairs() {
    // After a failed load the tables may be partial, so writing pending changes is refused.
    if (HasPending() && !m_bLoadComplete) {
        entry::ShowSaveRefusedAfterFailedLoad(this);
        return SaveOutcome::Failed;
    }
    // The readings a deleted reading 单双课 leaves to 每天早读设置 随便 alone, or that a main
    // one takes, are named. Nothing is stranded: a main unit a reading one needs is never deleted.
    const SaveOutcome outcome = selection::SavePending(
        this, HasPending(), HasDeletions(),
        [this] { return WarningNamingUnitsLeft(kDeleteWarning, *m_db, PendingChange(), Stranded()); },
        [this] { WritePending(*m_db); });
    if (outcome == SaveOutcome::Saved)
        EnableSaveButtons();
    return outcome;
}
