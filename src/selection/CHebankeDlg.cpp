/*
 * Connects the widgets of the combined-class dialog to the CHebankeData it inherits. Picking a
 * teacher fills the subject list and the teacher's group list. Picking a subject offers the
 * classes with lessons left, and picking classes caps the lesson spin at the least lessons any of
 * them has left. Add and delete first ask the data for a refusal, then refill both group lists,
 * re-offer the classes and enable save and discard while anything is pending. Saving and closing
 * go through the shared save flow, and a dialog whose load failed refuses to save.
 */
#include "selection/CHebankeDlg.h"

#include "data/UnitsNoRunPlaces.h"
#include "entry/LoadGuard.h"
#include "platform/db/DbError.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButton.h"
#include "res/Dialog140.h"
#include "selection/AddedUnitsNotice.h"
#include "selection/ListBoxHelpers.h"
#include "selection/ReportListHelpers.h"
#include "selection/SaveFlow.h"
#include "selection/SubjectTypeText.h"
#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include <QLineEdit>
#include <QListWidget>

using namespace platform::ui;

namespace {
// Shown before a save that includes deletions, together with the units that the pending change
// leaves or strands (see SaveChanges).
const QString kDeleteWarning =
    QStringLiteral("发现有删除教师操作,执行后将删除总课表中相关的所有内容,且不可恢复。\r\n是否继续?");
const QString kCloseQuestion = QStringLiteral("合班课信息已被更改,是否保存?");
}  // namespace

// The global connection may be null; OnInitDialog then returns false and the dialog stays empty
// and unsaveable.
CHebankeDlg::CHebankeDlg(QWidget* parent) : CHebankeDlg(g_pConnection.get(), parent) {}

CHebankeDlg::CHebankeDlg(platform::db::Connection* connection, QWidget* parent)
    : Dialog(res::Dialog140(), parent), m_db(connection) {
    // Enter and Escape do nothing here; only the close box ends the dialog, asking first when
    // changes are pending.
    OnCommandId(IDOK, [] {});
    OnCommandId(IDCANCEL, [] {});
    // EnableSaveButtons also enables and disables 1038 (save) and 1048 (discard), both according
    // to HasPending.
    OnCommandId(1009, [this] { AddHeban(); });
    OnCommandId(1037, [this] { DeleteHeban(); });
    OnCommandId(1038, [this] { SaveChanges(); });
    OnCommandId(1048, [this] { DiscardChanges(); });
}

// Nothing is dropped without a question: a save that failed or was declined at its warning
// keeps the dialog open with its changes.
void CHebankeDlg::OnClose() {
    if (selection::MayCloseAfterSaveQuestion(HasPending(), kCloseQuestion, [this] { return SaveChanges(); }))
        EndDialog(IDCANCEL);
}

bool CHebankeDlg::OnInitDialog() {
    // Each control pointer is fetched once here, and every later handler uses it.
    m_TeacherList = Item<platform::ui::ListBox>(1057);
    m_SubjectList = Item<platform::ui::ListBox>(1058);
    m_ClassList = Item<platform::ui::ListBox>(1049);
    m_TeacherHebanList = Item<ListCtrl>(1046);
    m_HebanList = Item<ListCtrl>(1047);
    m_Spin = Item<SpinButton>(1050);
    connect(m_TeacherList, &platform::ui::ListBox::selChange, this, [this] { OnSelchangeTeacherList(); });
    connect(m_SubjectList, &platform::ui::ListBox::selChange, this, [this] { OnSelchangeSubjectList(); });
    connect(m_ClassList, &platform::ui::ListBox::selChange, this, [this] { OnSelchangeClassList(); });
    // Pushes the starting values, a lesson count of 1 and the bare teacher label, into the
    // controls before any table is read.
    UpdateData(false);

    // Both report lists share these five columns, and FillGroupList writes them in the same order:
    // ID, teacher, subject, classes and lessons.
    for (ListCtrl* list : {m_TeacherHebanList, m_HebanList})
        selection::SetUpReportList(list, {{QStringLiteral("ID"), 40}, {QStringLiteral("教师"), 80},
                                          {QStringLiteral("科目"), 100}, {QStringLiteral("班级"), 250},
                                          {QStringLiteral("节数"), 50}});
    m_TeacherHebanList->SetColorProvider(selection::StrongSelectionColours);

    // Without an open connection m_bLoadComplete stays false, so any later save is refused.
    if (!m_db || !m_db->IsOpen())
        return false;
    try {
        // Load throws with the tables read so far filled in.
        Load(*m_db);
    } catch (const platform::db::DbError& error) {
        ShowComError(error);
        // The teachers that were read are still listed so the user can browse, but m_bLoadComplete
        // stays false and SaveChanges refuses pending changes.
        for (int i = 0; i < m_Teacher.GetSize(); ++i)
            selection::InsertTop(m_TeacherList, m_Teacher.GetAt(i).Quancheng, i);
        return false;
    }
    // Each item's data is the teacher's position in m_Teacher, and SelectedTeacherID maps it back
    // through GetAt.
    for (int i = 0; i < m_Teacher.GetSize(); ++i)
        selection::InsertTop(m_TeacherList, m_Teacher.GetAt(i).Quancheng, i);
    // The spin stays at 1..1 until a class selection sets it.
    SetSpinRange(1, 1);
    FillGroupList(m_HebanList, m_HebanAll);
    m_bLoadComplete = true;
    return true;
}

bool CHebankeDlg::UpdateData(bool saveAndValidate) {
    m_bExchanging = true;
    bool ok = true;
    if (saveAndValidate) {
        // Reads the lesson count typed into edit 1060. The other branch writes the count and the
        // teacher label back.
        ok = GetDlgItemInt(1060, m_nJieshu);
    } else {
        SetDlgItemInt(1060, m_nJieshu);
        SetDlgItemText(1109, m_strTeacher);
    }
    m_bExchanging = false;
    return ok;
}

// The range is set first and then m_nJieshu is shown, so callers assign m_nJieshu before calling
// this.
void CHebankeDlg::SetSpinRange(int lower, int upper) {
    m_Spin->SetRange(lower, upper);
    UpdateData(false);
}

void CHebankeDlg::EnableSaveButtons() {
    EnableDlgItem(1038, HasPending());
    EnableDlgItem(1048, HasPending());
}

// Signals are blocked so that rebuilding fires no selection handlers. Every head goes in at row 0,
// so the last index ends up on top. For heads 0, 1 and 2, the top row holds index 2. Item data
// keeps the head index, and DeleteHeban resolves it with GetTSAtByID.
void CHebankeDlg::FillGroupList(ListCtrl* list, const CHebankeIndex& table) {
    const QSignalBlocker block(list);
    list->DeleteAllItems();
    for (int i = 0; i < table.GetTSSize(); ++i) {
        const tagHEBANKETS head = table.GetTSAtByID(i);
        list->InsertItem(0, head.ID);
        list->SetItemData(0, i);
        list->SetItemText(0, 1, m_Teacher.GetByID(head.TeacherID).Quancheng);
        const tagSUBJECTINFO subject = m_Subject.GetByID(head.SubjectID);
        // A subject ID that is not found leaves the subject column blank instead of naming an
        // empty record.
        list->SetItemText(0, 2, subject.ID.isEmpty() ? QString() : SubjectNameWithType(subject));
        list->SetItemText(0, 3, MemberText(table, head.ID));
        list->SetItemText(0, 4, QString::number(head.Jieshu));
    }
}

// Only the first selected item counts. It returns false when nothing is selected, and id is then
// left untouched.
bool CHebankeDlg::SelectedTeacherID(QString& id) const {
    const auto data = selection::SelectedData(m_TeacherList);
    if (data.empty())
        return false;
    id = m_Teacher.GetAt(data.front()).ID;
    return true;
}

bool CHebankeDlg::SelectedSubjectID(QString& id) const {
    const auto data = selection::SelectedData(m_SubjectList);
    if (data.empty())
        return false;
    id = m_Subject.GetAt(data.front()).ID;
    return true;
}

// Each selected class contributes its ID through the position stored as item data.
std::vector<QString> CHebankeDlg::SelectedClassIDs() const {
    std::vector<QString> out;
    for (int at : selection::SelectedData(m_ClassList))
        out.push_back(m_Banji.GetAt(at).ID);
    return out;
}

void CHebankeDlg::OnSelchangeTeacherList() {
    QString teacher;
    if (!SelectedTeacherID(teacher))
        return;
    m_strTeacher = QStringLiteral("教师: ") + m_Teacher.GetByID(teacher).Quancheng;
    UpdateData(false);
    selection::ClearList(m_SubjectList);
    for (int at : SubjectsOfTeacher(teacher))
        selection::InsertTop(m_SubjectList, SubjectNameWithType(m_Subject.GetAt(at)), at);
    // The groups shown always belong to the teacher named above them, also for a teacher
    // without assignments.
    BuildTeacherGroups(teacher);
    FillGroupList(m_TeacherHebanList, m_HebanTeacher);
}

void CHebankeDlg::OnSelchangeSubjectList() {
    QString teacher, subject;
    if (!SelectedSubjectID(subject) || !SelectedTeacherID(teacher))
        return;
    selection::ClearList(m_ClassList);
    for (int at : ClassesLeft(teacher, subject))
        selection::InsertTop(m_ClassList, m_Banji.GetAt(at).Quancheng, at);
}

// For selected classes with 4 and 3 lessons left, both the count and the spin's upper bound become
// 3.
void CHebankeDlg::OnSelchangeClassList() {
    QString teacher, subject;
    if (!SelectedSubjectID(subject) || !SelectedTeacherID(teacher))
        return;
    const std::vector<QString> classes = SelectedClassIDs();
    if (classes.empty())
        return;
    m_nJieshu = LeastLessonsLeft(teacher, subject, classes);
    SetSpinRange(1, m_nJieshu);
}

void CHebankeDlg::AddHeban() {
    QString teacher, subject;
    // A group needs at least two classes, so nothing happens below that.
    if (!SelectedSubjectID(subject) || !SelectedTeacherID(teacher) || SelectedClassIDs().size() < 2)
        return;
    UpdateData(true);
    if (m_nJieshu <= 0)
        return;
    if (const QString refusal = AdditionRefusal(teacher, subject, SelectedClassIDs()); !refusal.isEmpty()) {
        MessageBox(this, refusal, {}, MB_OK);
        return;
    }
    // The change before adding is kept, so the notice compares the course before and after this
    // group.
    const PairCourseChange without = PendingChange();
    // An empty ID means AddGroup added nothing, for example because the count exceeds what a class
    // has left, so nothing is refreshed.
    if (AddGroup(teacher, subject, SelectedClassIDs(), m_nJieshu).isEmpty())
        return;
    FillGroupList(m_TeacherHebanList, m_HebanTeacher);
    FillGroupList(m_HebanList, m_HebanAll);
    // Refreshes the class list, since the new group used up lessons and a class with none left
    // drops out.
    OnSelchangeSubjectList();
    EnableSaveButtons();
    // A group that takes all of a teacher's main lessons in a class leaves her reading there to 随便.
    if (m_db)
        selection::TellUnitsLeftByAddition(this, *m_db, without, PendingChange());
}

void CHebankeDlg::DeleteHeban() {
    int schoolRow = -1;
    // schoolRow is 0 or more when the target row is in the school-wide list. Its data indexes
    // m_HebanAll, while the teacher list's data indexes m_HebanTeacher.
    const std::optional<int> data = selection::DeletionTarget(m_TeacherHebanList, m_HebanList, schoolRow);
    if (!data)
        return;
    const QString id = (schoolRow >= 0 ? m_HebanAll : m_HebanTeacher).GetTSAtByID(*data).ID;
    if (const QString refusal = DeletionRefusal(id); !refusal.isEmpty()) {
        MessageBox(this, refusal, {}, MB_OK);
        return;
    }
    // The refusal was already checked above, so the result is not needed.
    DeleteGroup(id);
    FillGroupList(m_TeacherHebanList, m_HebanTeacher);
    FillGroupList(m_HebanList, m_HebanAll);
    // Selects the same row position again after the refill, so that repeated deletions can walk
    // down the school-wide list.
    selection::ReselectRow(m_HebanList, schoolRow);
    OnSelchangeSubjectList();
    EnableSaveButtons();
}

SaveOutcome CHebankeDlg::SaveChanges() {
    // Nothing is saved when the load was incomplete, because new group IDs could repeat stored
    // ones.
    if (HasPending() && !m_bLoadComplete) {
        entry::ShowSaveRefusedAfterFailedLoad(this);
        return SaveOutcome::Failed;
    }
    // The readings a deleted reading 合班课 leaves to 每天早读设置 随便 alone, or that a main
    // one takes, are named. Nothing is stranded: a main unit a reading one needs is never deleted.
    const SaveOutcome outcome = selection::SavePending(
        this, HasPending(), HasDeletions(),
        [this] { return WarningNamingUnitsLeft(kDeleteWarning, *m_db, PendingChange(), Stranded()); },
        [this] { WritePending(*m_db); });
    // After a save nothing is pending, so save and discard are turned off. The outcome also tells
    // OnClose whether to close.
    if (outcome == SaveOutcome::Saved)
        EnableSaveButtons();
    return outcome;
}

void CHebankeDlg::DiscardChanges() {
    // OnSelchangeTeacherList then rebuilds the selected teacher's groups from the restored tables;
    // with no teacher selected it changes nothing.
    Discard();
    OnSelchangeTeacherList();
    FillGroupList(m_HebanList, m_HebanAll);
    EnableSaveButtons();
}
