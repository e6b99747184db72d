#pragma once

#include "platform/ui/Dialog.h"
#include "printing/sheet/CourseBiao.h"

class QComboBox;

// 页面设置: paper, margins and orientation of a page record. Holders copy their record in
// before running it and copy it back only after OK.
class CSetCourseBiaoDayingYemian : public platform::ui::Dialog {
    Q_OBJECT
public:
    CSetCourseBiaoDayingYemian();

    DAYINGYEMIAN m_Yemian;
    QString m_strSize;

    void OnPaperChange();
    void OnLandscape();
    void OnPortrait();
    void OnBnClickedOk();

protected:
    bool OnInitDialog() override;

private:
    // Members to the controls (false) or back (true); false when a margin is not a number.
    bool DoDataExchange(bool save);
    QComboBox* paperList() const;
};
