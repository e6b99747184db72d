#pragma once

#include "platform/gdi/LogFont.h"
#include "platform/ui/FormView.h"
#include "printing/sheet/CourseBiao.h"
#include "substitute/CAddDaikeDlg.h"
#include "substitute/CDaikePrintCtrl.h"
#include "substitute/CDaikeRegister.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QListWidget;
class QMenu;
namespace platform::sheet {
class Workbook;
}
namespace platform::ui {
class ListCtrl;
}

// The substitute register: filters on the left and at the top, the list of substitutions, the
// notice preview and the bottom row. It loads its tables when it opens, edits in memory and
// writes only when saved.
class CDaikeView : public platform::ui::FormView, public CDaikeRegister {
    Q_OBJECT
public:
    explicit CDaikeView(QWidget* parent = nullptr);
    ~CDaikeView() override;

    void RefreshRecordList();
    void OnSelchangeGroup();
    void OnFilterChange() { RefreshRecordList(); }
    void OnStartDateChange();
    void OnEndDateChange();
    void OnRecordListItemChanged();
    void OnRangeBefore();
    void OnRangeAfter();
    void OnRangeCurrent();
    void OnCheckPublicLeave();
    void OnCheckPersonalLeave();
    void OnCheckSickLeave();
    void OnSelchangeHiddenNature();

    void ShowAddDialog();
    int AddDaike(tagDAIKE record);
    void DeleteSelected();
    // True when everything pending is in the course file afterwards.
    bool SaveChanges();
    void UndoChanges();
    void BuildNotices();
    void PrintNoticesSingly();
    void PrintNoticesMerged();
    void CopyNoticeText();
    void PageSetup();
    void ShowExportMenu();
    void ExportAbsentTeachers();
    void ExportSubstitutes();
    void ExportImportable();
    void ExportLeaveTotals();
    void ExportSubstituteTotals();
    void ImportDaike();
    void SetPrintDate();
    // The records of the selected rows, top to bottom.
    std::vector<tagDAIKE> SelectedRecords() const;
    substitute::NoticeSources NoticeSourcesNow() const;

    void OnSize(int type, int cx, int cy);

    CAddDaikeDlg m_AddDlg;
    QMenu* m_ExportMenu = nullptr;
    LOGFONTW m_FontTitle, m_FontText, m_FontField, m_FontLesson;
    int m_bLayoutReady = 0;
    DAYINGYEMIAN m_PageSetup;
    // The date the notices close with: the day chosen under 设置打印日期, today at first.
    COleDateTime m_PrintDate;
    COleDateTime m_StartDate;

    QListWidget* m_TeacherList = nullptr;
    QComboBox* m_GroupCombo = nullptr;
    QComboBox* m_NatureCodeCombo = nullptr;
    QComboBox* m_NatureCombo = nullptr;
    QDateEdit* m_StartPicker = nullptr;
    QDateEdit* m_EndPicker = nullptr;
    QDateEdit* m_PrintDatePicker = nullptr;
    platform::ui::ListCtrl* m_RecordList = nullptr;
    CDaikePrintCtrl* m_PrintCtrl = nullptr;

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id) override;
    QWidget* CreateCustomControl(const platform::ui::ControlTemplate& control) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillRecordList(bool dayWithoutZeros);
    void enableSave(bool enable);
    void addDialogMessage(const QString& text);
    void layOutNoticePage();
    void exportSheet(const std::function<platform::sheet::Workbook()>& build, const QString& fileName);
    void printNotices(const QString& jobName, const std::vector<CDaikeTongzhi>& notices);
};
