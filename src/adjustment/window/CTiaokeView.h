#pragma once

#include "adjustment/model/CTiaokeModel.h"
#include "adjustment/model/ChangeSet.h"
#include "adjustment/window/CTiaokeBiandongDlg.h"
#include "adjustment/window/TiaokeDisplay.h"
#include "controls/CChxToolTipCtrl.h"
#include "controls/CGuanliXiaokebiao.h"
#include "platform/ui/FormView.h"

#include <QMenu>
#include <QPoint>
#include <QTimer>

class CCourseButton;
class CCourseCtrl;
class CourseNoCtrl;
class QComboBox;
class QListWidget;
class QPushButton;
struct NMCOURSEBUTTON;

// The adjustment window's view: one class's or one teacher's timetable in the lesson grid, the
// lessons still to be placed in the strip below it, the class and teacher lists, the nine
// constraint boxes and the save button. Its tables, switches and checks are the model's; the
// change set works on the model's lesson indexes. Nothing reaches the course until 保存.
class CTiaokeView : public platform::ui::FormView, public CTiaokeModel {
    Q_OBJECT
public:
    explicit CTiaokeView(QWidget* parent = nullptr);
    ~CTiaokeView() override;

    // ---- Closing and saving ------------------------------------------------------------------
    // 0 keeps the window open, 1 lets it close (after a save that succeeded, or on 否).
    int QuerySaveOnClose();
    void OnCloseButton();
    // True when nothing is pending afterwards.
    bool OnSave();
    bool SaveCourseChanges();
    bool HasPendingChanges() const { return m_Changes.HasPending(); }

    // ---- Showing a class or a teacher -----------------------------------------------------------
    void OnSelchangeClassList();
    void OnSelchangeTeacherList();
    void OnSelchangeGroupCombo();

    // ---- Clicks, hover and commands ------------------------------------------------------------
    void OnLessonClick(const NMCOURSEBUTTON& nm);
    void OnLessonRClick(const NMCOURSEBUTTON& nm);
    void OnLessonHover(const NMCOURSEBUTTON& nm);
    void OnStripLessonClick(const NMCOURSEBUTTON& nm);
    void OnStripLessonRClick(const NMCOURSEBUTTON& nm);
    void OnGotoClassTable();
    void OnShowClassTable();
    void OnGotoTeacherTable();
    void OnShowTeacherTable();
    void OnDeleteLesson();
    void OnShowChanges();
    void OnCheckSubjectDaily() { onCheck(1110, m_bSubjectDaily); }
    void OnCheckSubjectPeriodWeekly() { onCheck(1111, m_bSubjectPeriodWeekly); }
    void OnCheckSubjectPartWeekly() { onCheck(1112, m_bSubjectPartWeekly); }
    void OnCheckTeacherPeriodWeekly() { onCheck(1113, m_bTeacherPeriodWeekly); }
    void OnCheckTeacherDaily() { onCheck(1114, m_bTeacherDaily); }
    void OnCheckSubjectSimultaneous() { onCheck(1115, m_bSubjectSimultaneous); }
    void OnCheckSubjectAvailable() { onCheck(1116, m_bSubjectAvailable); }
    void OnCheckTeacherAvailable() { onCheck(1117, m_bTeacherAvailable); }
    void OnCheckTeacherPartWeekly() { onCheck(1118, m_bTeacherPartWeekly); }

    // ---- Marking ------------------------------------------------------------------------------
    void MarkTargetsRegular(CCourseButton* selected) { markClassTargets(selected); }
    void MarkTargetsEvening(CCourseButton* selected) { markClassTargets(selected); }
    void MarkTargetsMorningReading(CCourseButton* selected) { markClassTargets(selected); }
    void MarkTargetsForStripLesson(CCourseButton* selected);
    void MarkTargetsTeacherMode();
    QString CheckStripOrdinary(tagCOURSEALL a, tagCOURSEALL b) const;
    QString CheckStripCombined(tagCOURSEALL a, tagCOURSEALL b) const;
    QString CheckStripOddEven(tagCOURSEALL a, tagCOURSEALL b) const;
    QString CheckStripSelfStudy(tagCOURSEALL a, tagCOURSEALL b) const;
    QString RefuseTeacherCombined(tagCOURSEALL a, tagCOURSEALL b) const;
    QString RefuseTeacherOddEven(tagCOURSEALL a, tagCOURSEALL b) const;

    // ---- Change set and moves -----------------------------------------------------------------
    void AddCourseRecord(tagCOURSEALL course) { m_Changes.AddCourseRecord(course); }
    void RemoveCourseRecord(tagCOURSEALL course) { m_Changes.RemoveCourseRecord(course); }
    void DeleteLessonGroup(tagCOURSEALL course) { m_Changes.DeleteLessonGroup(course); }
    // A new four-digit lesson ID; empty, after telling the user, when all are taken.
    QString NewCourseId();
    void ExecuteMove(CCourseButton* clicked);
    void PlaceStripLesson(CCourseButton* clicked);
    void ExecuteTeacherMove(CCourseButton* clicked);

    // ---- Window ---------------------------------------------------------------------------------
    void OnSize(int type, int cx, int cy);
    void OnTimer(int timerId);
    // Hides the tooltip on key and mouse presses that pass through the view.
    bool eventFilter(QObject* watched, QEvent* event) override;

    CChxToolTipCtrl m_ToolTip;
    QString m_strTipText;
    QPoint m_ptTip;
    CGuanliXiaokebiao m_MiniTables;
    int m_nAdjustMode = 0;
    QMenu m_ClassMenu;
    QMenu m_TeacherMenu;
    CCourseButton* m_pSelButton = nullptr;
    int m_nSelSource = 0;
    CTiaokeBiandongDlg m_ChangeDlg{this};
    bool m_bChangeDlgMade = false;  // the report has its window
    int m_bLayoutReady = 0;
    CCourseCtrl* m_Grid = nullptr;
    int m_nSelState = 0;
    CourseNoCtrl* m_Strip = nullptr;
    QListWidget* m_ClassList = nullptr;
    QListWidget* m_TeacherList = nullptr;
    QPushButton* m_SaveButton = nullptr;
    QComboBox* m_GroupCombo = nullptr;
    QPushButton* m_ShowChangesButton = nullptr;
    CTiaokeChangeSet m_Changes;
    QString m_strShownID;  // the class or teacher the grid shows
    QTimer m_TipTimer;  // timer 1011: one shot, 250 ms after a hover

    // The scroll sizes the last layout asked for (0 when the window holds the content).
    QSize m_szScroll;

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id) override;
    QWidget* CreateCustomControl(const platform::ui::ControlTemplate& control) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TiaokeDisplaySources sources() const;
    void showDisplay(const TiaokeDisplay& display);
    // Shows the class or teacher on display again from the working timetable (ending the
    // selection), whatever the lists hold at the moment.
    void refillShown();
    // Empties the grid and the strip: nothing is shown any more.
    void clearShown();
    void showRefusal(EditResult result);
    void endSelection();
    void clearMarks();
    void setHighlight(CCourseButton* button, int on);
    void markClassTargets(CCourseButton* selected);
    void afterSecondClick();
    void refreshChangeReport();
    void makeChangeReport();
    void onCheck(int boxId, int& flag);
    bool beginSecondClick(CCourseButton* clicked);
    void showIdsExhausted();
    void openMenu(QMenu& menu);
    bool selectListEntry(QListWidget* list, bool classes, const QString& id);
};
