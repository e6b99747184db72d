#pragma once

#include "platform/ui/Dialog.h"
#include "printing/sheet/CourseBiao.h"

#include <functional>

// 设置课程表信息: the semester text of the title, the print date and the chosen fonts of sheets.
// Its user fills the three members before running it and reads them after OK.
class CSetCourseBiaoDayingInfo : public platform::ui::Dialog {
    Q_OBJECT
public:
    CSetCourseBiaoDayingInfo();

    COURSEBIAOFONT m_BiaoFont;
    COleDateTime m_PrintDate;
    QString m_strSemester;

    void OnTitleFont();
    void OnCellLine1Font();
    void OnCellLine2Font();
    void OnAutoSize();
    void OnBnClickedOk();

    // The system font dialog, started from a record; true and the chosen record on OK. Tests
    // replace it; an empty function restores the dialog.
    using FontChooser = std::function<bool(QWidget* owner, LOGFONTW& font)>;
    static void SetFontChooserForTesting(FontChooser chooser);

protected:
    bool OnInitDialog() override;

private:
    void DoDataExchange(bool save);
    void chooseFont(LOGFONTW& font);
};
