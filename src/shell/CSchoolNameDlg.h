#pragma once

#include "platform/ui/Dialog.h"

// Asks for the school's full name when the installation has none yet: a new course takes it as
// the school's full name, and the school dialog shows it without letting it be edited, so a
// fresh installation could otherwise save no school data at all.
class CSchoolNameDlg : public platform::ui::Dialog {
    Q_OBJECT
public:
    explicit CSchoolNameDlg(QWidget* parent = nullptr);

    // The name typed, trimmed; set when the dialog ends with IDOK.
    QString m_strName;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// Start-up: when the installation has no school name, asks for it once and stores it in the
// installation's settings. Cancelling leaves it empty; the next start asks again.
void AskInstallationSchoolName();
