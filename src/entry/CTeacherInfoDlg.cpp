#include "entry/CTeacherInfoDlg.h"

#include "entry/TeacherSheet.h"

#include "shell/CCourseFileDlg.h"
#include "shell/ImportFileFault.h"
#include "shell/WorkbookHandOver.h"

#include "platform/sheet/HandOver.h"
#include "platform/sheet/ImportCells.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/SheetReader.h"
#include "platform/ui/SpinButton.h"
#include "res/Dialog134.h"

#include <QComboBox>
#include <QFileInfo>

using namespace platform::ui;

namespace {

entry::EntryDlgTraits teacherTraits() {
    entry::EntryDlgTraits traits = entry::CascadingEntryTraits();
    traits.addQuestion = QStringLiteral("此教师名已存在是否继续添加?\n请尽量不要有重复的教师名.");
    traits.modifyQuestion = QStringLiteral("此教师名已存在是否继续修改?\n请尽量不要有重复的教师名.");
    traits.emptyNameRefusal = QStringLiteral("教师全称不能为空!");
    traits.closeQuestion = QStringLiteral("教师信息已被更改,是否保存?");
    traits.selectedText = QColor(255, 255, 255);
    traits.selectedBack = QColor(0, 0, 200);
    return traits;
}

}  // namespace

CTeacherInfoDlg::CTeacherInfoDlg(QWidget* parent)
    : CEntryDlg(res::Dialog134(), TeacherEntity(), teacherTraits(), parent) {
    OnCommandId(1170, [this] { OnImportExcel(); });
    OnCommandId(1171, [this] { OnExportExcel(); });
}

CTeacherInfoDlg::~CTeacherInfoDlg() = default;

bool CTeacherInfoDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    LimitNameEdits();
    UpdateEdits();
    SetDlgItemInt(1007, m_nNum);
    m_ComboJiaoyanzu = Item<QComboBox>(1021);
    m_ComboGrade = Item<QComboBox>(1022);
    m_List = Item<ListCtrl>(1008);
    m_List->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_List->SetSingleSelection(true);
    m_List->InsertColumn(0, QStringLiteral("ID"), LVCFMT_CENTER, 50);
    m_List->InsertColumn(1, QStringLiteral("全称"), LVCFMT_CENTER, 120);
    m_List->InsertColumn(2, QStringLiteral("简称"), LVCFMT_CENTER, 80);
    m_List->InsertColumn(3, QStringLiteral("节数"), LVCFMT_CENTER, 50);
    m_List->InsertColumn(4, QStringLiteral("教研组"), LVCFMT_CENTER, 100);
    m_List->InsertColumn(5, QStringLiteral("年级"), LVCFMT_CENTER, 100);
    ConnectList();
    m_nSelected = -1;
    EnableSaveButtons(false);
    try {
        if (!g_pConnection || !g_pConnection->IsOpen())
            throw platform::db::DbError(QStringLiteral("SQLite"), QStringLiteral("数据库未打开"), 21, {});
        loadTables(*g_pConnection);
    } catch (const platform::db::DbError& e) {
        ShowLoadError(e);
        return false;
    }
    if (auto* spin = Item<SpinButton>(1019))
        spin->SetRange(0, 100);
    m_bLoadComplete = true;
    return true;
}

// Groups, grades, teachers, then the tables of the save's cascade. Each table is complete in
// memory before the next is read, so a failure leaves what came before it loaded and shown.
void CTeacherInfoDlg::loadTables(platform::db::Connection& db) {
    {
        CInfoIndex groups;
        groups.Load(db, CInfoIndex::Table::JiaoyanzuInfo);
        m_JiaoyanzuInfo = groups;
    }
    // Inserting each at the top lists the groups in ascending ID order; an item's data is its
    // group's place in the descending ID order.
    for (int i = 0; i < m_JiaoyanzuInfo.GetSize(); ++i)
        m_ComboJiaoyanzu->insertItem(0, m_JiaoyanzuInfo.GetAt(i).Quancheng, i);
    m_ComboJiaoyanzu->setCurrentIndex(-1);
    {
        CGradeIndex grades;
        grades.Load(db);
        m_GradeInfo = grades;
    }
    // Appended: the grades stay in descending ID order, the opposite of the groups.
    for (int i = 0; i < m_GradeInfo.GetSize(); ++i)
        m_ComboGrade->addItem(m_GradeInfo.GetAt(i).Quancheng, i);
    m_ComboGrade->setCurrentIndex(-1);

    {
        const QSignalBlocker blocker(m_List);
        for (const tagTEACHERINFO& rec : ReadStored(db)) {
            LoadStored(rec);
            m_List->InsertItem(0, rec.ID);
            ShowRow(0, rec);
        }
    }
    LoadReservedIDs(db);
    {
        CHebankeIndex hebanke;
        hebanke.Load(db);
        m_Hebanke = hebanke;
    }
    {
        CDanshuangkeIndex danshuangke;
        danshuangke.Load(db);
        m_Danshuangke = danshuangke;
    }
    {
        CTeacherSubjectIndex assignments;
        assignments.Load(db);
        m_TeacherSubject = assignments;
    }
}

void CTeacherInfoDlg::ShowExtraColumns(int row, const tagTEACHERINFO& rec) {
    m_List->SetItemText(row, 3, QString::asprintf("%d", rec.Num));
    m_List->SetItemText(row, 4, JiaoyanzuName(rec.JiaoyanID));
    m_List->SetItemText(row, 5, GradeName(rec.GradeID));
}

// Periods beyond what a week holds are refused with a message, as the course could not be
// opened again with them; any number up to that may be typed, also above the arrows' range.
bool CTeacherInfoDlg::ReadExtraEdits() {
    if (m_nNum >= 0 && m_nNum <= kMaxPeriodsPerWeek)
        return true;
    MessageBox(this, QStringLiteral("任课节数应在0到%1之间。").arg(kMaxPeriodsPerWeek), QStringLiteral("提示"),
               MB_OK | MB_ICONEXCLAMATION);
    m_nNum = m_nNumBefore;
    if (QWidget* edit = GetDlgItem(1007))
        edit->setFocus();
    return false;
}

// The periods, the group and the grade come from the controls as they stand. A combo without a
// selection leaves the record's ID as it was: empty for a new teacher, and for a modified one
// the ID it had, also one that names a group or grade no longer loaded.
bool CTeacherInfoDlg::ReadExtraFields(tagTEACHERINFO& rec) {
    rec.Num = m_nNum;
    if (m_ComboJiaoyanzu->currentIndex() >= 0)
        rec.JiaoyanID = m_JiaoyanzuInfo.GetAt(m_ComboJiaoyanzu->currentData().toInt()).ID;
    if (m_ComboGrade->currentIndex() >= 0)
        rec.GradeID = m_GradeInfo.GetAt(m_ComboGrade->currentData().toInt()).ID;
    return true;
}

namespace {

// Selects the combo item whose data is the position of `id` in the table; none when the table
// lacks it.
template <class Index>
void chooseByID(QComboBox* combo, const Index& table, const QString& id) {
    const int at = id.isEmpty() ? -1 : table.FindByID(id);
    combo->setCurrentIndex(at < 0 ? -1 : combo->findData(at));
}

}  // namespace

// A new current row shows that teacher's periods, group and grade, so that 修改 after a change
// of the names keeps them unless the user changes them too.
void CTeacherInfoDlg::ShowExtraFields(const tagTEACHERINFO& rec) {
    m_nNum = rec.Num;
    SetDlgItemInt(1007, m_nNum);
    chooseByID(m_ComboJiaoyanzu, m_JiaoyanzuInfo, rec.JiaoyanID);
    chooseByID(m_ComboGrade, m_GradeInfo, rec.GradeID);
}

void CTeacherInfoDlg::OnAdd() {
    readNum();
    CEntryDlg::OnAdd();
}

void CTeacherInfoDlg::OnModify() {
    if (!CurrentRowValid())
        return;
    readNum();
    CEntryDlg::OnModify();
}

int CTeacherInfoDlg::AppendRow(const tagTEACHERINFO& rec) {
    const int row = m_List->GetItemCount();
    m_List->InsertItem(row, rec.ID);
    ShowRow(row, rec);
    return row;
}

CTeacherInfoDlg::SaveResult CTeacherInfoDlg::Save() {
    return SaveAfterDeletionWarning(
        QStringLiteral("发现有删除教师操作,执行后将删除与此教师相关的所有内容,且不可恢复。\r\n是否继续?"));
}

// Teachers of the first worksheet of a chosen file join the working table as pending
// insertions; nothing reaches the course until 保存.
void CTeacherInfoDlg::OnImportExcel() {
    CCourseFileDlg fileDlg(true, QStringLiteral("*.xls"), QStringLiteral("教师信息.xls"),
                           QStringLiteral("Excel文件(*.xls;*.xlsx;*.ods)|*.xls;*.xlsx;*.ods|所有文件(*.*)|*.*|"), this);
    fileDlg.m_strCaption = QStringLiteral("导入教师信息");
    fileDlg.m_strOkText = QStringLiteral("导入");
    if (fileDlg.DoModal() != IDOK)
        return;
    const QString path = fileDlg.GetPathName();
    if (!QFileInfo(path).isFile()) {
        MessageBox(this, path + QStringLiteral(" 不存在!"), {}, MB_OK);
        return;
    }
    platform::sheet::SheetData sheet;
    const platform::sheet::SheetResult read = platform::sheet::ReadImportSheet(path, sheet);
    if (!read) {
        // The file could not be opened as a workbook: nothing was read, no summary.
        ShowImportFileFault(this, read.detail);
        return;
    }
    if (sheet.ValueCount() == 0) {
        MessageBox(this, QString::fromUtf16(platform::sheet::kEmptySheetText), {}, MB_OK);
        return;
    }
    // Once every ID is taken none frees up during the import: the rows after are not offered one.
    bool idsLeft = true;
    const entry::TeacherImportCounts counts = entry::ReadTeacherRows(
        sheet, *this, m_TeacherAll,
        [this, &idsLeft](tagTEACHERINFO& teacher) {
            teacher.ID = idsLeft ? NewID() : QString();
            idsLeft = !teacher.ID.isEmpty();
            if (!idsLeft)
                return false;
            AddRecord(teacher);
            const int row = AppendRow(teacher);
            SelectRow(row);
            m_List->scrollToItem(m_List->item(row, 0));
            return true;
        });
    if (counts.imported > 0)
        EnableSaveButtons(true);
    MessageBox(this, entry::TeacherImportSummary(counts), {}, MB_OK);
}

// The working table, unsaved changes included, as a workbook that is saved under a chosen name
// and opened with the desktop's spreadsheet program for the user to keep or print.
void CTeacherInfoDlg::OnExportExcel() {
    HandOverWorkbook([this] { return entry::BuildTeacherWorkbook(m_TeacherAll, *this); }, QStringLiteral("教师信息.xlsx"),
                     this);
}
