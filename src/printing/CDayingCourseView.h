#pragma once

#include "data/CourseAllIndex.h"
#include "data/EntityIndex.h"
#include "data/SchoolRecord.h"
#include "platform/ui/FormView.h"
#include "printing/sheet/CourseBiao.h"
#include "printing/sheet/SheetFiller.h"

#include <vector>

class CDisplayCourseCtrl;
class QAbstractButton;
class QComboBox;
class QListWidget;
class QPushButton;


// The form of the timetable print window: the class and teacher lists, the preview of one sheet,
// the display check boxes, and the buttons that set up, print and export sheets. It loads the
// course once when it opens and writes nothing back.
class CDayingCourseView : public platform::ui::FormView {
    Q_OBJECT
public:
    explicit CDayingCourseView(QWidget* parent = nullptr);
    ~CDayingCourseView() override;

    // Loads, fills and lays out the window (run once by Create(), or by an owner directly).
    void OnInitialUpdate() override;
    void OnSize(unsigned type, int cx, int cy);

    void OnGroupChange();
    void OnSubjectOnlyCheck();
    void OnToExcelCheck();
    void OnShowTotalPeriodsCheck();
    void OnShowSubjectsTaughtCheck();
    void OnEveningTeacherOnlyCheck();

    void BuildClassSheet();
    void BuildTeacherSheet();

    void OnBnClickedPrint();
    void OnPrintAllCheck();
    void PrintSheets();
    void ExportSheetsToExcel();
    // The school-wide master timetables (班级横向 and 校务日志 with classes across, 总课表教师 with
    // teachers across, 班级竖向 with classes down), from the tables the window holds.
    void ExportSchoolLog();
    void ExportClassesAcross();
    void ExportTeachersAcross();
    void ExportClassesDown();
    // The sheets that printing or the export produce, filled from the shown sheet: every listed
    // class or teacher with lessons (fromLists), the change report's stores, or the shown sheet.
    // `none` tells that nothing at all is meant (print-all before any sheet was shown).
    std::vector<COURSEBIAO> CollectSheets(const COURSEBIAO& shown, int mode, bool fromLists, QString* documentName,
                                          bool* none) const;
    // 打印全部 that collected no sheet says so ("打印" or "导出" for `action`), since neither
    // paper nor a file follows: `none` as CollectSheets gave it.
    void SayNoSheets(bool none, const QString& action);

    void OnTableSettings();
    void OnPageSetup();

    // The page rectangle of the page record on the screen, and the page's size.
    PagePixels ScreenPage() const;
    SheetSources Sources() const;

    CSubjectIndex m_Subjects;
    CSchoolRecord m_SchoolRecord;
    CInfoIndex m_Jiaoyanzu;
    std::vector<tagTIMESLICE> m_Timeslices;
    CCourseAllIndex m_CourseAll;
    int m_nMode = 0;
    int m_bToExcel = 0;
    CInfoIndex m_SelectedBanji;
    CTeacherIndex m_SelectedTeachers;
    CInfoIndex m_Banji;
    CTeacherIndex m_Teachers;
    CDisplayCourseCtrl* m_Preview;
    COURSEBIAOFONT m_BiaoFont;
    DAYINGYEMIAN m_DayingYemian;
    COURSEBIAOXIANSHI m_Xianshi;
    QListWidget* m_ListBanji = nullptr;
    QListWidget* m_ListTeacher = nullptr;
    int m_bPrintAll = 0;
    int m_bInitialized = 0;
    QComboBox* m_ComboJiaoyanzu = nullptr;
    QPushButton* m_BtnPrint = nullptr;
    QAbstractButton* m_CheckSubjectOnly = nullptr;
    // The school name that heads the shown title: the installation's when the window opens, the
    // course's own once 设置表参数 has rebuilt the title. 设置表参数 offers the title without it.
    QString m_strTitleSchool;

protected:
    bool OnCommand(int id) override;
    QWidget* CreateCustomControl(const platform::ui::ControlTemplate& control) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DoDataExchange();
    void loadTables();
    void fillTeacherList(bool onlyGroup, const QString& groupID);
    int checkState(int id) const;
    void setCheck(int id, int check);
    void copyFlagsToPreview();
};
