#include "scheduling/engine/PaikeEngine.h"

#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

#include <QDebug>

#include <algorithm>

CPaikeEngine::CPaikeEngine(platform::db::Connection* connection) : m_Connection(connection) {
    installPhases();
}

CPaikeEngine::~CPaikeEngine() { JoinRun(); }

// Phases come into the run as they are built; until then a phase is simply absent.
void CPaikeEngine::installPhases() {
    for (auto& phase : m_Phases)
        phase = nullptr;
    installRegularPhases();
    installGroupPhases();
}

int CPaikeEngine::ShowMessage(const QString& text, const QString& caption, unsigned type) const {
    if (m_ShowMessage)
        return m_ShowMessage(text, caption, type);
    qWarning().noquote() << caption << text;
    // Without a window the first button answers, as an unattended box would.
    using namespace platform::ui;
    switch (type & 0xF) {
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
    }
}

void CPaikeEngine::ReportDbError(const platform::db::DbError& error) const {
    if (m_ReportDbError) {
        m_ReportDbError(error);
        return;
    }
    qWarning().noquote() << error.Source() << error.Description() << error.ErrorMessage();
}

int CPaikeEngine::PeriodsOf(int wubie) const {
    if (wubie < 0 || wubie > 3)
        return 0;
    return std::max(0, m_School.WubieJieshu[wubie]);
}

void CPaikeEngine::SetTickedClassItems(std::vector<int> itemData) { m_TickedClassItems = std::move(itemData); }

void CPaikeEngine::CollectCheckedClasses() {
    m_CheckedClasses.RemoveAll();
    for (const int position : m_TickedClassItems) {
        // A class number without a BanjiInfo row has no record to schedule: its empty ID must
        // never stand for a class in the deletion or the input.
        if (position < 0 || position >= m_Classes.GetSize())
            continue;
        m_CheckedClasses.Insert(m_Classes.GetAt(position));
    }
}

void CPaikeEngine::BeginRun() {
    m_Stopwatch.Restart();
    m_Progress.bStop = 0;
    m_Progress.nTotal = 0;
    m_Progress.nPlaced = 0;
    m_LessonIDsExhausted = false;
    m_Running = 1;
    m_Progress.bChanged = 1;
}

bool CPaikeEngine::StartRun() {
    if (m_Running.load())
        return false;
    JoinRun();  // the thread of a finished run
    BeginRun();
    m_Thread = std::thread([this] { SchedulingThread(); });
    return true;
}

void CPaikeEngine::JoinRun() {
    if (m_Thread.joinable())
        m_Thread.join();
}

void CPaikeEngine::SchedulingThread() {
    CollectCheckedClasses();
    // Placing without the constraint tables, after a deletion that did not happen, or on a
    // working timetable that did not load would put lessons where the checks cannot see them;
    // such a run still loads what it can, so that its summary tells how much was due, but
    // places nothing.
    bool canPlace = m_CourseTablesLoaded.load();
    // Every run starts from the stored timetable: the deletion of an earlier run that was not
    // saved is dropped with its result. This run's deletion waits for its save.
    m_CourseCleared.RemoveAll();
    if (m_KeepExisting.load() == 0 && !DeleteCheckedClassLessons(ClassLessonDeletion::WithSave))
        canPlace = false;
    if (!LoadSchedulingInput())
        canPlace = false;
    if (canPlace) {
        // The constraint tables stand still until the run ends: their rows are kept at hand, and
        // so are the counts of who is busy when.
        int lastDay = 0, lastPeriod = 0;
        for (const int day : SchoolDays())
            lastDay = std::max(lastDay, day);
        for (const tagTIMESLICE& slot : m_Timeslices) {
            lastDay = std::max(lastDay, slot.Xingqi);
            lastPeriod = std::max(lastPeriod, slot.Kejie);
        }
        for (int wubie = 0; wubie < 4; ++wubie)
            lastPeriod = std::max(lastPeriod, PeriodsOf(wubie));
        m_LimitRows.Start({&m_Subjects, &m_SubjectResTimeslice, &m_SubjectResMost, &m_SubjectTimesliceMost,
                           &m_SubjectWubieMost, &m_TeacherResTimeslice, &m_TeacherResMost, &m_TeacherTimesliceMost,
                           &m_TeacherWubieMost},
                          std::min(lastDay, 31), std::min(lastPeriod, 31));
        m_Occupancy.Start(m_CourseAll, m_Classes, std::min(lastDay, 31));
        struct StopKeeping {
            CPaikeEngine& engine;
            ~StopKeeping() {
                engine.m_LimitRows.Stop();
                engine.m_Occupancy.Stop();
            }
        } stopKeeping{*this};
        for (int i = 0; i < kPaikePhaseCount; ++i) {
            if (i >= int(kFirstStoppablePhase) && m_Progress.bStop.load() != 0)
                break;
            if (m_LessonIDsExhausted.load())
                break;
            if (m_Phases[size_t(i)])
                m_Phases[size_t(i)]();
        }
    }
    m_Progress.bStop = 1;
    m_ElapsedNs = StopwatchElapsed(m_Stopwatch);
    m_Running = 0;  // last: whoever sees it cleared also sees the final time
}
