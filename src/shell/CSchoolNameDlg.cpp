#include "shell/CSchoolNameDlg.h"

#include "shell/Globals.h"

#include "data/SchoolRecordCheck.h"
#include "platform/sys/CourseSettings.h"
#include "res/Dialog201.h"

#include <QLineEdit>

using namespace platform::ui;

namespace {

platform::ui::DialogTemplate withPrompt(const QString& prompt) {
    platform::ui::DialogTemplate t = res::Dialog201();
    if (!prompt.isEmpty())
        for (ControlTemplate& control : t.controls)
            if (control.kind == ControlKind::Static)
                control.text = prompt;
    return t;
}

// Keeps a given name for this installation and the present run.
void useAsInstallationName(const QString& name) {
    g_strSchoolName = name;
    WriteInstallationSchoolName(name);
}

}  // namespace

CSchoolNameDlg::CSchoolNameDlg(QWidget* parent, const QString& prompt) : Dialog(withPrompt(prompt), parent) {}

bool CSchoolNameDlg::OnInitDialog() {
    // The name goes into courses: no longer than a course may hold.
    if (auto* edit = Item<QLineEdit>(1000))
        edit->setMaxLength(kMaxTypedNameLength);
    SetDlgItemText(1000, m_strName);
    return true;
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

QString ReadInstallationSchoolName() { return platform::sys::ReadCourseSetting(QStringLiteral("SchoolName")); }

void WriteInstallationSchoolName(const QString& name) {
    platform::sys::WriteCourseSetting(QStringLiteral("SchoolName"), name);
}

void AskInstallationSchoolName() {
    CSchoolNameDlg dlg;
    if (dlg.DoModal() != IDOK)
        return;
    useAsInstallationName(dlg.m_strName);
}

QString AskCourseSchoolName(QWidget* parent) {
    CSchoolNameDlg dlg(parent, QStringLiteral("这个课程还没有学校全称。请输入学校的全称,它保存到这个课程,"
                                              "本机以后新建的课程和打印的课程表也都用它:"));
    dlg.m_strName = g_strSchoolName;
    if (dlg.DoModal() != IDOK)
        return {};
    useAsInstallationName(dlg.m_strName);
    return dlg.m_strName;
}
