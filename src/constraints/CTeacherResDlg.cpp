/*
 * Runs the teacher constraint dialog on top of CTeacherResModel. OnInitDialog loads every table,
 * fills the teacher list and the group filter, and builds the grid and the day, part and period
 * caches; only then does it mark the dialog initialized. Selecting a teacher loads that teacher's
 * working rows into the caches and shows them in the grid and the limit edits. Each later edit
 * updates a cache and files it for every teacher the selection reaches. DoDataExchange moves
 * values between the edits and the bound int fields, and m_exchanging keeps the dialog's own
 * writes from looking like user edits.
 */
#include "constraints/CTeacherResDlg.h"

#include "constraints/ResDlgSupport.h"
#include "controls/ControlCodes.h"
#include "platform/db/DbError.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpinButton.h"
#include "res/Dialog150.h"
#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

using namespace constraints;
using platform::ui::SpinButton;

// Delegates with the global open connection. A null or closed connection is only reported when the
// dialog opens.
CTeacherResDlg::CTeacherResDlg(QWidget* parent) : CTeacherResDlg(g_pConnection.get(), parent) {}

CTeacherResDlg::CTeacherResDlg(platform::db::Connection* connection, QWidget* parent)
    : platform::ui::Dialog(res::Dialog150(), parent), m_db(connection) {}

CTeacherResDlg::~CTeacherResDlg() = default;

QWidget* CTeacherResDlg::CreateCustomControl(const platform::ui::ControlTemplate& control) {
    // Only control 1086 of the template becomes the grid, and the dialog places its own m_Grid
    // member there. Every other custom control id gets nullptr.
    if (control.id != 1086)
        return nullptr;
    m_Grid.setParent(this);
    return &m_Grid;
}

bool CTeacherResDlg::DoDataExchange(bool saveAndValidate) {
    // Each pair ties a control ID to the int member it carries. The same list serves both
    // directions of the exchange.
    const std::vector<IntBinding> bindings = {
        {1067, &m_nMorMost},  {1068, &m_nAftMost},      {1069, &m_nEveMost},  {1073, &m_nMorLeast},
        {1076, &m_nQuantianMost}, {1074, &m_nAftLeast}, {1075, &m_nEveLeast}, {1081, &m_nKejieMost},
        {1078, &m_nWubieMost}, {1079, &m_nKejieLeast},  {1087, &m_nWubieLeast}};
    if (saveAndValidate)
        return ReadInts(*this, bindings);
    // Setting the edit texts emits textChanged. m_exchanging makes the handlers in connectHandlers
    // ignore those signals, so showing a value never files it back as an edit.
    m_exchanging = true;
    WriteInts(*this, bindings);
    m_exchanging = false;
    return true;
}

void CTeacherResDlg::writeFields() { DoDataExchange(false); }

DayLimitFields CTeacherResDlg::dayFields() {
    // The seventh pointer is nullptr because this dialog has no field for it. The other seven are
    // the daily-limit members bound in DoDataExchange.
    return {&m_nMorMost, &m_nAftMost, &m_nEveMost, &m_nMorLeast, &m_nAftLeast, &m_nEveLeast, nullptr, &m_nQuantianMost};
}

void CTeacherResDlg::connectHandlers() {
    // The control pointers are fetched before any connection, because the connections and
    // OnInitDialog use them.
    m_DayCombo = Item<QComboBox>(1082);
    m_GroupCombo = Item<QComboBox>(1091);
    m_TeacherList = Item<QListWidget>(1028);
    m_PeriodPartCombo = Item<QComboBox>(1080);
    m_PartCombo = Item<QComboBox>(1077);
    m_PeriodCombo = Item<QComboBox>(1085);

    connect(&m_Grid, &CRestrictedCtrl::Notify, this, [this](int, const NMRESTRICTEDBUTTON& block) {
        if (block.code == NM_RESTRICTED_STATECHANGED)
            OnGridStateChanged();
    });
    connect(Item<platform::ui::ListBox>(1028), &platform::ui::ListBox::selChange, this, [this] { OnTeacherSelChange(); });
    // Each daily-limit edit fires OnDailyLimitChange, but only after initialization and never
    // during DoDataExchange's own writes.
    for (int id : {1067, 1068, 1069, 1073, 1074, 1075, 1076})
        connect(Item<QLineEdit>(id), &QLineEdit::textChanged, this, [this] {
            if (!m_exchanging && m_bInitialized)
                OnDailyLimitChange();
        });
    connect(m_DayCombo, &QComboBox::activated, this, [this] {
        if (m_bInitialized)
            OnDaySelChange();
    });
    OnCommandId(platform::ui::IDOK, [] {});  // Enter never closes the dialog
    // 1051 saves without closing and 1015 reverts. Cancel goes through the close prompt instead of
    // ending the dialog at once.
    OnCommandId(1051, [this] { OnSave(); });
    connect(m_GroupCombo, &QComboBox::activated, this, [this] { OnGroupFilterChange(); });
    OnCommandId(platform::ui::IDCANCEL, [this] { OnClosePrompt(); });
    OnCommandId(1015, [this] { OnRevertChanges(); });
    connect(m_PeriodPartCombo, &QComboBox::activated, this, [this] { OnPeriodPartSelChange(); });
    connect(m_PeriodCombo, &QComboBox::activated, this, [this] { OnPeriodSelChange(); });
    // Only the most-value edits 1081 and 1078 are connected. The least values bound to 1079 and
    // 1087 are read alongside them in OnPeriodLimitChange and OnPartLimitChange.
    connect(Item<QLineEdit>(1081), &QLineEdit::textChanged, this, [this] {
        if (!m_exchanging && m_bInitialized)
            OnPeriodLimitChange();
    });
    connect(m_PartCombo, &QComboBox::activated, this, [this] { OnPartSelChange(); });
    connect(Item<QLineEdit>(1078), &QLineEdit::textChanged, this, [this] {
        if (!m_exchanging && m_bInitialized)
            OnPartLimitChange();
    });
}

bool CTeacherResDlg::OnInitDialog() {
    // Handlers are connected first, but m_bInitialized stays 0 until the end, so the guarded text
    // and day handlers stay silent while the dialog fills itself.
    connectHandlers();
    // The spins of the per-day limits wrap at the ends of their ranges; the weekly ones stop.
    for (int id : {1019, 1020, 1037, 1084, 1039, 1040, 1083})
        if (auto* spin = Item<SpinButton>(id))
            spin->SetWrap(true);
    // Shows the zero-initialized fields even when no course is open.
    writeFields();
    if (!m_db || !m_db->IsOpen()) {
        platform::ui::MessageBox(this, QStringLiteral("请打开一个课程!"), {}, platform::ui::MB_OK);
        return false;
    }
    // Every load runs inside one try. A DbError from any step shows the error and refuses the
    // dialog.
    try {
        LoadSchool(*m_db);
        LoadTeachers(*m_db);
        // Teachers are appended in TeachersInListOrder order, each with its table position as item
        // data. Then the 全校 item goes on top at row 0 with kAllItems, which is why
        // displayedTeacher and targetTeachers treat row 0 specially.
        for (int position : TeachersInListOrder(nullptr))
            InsertListItem(m_TeacherList, m_TeacherList->count(), m_Teachers.GetAt(position).Quancheng, position);
        InsertListItem(m_TeacherList, 0, QStringLiteral("全校"), kAllItems);
        LoadResTimeslice(*m_db);
        LoadResMost(*m_db);
        LoadTimesliceMost(*m_db);
        LoadWubieMost(*m_db);
        LoadGroups(*m_db);
    } catch (const platform::db::DbError& error) {
        ShowComError(error);
        return false;
    }

    for (int i = 0; i < m_Groups.GetSize(); ++i)
        InsertComboItem(m_GroupCombo, 0, m_Groups.GetAt(i).Quancheng, i);
    InsertComboItem(m_GroupCombo, 0, QStringLiteral("全部"), kAllItems);
    SelectComboIndex(m_GroupCombo, 0);

    m_Grid.BuildGrid(m_School);
    m_CellCache.clear();
    // One cache entry per existing cell, in grid order, each with tag 0. Null cells get no entry.
    for (CRestrictedButton* cell : m_Grid.m_Cells)
        if (cell)
            m_CellCache.push_back({cell->m_Timeslice.Xingqi, cell->m_Timeslice.Kejie, cell->m_Timeslice.Wubie, 0});

    BuildDayCache(m_School);
    FillDayCombo(m_DayCombo, m_School);

    BuildPartCaches(m_School);
    FillPartCombos(m_PartCombo, m_PeriodPartCombo, m_School);

    // These spins range 0..10, and 1084 alone gets 0..50.
    for (int id : {1019, 1020, 1037, 1039, 1040, 1083, 1089, 1090, 1092, 1094})
        if (auto* spin = Item<SpinButton>(id))
            spin->SetRange(0, 10);
    if (auto* spin = Item<SpinButton>(1084))
        spin->SetRange(0, 50);

    m_bInitialized = 1;
    return true;
}

bool CTeacherResDlg::displayedTeacher(QString& teacherID) const {
    const int row = platform::ui::SelectedRow(m_TeacherList);
    // A count under 2 means only the row-0 item is listed, so there is no teacher to show. Row 0
    // displays the teacher of row 1, while edits made with row 0 selected go to every listed
    // teacher.
    if (row < 0 || m_TeacherList->count() < 2)
        return false;
    teacherID = m_Teachers.GetAt(ListItemData(m_TeacherList, row == 0 ? 1 : row)).ID;
    return true;
}

std::vector<QString> CTeacherResDlg::targetTeachers() const {
    std::vector<QString> teachers;
    const int row = platform::ui::SelectedRow(m_TeacherList);
    if (row < 0)
        return teachers;
    // Row 0 reaches rows 1 to count-1, so it covers only the teachers the current group filter
    // listed.
    if (row == 0) {
        for (int i = 1; i < m_TeacherList->count(); ++i)
            teachers.push_back(m_Teachers.GetAt(ListItemData(m_TeacherList, i)).ID);
    } else {
        teachers.push_back(m_Teachers.GetAt(ListItemData(m_TeacherList, row)).ID);
    }
    return teachers;
}

void CTeacherResDlg::OnGroupFilterChange() {
    const int index = m_GroupCombo->currentIndex();
    if (index < 0)
        return;
    // The list is rebuilt from scratch for the chosen group, and index 0 means no filter.
    ClearList(m_TeacherList);
    const int data = ComboItemData(m_GroupCombo, index);
    const QString groupID = m_Groups.GetAt(data).ID;
    for (int position : TeachersInListOrder(index == 0 ? nullptr : &groupID))
        InsertListItem(m_TeacherList, m_TeacherList->count(), m_Teachers.GetAt(position).Quancheng, position);
    InsertListItem(m_TeacherList, 0, QStringLiteral("全部"), kAllItems);
    // The selection is cleared, so displayedTeacher fails and targetTeachers is empty until the
    // user picks a row.
    SelectListRow(m_TeacherList, -1);
}

void CTeacherResDlg::OnTeacherSelChange() {
    QString teacherID;
    if (!displayedTeacher(teacherID))
        return;
    // The caches must hold this teacher's rows before the grid and the three field groups read
    // them.
    LoadCachesFor(teacherID);
    for (const RESTIMESLICE& e : m_CellCache)
        m_Grid.SetCellState({e.Xingqi, e.Kejie, e.Wubie}, e.Tag);
    OnDaySelChange();
    OnPeriodPartSelChange();
    OnPartSelChange();
}

void CTeacherResDlg::OnDaySelChange() {
    const RESTIANNUM* entry = ShownDayEntry(*this, m_DayCombo);
    if (!entry)
        return;
    DayEntryToFields(*entry, dayFields());
    writeFields();
}

void CTeacherResDlg::OnPeriodPartSelChange() {
    // Refills the period combo for the selected part, and shows a period's limits only when that
    // refill reports success.
    if (FillPeriodComboOfSelectedPart(m_PeriodCombo, m_PeriodPartCombo, m_School))
        OnPeriodSelChange();
}

void CTeacherResDlg::OnPeriodSelChange() {
    const RESKEJIENUM* entry = ShownPeriodEntry(*this, m_PeriodPartCombo, m_PeriodCombo);
    if (!entry)
        return;
    m_nKejieMost = entry->Mostnum;
    m_nKejieLeast = entry->Leastnum;
    writeFields();
}

void CTeacherResDlg::OnPartSelChange() {
    const RESWUBIENUM* entry = ShownPartEntry(*this, m_PartCombo);
    if (!entry)
        return;
    m_nWubieMost = entry->Mostnum;
    m_nWubieLeast = entry->Leastnum;
    writeFields();
}

void CTeacherResDlg::OnGridStateChanged() {
    // One entry per cell, in the grid's order, as built at opening.
    m_CellCache.resize(m_Grid.m_Cells.size());
    for (size_t i = 0; i < m_Grid.m_Cells.size(); ++i) {
        CRestrictedButton* cell = m_Grid.m_Cells[i];
        if (!cell) {
            // A missing cell gets tag -1. A cell with no window also gets -1; otherwise its
            // current m_nState is used.
            m_CellCache[i].Tag = -1;
            continue;
        }
        const tagTIMESLICE& slot = cell->m_Timeslice;
        m_CellCache[i] = {slot.Xingqi, slot.Kejie, slot.Wubie, cell->GetSafeHwnd() ? cell->m_nState : -1};
    }
    // The cache is refreshed even when no teacher can take it, but nothing is filed.
    if (m_TeacherList->count() < 2 || platform::ui::SelectedRow(m_TeacherList) < 0)
        return;
    for (const QString& teacher : targetTeachers())
        ApplySlotStates(teacher);
}

void CTeacherResDlg::OnDailyLimitChange() {
    // With an empty day cache the fields are not read and no day is set, yet the loop below still
    // runs for each target teacher.
    if (!m_DayCache.empty()) {
        DoDataExchange(true);
        const int index = m_DayCombo->currentIndex();
        if (index < 0)
            return;
        // The day is chosen by the combo's item data, not by its row.
        SetDailyLimits(ComboItemData(m_DayCombo, index), DayLimitsOfFields(dayFields()), true);
    }
    for (const QString& teacher : targetTeachers())
        ApplyDailyLimit(teacher);
}

void CTeacherResDlg::OnPeriodLimitChange() {
    const int partIndex = m_PeriodPartCombo->currentIndex();
    const int periodIndex = m_PeriodCombo->currentIndex();
    if (partIndex < 0 || periodIndex < 0)
        return;
    // The fields are read only once both combos have a selection, so the limits go to the part and
    // period on display.
    DoDataExchange(true);
    SetPeriodLimit(ComboItemData(m_PeriodPartCombo, partIndex), ComboItemData(m_PeriodCombo, periodIndex),
                   m_nKejieMost, m_nKejieLeast);
    for (const QString& teacher : targetTeachers())
        ApplyPeriodLimit(teacher);
}

void CTeacherResDlg::OnPartLimitChange() {
    const int index = m_PartCombo->currentIndex();
    if (index < 0)
        return;
    DoDataExchange(true);
    SetPartLimit(ComboItemData(m_PartCombo, index), m_nWubieMost, m_nWubieLeast);
    for (const QString& teacher : targetTeachers())
        ApplyPartLimit(teacher);
}

bool CTeacherResDlg::OnSave() {
    // SaveShowingError runs the model's Save on m_db and reports a failure itself. The answer
    // becomes ConfirmClose's save step.
    return SaveShowingError(m_db, [this](platform::db::Connection& db) { Save(db); });
}

void CTeacherResDlg::OnClosePrompt() {
    // The dialog ends only when ConfirmClose agrees. It is told whether anything is pending and
    // given OnSave to call.
    if (ConfirmClose(this, HasPendingChanges(), [this] { return OnSave(); }))
        EndDialog(platform::ui::IDCANCEL);
}

void CTeacherResDlg::OnRevertChanges() {
    if (!ConfirmRevert(this, HasPendingChanges()))
        return;
    // OnTeacherSelChange reloads the caches from the restored working tables and repaints the grid
    // and fields. With no teacher displayed, it returns at once and the old display stays.
    RevertChanges();
    OnTeacherSelChange();
}
