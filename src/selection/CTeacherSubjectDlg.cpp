/*
 * Runs the 教师选课 dialog on top of CTeacherSubjectData. OnInitDialog binds the controls and reads
 * every table. The user then picks a teacher in list 1057 (optionally narrowed by the 教研组 combo),
 * a class in combo 1045, one of its subjects with open periods in combo 1031, and a count in edit
 * 1027 with spin 1050. Adding, deleting, importing and discarding change only the working set and
 * the pending tables; after each, the teacher and class list views are rebuilt from
 * m_TeacherSubjectTeacher and m_TeacherSubjectBanji, whose positions the rows carry as item data.
 * SaveChanges writes the pending tables, and closing asks first while any remain.
 */
#include "selection/CTeacherSubjectDlg.h"

#include "data/StrandedPairs.h"
#include "entry/LoadGuard.h"
#include "platform/db/DbError.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButton.h"
#include "res/Dialog139.h"
#include "selection/AddedUnitsNotice.h"
#include "selection/ComboHelpers.h"
#include "selection/ReportListHelpers.h"
#include "selection/SaveFlow.h"
#include "selection/SheetExchange.h"
#include "selection/TeacherSubjectSheet.h"
#include "selection/WorkloadSheet.h"
#include "selection/SubjectTypeText.h"
#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

using namespace platform::ui;

namespace {
const QString kDeleteWarning = QStringLiteral(
    "发现有删除教师操作,执行后将删除与此选课相关的所有内容(合班课,单双课,总课表),且不可恢复。\r\n是否继续?");
// The question speaks of the grade course selection; it is the one this dialog has always asked.
const QString kCloseQuestion = QStringLiteral("年级选课信息已被更改,是否保存?");
// Item data of the 全校 entry; every other 教研组 entry carries its position in m_Jiaoyanzu, which is
// never negative, so the two cannot clash.
constexpr int kAllTeachers = -100;

// Separator entries of the class combo hold blanks only, so removing spaces turns them into an
// empty text that callers test for.
QString withoutBlanks(QString text) {
    text.remove(QLatin1Char(' '));
    return text;
}
}  // namespace

// Uses the global connection; when it is null or closed, OnInitDialog reads nothing.
CTeacherSubjectDlg::CTeacherSubjectDlg(QWidget* parent) : CTeacherSubjectDlg(g_pConnection.get(), parent) {}

CTeacherSubjectDlg::CTeacherSubjectDlg(platform::db::Connection* connection, QWidget* parent)
    : Dialog(res::Dialog139(), parent), m_db(connection) {
    // Each command ID gets its handler; IDOK and 1010 get empty ones, so those commands do nothing
    // in this dialog.
    OnCommandId(IDCANCEL, [this] { OnBnClickedCancel(); });
    OnCommandId(IDOK, [] {});
    OnCommandId(1009, [this] { OnAdd(); });
    OnCommandId(1038, [this] { SaveChanges(); });
    OnCommandId(1048, [this] { OnDiscardChanges(); });
    OnCommandId(1010, [] {});
    OnCommandId(1037, [this] { OnDelete(); });
    OnCommandId(1164, [this] { DeleteAllAssignments(); });
    OnCommandId(1039, [this] { DeleteBanjiAssignments(); });
    OnCommandId(1092, [this] { OnImport(); });
    OnCommandId(1144, [this] { MakeTemplate(); });
    OnCommandId(1174, [this] { OnExport(); });
    OnCommandId(1015, [this] { ExportWorkload(); });
}

bool CTeacherSubjectDlg::OnInitDialog() {
    m_TeacherList = Item<platform::ui::ListBox>(1057);
    m_BanjiCombo = Item<QComboBox>(1045);
    m_SubjectCombo = Item<QComboBox>(1031);
    m_JiaoyanzuCombo = Item<QComboBox>(1091);
    m_TeacherAssignList = Item<ListCtrl>(1044);
    m_BanjiAssignList = Item<ListCtrl>(1046);
    m_Spin = Item<SpinButton>(1050);
    connect(m_BanjiCombo, &QComboBox::activated, this, [this] { OnSelendokBanjiCombo(); });
    connect(m_SubjectCombo, &QComboBox::activated, this, [this] { OnSelchangeSubject(); });
    connect(m_JiaoyanzuCombo, &QComboBox::activated, this, [this] { OnSelendokJiaoyanzuCombo(); });
    connect(m_TeacherList, &platform::ui::ListBox::selChange, this, [this] { OnSelchangeTeacherList(); });
    connect(Item<QLineEdit>(1027), &QLineEdit::textChanged, this, [this] { OnChangeJieshu(); });
    connect(m_TeacherAssignList, &ListCtrl::itemStateChanged, this, &CTeacherSubjectDlg::OnItemChangedTeacherAssignList);
    connect(m_TeacherAssignList, &ListCtrl::itemClicked, this, [this](int item, int) { OnClickTeacherAssignList(item); });
    // Writes the starting count and labels into the controls; m_bLoaded is still 0, so the edit's
    // textChanged cannot reach the clamping in OnChangeJieshu.
    UpdateData(false);

    selection::SetUpReportList(m_TeacherAssignList, {{QStringLiteral("班级"), 100}, {QStringLiteral("科目"), 100},
                                                     {QStringLiteral("节数"), 50}, {QStringLiteral("科目类型"), 90}});
    selection::SetUpReportList(m_BanjiAssignList, {{QStringLiteral("科目"), 100}, {QStringLiteral("教师"), 100},
                                                   {QStringLiteral("节数"), 50}, {QStringLiteral("科目类型"), 90}});
    // The teacher view keeps its selected rows visible in a colour of its own.
    m_TeacherAssignList->SetColorProvider([](int, int, bool selected) -> std::pair<QColor, QColor> {
        if (selected)
            return {QColor(200, 200, 200), QColor(0, 50, 150)};
        return {QColor(), QColor()};
    });
    bool loaded = false;
    if (m_db && m_db->IsOpen()) {
        try {
            // Load throws DbError with the tables read so far filled; loaded then stays false, as
            // it does when there is no open connection.
            Load(*m_db);
            loaded = true;
        } catch (const platform::db::DbError& error) {
            ShowComError(error);
        }
    }
    // The controls show whatever was read, also after a failure part-way.
    {
        const QSignalBlocker block(m_JiaoyanzuCombo);
        // Each entry goes in at the top, so the groups show in reverse order and 全校, added last,
        // ends at position 0, which OnSelendokJiaoyanzuCombo relies on.
        for (int i = 0; i < m_Jiaoyanzu.GetSize(); ++i)
            m_JiaoyanzuCombo->insertItem(0, m_Jiaoyanzu.GetAt(i).Quancheng, i);
        m_JiaoyanzuCombo->insertItem(0, QStringLiteral("全校"), kAllTeachers);
        m_JiaoyanzuCombo->setCurrentIndex(-1);
    }
    FillTeacherList(nullptr);
    {
        const QSignalBlocker block(m_BanjiCombo);
        QString previousGrade;
        // Entries go in at the top, and a blank separator with data 0 goes in before the first
        // class of each new grade. For class IDs starting 101, 101 and 102, the combo reads: the
        // 102 class, the separator, the second 101 class, the first. Data 0 is also the first
        // class's position, so SelectedBanji tells a separator apart by its text.
        for (int i = 0; i < m_Banji.GetSize(); ++i) {
            const tagINFO banji = m_Banji.GetAt(i);
            const QString grade = GradeOfBanji(banji.ID);
            if (i > 0 && grade != previousGrade)
                m_BanjiCombo->insertItem(0, QStringLiteral("  "), 0);
            m_BanjiCombo->insertItem(0, banji.Quancheng, i);
            previousGrade = grade;
        }
        selection::ClearSelection(m_BanjiCombo);
    }
    // After a failed or skipped load m_bLoaded stays 0: the period edit is not clamped and
    // SaveChanges refuses pending changes.
    if (!loaded)
        return false;
    SetSpinRange(1, 1);
    // Set last, which turns on the clamping in OnChangeJieshu.
    m_bLoaded = 1;
    return true;
}

// Teachers come in name order and each goes in at the top, so the list shows them in reverse. The
// item data is the teacher's position by ID, which SelectedTeacher passes to GetAt. A null
// jiaoyanID lists everybody.
void CTeacherSubjectDlg::FillTeacherList(const QString* jiaoyanID) {
    const QSignalBlocker block(m_TeacherList);
    m_TeacherList->clear();
    for (int i = 0; i < m_Teacher.GetSize(); ++i) {
        const tagTEACHERINFO teacher = m_Teacher.GetAtByName(i);
        if (jiaoyanID && teacher.JiaoyanID != *jiaoyanID)
            continue;
        auto* item = new QListWidgetItem(teacher.Quancheng);
        item->setData(Qt::UserRole, m_Teacher.FindByID(teacher.ID));
        m_TeacherList->insertItem(0, item);
    }
    // Signals are blocked, so refilling and clearing the selection do not rebuild the teacher
    // view.
    m_TeacherList->setCurrentRow(-1, QItemSelectionModel::Clear);
}

// With saveAndValidate, edit 1027 is read into m_nJieshu and GetDlgItemInt's result is returned.
// Otherwise the members go to the edit and to the labels 1093, 1109 and 1110. m_bExchanging keeps
// the edit's textChanged from re-entering OnChangeJieshu meanwhile.
bool CTeacherSubjectDlg::UpdateData(bool saveAndValidate) {
    m_bExchanging = true;
    bool ok = true;
    if (saveAndValidate) {
        ok = GetDlgItemInt(1027, m_nJieshu);
    } else {
        // Writing only on a difference spares a textChanged when the edit already shows the value.
        if (GetDlgItemText(1027) != QString::number(m_nJieshu))
            SetDlgItemInt(1027, m_nJieshu);
        SetDlgItemText(1093, m_strSummary);
        SetDlgItemText(1109, m_strTeacher);
        SetDlgItemText(1110, m_strBanji);
    }
    m_bExchanging = false;
    return ok;
}

void CTeacherSubjectDlg::SetSpinRange(int lower, int upper) {
    // Setting the range writes the spin's own position into the edit; the periods are shown by
    // the next exchange instead.
    m_bExchanging = true;
    m_Spin->SetRange(lower, upper);
    m_bExchanging = false;
    UpdateData(false);
}

void CTeacherSubjectDlg::EnableSaveButtons() {
    // Save (1038) and discard (1048) are usable only while insertions, updates or deletions are
    // pending.
    EnableDlgItem(1038, HasPending());
    EnableDlgItem(1048, HasPending());
}

bool CTeacherSubjectDlg::SelectedTeacher(tagTEACHERINFO& teacher) const {
    const auto selected = m_TeacherList ? m_TeacherList->selectedItems() : QList<QListWidgetItem*>();
    if (selected.isEmpty())
        return false;
    // The item data is the teacher's position in m_Teacher, set by FillTeacherList.
    teacher = m_Teacher.GetAt(selected.first()->data(Qt::UserRole).toInt());
    return true;
}

bool CTeacherSubjectDlg::SelectedBanji(tagINFO& banji) const {
    if (!m_BanjiCombo || m_BanjiCombo->currentIndex() < 0)
        return false;
    // Without this test, a separator's data 0 would name the first class.
    if (withoutBlanks(m_BanjiCombo->currentText()).isEmpty())
        return false;
    banji = m_Banji.GetAt(selection::ItemData(m_BanjiCombo, m_BanjiCombo->currentIndex()));
    return true;
}

void CTeacherSubjectDlg::OnSelchangeTeacherList() {
    {
        const QSignalBlocker block(m_TeacherAssignList);
        // The rows and the teacher's table are emptied first, so a cleared selection leaves an
        // empty teacher view.
        m_TeacherAssignList->DeleteAllItems();
    }
    m_TeacherSubjectTeacher.RemoveAll();
    tagTEACHERINFO teacher;
    if (!SelectedTeacher(teacher))
        return;
    m_strTeacher = QStringLiteral("教师:") + m_Teacher.GetByID(teacher.ID).Quancheng;
    tagINFO banji;
    // The summary also covers the selected class when there is one.
    m_strSummary = SelectedBanji(banji) ? TeacherViewSummary(teacher.ID, &banji.ID) : TeacherViewSummary(teacher.ID, nullptr);
    UpdateData(false);
    BuildTeacherView(teacher.ID);
    const QSignalBlocker block(m_TeacherAssignList);
    // Rows go in at the top, so the view runs in reverse of m_TeacherSubjectTeacher. Each row's
    // item data keeps its position there, which selection, deletion and OnAdd read back.
    for (int i = 0; i < m_TeacherSubjectTeacher.GetSize(); ++i) {
        const tagTEACHERSUBJECT rec = m_TeacherSubjectTeacher.GetAt(i);
        const tagSUBJECTINFO subject = m_Subject.GetByID(rec.SubjectID);
        m_TeacherAssignList->InsertItem(0, m_Banji.GetByID(rec.BanjiID).Quancheng);
        m_TeacherAssignList->SetItemData(0, i);
        m_TeacherAssignList->SetItemText(0, 1, subject.Quancheng);
        m_TeacherAssignList->SetItemText(0, 2, QString::number(rec.Num));
        // The type column stays empty when the lookup gives a record without ID.
        m_TeacherAssignList->SetItemText(0, 3, subject.ID.isEmpty() ? QString() : SubjectTypeText(subject.Type));
    }
}

void CTeacherSubjectDlg::OnSelendokBanjiCombo() {
    if (m_BanjiCombo->currentIndex() < 0)
        return;
    const QString text = withoutBlanks(m_BanjiCombo->currentText());
    const tagINFO banji = m_Banji.GetAt(selection::ItemData(m_BanjiCombo, m_BanjiCombo->currentIndex()));
    // The subject combo is emptied even when a separator is chosen, so no subject of a previous
    // class stays on offer.
    selection::ClearCombo(m_SubjectCombo);
    if (text.isEmpty())
        return;
    m_strBanji = QStringLiteral("班级:") + m_Banji.GetByID(banji.ID).Quancheng;
    {
        const QSignalBlocker block(m_SubjectCombo);
        // Only subjects with periods still open are offered. Their item data is the position in
        // m_Subject, and top insertion reverses the order OpenSubjects gives.
        for (int at : OpenSubjects(banji.ID))
            m_SubjectCombo->insertItem(0, SubjectNameWithType(m_Subject.GetAt(at)), at);
        selection::ClearSelection(m_SubjectCombo);
    }
    BuildClassView(banji.ID);
    {
        const QSignalBlocker block(m_BanjiAssignList);
        m_BanjiAssignList->DeleteAllItems();
        // Same scheme as the teacher view: reverse order, item data as the position in
        // m_TeacherSubjectBanji, self-study rows included.
        for (int i = 0; i < m_TeacherSubjectBanji.GetSize(); ++i) {
            const tagTEACHERSUBJECT rec = m_TeacherSubjectBanji.GetAt(i);
            const tagSUBJECTINFO subject = m_Subject.GetByID(rec.SubjectID);
            m_BanjiAssignList->InsertItem(0, subject.Quancheng);
            m_BanjiAssignList->SetItemData(0, i);
            m_BanjiAssignList->SetItemText(0, 1, m_Teacher.GetByID(rec.TeacherID).Quancheng);
            m_BanjiAssignList->SetItemText(0, 2, QString::number(rec.Num));
            m_BanjiAssignList->SetItemText(0, 3, subject.ID.isEmpty() ? QString() : SubjectTypeText(subject.Type));
        }
    }
    tagTEACHERINFO teacher;
    // Set after the class view is built; OnAdd and OnDelete overwrite it afterwards with their own
    // summary.
    m_strSummary = SelectedTeacher(teacher) ? ClassViewSummary(banji.ID, &teacher.ID) : ClassViewSummary(banji.ID, nullptr);
    UpdateData(false);
}

void CTeacherSubjectDlg::OnSelendokJiaoyanzuCombo() {
    const int current = m_JiaoyanzuCombo->currentIndex();
    if (current < 0)
        return;
    const int data = selection::ItemData(m_JiaoyanzuCombo, current);
    // Position 0 is the 全校 entry; any other entry carries the group's position in m_Jiaoyanzu.
    if (current == 0 || data == kAllTeachers) {
        FillTeacherList(nullptr);
        return;
    }
    const QString group = m_Jiaoyanzu.GetAt(data).ID;
    FillTeacherList(&group);
}

void CTeacherSubjectDlg::OnSelchangeSubject() {
    tagINFO banji;
    if (!SelectedBanji(banji) || m_SubjectCombo->currentIndex() < 0)
        return;
    const tagSUBJECTINFO subject = m_Subject.GetAt(selection::ItemData(m_SubjectCombo, m_SubjectCombo->currentIndex()));
    const int open = OpenPeriods(banji.ID, subject.ID);
    // The count starts at all open periods. A grade giving 5 periods of the subject, with 3
    // already assigned in the class, gives 2 and a spin range of 1..2. With none open the range is
    // 1..0, which OnChangeJieshu settles on 1.
    m_nJieshu = open;
    SetSpinRange(1, open);
    UpdateData(false);
}

void CTeacherSubjectDlg::OnChangeJieshu() {
    if (!m_bLoaded || m_bExchanging)
        return;
    // Clamps against the spin's range. With 1..2, typing 7 becomes 2 and typing 0 becomes 1.
    UpdateData(true);
    const int lower = m_Spin->GetLower();
    const int upper = m_Spin->GetUpper();
    // More periods assigned than the grade gives leaves no room at all; the value then settles
    // on the lower bound instead of jumping between the two at every keystroke.
    if (upper < lower)
        m_nJieshu = lower;
    else if (m_nJieshu > upper)
        m_nJieshu = upper;
    else if (m_nJieshu < lower)
        m_nJieshu = lower;
    UpdateData(false);
}

void CTeacherSubjectDlg::ShowRowPeriods(const tagTEACHERSUBJECT& rec) {
    m_nJieshu = rec.Num;
    // An existing row's own periods count as available to it: 3 periods with 1 still open allow
    // 1..4.
    SetSpinRange(1, rec.Num + OpenPeriods(rec.BanjiID, rec.SubjectID));
    UpdateData(false);
}

void CTeacherSubjectDlg::OnItemChangedTeacherAssignList(int item, unsigned, unsigned newState) {
    // newState 0 is a row losing its state, which names no assignment to show.
    if (newState == 0 || item < 0)
        return;
    ShowRowPeriods(m_TeacherSubjectTeacher.GetAt(int(m_TeacherAssignList->GetItemData(item))));
}

void CTeacherSubjectDlg::OnClickTeacherAssignList(int item) {
    // A click beside the rows names no assignment and changes nothing.
    if (item < 0)
        return;
    ShowRowPeriods(m_TeacherSubjectTeacher.GetAt(int(m_TeacherAssignList->GetItemData(item))));
}

void CTeacherSubjectDlg::OnAdd() {
    tagTEACHERINFO teacher;
    tagINFO banji;
    // All three choices are needed; otherwise the click does nothing.
    if (!SelectedTeacher(teacher) || !SelectedBanji(banji) || m_SubjectCombo->currentIndex() < 0)
        return;
    // Reads the typed count into m_nJieshu before it goes into the record.
    UpdateData(true);
    const tagSUBJECTINFO subject = m_Subject.GetAt(selection::ItemData(m_SubjectCombo, m_SubjectCombo->currentIndex()));
    const tagTEACHERSUBJECT rec{teacher.ID, banji.ID, subject.ID, m_nJieshu};
    QString refusal;
    const int at = AddAssignment(rec, &refusal);
    if (at < 0) {
        // An empty refusal means the teacher has the assignment already or nothing is open; that
        // passes silently.
        if (!refusal.isEmpty())
            MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Rebuilds the teacher view, then selects the new row, found by its item data equalling the
    // returned position.
    OnSelchangeTeacherList();
    for (int i = 0; i < m_TeacherAssignList->GetItemCount(); ++i)
        if (m_TeacherAssignList->GetItemData(i) == at) {
            m_TeacherAssignList->SetItemSelected(i, true);
            m_TeacherAssignList->setCurrentCell(i, 0, QItemSelectionModel::NoUpdate);
            break;
        }
    // The class view and its open subjects follow. The after-add summary is set last because both
    // rebuilds overwrite m_strSummary.
    OnSelendokBanjiCombo();
    m_strSummary = AfterAddSummary(rec.TeacherID, rec.BanjiID);
    UpdateData(false);
    EnableSaveButtons();
    // Told once the views show the new row; TakeAddedUnplaced also forgets the additions.
    selection::TellAddedUnitsNoRunPlaces(this, QStringLiteral("已增加,但"), TakeAddedUnplaced());
}

void CTeacherSubjectDlg::OnDelete() {
    std::vector<tagTEACHERSUBJECT> records;
    // The records are copied out before the rebuilds renumber the rows' item data.
    for (int item : m_TeacherAssignList->GetSelectedItems())
        records.push_back(m_TeacherSubjectTeacher.GetAt(int(m_TeacherAssignList->GetItemData(item))));
    if (records.empty())
        return;
    DeleteAssignments(records);
    OnSelchangeTeacherList();
    OnSelendokBanjiCombo();
    // The summary names the teacher and class of the first selected row.
    m_strSummary = AfterDeleteSummary(records.front().TeacherID, records.front().BanjiID);
    UpdateData(false);
    EnableSaveButtons();
}

void CTeacherSubjectDlg::OnDiscardChanges() {
    // Drops the pending changes in the data; both views are then rebuilt from it.
    Discard();
    OnSelchangeTeacherList();
    OnSelendokBanjiCombo();
    EnableSaveButtons();
}

void CTeacherSubjectDlg::DeleteAllAssignments() {
    // Qualified, because this member hides the data class's member of the same name.
    CTeacherSubjectData::DeleteAllAssignments();
    {
        const QSignalBlocker block(m_TeacherAssignList);
        m_TeacherAssignList->DeleteAllItems();
    }
    {
        const QSignalBlocker block(m_BanjiAssignList);
        m_BanjiAssignList->DeleteAllItems();
    }
    // The class rows are emptied before OnSelendokBanjiCombo rebuilds them for the class still
    // selected.
    m_TeacherSubjectBanji.RemoveAll();
    OnSelendokBanjiCombo();
    EnableSaveButtons();
}

void CTeacherSubjectDlg::DeleteBanjiAssignments() {
    const std::vector<int> selected = m_BanjiAssignList->GetSelectedItems();
    if (selected.empty())
        return;
    std::vector<tagTEACHERSUBJECT> records;
    for (int item : selected) {
        const tagTEACHERSUBJECT rec = m_TeacherSubjectBanji.GetAt(int(m_BanjiAssignList->GetItemData(item)));
        // Rows whose subject type is 5 stay out of the deletion and remain in the class view.
        if (m_Subject.GetByID(rec.SubjectID).Type == 5)
            continue;
        records.push_back(rec);
    }
    DeleteAssignments(records);
    // The class view is refreshed first, then the teacher view.
    OnSelendokBanjiCombo();
    OnSelchangeTeacherList();
    EnableSaveButtons();
}

// Assignments of a class-by-subject sheet join the working set as pending changes; nothing
// reaches the course until 保存.
void CTeacherSubjectDlg::OnImport() {
    platform::sheet::SheetData sheet;
    // Anything but a completed read leaves the working set untouched.
    if (selection::ChooseAndReadSheet(this, QStringLiteral("导入教师选课"), QStringLiteral("教师选课表.xls"), sheet) !=
        selection::SheetReadOutcome::Read)
        return;
    const selection::TeacherSubjectImportCounts counts = selection::ImportTeacherSubjectSheet(sheet, *this);
    OnSelchangeTeacherList();
    // The class view and its subjects with open periods follow the working set too, so that
    // nothing stale is offered for adding.
    OnSelendokBanjiCombo();
    MessageBox(this,
               selection::AssignmentImportSummary(counts.taken, counts.present, counts.refused) +
                   selection::SkippedImportLines(counts),
               {}, MB_OK);
    // Told after the import summary; TakeAddedUnplaced also forgets the additions.
    selection::TellAddedUnitsNoRunPlaces(this, QStringLiteral("已导入,但"), TakeAddedUnplaced());
    EnableSaveButtons();
}

// The empty class-by-subject form for the user to fill in and import.
void CTeacherSubjectDlg::MakeTemplate() {
    selection::SaveWorkbookForUser(this, QStringLiteral("生成模板"), QStringLiteral("教师选课表.xls"),
                                   [this] { return selection::BuildTeacherSubjectTemplate(m_Subject, m_Banji); });
}

// The stored assignments in the form; unsaved edits are not in it.
void CTeacherSubjectDlg::OnExport() {
    selection::SaveWorkbookForUser(this, QStringLiteral("导出教师选课"), QStringLiteral("教师选课表.xls"), [this] {
        return selection::BuildTeacherSubjectWorkbook(m_Subject, m_Banji, m_Teacher, m_TeacherSubjectSaved);
    });
}

// Every teacher's periods of the working set, unsaved edits included.
void CTeacherSubjectDlg::ExportWorkload() {
    selection::SaveWorkbookForUser(this, QStringLiteral("统计工作量"), QStringLiteral("教师工作量.xls"), [this] {
        return selection::BuildWorkloadWorkbook(m_Teacher, m_TeacherSubjectAll, m_Subject, [this](const tagTEACHERSUBJECT&) {
            MessageBox(this, QStringLiteral("不支持的科目类型!"), {}, MB_OK);
        });
    });
}

SaveOutcome CTeacherSubjectDlg::SaveChanges() {
    // Assignments weighed against tables that were not all read could exceed what the grade
    // gives or miss the groups a deletion must take.
    if (!m_bLoaded && HasPending()) {
        entry::ShowSaveRefusedAfterFailedLoad(this);
        return SaveOutcome::Failed;
    }
    // The warning also names the morning-reading pairs and groups the deletions leave unplaced; the save
    // deletes those it named.
    std::optional<StrandedUnits> stranded;
    // SavePending gets whether anything is pending and whether there are deletions, a builder for
    // the deletion warning, and the writer.
    const SaveOutcome outcome = selection::SavePending(
        this, HasPending(), HasDeletions(),
        [&] {
            const Stranded found = FindStranded(*m_db, PendingPairChange());
            // stranded keeps the units this warning names, so WritePending deletes exactly those.
            // If the warning is never built, stranded stays empty and WritePending judges the
            // units itself.
            stranded = found.units;
            // Readings whose teacher loses the main lessons they go before stay, and are named.
            return WarningNamingUnitsLeft(kDeleteWarning, *m_db, PendingPairChange(), found);
        },
        [&] { WritePending(*m_db, stranded); });
    // Only a completed save leaves nothing pending, so only then are the buttons refreshed.
    if (outcome == SaveOutcome::Saved)
        EnableSaveButtons();
    return outcome;
}

void CTeacherSubjectDlg::OnBnClickedCancel() {
    // Nothing is dropped without a question: a save that failed or was declined at its warning
    // keeps the dialog open with its changes.
    if (selection::MayCloseAfterSaveQuestion(HasPending(), kCloseQuestion, [this] { return SaveChanges(); }))
        EndDialog(IDCANCEL);
}
