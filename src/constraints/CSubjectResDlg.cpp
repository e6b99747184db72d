/*
 * Edits one subject's scheduling limits in a dialog: slot states in a weekly grid, per-day minimum
 * and maximum counts, and limits per part and per period. OnInitDialog connects the handlers,
 * loads the course tables and fills the combos and the grid. Picking a subject fills the grade
 * list with 全校 at the top, and picking a grade repaints the grid and every limit field. Each edit,
 * in a field or in the grid, is first stored for the selected day, part or period and then applied
 * to each target grade. m_exchanging keeps the change handlers quiet while members are written
 * into the controls.
 */
#include "constraints/CSubjectResDlg.h"

#include "constraints/ResDlgSupport.h"
#include "controls/ControlCodes.h"
#include "platform/db/DbError.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpinButton.h"
#include "res/Dialog142.h"
#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

using namespace constraints;
using platform::ui::SpinButton;

// Uses the program's global course connection; the other constructor accepts any connection,
// including null, which loadTables checks.
CSubjectResDlg::CSubjectResDlg(QWidget* parent) : CSubjectResDlg(g_pConnection.get(), parent) {}

CSubjectResDlg::CSubjectResDlg(platform::db::Connection* connection, QWidget* parent)
    : platform::ui::Dialog(res::Dialog142(), parent), m_db(connection) {}

CSubjectResDlg::~CSubjectResDlg() = default;

// Only control 1086 is custom: the member grid is reparented into the dialog and stands in that
// place. Any other id returns nullptr.
QWidget* CSubjectResDlg::CreateCustomControl(const platform::ui::ControlTemplate& control) {
    if (control.id != 1086)
        return nullptr;
    m_Grid.setParent(this);
    return &m_Grid;
}

bool CSubjectResDlg::DoDataExchange(bool saveAndValidate) {
    // Each pair binds a control id to an int member; the same table drives both directions of the
    // exchange.
    const std::vector<IntBinding> bindings = {
        {1067, &m_nMorMost},    {1068, &m_nAftMost},    {1069, &m_nEveMost},      {1072, &m_nTongshi},
        {1073, &m_nMorLeast},   {1076, &m_nQuantianMost}, {1074, &m_nAftLeast},   {1075, &m_nEveLeast},
        {1078, &m_nWubieMost},  {1079, &m_nWubieLeast}, {1081, &m_nKejieMost},    {1084, &m_nKejieLeast}};
    // Reading back returns ReadInts' result, so a caller can see whether the fields were taken in.
    if (saveAndValidate)
        return ReadInts(*this, bindings);
    // Showing values is no edit: the change handlers stay quiet meanwhile.
    m_exchanging = true;
    WriteInts(*this, bindings);
    m_exchanging = false;
    return true;
}

void CSubjectResDlg::writeFields() { DoDataExchange(false); }

// The eight per-day members, in the order DayEntryToFields and DayLimitsOfFields take them.
DayLimitFields CSubjectResDlg::dayFields() {
    return {&m_nMorMost, &m_nAftMost, &m_nEveMost, &m_nMorLeast, &m_nAftLeast, &m_nEveLeast, &m_nTongshi, &m_nQuantianMost};
}

// The list and combo pointers are looked up here, so every other handler relies on this running
// first in OnInitDialog.
void CSubjectResDlg::connectHandlers() {
    m_GradeList = Item<QListWidget>(1070);
    m_SubjectList = Item<QListWidget>(1058);
    m_DayCombo = Item<QComboBox>(1082);
    m_PartCombo = Item<QComboBox>(1077);
    m_PeriodPartCombo = Item<QComboBox>(1080);
    m_PeriodCombo = Item<QComboBox>(1085);
    m_TypeCombo = Item<QComboBox>(1111);

    connect(Item<platform::ui::ListBox>(1058), &platform::ui::ListBox::selChange, this, [this] { OnSubjectSelChange(); });
    connect(Item<platform::ui::ListBox>(1070), &platform::ui::ListBox::selChange, this, [this] { OnGradeSelChange(); });
    connect(m_TypeCombo, &QComboBox::activated, this, [this] { OnTypeFilterChange(); });
    connect(m_DayCombo, &QComboBox::activated, this, [this] { OnDaySelChange(); });
    connect(m_PartCombo, &QComboBox::activated, this, [this] { OnPartSelChange(); });
    connect(m_PeriodPartCombo, &QComboBox::activated, this, [this] { OnPeriodPartSelChange(); });
    connect(m_PeriodCombo, &QComboBox::activated, this, [this] { OnPeriodSelChange(); });
    // The per-day handlers also wait for m_bInitialized, which is set only at the end of
    // OnInitDialog; the part and period handlers check it inside themselves.
    for (int id : {1067, 1068, 1069, 1072, 1073, 1074, 1075, 1076})
        connect(Item<QLineEdit>(id), &QLineEdit::textChanged, this, [this] {
            if (!m_exchanging && m_bInitialized)
                OnDailyLimitChange();
        });
    for (int id : {1078, 1079})
        connect(Item<QLineEdit>(id), &QLineEdit::textChanged, this, [this] {
            if (!m_exchanging)
                OnPartLimitChange();
        });
    for (int id : {1081, 1084})
        connect(Item<QLineEdit>(id), &QLineEdit::textChanged, this, [this] {
            if (!m_exchanging)
                OnPeriodLimitChange();
        });
    // Only state changes of a grid cell count as edits; other grid notifications are ignored.
    connect(&m_Grid, &CRestrictedCtrl::Notify, this, [this](int, const NMRESTRICTEDBUTTON& block) {
        if (block.code == NM_RESTRICTED_STATECHANGED)
            OnGridStateChanged();
    });
    OnCommandId(1087, [this] { OnSave(); });
    OnCommandId(platform::ui::IDOK, [] {});  // Enter never closes the dialog
    OnCommandId(platform::ui::IDCANCEL, [this] { OnClosePrompt(); });
    OnCommandId(1015, [this] { OnRevertChanges(); });
}

// Without an open connection the user is told to open a course and false is returned, which fails
// OnInitDialog. A DbError from any load is shown and also fails it. Grades and subjects must be
// loaded before the subject list is filled from them.
bool CSubjectResDlg::loadTables() {
    if (!m_db || !m_db->IsOpen()) {
        platform::ui::MessageBox(this, QStringLiteral("请打开一个课程!"), {}, platform::ui::MB_OK);
        return false;
    }
    try {
        LoadGrades(*m_db);
        LoadSubjects(*m_db);
        // Inserted at the top in descending name order, the list ends ascending.
        for (int i = 0; i < m_Subjects.GetSize(); ++i) {
            const tagSUBJECTINFO s = m_Subjects.GetAtByName(i);
            InsertListItem(m_SubjectList, 0, s.Quancheng + SubjectTypeSuffix(s.Type), m_Subjects.FindByID(s.ID));
        }
        LoadGradeSubjects(*m_db);
        LoadSchool(*m_db);
        LoadResTimeslice(*m_db);
        LoadResMost(*m_db);
        LoadTimesliceMost(*m_db);
        LoadWubieMost(*m_db);
    } catch (const platform::db::DbError& error) {
        ShowComError(error);
        return false;
    }
    return true;
}

bool CSubjectResDlg::OnInitDialog() {
    connectHandlers();
    // The spins of the per-day limits wrap at the ends of their ranges; the weekly ones stop.
    for (int id : {1019, 1020, 1037, 1021, 1038, 1039, 1040, 1083})
        if (auto* spin = Item<SpinButton>(id))
            spin->SetWrap(true);
    writeFields();
    if (!loadTables())
        return false;

    AddSortedComboItem(m_TypeCombo, QStringLiteral("正课"), 1);
    AddSortedComboItem(m_TypeCombo, QStringLiteral("早读"), 3);
    AddSortedComboItem(m_TypeCombo, QStringLiteral("晚自习"), 4);
    AddSortedComboItem(m_TypeCombo, QStringLiteral("自习"), 5);

    m_Grid.BuildGrid(m_School);

    BuildDayCache(m_School);
    FillDayCombo(m_DayCombo, m_School);

    BuildPartCaches(m_School);
    FillPartCombos(m_PartCombo, m_PeriodPartCombo, m_School);

    // The cache holds one entry per day and period. For example, 5 days with parts of 4, 4, 2 and
    // 0 periods give 50 entries; std::max keeps a negative sum from giving a huge size.
    // OnGridStateChanged later rebuilds it from the cells.
    const int periods = m_School.WubieJieshu[0] + m_School.WubieJieshu[1] + m_School.WubieJieshu[2] +
                        m_School.WubieJieshu[3];
    m_CellCache.assign(m_School.XingqiList.size() * size_t(std::max(periods, 0)), RESTIMESLICE{});

    // The per-day spins and 1089–1094 run from 0 to 10, while 1038 runs to 100 and 1021 to 50.
    for (int id : {1019, 1020, 1037, 1039, 1040, 1083, 1089, 1090, 1091, 1094})
        if (auto* spin = Item<SpinButton>(id))
            spin->SetRange(0, 10);
    if (auto* spin = Item<SpinButton>(1038))
        spin->SetRange(0, 100);
    if (auto* spin = Item<SpinButton>(1021))
        spin->SetRange(0, 50);

    m_bInitialized = 1;
    return true;
}

bool CSubjectResDlg::selectedSubject(tagSUBJECTINFO& subject) const {
    const int row = platform::ui::SelectedRow(m_SubjectList);
    if (row < 0)
        return false;
    subject = m_Subjects.GetAt(ListItemData(m_SubjectList, row));
    return true;
}

bool CSubjectResDlg::displayedGrade(tagGRADEINFO& grade) const {
    const int row = platform::ui::SelectedRow(m_GradeList);
    if (row < 0)
        return false;
    // Row 0 is the 全校 entry, which has no grade of its own, so the first real grade at row 1 is
    // what the grid and fields show. With [全校, 高一, 高二], selecting 全校 shows 高一.
    grade = m_Grades.GetAt(ListItemData(m_GradeList, row == 0 ? 1 : row));
    return true;
}

std::vector<QString> CSubjectResDlg::targetGrades(QString& subjectID) const {
    std::vector<QString> grades;
    tagSUBJECTINFO subject;
    // Fewer than two rows means there is at most the 全校 entry and no real grade to edit.
    if (!selectedSubject(subject) || m_GradeList->count() < 2)
        return grades;
    const int row = platform::ui::SelectedRow(m_GradeList);
    if (row < 0)
        return grades;
    subjectID = subject.ID;
    // 全校 targets every grade below it: with [全校, 高一, 高二] both grades are returned, so one edit
    // reaches all of them.
    if (row == 0) {
        for (int i = 1; i < m_GradeList->count(); ++i)
            grades.push_back(m_Grades.GetAt(ListItemData(m_GradeList, i)).ID);
    } else {
        grades.push_back(m_Grades.GetAt(ListItemData(m_GradeList, row)).ID);
    }
    return grades;
}

// The list is rebuilt holding only subjects of the chosen type, in the same descending-insert
// order as loadTables, and afterwards no subject is selected.
void CSubjectResDlg::OnTypeFilterChange() {
    const int index = m_TypeCombo->currentIndex();
    if (index < 0)
        return;
    const int type = ComboItemData(m_TypeCombo, index);
    ClearList(m_SubjectList);
    for (int i = 0; i < m_Subjects.GetSize(); ++i) {
        const tagSUBJECTINFO s = m_Subjects.GetAtByName(i);
        if (s.Type == type)
            InsertListItem(m_SubjectList, 0, s.Quancheng + SubjectTypeSuffix(s.Type), m_Subjects.FindByID(s.ID));
    }
    SelectListRow(m_SubjectList, -1);
}

void CSubjectResDlg::OnSubjectSelChange() {
    tagSUBJECTINFO subject;
    if (!selectedSubject(subject))
        return;
    ClearList(m_GradeList);
    const std::vector<QString> grades = GradesOfSubject(subject.ID);
    if (grades.empty())
        return;
    for (const QString& id : grades)
        InsertListItem(m_GradeList, m_GradeList->count(), m_Grades.GetByID(id).Quancheng, m_Grades.FindByID(id));
    // 全校 goes in at row 0 after the real grades have been appended. It is selected and the grade
    // handler is called directly, so the grid and fields follow at once. A subject with no grades
    // leaves the list empty.
    InsertListItem(m_GradeList, 0, QStringLiteral("全校"), kAllItems);
    SelectListRow(m_GradeList, 0);
    OnGradeSelChange();
}

// The order matters: slot states first, then the caches for this subject and grade, then the day,
// period and part fields read from those caches.
void CSubjectResDlg::OnGradeSelChange() {
    tagSUBJECTINFO subject;
    tagGRADEINFO grade;
    if (!selectedSubject(subject) || !displayedGrade(grade))
        return;
    for (const tagTIMESLICE& slot : m_School.TimesliceList)
        m_Grid.SetCellState(slot, SlotTag(subject.ID, grade.ID, slot));
    LoadCachesFor(subject.ID, grade.ID);
    OnDaySelChange();
    OnPeriodPartSelChange();
    OnPartSelChange();
}

// Both a subject and a grade row must be selected; the fields then show the entry for the day
// chosen in the combo.
void CSubjectResDlg::OnDaySelChange() {
    tagSUBJECTINFO subject;
    if (!selectedSubject(subject) || platform::ui::SelectedRow(m_GradeList) < 0)
        return;
    const RESTIANNUM* entry = ShownDayEntry(*this, m_DayCombo);
    if (!entry)
        return;
    DayEntryToFields(*entry, dayFields());
    writeFields();
}

// The period combo is refilled for the chosen part, and only a successful fill refreshes the
// period fields.
void CSubjectResDlg::OnPeriodPartSelChange() {
    if (FillPeriodComboOfSelectedPart(m_PeriodCombo, m_PeriodPartCombo, m_School))
        OnPeriodSelChange();
}

void CSubjectResDlg::OnPeriodSelChange() {
    const RESKEJIENUM* entry = ShownPeriodEntry(*this, m_PeriodPartCombo, m_PeriodCombo);
    if (!entry)
        return;
    m_nKejieMost = entry->Mostnum;
    m_nKejieLeast = entry->Leastnum;
    writeFields();
}

void CSubjectResDlg::OnPartSelChange() {
    const RESWUBIENUM* entry = ShownPartEntry(*this, m_PartCombo);
    if (!entry)
        return;
    m_nWubieMost = entry->Mostnum;
    m_nWubieLeast = entry->Leastnum;
    writeFields();
}

// A snapshot of every cell replaces the cache. A cell without a native handle is recorded with
// state -1, and the snapshot is applied to each target grade.
void CSubjectResDlg::OnGridStateChanged() {
    m_CellCache.clear();
    for (CRestrictedButton* cell : m_Grid.m_Cells) {
        if (!cell)
            continue;
        const tagTIMESLICE& slot = cell->m_Timeslice;
        m_CellCache.push_back({slot.Xingqi, slot.Kejie, slot.Wubie, cell->GetSafeHwnd() ? cell->m_nState : -1});
    }
    QString subjectID;
    for (const QString& grade : targetGrades(subjectID))
        ApplySlotStates(subjectID, grade);
}

// The edited fields are read into the members and stored for the chosen day, but only while a day
// cache exists; applying to the target grades happens either way.
void CSubjectResDlg::OnDailyLimitChange() {
    if (!m_DayCache.empty()) {
        DoDataExchange(true);
        const int index = m_DayCombo->currentIndex();
        if (index >= 0) {
            SetDailyLimits(ComboItemData(m_DayCombo, index), DayLimitsOfFields(dayFields()), false);
        }
    }
    QString subjectID;
    for (const QString& grade : targetGrades(subjectID))
        ApplyDailyLimit(subjectID, grade);
}

// Limits are stored only for a part that already has an entry; the target grades are updated
// regardless.
void CSubjectResDlg::OnPartLimitChange() {
    const int index = m_PartCombo->currentIndex();
    if (!m_bInitialized || index < 0)
        return;
    const int part = ComboItemData(m_PartCombo, index);
    if (PartEntry(part)) {
        DoDataExchange(true);
        SetPartLimit(part, m_nWubieMost, m_nWubieLeast);
    }
    QString subjectID;
    for (const QString& grade : targetGrades(subjectID))
        ApplyPartLimit(subjectID, grade);
}

// Both combos need a selection. The fields are read back before the limit for that part and period
// is stored.
void CSubjectResDlg::OnPeriodLimitChange() {
    const int partIndex = m_PeriodPartCombo->currentIndex();
    const int periodIndex = m_PeriodCombo->currentIndex();
    if (!m_bInitialized || partIndex < 0 || periodIndex < 0)
        return;
    DoDataExchange(true);
    SetPeriodLimit(ComboItemData(m_PeriodPartCombo, partIndex), ComboItemData(m_PeriodCombo, periodIndex),
                   m_nKejieMost, m_nKejieLeast);
    QString subjectID;
    for (const QString& grade : targetGrades(subjectID))
        ApplyPeriodLimit(subjectID, grade);
}

// The result lets the close prompt know whether saving succeeded.
bool CSubjectResDlg::OnSave() {
    return SaveShowingError(m_db, [this](platform::db::Connection& db) { Save(db); });
}

// The dialog ends only when ConfirmClose agrees, and that may mean saving first through OnSave.
void CSubjectResDlg::OnClosePrompt() {
    if (ConfirmClose(this, HasPendingChanges(), [this] { return OnSave(); }))
        EndDialog(platform::ui::IDCANCEL);
}

// After reverting, the grade handler repaints the grid and fields from the restored data.
void CSubjectResDlg::OnRevertChanges() {
    if (!ConfirmRevert(this, HasPendingChanges()))
        return;
    RevertChanges();
    OnGradeSelChange();
}
