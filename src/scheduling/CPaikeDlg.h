#pragma once

#include "platform/ui/Dialog.h"
#include "scheduling/engine/PaikeEngine.h"

#include <QString>
#include <QTimer>

#include <condition_variable>
#include <mutex>
#include <optional>

class QPlainTextEdit;
class QTreeWidgetItem;

namespace platform::db {
class Connection;
}
namespace platform::ui {
class TreeCtrl;
}

// 排课: the modal dialog of the automatic scheduler (template 151). It owns the engine, which
// holds every table, option and counter of a run, and shows it: the class tree, the option
// controls, the progress log refreshed every 210 ms while a run goes on, and the buttons to
// start, stop, save and delete. The run itself works on a thread of the engine; this window is
// touched only by the user-interface thread.
class CPaikeDlg : public platform::ui::Dialog {
    Q_OBJECT
public:
    // On the open course (g_pConnection).
    explicit CPaikeDlg(QWidget* parent = nullptr);
    // On the given database (tests).
    explicit CPaikeDlg(platform::db::Connection* connection, QWidget* parent = nullptr);
    ~CPaikeDlg() override;

    CPaikeEngine& Engine() { return m_Paike; }
    bool IsRunning() const { return m_Paike.m_Running.load() != 0; }

    // Handlers, by control.
    void OnStartScheduling();
    void OnStopScheduling();
    void OnSaveResult();
    void OnDeleteClassLessons();
    void OnSelectAllClasses();
    void OnCancelButton();
    void OnTeacherDayConsecutive() { m_Paike.m_TeacherPerDay = 1; }
    void OnTeacherDaySpread() { m_Paike.m_TeacherPerDay = 2; }
    void OnTeacherDayAny() { m_Paike.m_TeacherPerDay = 3; }
    void OnTeacherWeekBalanced() { m_Paike.m_TeacherPerWeek = 1; }
    void OnTeacherWeekConcentrated() { m_Paike.m_TeacherPerWeek = 2; }
    void OnTeacherWeekAny() { m_Paike.m_TeacherPerWeek = 3; }
    void OnSubjectDayConsecutive() { m_Paike.m_SubjectPerDay = 1; }
    void OnSubjectDaySpread() { m_Paike.m_SubjectPerDay = 2; }
    void OnSubjectDayAny() { m_Paike.m_SubjectPerDay = 3; }
    void OnSubjectWeekBalanced() { m_Paike.m_SubjectPerWeek = 1; }
    void OnSubjectWeekConcentrated() { m_Paike.m_SubjectPerWeek = 2; }
    void OnSubjectWeekAny() { m_Paike.m_SubjectPerWeek = 3; }
    void OnMorningReadingJoinFirst() { m_Paike.m_MorningReading = 1; }
    void OnMorningReadingAny() { m_Paike.m_MorningReading = 0; }
    void OnEveningSameTeacherSubject() { m_Paike.m_EveningStudy = 1; }
    void OnEveningAny() { m_Paike.m_EveningStudy = 0; }
    void OnCountMorningReading() { m_Paike.m_CountMorningReading = m_Paike.m_CountMorningReading.load() == 0 ? 1 : 0; }
    void OnCountEveningStudy() { m_Paike.m_CountEveningStudy = m_Paike.m_CountEveningStudy.load() == 0 ? 1 : 0; }
    void OnSpeedNormal() { m_Paike.m_Speed = 0; }
    void OnSpeedSlightlyFast() { m_Paike.m_Speed = 1; }
    void OnSpeedFast() { m_Paike.m_Speed = 2; }
    void OnSpeedFastest() { m_Paike.m_Speed = 3; }
    void OnKeepExisting();
    void OnRaiseSuccessRate();

    // Reads the ticked class items of the tree and hands them to the engine.
    void CollectCheckedClasses();
    // One refresh of the progress log; at the end of a run, the summary.
    void ProgressTick();

    int m_SelectAllCheck = 1;
    QString m_LogText;

signals:
    // A run's thread has ended and its summary is shown.
    void runFinished();

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnClose() override;

private:
    void connectHandlers();
    void buildClassTree();
    void setOptionControls();
    // A click on a grade's check box gives its classes the grade's new state; a click on a
    // class's box, on an item's text or a toggle by keyboard changes nothing else.
    void OnClickClassTree(QTreeWidgetItem* item);
    void setLogText(const QString& text);
    // Lets a run that is still going end, serving the boxes it raises meanwhile.
    void waitForRunEnd();

    // Boxes raised on the run's thread: the worker leaves its box here and waits; this thread
    // shows it at its next refresh and hands the answer back. Only standard mutexes and
    // condition variables pass between the two threads.
    struct PendingBox {
        QString text;
        QString caption;
        unsigned type = 0;
        bool ownedByDialog = true;
        std::optional<int> answer;
    };
    int askFromAnyThread(const QString& text, const QString& caption, unsigned type, bool ownedByDialog);
    void servePendingBox();
    std::mutex m_BoxMutex;
    std::condition_variable m_BoxAnswered;
    std::optional<PendingBox> m_PendingBox;
    bool m_ServingBox = false;

    CPaikeEngine m_Paike;
    platform::ui::TreeCtrl* m_ClassTree = nullptr;
    QPlainTextEdit* m_LogEdit = nullptr;
    QTreeWidgetItem* m_ToggledItem = nullptr;  // the item whose box the current click toggled
    QTimer m_ProgressTimer;
    QString m_CountText;
};
