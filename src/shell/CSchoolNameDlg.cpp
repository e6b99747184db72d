#include "shell/CSchoolNameDlg.h"

#include "shell/CourseFile.h"
#include "shell/Globals.h"

#include "data/SchoolRecordCheck.h"
#include "res/Dialog201.h"

#include <QLineEdit>

using namespace platform::ui;

CSchoolNameDlg::CSchoolNameDlg(QWidget* parent) : Dialog(res::Dialog201(), parent) {}

bool CSchoolNameDlg::OnInitDialog() {
    // A new course takes the name as its school's: no longer than a course may hold.
    if (auto* edit = Item<QLineEdit>(1000))
        edit->setMaxLength(kMaxTypedNameLength);
    return Dialog::OnInitDialog();
}

void CSchoolNameDlg::OnOK() {
    const QString name = GetDlgItemText(1000).trimmed();
    if (name.isEmpty()) {
        MessageBox(this, QStringLiteral("学校全称不能为空!"));
        GetDlgItem(1000)->setFocus();
        return;
    }
    m_strName = name;
    EndDialog(IDOK);
}

void AskInstallationSchoolName() {
    CSchoolNameDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    g_strSchoolName = dlg.m_strName;
    WriteInstallationSchoolName(g_strSchoolName);
}
