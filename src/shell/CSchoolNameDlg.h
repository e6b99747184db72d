#pragma once

#include "platform/ui/Dialog.h"

// Asks for the school's full name: on a fresh installation at start-up, and whenever the school
// dialog is to save a course whose full name is empty (that dialog shows the name without
// letting it be edited, so without this such a course could save no school data at all).
class CSchoolNameDlg : public platform::ui::Dialog {
    Q_OBJECT
public:
    // prompt: the question above the edit (empty: the start-up question of the template).
    explicit CSchoolNameDlg(QWidget* parent = nullptr, const QString& prompt = {});

    // The name the edit starts with; after IDOK, the name typed, trimmed.
    QString m_strName;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// The installation's school name, a setting of the installation (empty when unset, and when
// longer than a course holds).
QString ReadInstallationSchoolName();
void WriteInstallationSchoolName(const QString& name);

// Start-up: when the installation has no school name, or one longer than a course holds, asks
// for it once and stores it in the installation's settings. Cancelling leaves it empty; the next
// start asks again.
void AskInstallationSchoolName();
// A course has no school name: asks for it, offering the installation's. The answer becomes the
// installation's name as well, so the courses made afterwards carry it. Returns the name, or
// an empty text when the clerk cancels.
QString AskCourseSchoolName(QWidget* parent);
