/*
 * Implements the scheduling dialog. Each control id is wired to a handler, the class tree is
 * filled from the engine's grade and class tables, and the option buttons write into the engine's
 * option fields. The engine runs the schedule on its own thread, while a timer on this thread
 * polls its counters, shows elapsed time and counts, and at the end joins the thread and writes a
 * summary. A message box the worker needs is left in a mutex-guarded slot; this thread shows it at
 * its next tick and hands the answer back through a condition variable. Destruction waits for a
 * live run to end before joining it.
 */
#include "scheduling/CPaikeDlg.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TreeCtrl.h"
#include "res/Dialog151.h"
#include "scheduling/PaikeIcons.h"
#include "scheduling/engine/ProgressText.h"
#include "shell/Globals.h"
#include "shell/ShowComError.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QThread>
#include <QTreeWidgetItem>

using namespace platform::ui;

namespace {
// Asked before a run that does not keep existing lessons and again before an explicit delete,
// because both wipe the lessons of the checked classes.
const QString kDeleteQuestion = QStringLiteral("当前的排课方式会删除总课表中选中班级的所有课程,且不可恢复\r\n是否继续?");
// The refresh period of the progress log. While the timer runs, a box raised by the worker waits
// up to about one interval before it is shown.
constexpr int kProgressIntervalMs = 210;
}  // namespace

// Uses whatever connection g_pConnection holds at the time of construction.
CPaikeDlg::CPaikeDlg(QWidget* parent) : CPaikeDlg(g_pConnection.get(), parent) {}

CPaikeDlg::CPaikeDlg(platform::db::Connection* connection, QWidget* parent)
    : Dialog(res::Dialog151(), parent), m_Paike(connection) {
    // Engine messages may come from the worker thread, so they go through askFromAnyThread. On
    // this thread they are shown at once; from the worker they are handed over. In both cases the
    // box is owned by the dialog.
    m_Paike.m_ShowMessage = [this](const QString& text, const QString& caption, unsigned type) {
        return askFromAnyThread(text, caption, type, true);
    };
    // The common error box has no owner. The saves run on this thread, and the box of one that
    // another program's change to the course turned back offers to open the course again.
    m_Paike.m_ReportDbError = [this](const platform::db::DbError& error) {
        // On this thread the usual ownerless error box is shown directly. From the worker, the
        // same text goes through the handoff with no owner, so the box looks the same either way.
        if (QThread::currentThread() == thread()) {
            ShowComError(error);
            return;
        }
        askFromAnyThread(ComErrorText(error.Source(), error.Description(), error.ErrorMessage()),
                         QStringLiteral("错误提示"), MB_OK | MB_ICONEXCLAMATION, false);
    };
    // Only OnStartScheduling starts this timer, and ProgressTick stops it once the run has ended.
    m_ProgressTimer.setInterval(kProgressIntervalMs);
    connect(&m_ProgressTimer, &QTimer::timeout, this, &CPaikeDlg::ProgressTick);
    connectHandlers();
}

// The order of these steps matters. The timer stops first, so no tick runs during teardown.
// waitForRunEnd then stops a live run while still answering its boxes, so a worker blocked on
// m_BoxAnswered can finish. Only after that is the thread joined.
CPaikeDlg::~CPaikeDlg() {
    m_ProgressTimer.stop();
    waitForRunEnd();
    m_Paike.JoinRun();
}

// The loop must keep serving boxes: a worker blocked in askFromAnyThread would otherwise never
// end, and IsRunning would never turn false. Each pass also waits up to 50 ms for new events.
void CPaikeDlg::waitForRunEnd() {
    if (!IsRunning())
        return;
    m_Paike.RequestStop();
    while (IsRunning()) {
        servePendingBox();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
}

// On the dialog's own thread the box is shown directly. From any other thread the call posts a
// PendingBox and blocks until this thread writes its answer, then clears the slot. Because the
// wait predicate needs the answer to be set, a spurious wake-up simply goes on waiting.
int CPaikeDlg::askFromAnyThread(const QString& text, const QString& caption, unsigned type, bool ownedByDialog) {
    if (QThread::currentThread() == thread())
        return MessageBox(ownedByDialog ? this : nullptr, text, caption, type);
    std::unique_lock lock(m_BoxMutex);
    m_PendingBox = PendingBox{text, caption, type, ownedByDialog, std::nullopt};
    m_BoxAnswered.wait(lock, [this] { return m_PendingBox && m_PendingBox->answer; });
    const int answer = *m_PendingBox->answer;
    m_PendingBox.reset();
    return answer;
}

void CPaikeDlg::servePendingBox() {
    // MessageBox runs a nested event loop in which the timer can tick again. This flag stops that
    // nested tick from showing the same box a second time.
    if (m_ServingBox)
        return;  // a refresh while the box is open
    PendingBox box;
    {
        std::lock_guard lock(m_BoxMutex);
        if (!m_PendingBox || m_PendingBox->answer)
            return;
        // The request is copied and the lock released before the box is shown, so the worker never
        // blocks on the mutex while the user reads it.
        box = *m_PendingBox;
    }
    m_ServingBox = true;
    const int answer = MessageBox(box.ownedByDialog ? this : nullptr, box.text, box.caption, box.type);
    m_ServingBox = false;
    {
        std::lock_guard lock(m_BoxMutex);
        // The slot still holds this request at this point, because the worker clears it only after
        // it has seen an answer.
        m_PendingBox->answer = answer;
    }
    // The notify comes after the lock has been released; the worker checks its predicate again
    // under the lock.
    m_BoxAnswered.notify_all();
}

void CPaikeDlg::connectHandlers() {
    // Each control id maps to one member handler. The option ids come in radio groups whose
    // handlers each set one engine field to a fixed value, or flip a 0/1 field.
    const std::pair<int, void (CPaikeDlg::*)()> handlers[] = {
        {1098, &CPaikeDlg::OnTeacherDayConsecutive}, {1097, &CPaikeDlg::OnTeacherDaySpread},
        {1112, &CPaikeDlg::OnTeacherDayAny},         {1099, &CPaikeDlg::OnTeacherWeekBalanced},
        {1102, &CPaikeDlg::OnTeacherWeekConcentrated}, {1114, &CPaikeDlg::OnTeacherWeekAny},
        {1101, &CPaikeDlg::OnSubjectDayConsecutive}, {1100, &CPaikeDlg::OnSubjectDaySpread},
        {1113, &CPaikeDlg::OnSubjectDayAny},         {1104, &CPaikeDlg::OnSubjectWeekBalanced},
        {1103, &CPaikeDlg::OnSubjectWeekConcentrated}, {1115, &CPaikeDlg::OnSubjectWeekAny},
        {1107, &CPaikeDlg::OnMorningReadingJoinFirst}, {1108, &CPaikeDlg::OnMorningReadingAny},
        {1105, &CPaikeDlg::OnEveningSameTeacherSubject}, {1106, &CPaikeDlg::OnEveningAny},
        {1110, &CPaikeDlg::OnCountMorningReading},   {1122, &CPaikeDlg::OnCountEveningStudy},
        {1166, &CPaikeDlg::OnSpeedNormal},           {1167, &CPaikeDlg::OnSpeedSlightlyFast},
        {1168, &CPaikeDlg::OnSpeedFast},             {1169, &CPaikeDlg::OnSpeedFastest},
        {1111, &CPaikeDlg::OnKeepExisting},          {1117, &CPaikeDlg::OnRaiseSuccessRate},
        {1096, &CPaikeDlg::OnStartScheduling},       {1015, &CPaikeDlg::OnStopScheduling},
        {1038, &CPaikeDlg::OnSaveResult},            {1063, &CPaikeDlg::OnDeleteClassLessons},
        {1064, &CPaikeDlg::OnSelectAllClasses},      {IDCANCEL, &CPaikeDlg::OnCancelButton},
    };
    for (const auto& [id, handler] : handlers)
        OnCommandId(id, [this, handler] { (this->*handler)(); });
    OnCommandId(IDOK, [] {});  // Enter never closes the dialog
}

bool CPaikeDlg::OnInitDialog() {
    // These pointers may come back null; buildClassTree, OnSelectAllClasses and
    // CollectCheckedClasses all check m_ClassTree before using it.
    m_ClassTree = Item<TreeCtrl>(1094);
    m_LogEdit = Item<QPlainTextEdit>(1078);
    if (!m_Paike.LoadCourseTables())
        return false;  // the dialog still opens, with an empty tree and no option shown
    buildClassTree();
    setOptionControls();
    return true;
}

// A grade item stores its index in the engine's grade array. A class item stores the class's
// position in the class table, and that position is what CollectCheckedClasses later passes to the
// engine.
void CPaikeDlg::buildClassTree() {
    if (!m_ClassTree)
        return;
    m_ClassTree->SetCheckBoxes(true);
    m_ClassTree->setIconSize(QSize(32, 32));
    // The box toggles first, then the click is reported; a toggle without a click (keyboard)
    // is forgotten once the events of the moment are done.
    connect(m_ClassTree, &TreeCtrl::checkChanged, this, [this](QTreeWidgetItem* item, bool) {
        m_ToggledItem = item;
        // A zero-delay single shot runs after the events of the current pass, so a click delivered
        // in that same pass still finds the item here.
        QTimer::singleShot(0, this, [this] { m_ToggledItem = nullptr; });
    });
    connect(m_ClassTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { OnClickClassTree(item); });
    const QIcon gradeIcon = PaikeGradeIcon();
    const QIcon classIcon = PaikeClassIcon();
    const auto& grades = m_Paike.m_Grades.IDArray();
    for (size_t i = 0; i < grades.size(); ++i) {
        const tagGRADEINFO& grade = grades[i];
        QTreeWidgetItem* gradeItem = m_ClassTree->InsertItem(grade.Quancheng, nullptr, qint64(i));
        gradeItem->setIcon(0, gradeIcon);
        for (int n = 1; n <= grade.Banjishu; ++n) {
            // A class ID is the grade ID followed by a two-digit number: for a grade ID "G", class
            // 3 gives "G03" and class 12 gives "G12". Numbers above 99 simply grow to three
            // digits.
            const QString id = grade.ID + (n < 10 ? QStringLiteral("0") : QString()) + QString::number(n);
            // The position found here supplies both the short name used as the label and the
            // item's stored data.
            const int position = m_Paike.m_Classes.FindByID(id);
            QTreeWidgetItem* classItem =
                m_ClassTree->InsertItem(m_Paike.m_Classes.GetAt(position).Jiancheng, gradeItem, position);
            classItem->setIcon(0, classIcon);
        }
        // Children are sorted by their label text, so the order follows the short names, not the
        // class numbers.
        gradeItem->sortChildren(0, Qt::AscendingOrder);
    }
}

// In the teacher-day group 1098 starts on and 1112 off; in the subject-day group 1101 starts on
// and 1113 off. 1107, 1105, 1167 and 1111 start checked, and 1110, 1122 and 1117 start unchecked.
void CPaikeDlg::setOptionControls() {
    const std::pair<int, int> states[] = {{1112, 0}, {1098, 1}, {1107, 1}, {1105, 1}, {1113, 0}, {1101, 1},
                                          {1110, 0}, {1122, 0}, {1167, 1}, {1111, 1}, {1117, 0}};
    for (const auto& [id, check] : states)
        CheckDlgButton(id, check);
}

void CPaikeDlg::OnClickClassTree(QTreeWidgetItem* item) {
    // A click counts as a box click only when checkChanged has just named this same item. The
    // marker is cleared either way, so a later click on the text is not mistaken for one.
    const bool onCheckBox = item && item == m_ToggledItem;
    m_ToggledItem = nullptr;
    if (!onCheckBox)
        return;
    m_ClassTree->setCurrentItem(item);
    if (item->parent())
        return;  // a class's box changes that class only
    const bool checked = TreeCtrl::GetCheck(item);
    for (QTreeWidgetItem* child : TreeCtrl::GetChildItems(item))
        m_ClassTree->SetCheck(child, checked);
}

// m_SelectAllCheck holds the state to apply; it then flips, and the label names the next action.
// Starting from 1, the first press checks everything and relabels the button 取消所有班级, and the
// second press clears everything.
void CPaikeDlg::OnSelectAllClasses() {
    if (m_ClassTree) {
        for (QTreeWidgetItem* grade : m_ClassTree->GetRootItems()) {
            m_ClassTree->SetCheck(grade, m_SelectAllCheck != 0);
            for (QTreeWidgetItem* child : TreeCtrl::GetChildItems(grade))
                m_ClassTree->SetCheck(child, m_SelectAllCheck != 0);
        }
    }
    m_SelectAllCheck = m_SelectAllCheck == 0 ? 1 : 0;
    SetDlgItemText(1064, m_SelectAllCheck == 0 ? QStringLiteral("取消所有班级") : QStringLiteral("选中所有班级"));
}

// Only class items are read, and grade boxes are ignored, so a checked grade whose classes are
// unchecked adds nothing. The engine receives class positions in tree order.
void CPaikeDlg::CollectCheckedClasses() {
    std::vector<int> items;
    if (m_ClassTree)
        for (QTreeWidgetItem* grade : m_ClassTree->GetRootItems())
            for (QTreeWidgetItem* child : TreeCtrl::GetChildItems(grade))
                if (TreeCtrl::GetCheck(child))
                    items.push_back(int(TreeCtrl::GetItemData(child)));
    m_Paike.SetTickedClassItems(std::move(items));
    m_Paike.CollectCheckedClasses();
}

// The value is read back from the control rather than toggled, so the field always matches the
// box; a state of 2 counts as off.
void CPaikeDlg::OnKeepExisting() { m_Paike.m_KeepExisting = IsDlgButtonChecked(1111) == 1 ? 1 : 0; }

void CPaikeDlg::OnRaiseSuccessRate() { m_Paike.m_RaiseSuccessRate = IsDlgButtonChecked(1117) == 1 ? 1 : 0; }

// A run that does not keep existing lessons needs a Yes first. If StartRun fails, the timer stays
// off. The immediate tick shows the first log line without waiting a full interval.
void CPaikeDlg::OnStartScheduling() {
    if (m_Paike.m_KeepExisting.load() == 0 &&
        MessageBox(this, kDeleteQuestion, QStringLiteral("提示"), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    if (IsRunning()) {
        MessageBox(this, QStringLiteral("正在排课中"), {}, MB_OK);
        return;
    }
    CollectCheckedClasses();  // the tree is read here, on its own thread, before the run starts
    m_CountText.clear();
    if (!m_Paike.StartRun())
        return;
    m_ProgressTimer.start();
    ProgressTick();
}

void CPaikeDlg::OnStopScheduling() { m_Paike.RequestStop(); }

void CPaikeDlg::ProgressTick() {
    // The pending box is served first, so a worker waiting for an answer is released before the
    // running check below.
    servePendingBox();
    if (IsRunning()) {
        const QString time = paike::FormatElapsedLine(StopwatchElapsed(m_Paike.m_Stopwatch));
        // bChanged is swapped back to 0, so the counts are formatted again only after the worker
        // has changed them; otherwise the last count text is shown under the new time.
        if (m_Paike.m_Progress.bChanged.exchange(0) != 0)
            m_CountText = paike::FormatCountText(m_Paike.m_Progress.nPlaced.load(), m_Paike.m_Progress.nTotal.load());
        setLogText(time + m_CountText);
        return;
    }
    m_ProgressTimer.stop();
    // Once the thread has been joined, later ticks find nothing joinable and return here, so the
    // summary and runFinished come only once per run.
    if (!m_Paike.IsRunThreadJoinable())
        return;
    m_Paike.JoinRun();
    QString summary = paike::FormatSummary(m_Paike.m_Progress.nPlaced.load(), m_Paike.m_Progress.nTotal.load(),
                                           m_Paike.m_ElapsedNs.load());
    // Whatever the total left out is named here, with why, whichever change of the course made it
    // so; what the kept timetable leaves out is named nowhere else.
    if (!m_Paike.m_LeftOut.empty())
        summary += QStringLiteral("\r\n") + UnitsLeftOutText(m_Paike.m_LeftOut);
    setLogText(summary);
    emit runFinished();
}

void CPaikeDlg::setLogText(const QString& text) {
    // A copy is kept so the current log text can be read without going through the control.
    m_LogText = text;
    SetDlgItemText(1078, text);
}

void CPaikeDlg::OnSaveResult() {
    if (IsRunning()) {
        MessageBox(this, QStringLiteral("正在排课中,不能保存"), {}, MB_OK);
        return;
    }
    // Refused while a run is going on, because the worker is still changing the results being
    // saved.
    m_Paike.SaveSchedulingResult();
}

void CPaikeDlg::OnDeleteClassLessons() {
    if (IsRunning()) {
        MessageBox(this, QStringLiteral("正在排课中,不能删除"), {}, MB_OK);
        return;
    }
    if (MessageBox(this, kDeleteQuestion, QStringLiteral("提示"), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    CollectCheckedClasses();
    CPaikeEngine::ClassLessonsDeleted deleted;
    // Uses the same checked classes that a run would use; the counts of stored and unsaved lessons
    // come back through deleted.
    if (!m_Paike.DeleteCheckedClassLessons(CPaikeEngine::ClassLessonDeletion::Now, &deleted))
        return;
    // The figures of a run shown before no longer hold: say what the course now holds and what
    // is still to save.
    setLogText(paike::FormatDeletionText(deleted.stored, deleted.unsaved, m_Paike.HasPendingChanges()));
}

// While a run is going on, this button does nothing; the user has to stop the run first.
void CPaikeDlg::OnCancelButton() {
    if (IsRunning())
        return;
    OnCancel();
}

void CPaikeDlg::OnCancel() {
    if (IsRunning())
        return;
    if (m_Paike.HasPendingChanges()) {
        const int answer =
            MessageBox(this, QStringLiteral("排课结果没有保存,是否保存?"), QStringLiteral("提示"), MB_YESNOCANCEL);
        if (answer == IDCANCEL)
            return;
        // A failed save keeps the dialog open with its results, so nothing is lost unseen.
        if (answer == IDYES && !m_Paike.SaveSchedulingResult())
            return;
    }
    // The run has already ended at this point (checked at the top), so the join only reaps a
    // finished thread before the dialog closes.
    m_ProgressTimer.stop();
    m_Paike.JoinRun();
    EndDialog(IDCANCEL);
}

void CPaikeDlg::OnClose() {
    if (IsRunning())
        return;
    // Routed through IDCANCEL, so closing the window goes through the same save prompt as the
    // button.
    SendCommand(IDCANCEL);
}
