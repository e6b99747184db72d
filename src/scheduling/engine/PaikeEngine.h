#pragma once

#include "data/ConstraintIndex.h"
#include "data/CourseAllIndex.h"
#include "data/EntityIndex.h"
#include "data/HebankeIndex.h"
#include "data/DanshuangkeIndex.h"
#include "data/Records.h"
#include "data/SchoolRecord.h"
#include "data/SelectionIndex.h"
#include "data/RunLeftOut.h"
#include "data/UnitsNoRunPlaces.h"
#include "data/ZhukeZaoduMap.h"
#include "scheduling/engine/LimitRows.h"
#include "scheduling/engine/Occupancy.h"
#include "scheduling/engine/PaikeProgress.h"
#include "scheduling/engine/Stopwatch.h"

#include <QSet>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace platform::db {
class Connection;
class DbError;
}  // namespace platform::db

// The placement phases of a run, in the order the scheduling thread calls them. The fixed-lesson
// phases always run; every later one only while no stop has been requested when its turn comes.
enum class PaikePhase : int {
    SubjectFixed,        // PlaceSubjectFixedLessons
    TeacherFixed,        // PlaceTeacherFixedLessons
    Heban,               // PlaceHebanLessons (morning and afternoon)
    Danshuang,           // PlaceDanshuangLessons
    Ordinary,            // PlaceOrdinaryLessons
    HebanZaodu,          // PlaceHebanZaodu (morning reading)
    DanshuangZaodu,      // PlaceDanshuangZaodu
    OrdinaryZaodu,       // PlaceOrdinaryZaodu
    EveningHeban,        // PlaceEveningHebanLessons
    EveningDanshuang,    // PlaceEveningDanshuangLessons
    EveningOrdinary,     // PlaceEveningOrdinaryLessons
    Zixi,                // PlaceZixiLessons
    Count
};
inline constexpr int kPaikePhaseCount = int(PaikePhase::Count);
// The first phase that waits for its turn only while no stop is requested.
inline constexpr PaikePhase kFirstStoppablePhase = PaikePhase::Heban;

// Everything the scheduling dialog loads, derives, places, checks and saves, without a widget:
// the reference and constraint tables, the work tables of a run, the working timetable with its
// pending changes, the options, the run flags and counters, and the run itself. The dialog owns
// one and shows it; tests and benchmarks drive it directly.
//
// Threads: the user-interface thread loads the tables, sets the options (also during a run),
// starts and stops a run, and saves; the scheduling thread runs SchedulingThread. Fields both
// touch during a run are atomics; the tables belong to the scheduling thread while m_Running is
// set, and every operation that would touch them from the other thread refuses meanwhile.
class CPaikeEngine {
public:
    // The database the engine reads and writes; it must outlive the engine.
    explicit CPaikeEngine(platform::db::Connection* connection);
    virtual ~CPaikeEngine();
    CPaikeEngine(const CPaikeEngine&) = delete;
    CPaikeEngine& operator=(const CPaikeEngine&) = delete;

    // ---- how the engine talks to the user -------------------------------------------------
    // A message box (text, caption, MB_ type) → answer; may be called from the scheduling
    // thread, which waits for the answer. Without a window the engine answers with the first
    // button.
    std::function<int(const QString& text, const QString& caption, unsigned type)> m_ShowMessage;
    // The common database error box.
    std::function<void(const platform::db::DbError& error)> m_ReportDbError;

    // ---- opening --------------------------------------------------------------------------
    // The fifteen tables read when the dialog opens, then the week's slots. False after a
    // database failure (reported); the tables read before it stay loaded.
    bool LoadCourseTables();
    bool CourseTablesLoaded() const { return m_CourseTablesLoaded.load(); }

    // ---- a run's input --------------------------------------------------------------------
    // The ticked class items as the tree holds them: for each ticked class item, in tree order,
    // its item data (a position in the by-ID order of m_Classes, -1 for a class missing there).
    // Read on the user-interface thread before a run starts or a deletion runs.
    void SetTickedClassItems(std::vector<int> itemData);
    void CollectCheckedClasses();
    // Takes the stored lessons of the ticked classes out of the working timetable, the stored
    // picture and the pending changes, and drops what an unsaved run placed for them. Now:
    // deleted from CourseAll at once, in one transaction (the delete button), those an unsaved
    // run took out included; they leave m_CourseCleared, the rest of that run's result still
    // saves. WithSave: kept in m_CourseCleared and deleted by the next save, in
    // the same transaction as the run's result, so that a run that is never saved leaves the
    // course as it was (a run). False after a failure (reported; nothing deleted or taken out).
    // `deleted`, when given, learns how many stored lessons went (or will go with the save) and
    // how many lessons of an unsaved run's result went with them.
    enum class ClassLessonDeletion { Now, WithSave };
    struct ClassLessonsDeleted {
        int stored = 0;
        int unsaved = 0;
    };
    bool DeleteCheckedClassLessons(ClassLessonDeletion when = ClassLessonDeletion::Now,
                                   ClassLessonsDeleted* deleted = nullptr);
    // Loads and derives what is still to place for the ticked classes. False after a failure.
    bool LoadSchedulingInput();

    // ---- saving ---------------------------------------------------------------------------
    bool HasPendingChanges() const;
    // Writes the deletion of m_CourseCleared, then deletions, updates, insertions, in one
    // transaction. On failure nothing is written, the pending sets, m_CourseCleared and
    // m_CourseSaved stay as they were, and false is returned.
    bool SaveSchedulingResult();

    // ---- bookkeeping ----------------------------------------------------------------------
    // Gives the lesson a new five-digit ID free in the working and the stored timetable,
    // records it and returns the ID. When every ID is taken nothing is recorded, the run is
    // asked to stop and an empty text is returned.
    QString RecordLesson(tagCOURSEALL lesson);
    void UnrecordLesson(tagCOURSEALL lesson);
    void UndoNewLesson(QString id);
    // The first free five-digit ID by the numbering rule, or an empty text when none is left.
    QString NextLessonID() const;
    bool LessonIDsExhausted() const { return m_LessonIDsExhausted.load(); }

    // ---- constraint checks (1 allowed, 0 not) ----------------------------------------------
    // The IDs come by reference: a run asks these checks millions of times, and a copied text
    // costs two atomic count changes each time.
    int IsTeacherAvailable(const QString& teacherID, tagTIMESLICE slot) const;
    int IsSubjectAvailable(const QString& subjectID, const QString& banjiID, tagTIMESLICE slot) const;
    int CheckTeacherPeriodWeekly(const QString& teacherID, tagTIMESLICE slot) const;
    int CheckTeacherPartWeekly(const QString& teacherID, tagTIMESLICE slot) const;
    int CheckTeacherDaily(const QString& teacherID, tagTIMESLICE slot, int withDayTotal) const;
    int CheckTeacherDayTotal(const QString& teacherID, tagTIMESLICE slot) const;
    int CheckSubjectPeriodWeekly(const QString& subjectID, const QString& banjiID, tagTIMESLICE slot) const;
    int CheckSubjectPartWeekly(const QString& subjectID, const QString& banjiID, tagTIMESLICE slot) const;
    int CheckSubjectDaily(const QString& subjectID, const QString& banjiID, tagTIMESLICE slot, int withDayTotal) const;
    int CheckSubjectDayTotal(const QString& subjectID, const QString& banjiID, tagTIMESLICE slot) const;
    int CheckSubjectSimultaneous(const QString& subjectID, const QString& banjiID, tagTIMESLICE slot) const;
    // The same for `arriving` classes that take the subject at the slot together (the member
    // classes of a combined class): the limit of the class's grade must hold with all of them.
    int CheckSubjectSimultaneous(const QString& subjectID, const QString& banjiID, tagTIMESLICE slot,
                                 int arriving) const;
    // Every check for one lesson of an assignment in a slot, in the customary order.
    int CheckLessonSlot(tagTIMESLICE slot, tagTEACHERSUBJECT assignment) const;

    // ---- relocation -------------------------------------------------------------------------
    int RelocateForSuccess(tagCOURSEALL waiting);
    int CanReplaceLesson(tagCOURSEALL waiting, tagCOURSEALL blocking) const;
    int CanMoveLesson(tagCOURSEALL blocking, tagCOURSEALL target) const;

    // ---- the run --------------------------------------------------------------------------
    // Steps of the start button after its questions: restart the stopwatch, reset the
    // counters, mark the run as running.
    void BeginRun();
    // BeginRun, then the scheduling thread. False (and nothing started) while a run is going on.
    bool StartRun();
    // Waits for the scheduling thread to end; nothing when none was started.
    void JoinRun();
    bool IsRunThreadJoinable() const { return m_Thread.joinable(); }
    // The body of the scheduling thread; may also be called directly on one thread.
    void SchedulingThread();
    // The stop button.
    void RequestStop() { m_Progress.bStop = 1; }

    // The phases of a run. A phase that is not built is empty and simply absent from the run;
    // tests replace phases to watch the order and the stop tests.
    using Phase = std::function<void()>;
    void SetPhase(PaikePhase which, Phase phase) { m_Phases[size_t(which)] = std::move(phase); }
    const Phase& GetPhase(PaikePhase which) const { return m_Phases[size_t(which)]; }

    // ---- members, with the names the whole scheduler uses ------------------------------------
    CStopwatch m_Stopwatch;
    std::atomic<std::int64_t> m_ElapsedNs{0};
    CGradeIndex m_Grades;
    CInfoIndex m_Classes;
    CTeacherIndex m_Teachers;
    CSubjectIndex m_Subjects;
    CZhukeZaoduMap m_ZhukeZaodu;
    CSchoolRecord m_School;
    CGradeSubjectIndex m_GradeSubjects;
    CPairCountList m_Zixike;
    CTeacherSubjectIndex m_TeacherSubjects;
    CHebankeIndex m_Hebanke;
    CHebankeIndex m_HebankeLoaded;
    CDanshuangkeIndex m_Danshuangke;
    CDanshuangkeIndex m_DanshuangkeLoaded;
    CCourseAllIndex m_CourseAll;
    CCourseAllIndex m_CourseInsert;
    CCourseAllIndex m_CourseSaved;
    CCourseAllIndex m_CourseDelete;
    CCourseAllIndex m_CourseUpdate;
    // Stored lessons of the ticked classes a run took out before placing: still in CourseAll
    // until the save deletes them, but no longer in m_CourseSaved nor in the working timetable,
    // so that the run places as if they were gone.
    CCourseAllIndex m_CourseCleared;
    CTeacherResTimesliceIndex m_TeacherResTimeslice;
    CTeacherResMostIndex m_TeacherResMost;
    CTeacherTimesliceMostIndex m_TeacherTimesliceMost;
    CTeacherWubieMostIndex m_TeacherWubieMost;
    CSubjectResTimesliceIndex m_SubjectResTimeslice;
    CSubjectResMostIndex m_SubjectResMost;
    CSubjectTimesliceMostIndex m_SubjectTimesliceMost;
    CSubjectWubieMostIndex m_SubjectWubieMost;
    CInfoIndex m_CheckedClasses;

    // The options; the dialog's controls set them, also while a run is going on.
    std::atomic<int> m_TeacherPerDay{1};        // 教师每天设置: 1 尽量连排, 2 分散, 3 随便
    std::atomic<int> m_TeacherPerWeek{3};       // 教师全周设置 (read by nothing)
    std::atomic<int> m_SubjectPerDay{1};        // 科目每天设置: 1 尽量连排, 2 分散, 3 随便
    std::atomic<int> m_SubjectPerWeek{3};       // 科目全周设置 (read by nothing)
    std::atomic<int> m_MorningReading{1};       // 每天早读设置: 1 尽量与第一节衔接, 0 随便
    std::atomic<int> m_EveningStudy{1};         // 每天晚自习设置: 1 只能同教师同科目, 0 随便
    std::atomic<int> m_CountMorningReading{0};  // 上午与全天加上早读节数
    std::atomic<int> m_CountEveningStudy{0};    // 全天加上晚自习节数
    std::atomic<int> m_Speed{1};                // 排课速度: 0 正常, 1 稍快, 2 较快, 3 最快
    std::atomic<int> m_KeepExisting{1};         // 保留原有的课程
    std::atomic<int> m_RaiseSuccessRate{0};     // 提高成功率(会牺牲质量)
    std::atomic<int> m_ProtectStored{1};        // lessons stored before the run are never moved

    CPaikeProgress m_Progress;
    std::atomic<int> m_Running{0};
    std::vector<tagTIMESLICE> m_Timeslices;

protected:
    int ShowMessage(const QString& text, const QString& caption, unsigned type) const;
    void ReportDbError(const platform::db::DbError& error) const;

    // Number of periods of a part of the day (0 to 3); 0 outside.
    int PeriodsOf(int wubie) const;
    const std::vector<int>& SchoolDays() const { return m_School.XingqiList; }
    // Whether a subject of this type may stand in this part of the day when lessons are moved.
    static bool PartSuitsSubjectType(int wubie, int subjectType);
    // Counting helpers over the working timetable.
    int CountTeacherLessonsInPart(const QString& teacherID, int xingqi, int wubie) const;
    int CountBanjiSubjectInPart(const QString& banjiID, const QString& subjectID, int xingqi, int wubie) const;

    // The constraint rows the checks read: of the subject in the class's grade, of the
    // teacher; an empty row where none is stored. A run keeps them in m_LimitRows.
    const tagSUBJECTRESTIMESLICE& SubjectSlotRow(const QString& subjectID, const QString& banjiID,
                                                 const tagTIMESLICE& slot) const;
    const tagSUBJECTRESMOST& SubjectDayRow(const QString& subjectID, const QString& banjiID, int xingqi) const;
    const tagSUBJECTTIMESLICEMOST& SubjectPeriodRow(const QString& subjectID, const QString& banjiID, int wubie,
                                                    int kejie) const;
    const tagSUBJECTWUBIEMOST& SubjectPartRow(const QString& subjectID, const QString& banjiID, int wubie) const;
    const tagTEACHERRESTIMESLICE& TeacherSlotRow(const QString& teacherID, const tagTIMESLICE& slot) const;
    const tagTEACHERRESMOST& TeacherDayRow(const QString& teacherID, int xingqi) const;
    const tagTEACHERTIMESLICEMOST& TeacherPeriodRow(const QString& teacherID, int wubie, int kejie) const;
    const tagTEACHERWUBIEMOST& TeacherPartRow(const QString& teacherID, int wubie) const;
    mutable paike::CLimitRows m_LimitRows;

    // The clash tests on the working timetable; a run keeps their counts in m_Occupancy.
    bool TeacherBusyAt(const QString& teacherID, const tagTIMESLICE& slot) const;
    bool BanjiBusyAt(const QString& banjiID, const tagTIMESLICE& slot) const;
    bool BanjiHasSubjectAt(const QString& banjiID, const QString& subjectID, const tagTIMESLICE& slot) const;
    // Every change of the working timetable goes through these, so that m_Occupancy follows.
    void CourseAllInsert(const tagCOURSEALL& lesson);
    bool CourseAllRemoveByID(const QString& id);
    mutable paike::COccupancy m_Occupancy;

    // The placement phases and their engines, in two groups kept in files of their own:
    // ordinary, fixed and evening lessons; morning reading, combined classes, odd/even weeks
    // and self-study.
#include "scheduling/engine/PlacementRegular.inc"
#include "scheduling/engine/PlacementGroups.inc"

    // Whose lessons changed in the working timetable while a driver keeps slacks between its
    // batches: every lesson recorded, taken back or moved is noted here while tracking is on.
    struct LessonTouch {
        QString TeacherID;
        QString BanjiID;
        QString SubjectID;
        tagTIMESLICE Timeslice;
    };
    bool m_TrackTouches = false;
    std::vector<LessonTouch> m_Touched;

    // The units the run's total leaves out, as it loaded them: lessons of theirs that a phase
    // places after all (a fixed lesson of a reading the option leaves out) join the total as
    // they are placed, and leave it as they are taken back, so the total holds every lesson
    // placed. Keys: an assignment's teacher, class and subject; a group's or pair's ID; a
    // self-study's class and subject.
    QSet<QString> m_Uncounted;
public:
    // The units the run's total leaves out, each with why (RunLeftOut.h), for the summary at its
    // end. Set as the run loads; read once it has ended.
    UnitsLeftOut m_LeftOut;
protected:
    static QString uncountedKey(const tagCOURSEALL& lesson);
    void countIfUncounted(const tagCOURSEALL& lesson, int change);
    void noteTouched(const tagCOURSEALL& lesson) {
        if (m_TrackTouches)
            m_Touched.push_back(LessonTouch{lesson.TeacherID, lesson.BanjiID, lesson.SubjectID, lesson.Timeslice});
    }

private:
    void installPhases();
    // Undoes UnrecordLesson of a lesson whose move could not be completed.
    void restoreUnrecorded(const tagCOURSEALL& lesson);

    platform::db::Connection* m_Connection;
    std::array<Phase, kPaikePhaseCount> m_Phases;
    std::vector<int> m_TickedClassItems;
    std::atomic<bool> m_LessonIDsExhausted{false};
    std::atomic<bool> m_CourseTablesLoaded{false};
    std::thread m_Thread;
};

// Constraint lookups shared with the manual adjustment window: a copy of the stored row, or an
// empty row (every number 0) when none is stored.
tagSUBJECTRESTIMESLICE LookupSubjectResTimeslice(const CSubjectResTimesliceIndex& table, const QString& gradeID,
                                                 const QString& subjectID, const tagTIMESLICE& slot);
tagSUBJECTRESTIMESLICE LookupSubjectResTimesliceBySubject(const CSubjectResTimesliceIndex& table,
                                                          const QString& gradeID, const QString& subjectID,
                                                          const tagTIMESLICE& slot);
tagSUBJECTRESMOST LookupSubjectResMost(const CSubjectResMostIndex& table, const QString& gradeID,
                                       const QString& subjectID, int xingqi);
tagSUBJECTTIMESLICEMOST LookupSubjectTimesliceMost(const CSubjectTimesliceMostIndex& table, const QString& gradeID,
                                                   const QString& subjectID, int wubie, int kejie);
tagSUBJECTWUBIEMOST LookupSubjectWubieMost(const CSubjectWubieMostIndex& table, const QString& gradeID,
                                           const QString& subjectID, int wubie);
tagTEACHERRESMOST LookupTeacherResMost(const CTeacherResMostIndex& table, const QString& teacherID, int xingqi);
// Lowers the periods still to place of one assignment; the new count, 0 when it left, -1 when
// the table does not hold it.
int SubtractTeacherSubjectNum(CTeacherSubjectIndex& table, tagTEACHERSUBJECT assignment, int n);
