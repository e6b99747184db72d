#include "shell/CSchoolNameDlg.h"

#include "shell/Globals.h"

#include "data/SchoolRecordCheck.h"
#include "platform/sys/CourseSettings.h"
#include "platform/ui/CharacterLimit.h"
#include "platform/variant/Blanks.h"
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

// The school's full name as a course holds it: the bound of its edit and of the setting.
const QString kSchoolTable = QStringLiteral("SchoolInfo");
const QString kFullName = QStringLiteral("Quancheng");

QString readSetting() { return platform::sys::ReadCourseSetting(QStringLiteral("SchoolName")); }

// Keeps a given name for this installation and the present run.
void useAsInstallationName(const QString& name) {
    g_strSchoolName = name;
    WriteInstallationSchoolName(name);
}

}  // namespace

CSchoolNameDlg::CSchoolNameDlg(QWidget* parent, const QString& prompt) : Dialog(withPrompt(prompt), parent) {}

bool CSchoolNameDlg::OnInitDialog() {
    // The name goes into courses: no longer than a course may hold.
    LimitCharacters(Item<QLineEdit>(1000), CourseTextLongest(kSchoolTable, kFullName));
    SetDlgItemText(1000, m_strName);
    return true;
}

void CSchoolNameDlg::OnOK() {
    const QString name = platform::BlanksTrimmed(GetDlgItemText(1000));
    if (name.isEmpty()) {
        MessageBox(this, QStringLiteral("学校全称不能为空!"));
        GetDlgItem(1000)->setFocus();
        return;
    }
    m_strName = name;
    EndDialog(IDOK);
}

QString ReadInstallationSchoolName() {
    // The setting may be edited by hand: a name no course can hold reads as unset, so start-up
    // asks for it again and no new course is made with it.
    const QString name = readSetting();
    return CourseValueFits(kSchoolTable, kFullName, name) ? name : QString();
}

void WriteInstallationSchoolName(const QString& name) {
    platform::sys::WriteCourseSetting(QStringLiteral("SchoolName"), name);
}

void AskInstallationSchoolName() {
    // A setting too long for a course is offered again as far as a course holds it.
    const QString stored = readSetting();
    const bool tooLong = !CourseValueFits(kSchoolTable, kFullName, stored);
    const QString prompt = QStringLiteral("本机设置的学校名称超过 %1 个字,课程存不下。请重新输入学校的全称:")
                               .arg(CourseTextLongest(kSchoolTable, kFullName));
    CSchoolNameDlg dlg(nullptr, tooLong ? prompt : QString());
    if (tooLong)
        dlg.m_strName = stored;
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
