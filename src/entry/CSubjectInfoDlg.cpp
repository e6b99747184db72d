#include "entry/CSubjectInfoDlg.h"

#include "res/Dialog131.h"

#include <QComboBox>

using namespace platform::ui;

namespace {

entry::EntryDlgTraits subjectTraits() {
    entry::EntryDlgTraits traits = entry::CascadingEntryTraits();
    traits.addQuestion = QStringLiteral("此科目名已存在是否继续添加?\n请尽量不要有重复的科目名.");
    traits.modifyQuestion = QStringLiteral("此科目名已存在是否继续修改?\n请尽量不要有重复的科目名.");
    traits.emptyNameRefusal = QStringLiteral("科目全称不能为空!");
    traits.closeQuestion = QStringLiteral("科目信息已被更改,是否保存?");
    traits.selectedText = QColor(255, 255, 0);
    traits.selectedBack = QColor(0, 0, 255);
    traits.otherText = QColor(0, 0, 0);
    traits.otherBack = QColor(255, 255, 255);
    return traits;
}

}  // namespace

CSubjectInfoDlg::CSubjectInfoDlg(QWidget* parent)
    : CEntryDlg(res::Dialog131(), SubjectEntity(), subjectTraits(), parent) {}

CSubjectInfoDlg::~CSubjectInfoDlg() = default;

QString CSubjectInfoDlg::TypeText(int type) {
    switch (type) {
    case 1: return QStringLiteral("正课");
    case 2: return QStringLiteral("副科");
    case 3: return QStringLiteral("早读");
    case 4: return QStringLiteral("晚自习");
    case 5: return QStringLiteral("自习");
    default: return {};
    }
}

bool CSubjectInfoDlg::OnInitDialog() {
    if (!CEntryDlg::OnInitDialog())
        return false;
    try {
        LoadCascadeTables(*g_pConnection);
    } catch (const platform::db::DbError& e) {
        m_bLoadComplete = false;
        ShowLoadError(e);
        return false;
    }
    return true;
}

// Runs before the subjects are read: the column and the combo's four types (副科 is shown but
// not offered), none chosen.
void CSubjectInfoDlg::InsertExtraColumns() {
    m_List->InsertColumn(3, QStringLiteral("类型"), LVCFMT_CENTER, 120);
    m_ComboType = Item<QComboBox>(1007);
    m_ComboType->clear();
    for (int type : {1, 3, 4, 5})
        m_ComboType->addItem(TypeText(type), type);
    m_ComboType->setCurrentIndex(-1);
}

void CSubjectInfoDlg::ShowExtraColumns(int row, const tagSUBJECTINFO& rec) {
    m_List->SetItemText(row, 3, TypeText(rec.Type));
}

bool CSubjectInfoDlg::ReadExtraFields(tagSUBJECTINFO& rec) {
    if (m_ComboType->currentIndex() < 0)
        return CheckTypeChosen();
    rec.Type = m_ComboType->currentData().toInt();
    return true;
}

// The combo follows the current row's 类型 text; a type it does not offer leaves it empty.
void CSubjectInfoDlg::ShowExtraFields(const tagSUBJECTINFO&) {
    if (!CurrentRowValid())
        return;
    const QString text = m_List->GetItemText(m_nSelected, 3);
    m_ComboType->setCurrentIndex(text.isEmpty() ? -1 : m_ComboType->findText(text, Qt::MatchExactly));
}

bool CSubjectInfoDlg::CheckTypeChosen() {
    if (m_ComboType->currentIndex() >= 0)
        return true;
    MessageBox(this, QStringLiteral("请选择科目类型!"), {}, MB_OK);
    return false;
}

void CSubjectInfoDlg::OnAdd() {
    if (!CheckTypeChosen())
        return;
    if (NewID().isEmpty()) {
        // Every ID is taken: nothing is added, and the full name is cleared for another try.
        m_strQuancheng.clear();
        SetDlgItemText(1001, m_strQuancheng);
        if (auto* edit = GetDlgItem(1001))
            edit->setFocus();
        return;
    }
    CEntryDlg::OnAdd();
}

void CSubjectInfoDlg::OnModify() {
    if (!CurrentRowValid())
        return;
    ReadEdits();
    if (!CheckTypeChosen())
        return;
    CEntryDlg::OnModify();
}

CSubjectInfoDlg::SaveResult CSubjectInfoDlg::Save() {
    if (RefuseSaveAfterFailedLoad())
        return SaveResult::Failed;
    // What the type changes remove is judged on the course as it is now, and is what the
    // warning names and the save deletes.
    m_TypePlan = {};
    try {
        if (IsCourseConnectionOpen())
            PlanSave(*g_pConnection, m_SubjectSaved, m_SubjectUpdate, m_SubjectDelete);
    } catch (const platform::db::DbError& e) {
        // Reading the course for the save is part of the save: a course another program holds
        // fails here, and says so in the save's box, not in the box of a failed opening.
        ShowComError(e);
        return SaveResult::Failed;
    }
    return SaveAfterWarning(SaveWarning(), true);
}

QString CSubjectInfoDlg::SaveWarning() const {
    QStringList clauses;
    if (m_SubjectDelete.GetSize() > 0)
        clauses << QStringLiteral("发现有删除科目操作,执行后将删除与此科目相关的所有内容");
    // Pairs and groups left unplaced by a save that also deletes subjects are named after the
    // deletions.
    const bool typesStrandPairs = !m_TypePlan.stranded.empty() && m_SubjectDelete.GetSize() == 0;
    if (!m_TypePlan.changes.empty() && (m_TypePlan.RemovesSomething() || typesStrandPairs)) {
        QStringList changes;
        for (const auto& change : m_TypePlan.changes)
            changes << QStringLiteral("%1 %2→%3")
                           .arg(m_SubjectAll.GetByID(change.subjectID).Quancheng, TypeText(change.oldType),
                                TypeText(change.newType));
        QStringList removed;
        const auto count = [&](size_t n, const char* what, const char* unit) {
            if (n > 0)
                removed << QString::fromUtf8(what) + QString::number(n) + QString::fromUtf8(unit);
        };
        count(m_TypePlan.assignments.size(), "任课", "条");
        count(m_TypePlan.groups.size(), "合班课", "个");
        if (!m_TypePlan.pairs.empty())
            removed << QStringLiteral("单双周课%1个(%2)").arg(m_TypePlan.pairs.size()).arg(m_TypePlan.pairsShown);
        count(m_TypePlan.links.size(), "关联早读", "条");
        count(size_t(m_TypePlan.lessonCount), "已排的课", "节");
        if (removed.isEmpty())  // only pairs and groups the new types leave unplaced
            removed << m_TypePlan.strandedShown;
        clauses << QStringLiteral("发现有修改科目类型操作(%1),执行后将删除新类型不能有的%2")
                       .arg(changes.join(QStringLiteral(",")), removed.join(QStringLiteral("、")));
    }
    const QString left = UnitsLeftText(QStringLiteral("修改后,"), m_TypePlan.left);
    if (clauses.isEmpty())
        return left.isEmpty() ? QString() : left + QStringLiteral("是否继续?");
    // The units that lose what they depend on are named once, after everything they depend on.
    QString last = clauses.takeLast();
    if (!m_TypePlan.stranded.empty() && !last.endsWith(m_TypePlan.strandedShown))
        last += QStringLiteral(",以及依赖它们的") + m_TypePlan.strandedShown;
    clauses << last;
    return clauses.join(QStringLiteral(";\r\n")) + QStringLiteral(",且不可恢复。\r\n") + left +
           QStringLiteral("是否继续?");
}
