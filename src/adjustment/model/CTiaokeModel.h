#pragma once

#include "adjustment/model/AdjustTypes.h"
#include "data/ConstraintIndex.h"
#include "data/CourseAllIndex.h"
#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/HebankeIndex.h"
#include "data/Records.h"
#include "data/SchoolRecord.h"
#include "data/SelectionIndex.h"
#include "data/ZhukeZaoduMap.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

// The connector between the two slots of a refusal text.
QString NotSatisfiedText();
// What the hover balloon says over an allowed target, where the checks answer "OK".
QString AllowedTargetTip();
// The refusal of a move of an odd/even lesson whose pair has no side rows: the move rebuilds the
// pair from its sides, so it would take the lesson out of the timetable without a trace.
QString DamagedOddEvenText();

// The state of the adjustment window without its widgets: the course tables it loads once, the
// working timetable with its pending changes, the nine constraint switches, and every question
// the window asks of them (constraint predicates, refusal texts, pair checks, target marking).
// The window owns or derives from it. Every check reads and changes nothing, and answers "OK"
// or the refusal shown to the user.
class CTiaokeModel {
public:
    CTiaokeModel() = default;
    virtual ~CTiaokeModel() = default;

    // ---- Loading -------------------------------------------------------------------------
    // Reads the course tables in the window's order, then derives the self-study list and the
    // ordinary lessons of each assignment. A database failure (platform::db::DbError) ends it;
    // the tables read before keep their rows.
    void LoadCourseTables(platform::db::Connection& connection);
    // m_Zixike: for every class and every self-study subject (type 5) of its grade, the
    // grade's weekly periods of that subject.
    void BuildZixike();
    // m_TeacherSubject keeps of each assignment only its ordinary lessons: less what the same
    // teacher gives the class in that subject as combined and odd/even lessons; an assignment
    // with none left goes.
    void ReduceTeacherSubject();
    // m_Timeslices: every slot of the school week, day by day, part 0 to 3, period by period.
    void BuildTimeslices();

    // ---- Constraint predicates: 0 refused, non-zero allowed ------------------------------
    int IsSubjectAvailable(QString subjectID, QString banjiID, tagTIMESLICE slot) const;
    int CheckSubjectDaily(QString subjectID, QString banjiID, tagTIMESLICE slot, int wholeDay) const;
    int CheckSubjectSimultaneous(QString subjectID, QString banjiID, tagTIMESLICE slot) const;
    int CheckSubjectPeriodWeekly(QString subjectID, QString banjiID, tagTIMESLICE slot) const;
    int CheckSubjectPartWeekly(QString subjectID, QString banjiID, tagTIMESLICE slot) const;
    int IsTeacherAvailable(QString teacherID, tagTIMESLICE slot) const;
    int CheckTeacherDaily(QString teacherID, tagTIMESLICE slot, int wholeDay) const;
    int CheckTeacherPeriodWeekly(QString teacherID, tagTIMESLICE slot) const;
    int CheckTeacherPartWeekly(QString teacherID, tagTIMESLICE slot) const;

    // The simultaneous limit of a combined lesson taken as a whole. The lesson goes into every
    // member class at `target` at once, so its subject is counted there with all members in it;
    // the members' own lessons at `target`, when `displacedTo` is given, go to that slot together
    // and are counted there the same way. A refusal when a limit would be passed that the
    // classes did not already pass; nothing when the move keeps every limit.
    std::optional<QString> CombinedSimultaneousRefusal(const tagCOURSEALL& combined, const tagTIMESLICE& target,
                                                       const tagTIMESLICE* displacedTo) const;
    // Whether the odd/even pair has side rows to rebuild it from.
    bool HasOddEvenSides(const QString& pairID) const;

    // ---- Refusal text ----------------------------------------------------------------------
    // choice non-zero: about the first lesson at the second's slot; zero: the reverse.
    QString BuildAdjustReason(int choice, int code, tagCOURSEALL first, tagCOURSEALL second) const;

    // ---- Pair checks of the evening and morning-reading groups -----------------------------
    QString CheckEveningOrdinaryEmpty(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckEveningOrdinaryOrdinary(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckEveningOrdinaryCombined(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckEveningOrdinarySelfStudy(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckEveningCombinedEmpty(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckEveningCombinedSelfStudy(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckEveningOddEvenEmpty(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckEveningOrdinaryOddEven(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckEveningOddEvenOddEven(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckEveningOddEvenSelfStudy(tagCOURSEALL first, tagCOURSEALL second) const;

    QString CheckMorningReadingOrdinaryEmpty(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckMorningReadingOrdinaryOrdinary(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckMorningReadingOrdinaryCombined(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckMorningReadingOrdinarySelfStudy(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckMorningReadingCombinedEmpty(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckMorningReadingCombinedSelfStudy(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckMorningReadingOddEvenEmpty(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckMorningReadingOrdinaryOddEven(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckMorningReadingOddEvenOddEven(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckMorningReadingOddEvenSelfStudy(tagCOURSEALL first, tagCOURSEALL second) const;

    // ---- Pair checks of the regular group (morning and afternoon) --------------------------
    QString CheckRegularOrdinaryOrdinary(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckRegularOrdinaryEmpty(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckRegularOrdinaryOddEven(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckRegularOrdinaryCombined(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckRegularOrdinarySelfStudy(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckRegularOddEvenOddEven(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckRegularOddEvenEmpty(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckRegularOddEvenSelfStudy(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckRegularCombinedEmpty(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckRegularCombinedSelfStudy(tagCOURSEALL first, tagCOURSEALL second) const;

    // ---- Self-study checks, for every group ------------------------------------------------
    QString CheckSelfStudySelfStudy(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckSelfStudyEmpty(tagCOURSEALL first, tagCOURSEALL second) const;

    // ---- Teacher mode ----------------------------------------------------------------------
    QString CheckTeacherOrdinaryOrdinary(tagCOURSEALL first, tagCOURSEALL second) const;
    QString CheckTeacherOrdinaryEmpty(tagCOURSEALL first, tagCOURSEALL second) const;

    // ---- Target marking of a selected lesson of the morning or afternoon -------------------
    // The text of the pair check that judges the selected lesson against one cell.
    QString RegularTargetText(const tagCOURSEALL& selected, int selectedKind, const tagCOURSEALL& cell,
                              int cellKind) const;
    // One mark per slot of m_Timeslices, in order: 1 where the check says exactly "OK", else 2;
    // 0 for a slot that cellAt has no cell for.
    using CellLookup = std::function<std::optional<CellLesson>(const tagTIMESLICE&)>;
    std::vector<int> RegularTargetMarks(const tagCOURSEALL& selected, int selectedKind,
                                        const CellLookup& cellAt) const;

    // ---- Tables, loaded once -----------------------------------------------------------------
    CGradeIndex m_Grade;
    CInfoIndex m_Banji;
    CTeacherIndex m_Teacher;
    CSubjectIndex m_Subject;
    CZhukeZaoduMap m_ZhukeZaodu;
    CSchoolRecord m_School;
    CInfoIndex m_Jiaoyanzu;
    CGradeSubjectIndex m_GradeSubject;
    CTeacherSubjectIndex m_TeacherSubject;
    CHebankeIndex m_Hebanke;
    CDanshuangkeIndex m_Danshuangke;
    CPairCountList m_Zixike;
    // The lessons as stored, the working timetable, and the pending changes.
    CCourseAllIndex m_CourseSaved;
    CCourseAllIndex m_CourseAll;
    CCourseAllIndex m_CourseInsert;
    CCourseAllIndex m_CourseDelete;
    CCourseAllIndex m_CourseUpdate;
    CTeacherResTimesliceIndex m_TeacherResTimeslice;
    CTeacherResMostIndex m_TeacherResMost;
    CSubjectResTimesliceIndex m_SubjectResTimeslice;
    CSubjectResMostIndex m_SubjectResMost;
    CSubjectTimesliceMostIndex m_SubjectTimesliceMost;
    CSubjectWubieMostIndex m_SubjectWubieMost;
    CTeacherTimesliceMostIndex m_TeacherTimesliceMost;
    CTeacherWubieMostIndex m_TeacherWubieMost;
    std::vector<tagTIMESLICE> m_Timeslices;

    // The nine constraint switches, 1 while their boxes are ticked.
    int m_bSubjectPartWeekly = 1;
    int m_bSubjectPeriodWeekly = 1;
    int m_bSubjectDaily = 1;
    int m_bSubjectSimultaneous = 1;
    int m_bSubjectAvailable = 1;
    int m_bTeacherAvailable = 1;
    int m_bTeacherDaily = 1;
    int m_bTeacherPeriodWeekly = 1;
    int m_bTeacherPartWeekly = 1;

    // Sets all nine switches at once.
    void SetAllConstraints(int on);

private:
    using Verdict = std::optional<QString>;
    // How a subject daily test chooses its whole-day flag: by the days (1 on another day) or
    // never.
    enum class SubjectWhole { ByDay, Never };
    struct Sides {
        std::vector<tagDANSHUANGKETS> list;
        tagDANSHUANGKETS first;
        tagDANSHUANGKETS last;
        bool HasTeacher(const QString& t) const { return t == first.TeacherID || t == last.TeacherID; }
        bool HasSubject(const QString& s) const { return s == first.SubjectID || s == last.SubjectID; }
    };
    enum class Group { MorningReading = 0, Evening = 3 };
    // The group's own ordinary checks, for the member loop of the combined checks.
    struct OrdinaryChecks {
        QString (CTiaokeModel::*empty)(tagCOURSEALL, tagCOURSEALL) const;
        QString (CTiaokeModel::*ordinary)(tagCOURSEALL, tagCOURSEALL) const;
        QString (CTiaokeModel::*selfStudy)(tagCOURSEALL, tagCOURSEALL) const;
    };

    int flagOf(int code) const;
    // The predicate of a code for X at Y's slot, X being the first lesson when choice is 1.
    int predicate(int code, const tagCOURSEALL& x, const tagTIMESLICE& target, int wholeDay) const;
    // The predicate of the code under its switch only (the teacher clash has none).
    Verdict raw(int code, int choice, const tagCOURSEALL& first, const tagCOURSEALL& second,
                int wholeDay = 0) const;
    // The same under the usual slot conditions of the code.
    Verdict test(int code, int choice, const tagCOURSEALL& first, const tagCOURSEALL& second,
                 SubjectWhole whole = SubjectWhole::ByDay) const;
    // Tests (code, choice) in order; the first refusal.
    Verdict chain(std::initializer_list<std::pair<int, int>> tests, const tagCOURSEALL& first,
                  const tagCOURSEALL& second, SubjectWhole whole = SubjectWhole::ByDay) const;
    bool isFixed(const tagCOURSEALL& lesson) const;
    Verdict fixed(int choice, const tagCOURSEALL& first, const tagCOURSEALL& second) const;
    // The teacher clash of X at Y's slot against the odd/even pair that stands there now.
    Verdict busyAgainstPair(int choice, const tagCOURSEALL& first, const tagCOURSEALL& second,
                            const Sides& pair) const;
    Sides sidesOf(const QString& pairID) const;
    // The refusal of a pair check that would rebuild an odd/even lesson without side rows.
    Verdict damagedPair(const tagCOURSEALL& oddEven) const;
    // The classes that would have `subject` at `slot` once the classes of `arriving` have it and
    // those of `leaving` no longer do; the first arriving class whose limit that count passes
    // while growing, or nothing.
    std::optional<QString> simultaneousOverrun(const QString& subject, const tagTIMESLICE& slot,
                                               const std::vector<QString>& arriving,
                                               const std::vector<QString>& leaving) const;
    // The lesson of a class at a slot, or an empty record carrying the slot.
    tagCOURSEALL lessonAt(const QString& banjiID, const tagTIMESLICE& slot) const;
    QString memberLoop(const tagCOURSEALL& combined, const tagTIMESLICE& lookup, const OrdinaryChecks& checks) const;

    static QString groupText(Group g);
    static bool outsideGroup(Group g, const tagCOURSEALL& lesson);
    static std::optional<QString> regularPartRule(const tagCOURSEALL& a, const tagCOURSEALL& b);

    QString ordinaryOrdinary(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const;
    QString ordinarySelfStudy(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const;
    QString ordinaryEmpty(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const;
    QString combinedEmpty(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const;
    QString combinedSelfStudy(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const;
    QString ordinaryCombined(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const;
    QString oddEvenEmpty(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const;
    QString ordinaryOddEven(Group g, const tagCOURSEALL& a, const tagCOURSEALL& b) const;
    QString oddEvenOddEven(std::optional<Group> g, const tagCOURSEALL& a, const tagCOURSEALL& b) const;
    QString oddEvenSelfStudy(std::optional<Group> g, const tagCOURSEALL& a, const tagCOURSEALL& b) const;
    OrdinaryChecks ordinaryChecks(Group g) const;
    QString teacherPass(bool bothOrdinary, const tagCOURSEALL& x, const tagTIMESLICE& target) const;
};
