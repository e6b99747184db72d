#include "entry/CSchoolDlg.h"

#include "entry/LoadGuard.h"
#include "entry/SchoolWeekSave.h"
#include "entry/SpinArrowKeys.h"

#include "controls/CRestrictedCtrl.h"
#include "data/SchoolRecordCheck.h"
#include "data/UnitsNoRunPlaces.h"
#include "platform/db/DbError.h"
#include "platform/ui/CharacterLimit.h"
#include "platform/variant/Blanks.h"
#include "platform/ui/SpinButton.h"
#include "res/Dialog130.h"
#include "shell/CSchoolNameDlg.h"
#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <utility>

using namespace platform::ui;

namespace {

// Day value → check box; the identifiers are not in day order.
constexpr std::array<int, 7> kDayBoxes = {1110, 1122, 1111, 1112, 1113, 1114, 1115};
// Count edit and its spin button per part of the day (0 morning reading … 3 evening).
constexpr std::array<int, 4> kCountEdits = {1070, 1066, 1065, 1067};
constexpr std::array<int, 4> kCountSpins = {1019, 1020, 1037, 1038};

// The named counts follow the per-part counts, which is what the slot list is built from.
void syncNamedCounts(CSchoolRecord& week) {
    for (int& count : week.WubieJieshu)
        count = std::clamp(count, 0, entry::kMaxPeriodsPerPart);
    week.zaonum = week.WubieJieshu[0];
    week.Mornum = week.WubieJieshu[1];
    week.Aftnum = week.WubieJieshu[2];
    week.Evenum = week.WubieJieshu[3];
}

}  // namespace

CSchoolDlg::CSchoolDlg(QWidget* parent) : Dialog(res::Dialog130(), parent) {
    for (int day = 1; day <= 7; ++day)
        OnCommandId(DayBoxID(day), [this, day] { OnDayCheck(day); });
    OnCommandId(IDOK, [this] { OnSave(); });
    // 关闭 (IDCANCEL) keeps the framework's cancel: it ends the dialog without a question.
}

CSchoolDlg::~CSchoolDlg() = default;

int CSchoolDlg::DayBoxID(int day) { return day >= 1 && day <= 7 ? kDayBoxes[size_t(day - 1)] : 0; }

QWidget* CSchoolDlg::CreateCustomControl(const ControlTemplate& control) {
    if (control.id != 1129)
        return nullptr;
    m_Grid = new CRestrictedCtrl(this);
    return m_Grid;
}

bool CSchoolDlg::UpdateData(bool saveAndValidate) {
    if (!saveAndValidate) {
        SetDlgItemText(1001, m_SchoolEdit.Quancheng);
        SetDlgItemText(1002, m_SchoolEdit.Jiancheng);
        SetDlgItemInt(1065, m_SchoolEdit.WubieJieshu[2]);
        SetDlgItemInt(1003, m_SchoolEdit.Gradenum);
        SetDlgItemInt(1066, m_SchoolEdit.WubieJieshu[1]);
        SetDlgItemInt(1067, m_SchoolEdit.WubieJieshu[3]);
        SetDlgItemInt(1070, m_SchoolEdit.WubieJieshu[0]);
        return true;
    }
    m_SchoolEdit.Quancheng = GetDlgItemText(1001);
    m_SchoolEdit.Jiancheng = GetDlgItemText(1002);
    const bool read = GetDlgItemInt(1065, m_SchoolEdit.WubieJieshu[2]) &&
                      GetDlgItemInt(1003, m_SchoolEdit.Gradenum) &&
                      GetDlgItemInt(1066, m_SchoolEdit.WubieJieshu[1]) &&
                      GetDlgItemInt(1067, m_SchoolEdit.WubieJieshu[3]) &&
                      GetDlgItemInt(1070, m_SchoolEdit.WubieJieshu[0]);
    syncNamedCounts(m_SchoolEdit);
    return read;
}

bool CSchoolDlg::OnInitDialog() {
    if (auto* combo = Item<QComboBox>(1069))
        combo->addItems({QStringLiteral("正课"), QStringLiteral("早读"), QStringLiteral("自习")});
    for (int id : kCountEdits)
        if (auto* edit = Item<QLineEdit>(id))
            connect(edit, &QLineEdit::textChanged, this, [this] { OnPeriodCountChange(); });
    // The school's names take no more than a course may hold, and a stored one shows whole.
    for (const auto& [id, column] : {std::pair{1001, "Quancheng"}, std::pair{1002, "Jiancheng"}})
        LimitCharacters(Item<QLineEdit>(id), CourseTextLongest(QStringLiteral("SchoolInfo"), QLatin1String(column)));

    if (!IsCourseConnectionOpen())
        return false;
    try {
        m_SchoolSaved.Load(*g_pConnection);
    } catch (const platform::db::DbError& e) {
        MessageBox(this,
                   QStringLiteral("访问出错:") + e.Source() + QLatin1Char(' ') + e.Description() + QLatin1Char('\n') +
                       e.ErrorMessage(),
                   QStringLiteral("错误提示"), MB_OK);
        return false;
    }

    m_SchoolEdit = m_SchoolSaved;
    // A day stored twice is one school day: one box, one column, one row when saved.
    auto& days = m_SchoolEdit.XingqiList;
    days.erase(std::unique(days.begin(), days.end()), days.end());
    // A count stored beyond one digit cannot be a period of the slot code; the dialog offers
    // 0 to 9 only, while the stored week keeps its counts so that the save sees what goes.
    syncNamedCounts(m_SchoolEdit);
    UpdateData(false);
    if (m_Grid)
        m_Grid->BuildGrid(m_SchoolEdit);
    for (int day : m_SchoolEdit.XingqiList)
        if (const int box = DayBoxID(day))
            CheckDlgButton(box, 1);
    for (int id : kCountSpins)
        if (auto* spin = Item<SpinButton>(id)) {
            // Setting the range must not move the count the edit already shows.
            const int pos = spin->GetPos();
            spin->SetRange(0, entry::kMaxPeriodsPerPart);
            spin->SetPos(pos);
            entry::StepSpinWithArrowKeys(spin);
        }
    m_bInitialised = 1;
    return true;
}

void CSchoolDlg::OnDayCheck(int day) {
    std::vector<int>& days = m_SchoolEdit.XingqiList;
    if (IsDlgButtonChecked(DayBoxID(day))) {
        days.insert(std::lower_bound(days.begin(), days.end(), day), day);
    } else if (auto it = std::find(days.begin(), days.end(), day); it != days.end()) {
        days.erase(it);
    }
    // The counts are not read here: the grid shows them as the last count change took them.
    if (m_Grid)
        m_Grid->BuildGrid(m_SchoolEdit);
}

void CSchoolDlg::OnPeriodCountChange() {
    if (m_bInitialised != 1)
        return;
    UpdateData(true);
    if (m_Grid)
        m_Grid->BuildGrid(m_SchoolEdit);
}

void CSchoolDlg::OnSave() {
    if (m_bInitialised != 1) {
        entry::ShowSaveRefusedAfterFailedLoad(this);
        return;
    }
    const bool exchanged = UpdateData(true);
    m_SchoolEdit.Quancheng = platform::BlanksTrimmed(m_SchoolEdit.Quancheng);
    if (m_SchoolEdit.Quancheng.isEmpty()) {
        // The full name cannot be edited here: a course without one asks for it, rather than
        // refusing every save for good.
        m_SchoolEdit.Quancheng = AskCourseSchoolName(this);
        if (m_SchoolEdit.Quancheng.isEmpty()) {
            MessageBox(nullptr, QStringLiteral("学校全称不能为空!"), QStringLiteral("提示"), MB_OK);
            return;
        }
        SetDlgItemText(1001, m_SchoolEdit.Quancheng);
    }
    // A count that could not be read would save a week the dialog does not show.
    if (!exchanged || !IsCourseConnectionOpen())
        return;

    m_SchoolEdit.TimesliceList.clear();
    m_SchoolEdit.BuildTimeslices();
    // Units the new week leaves without a period their phase needs stay as they are: they are
    // the clerk's work and take their place again once the periods are back. The question names
    // them; runs leave them out of their total and each opening names them. So are the readings
    // only 每天早读设置 随便 places with the new week (上午 below two periods).
    UnitsAChangeLeaves stranded;
    try {
        CourseUnits course;
        course.Load(*g_pConnection);
        course.school = m_SchoolSaved;
        CourseUnits after = course;
        after.school = m_SchoolEdit;
        stranded = UnitsLeftByChange(course, after);
    } catch (const platform::db::DbError& e) {
        ShowComError(e);
        return;
    }
    const bool removed = !entry::RemovedTimeslices(m_SchoolSaved, m_SchoolEdit).empty();
    if ((removed || !stranded.empty()) &&
        MessageBox(nullptr, entry::WeekChangeQuestion(removed, stranded), QStringLiteral("警告"), MB_YESNO) != IDYES)
        return;

    try {
        entry::SaveSchoolWeek(*g_pConnection, m_SchoolSaved, m_SchoolEdit);
    } catch (const platform::db::DbError& e) {
        ShowComError(e);
        return;
    }
    m_SchoolSaved = m_SchoolEdit;
    // Assignment leaves the target's slot list alone; the stored week now has the edited one.
    m_SchoolSaved.TimesliceList.clear();
    m_SchoolSaved.BuildTimeslices();

    if (UpdateData(true))
        EndDialog(IDOK);
}
