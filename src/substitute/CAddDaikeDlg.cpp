/*
 * Runs the add-substitute dialog, a modeless tool window over the tables its Load reads.
 * OnInitDialog wires the controls, loads the tables and fills the two teacher lists, the group
 * combos, the nature combo and the grid. Choosing an absent teacher refills every grid cell
 * through FillFor. The user then toggles cells, and the filter and add commands read the lessons
 * of the selected cells. Adding checks the choices in a fixed order, builds one record per lesson
 * and passes them to the view. m_Xiaokebiao shows the chosen substitute's timetable while its box
 * is checked.
 */
#include "substitute/CAddDaikeDlg.h"

#include "data/SchoolRecordCheck.h"
#include "platform/db/DbError.h"
#include "platform/ui/CharacterLimit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpinButton.h"
#include "res/Dialog182.h"
#include "shell/Globals.h"
#include "shell/ShowComError.h"
#include "substitute/CAddDaikeCtrl.h"
#include "substitute/CDaikeView.h"
#include "substitute/ListEntries.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>

using namespace platform::ui;
using substitute::InsertTop;
using substitute::SelectedData;

CAddDaikeDlg::CAddDaikeDlg(QWidget* parent) : Dialog(res::Dialog182(), parent) {
    setWindowFlag(Qt::Tool, true);
    setModal(false);
}

CAddDaikeDlg::~CAddDaikeDlg() { m_Xiaokebiao.CloseAll(); }

QWidget* CAddDaikeDlg::CreateCustomControl(const ControlTemplate& control) {
    // The grid exists only once the template reaches this control; m_Grid stays null otherwise,
    // which is why later code checks it.
    if (control.id == 1086)
        return m_Grid = new CAddDaikeCtrl(this);
    return nullptr;
}

void CAddDaikeDlg::message(const QString& text) { MessageBox(this, text, {}, MB_OK); }

bool CAddDaikeDlg::OnInitDialog() {
    m_TeacherList = Item<QListWidget>(1057);
    m_SubstituteList = Item<QListWidget>(1151);
    m_GroupCombo = Item<QComboBox>(1040);
    m_SubstituteGroupCombo = Item<QComboBox>(1080);
    m_NatureCombo = Item<QComboBox>(1077);
    SetDlgItemInt(1081, m_nZhouci);
    SetDlgItemText(1078, m_strYuanyin);
    // The remark's edit takes no more than the course holds; the reason's, of several lines, is
    // cut when it is taken.
    LimitCharacters(Item<QLineEdit>(1079), CourseTextLongest(QStringLiteral("Daike"), QStringLiteral("Beizhu")));
    SetDlgItemText(1079, m_strBeizhu);
    CheckDlgButton(1111, m_bShowTable);
    if (auto* spin = Item<SpinButton>(1019)) {
        // No range is ever set: the control's own 100 down to 0, wrapping at the ends.
        spin->SetRange(100, 0);
        spin->SetWrap(true);
        spin->SetPos(m_nZhouci);
        // The week's arrows sit on the number's right edge, not over the "周" after it.
        spin->AlignToBuddy();
    }
    if (auto* picker = Item<QDateEdit>(1132)) {
        const COleDateTime now = COleDateTime::GetCurrentTime();
        // Setting today's date with signals blocked runs no date handler.
        const QSignalBlocker block(picker);
        picker->setDate(QDate(now.GetYear(), now.GetMonth(), now.GetDay()));
    }

    connect(Item<ListBox>(1057), &ListBox::selChange, this, &CAddDaikeDlg::OnSelchangeTeacherList);
    connect(Item<ListBox>(1151), &ListBox::selChange, this, &CAddDaikeDlg::OnSelchangeSubstituteList);
    // Every choice the user makes in a group combo refills its list, also a choice of the entry
    // already shown (全校 right after opening lists the teachers the other way round); a
    // selection set by code refills nothing.
    connect(m_GroupCombo, &QComboBox::activated, this, &CAddDaikeDlg::OnSelchangeGroup);
    connect(m_SubstituteGroupCombo, &QComboBox::activated, this, &CAddDaikeDlg::OnSelchangeSubstituteGroup);
    OnCommandId(1063, [this] { OnFilterTeacher(); });
    OnCommandId(1015, [this] { OnAddDaike(); });
    OnCommandId(1153, [this] { OnCheckKepai(); });
    OnCommandId(1110, [this] { OnCheckTongBanji(); });
    OnCommandId(1122, [this] { OnCheckTongJiaoyanzu(); });
    OnCommandId(1111, [this] { OnCheckShowTable(); });

    try {
        // A database error shows its message and fails the dialog's setup before any list is
        // filled.
        Load(*g_pConnection);
    } catch (const platform::db::DbError& error) {
        ShowComError(error);
        return false;
    }

    // Walking the names backwards with InsertTop leaves the list in name order: names A, B, C are
    // inserted as C, then B above it, then A. Each item's data is the teacher's position in ID
    // order.
    for (int k = m_Teacher.GetSize() - 1; k >= 0; --k) {
        const tagTEACHERINFO t = m_Teacher.GetAtByName(k);
        InsertTop(m_TeacherList, t.Quancheng, m_Teacher.FindByID(t.ID));
    }
    for (int k = m_Teacher.GetSize() - 1; k >= 0; --k) {
        const tagTEACHERINFO t = m_Teacher.GetAtByName(k);
        InsertTop(m_SubstituteList, t.Quancheng, m_Teacher.FindByID(t.ID));
    }
    for (int i = 0; i < m_Jiaoyanzu.GetSize(); ++i) {
        // Inserting at the top in a forward loop lists the groups in reverse order. Each item's
        // data is the group's index, which fillGroupList reads back.
        InsertTop(m_GroupCombo, m_Jiaoyanzu.GetAt(i).Quancheng, i);
        InsertTop(m_SubstituteGroupCombo, m_Jiaoyanzu.GetAt(i).Quancheng, i);
    }
    for (QComboBox* combo : {m_GroupCombo, m_SubstituteGroupCombo}) {
        // -100 marks the whole-school entry, and fillGroupList treats it as "no group filter".
        InsertTop(combo, QStringLiteral("全校"), -100);
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(0);
    }
    if (m_Grid)
        m_Grid->BuildGrid(m_School);
    for (int i = 0; i < m_Qingjia.GetSize(); ++i)
        InsertTop(m_NatureCombo, m_Qingjia.GetAt(i).Quancheng, i);
    {
        const QSignalBlocker block(m_NatureCombo);
        // No nature is chosen at the start, so adding asks for one.
        m_NatureCombo->setCurrentIndex(-1);
    }
    // The timetable helper reads these indexes of the dialog, and the destructor closes its
    // tables.
    m_Xiaokebiao.m_pBanjiIndex = &m_Banji;
    m_Xiaokebiao.m_pTeacherIndex = &m_Teacher;
    m_Xiaokebiao.m_pSubjectIndex = &m_Subject;
    m_Xiaokebiao.m_pSchool = &m_School;
    m_Xiaokebiao.m_pCourseIndex = &m_CourseAll;
    m_Xiaokebiao.m_pOwner = this;
    return true;
}

// A week field that is not a number returns false and leaves the week, texts and checkbox as they
// were.
bool CAddDaikeDlg::UpdateData() {
    int week = m_nZhouci;
    if (!GetDlgItemInt(1081, week))
        return false;
    m_nZhouci = week;
    // The reason and remark keep no more characters than a course may hold, none cut in half.
    m_strYuanyin = LeftCharacters(GetDlgItemText(1078), CourseTextLongest(QStringLiteral("Daike"), QStringLiteral("Yuanyin")));
    m_strBeizhu = LeftCharacters(GetDlgItemText(1079), CourseTextLongest(QStringLiteral("Daike"), QStringLiteral("Beizhu")));
    m_bShowTable = IsDlgButtonChecked(1111);
    return true;
}

void CAddDaikeDlg::fillGroupList(QComboBox* combo, QListWidget* list) {
    qint64 data = 0;
    if (!SelectedData(combo, data))
        return;
    const QSignalBlocker block(list);
    list->clear();
    const QString group = data == -100 ? QString() : m_Jiaoyanzu.GetAt(int(data)).ID;
    // A forward walk with InsertTop shows the teachers in reverse name order. The list is refilled
    // and cleared with its signals blocked.
    for (int k = 0; k < m_Teacher.GetSize(); ++k) {
        const tagTEACHERINFO t = m_Teacher.GetAtByName(k);
        if (data == -100 || t.JiaoyanID == group)
            InsertTop(list, t.Quancheng, m_Teacher.FindByID(t.ID));
    }
    list->setCurrentRow(-1);
    list->clearSelection();
}

void CAddDaikeDlg::OnSelchangeGroup() { fillGroupList(m_GroupCombo, m_TeacherList); }
void CAddDaikeDlg::OnSelchangeSubstituteGroup() { fillGroupList(m_SubstituteGroupCombo, m_SubstituteList); }

void CAddDaikeDlg::OnSelchangeTeacherList() {
    qint64 data = 0;
    if (!SelectedData(m_TeacherList, data) || !m_Grid)
        return;
    const QString teacher = m_Teacher.GetAt(int(data)).ID;
    // Any cell selected for the previous teacher is cleared before the refill.
    for (CAddDaikeButton* cell : m_Grid->m_Cells)
        if (cell->m_bSelected == 1) {
            cell->m_bSelected = 0;
            cell->update();
        }
    // Every slot is refilled, including slots where this teacher has no lesson; those get empty
    // text and kind 0, so nothing of the previous teacher remains.
    for (const tagTIMESLICE& slot : m_Timeslices) {
        const CellFill fill = FillFor(teacher, slot);
        m_Grid->SetCellText(slot, fill.text, fill.kind);
        m_Grid->SetCellCourse(slot, fill.lesson);
    }
}

std::vector<tagCOURSEALL> CAddDaikeDlg::SelectedLessons() const {
    std::vector<tagCOURSEALL> lessons;
    if (!m_Grid)
        return lessons;
    // Lessons come in m_Cells order, day-major. A selected cell whose lesson Type is 0 is left
    // out.
    for (const CAddDaikeButton* cell : m_Grid->m_Cells)
        if (cell->m_bSelected == 1) {
            const tagCOURSEALL lesson = cell->GetCourse();
            if (lesson.Type != 0)
                lessons.push_back(lesson);
        }
    return lessons;
}

COleDateTime CAddDaikeDlg::PickedDate() const {
    const QDate d = Item<QDateEdit>(1132) ? Item<QDateEdit>(1132)->date() : QDate();
    // Without a picker or a valid date, the current moment is used, including its time of day;
    // otherwise the date is taken at midnight.
    if (!d.isValid())
        return COleDateTime::GetCurrentTime();
    return COleDateTime(d.year(), d.month(), d.day(), 0, 0, 0);
}

void CAddDaikeDlg::OnFilterTeacher() {
    qint64 absent = 0;
    if (!SelectedData(m_TeacherList, absent)) {
        message(QStringLiteral("请选择被代课教师!"));
        return;
    }
    const std::vector<tagCOURSEALL> lessons = SelectedLessons();
    if (lessons.empty()) {
        message(QStringLiteral("请至少选择一门有效的课程!"));
        return;
    }
    UpdateData();  // the result does not depend on it; a bad week only shows its message
    CDaikeIndex none;
    // Without a view the register is empty, so the register check drops no one.
    const CDaikeIndex& working = m_pView ? m_pView->m_DaikeWorking : none;
    const std::vector<QString> candidates =
        FilterCandidates(int(absent), lessons, FilterFlags{m_bTongJiaoyanzu, m_bTongBanji, m_bKepai}, working,
                         PickedDate(), m_nZhouci);
    const QSignalBlocker block(m_SubstituteList);
    m_SubstituteList->clear();
    // Walking backwards with InsertTop shows the candidates in the order of the vector.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
        InsertTop(m_SubstituteList, m_Teacher.GetByID(*it).Quancheng, m_Teacher.FindByID(*it));
}

void CAddDaikeDlg::OnAddDaike() {
    // The checks run in a fixed order: absent teacher, lessons, substitute, week field, a positive
    // week, nature, then the substitute's timetable. The first failure shows its message and stops
    // the add.
    qint64 absent = 0, substitute = 0, nature = 0;
    if (!SelectedData(m_TeacherList, absent)) {
        message(QStringLiteral("请选择被代课教师!"));
        return;
    }
    const std::vector<tagCOURSEALL> lessons = SelectedLessons();
    if (lessons.empty()) {
        message(QStringLiteral("请至少选择一门有效的课程!"));
        return;
    }
    if (!SelectedData(m_SubstituteList, substitute)) {
        message(QStringLiteral("请选择代课教师!"));
        return;
    }
    if (!UpdateData())
        return;
    if (m_nZhouci <= 0) {
        message(QStringLiteral("请填入正确的周次!"));
        return;
    }
    if (!SelectedData(m_NatureCombo, nature)) {
        message(QStringLiteral("请选择代课性质!"));
        return;
    }
    tagDAIKE prepared;
    prepared.Zhouci = m_nZhouci;
    prepared.YTeacher = m_Teacher.GetAt(int(absent)).Quancheng;
    prepared.MTeacher = m_Teacher.GetAt(int(substitute)).Quancheng;
    // The nature combo's data is a position in m_Qingjia, and its ID is what the record stores.
    prepared.Xingzhi = m_Qingjia.GetAt(int(nature)).ID;
    prepared.Yuanyin = m_strYuanyin;
    prepared.Beizhu = m_strBeizhu;
    const QString refusal = CheckSubstitute(int(substitute), lessons, m_bKepai);
    if (!refusal.isEmpty()) {
        message(refusal);
        return;
    }
    const COleDateTime picked = PickedDate();
    // All records are built before any is added. Without a view, the add stops here after every
    // check has passed.
    std::vector<tagDAIKE> records;
    for (const tagCOURSEALL& lesson : lessons)
        records.push_back(BuildRecord(lesson, prepared, picked, m_nZhouci));
    if (!m_pView)
        return;
    for (const tagDAIKE& rec : records)
        m_pView->AddDaike(rec);
}

void CAddDaikeDlg::OnCheckKepai() { m_bKepai = IsDlgButtonChecked(1153); }
void CAddDaikeDlg::OnCheckTongBanji() { m_bTongBanji = IsDlgButtonChecked(1110); }
void CAddDaikeDlg::OnCheckTongJiaoyanzu() { m_bTongJiaoyanzu = IsDlgButtonChecked(1122); }

void CAddDaikeDlg::OnSelchangeSubstituteList() {
    qint64 data = 0;
    // With no substitute selected, every open timetable is closed.
    if (!SelectedData(m_SubstituteList, data)) {
        m_Xiaokebiao.CloseAll();
        return;
    }
    // UpdateData refreshes m_bShowTable from its checkbox before the test below.
    UpdateData();
    if (m_bShowTable == 0 || !m_Xiaokebiao.m_pTeacherIndex)
        return;
    const QString id = m_Teacher.GetAt(int(data)).ID;
    // An open set of tables switches to this teacher's table; otherwise a new table opens.
    if (!m_Xiaokebiao.m_TeacherTables.empty())
        m_Xiaokebiao.ShowSingleTeacherTable(id);
    else
        m_Xiaokebiao.ShowTable(id, 2);
}

void CAddDaikeDlg::OnCheckShowTable() {
    m_bShowTable = IsDlgButtonChecked(1111);
    if (m_bShowTable == 1)
        OnSelchangeSubstituteList();
    else
        m_Xiaokebiao.CloseAll();
}

// The close button only hides the dialog, so open timetables stay open.
void CAddDaikeDlg::OnCloseButton() { hide(); }

void CAddDaikeDlg::OnClose() {
    hide();
    // Closing the window also closes every timetable the helper opened.
    m_Xiaokebiao.CloseAll();
}
