#pragma once

#include "data/SchoolRecord.h"
#include "platform/ui/Dialog.h"

class CRestrictedCtrl;

// The school's week: short name, periods per part of the day and the days taught, with a preview
// of the resulting slots. Saving removes everything that belonged to slots, periods and days the
// edit drops, after a warning.
class CSchoolDlg : public platform::ui::Dialog {
    Q_OBJECT
public:
    explicit CSchoolDlg(QWidget* parent = nullptr);
    ~CSchoolDlg() override;

    CSchoolRecord m_SchoolSaved;  // as stored when the dialog opened, slot list built
    CSchoolRecord m_SchoolEdit;   // as edited; its slot list is built by the save
    CRestrictedCtrl* m_Grid = nullptr;  // control 1129
    int m_bInitialised = 0;

    void OnDayCheck(int day);
    void OnPeriodCountChange();
    void OnSave();

    // Moves values between the controls and m_SchoolEdit; reading stops at the first count that
    // is not a number (which has told the user) and returns false.
    bool UpdateData(bool saveAndValidate = true);

    // The check box of a week day (1 Monday to 7 Sunday), 0 for another value.
    static int DayBoxID(int day);

protected:
    bool OnInitDialog() override;
    QWidget* CreateCustomControl(const platform::ui::ControlTemplate& control) override;
};
