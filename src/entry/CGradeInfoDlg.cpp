#include "entry/CGradeInfoDlg.h"

#include "entry/SpinArrowKeys.h"

#include "platform/ui/SpinButton.h"
#include "res/Dialog133.h"

using namespace platform::ui;

namespace {

constexpr int kMaxClasses = 100;
constexpr int kMaxDays = 7;

entry::EntryDlgTraits gradeTraits() {
    entry::EntryDlgTraits traits = entry::CascadingEntryTraits();
    traits.addQuestion = QStringLiteral("此年级名已存在是否继续添加?\n请尽量不要有重复的年级名.");
    traits.modifyQuestion = QStringLiteral("此年级名已存在是否继续修改?\n请尽量不要有重复的年级名.");
    traits.emptyNameRefusal = QStringLiteral("年级全称不能为空!");
    traits.closeQuestion = QStringLiteral("年级信息已被更改,是否保存?");
    traits.selectedText = QColor(255, 255, 0);
    traits.selectedBack = QColor(0, 0, 255);
    traits.otherText = QColor(0, 0, 0);
    traits.otherBack = QColor(255, 255, 255);
    return traits;
}

// Gives the spin button its range without moving the number its edit shows.
void setSpinRange(SpinButton* spin, int lower, int upper) {
    if (!spin)
        return;
    const int pos = spin->GetPos();
    spin->SetRange(lower, upper);
    spin->SetPos(pos);
}

}  // namespace

CGradeInfoDlg::CGradeInfoDlg(QWidget* parent) : CGradeSaveRules(res::Dialog133(), GradeEntity(), gradeTraits(), parent) {
    m_ConfirmLoweredCount = [this](const tagGRADEINFO&) {
        return MessageBox(this, DeletionWarning(), QStringLiteral("警告"), MB_YESNO) == IDYES;
    };
}

CGradeInfoDlg::~CGradeInfoDlg() = default;

QString CGradeInfoDlg::DeletionWarning() {
    return QStringLiteral("发现有删除班级操作,执行后将删除与此班级相关的所有内容,且不可恢复。\r\n是否继续?");
}

bool CGradeInfoDlg::OnInitDialog() {
    SetDlgItemInt(1016, m_nBanjishu);
    SetDlgItemInt(1017, m_nTianshu);
    if (!CGradeSaveRules::OnInitDialog())
        return false;
    try {
        LoadCascadeTables(*g_pConnection);
    } catch (const platform::db::DbError& e) {
        m_bLoadComplete = false;
        ShowLoadError(e);
        return false;
    }
    setSpinRange(Item<SpinButton>(1019), 0, kMaxClasses);
    // The day count's edit stays disabled; its arrows still set it.
    setSpinRange(Item<SpinButton>(1020), 0, kMaxDays);
    entry::StepSpinWithArrowKeys(Item<SpinButton>(1019));
    return true;
}

void CGradeInfoDlg::InsertExtraColumns() {
    m_List->InsertColumn(3, QStringLiteral("班数"), LVCFMT_CENTER, 50);
    m_List->InsertColumn(4, QStringLiteral("天数"), LVCFMT_CENTER, 50);
}

void CGradeInfoDlg::ShowExtraColumns(int row, const tagGRADEINFO& rec) {
    m_List->SetItemText(row, 3, QString::number(rec.Banjishu));
    m_List->SetItemText(row, 4, QString::number(rec.Tianshu));
}

// Read with the names, before the duplicate-name question. A count that is not a number has
// been told to the user and keeps its last value; the handler goes on with it. A count beyond
// what the arrows offer is refused with a message: a typing slip must not silently become some
// other number of classes.
bool CGradeInfoDlg::ReadExtraEdits() {
    const int banjishu = m_nBanjishu;
    const int tianshu = m_nTianshu;
    if (GetDlgItemInt(1016, m_nBanjishu))
        GetDlgItemInt(1017, m_nTianshu);
    QString refusal;
    int edit = 0;
    if (m_nBanjishu < 0 || m_nBanjishu > kMaxClasses) {
        refusal = QStringLiteral("班级数应在0到%1之间。").arg(kMaxClasses);
        edit = 1016;
    } else if (m_nTianshu < 0 || m_nTianshu > kMaxDays) {
        refusal = QStringLiteral("上课天数应在0到%1之间。").arg(kMaxDays);
        edit = 1017;
    }
    if (refusal.isEmpty())
        return true;
    MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONEXCLAMATION);
    m_nBanjishu = banjishu;
    m_nTianshu = tianshu;
    if (QWidget* widget = GetDlgItem(edit))
        widget->setFocus();
    return false;
}

bool CGradeInfoDlg::ReadExtraFields(tagGRADEINFO& rec) {
    rec.Banjishu = m_nBanjishu;
    rec.Tianshu = m_nTianshu;
    return true;
}

void CGradeInfoDlg::ShowExtraFields(const tagGRADEINFO&) {
    if (m_nSelected < 0 || m_nSelected >= m_List->GetItemCount())
        return;
    m_nBanjishu = m_List->GetItemText(m_nSelected, 3).toInt();
    m_nTianshu = m_List->GetItemText(m_nSelected, 4).toInt();
    SetDlgItemInt(1016, m_nBanjishu);
    SetDlgItemInt(1017, m_nTianshu);
}

// A 否 to the warning, or to the one asked for a lowered class count during the save, writes
// nothing; a database error shows the common box.
CGradeInfoDlg::SaveResult CGradeInfoDlg::Save() { return SaveAfterDeletionWarning(DeletionWarning(), true); }
