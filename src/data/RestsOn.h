#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

// What rests on what in a course, written down once.
//
// Units: every kind of unit the scheduler's phases place, with what each needs to be placed at
// all. A unit matches the row of its kind whose subject types hold the types of its subjects (a
// pair: its first and last side, as the phases read them) and that holds under the run's option
// for morning reading; a unit that matches no row is placed by no phase. Beyond the types, a row
// may need other units and the school's periods, as its phase checks them before placing
// anything; each need is judged where the unit's kind is judged (PairPhase.h, GroupPhase.h,
// AssignmentPhase.h, PeriodNeeds.h). What depends on where a run puts other lessons is not a need:
// such a unit stays counted. What a run keeps of the stored timetable is known as it starts: a
// reading needs its main lessons still due in the run or kept in 上午 period 1, the lesson it goes
// before (ReadingLeadIn.h). The saves' cascade, the questions of the dialogs, the opening warning,
// a run's total and its closing summary read this table, so that what they deem placed is what
// the phases place.
//
// References: the columns of stored records that keep naming a record of another table by its ID
// after that record is deleted (the deletion leaves them standing, with a blank name). Such an ID
// is never given to a new record: the records naming it would silently name the new one. Columns
// that hold a name (a substitution's teachers, subject and class) name no ID and are not here.

enum class UnitKind {
    Assignment,  // an ordinary assignment of a teacher, subject and class
    Group,       // 合班课: one teacher, one subject, several classes together
    Pair,        // 单双周课: two sides in one slot of a class, one each week
    SelfStudy,   // a grade's 自习 periods in each of its classes
};

// What a row asks beyond the subject types.
enum UnitNeed : unsigned {
    kNeedsNothing = 0,
    // Every morning reading of the unit is linked to a main subject (关联早读).
    kNeedsLinkOfEachReading = 1u << 0,
    // The class holds the main pair: a pair placed in the morning and afternoon whose side of
    // each week is the main subject of that week's reading, with that reading's teacher.
    kNeedsMainPair = 1u << 1,
    // A main group: a combined class of the reading's main subject, with the same teacher and
    // exactly the same classes, itself placed in the morning and afternoon.
    kNeedsMainGroup = 1u << 2,
    // The teacher gives the class lessons of the reading's main subject of the assignment's own
    // (beyond what combined classes and pairs take), which the phase of the morning and
    // afternoon places: an ordinary reading goes only before one of them in 上午 period 1.
    kNeedsOwnMainLessons = 1u << 3,
};

// What a row asks of the school's week (学校信息), as its phase checks it before placing anything.
enum PeriodNeed : unsigned {
    kNeedsNoPeriods = 0,
    kNeedsSchoolDay = 1u << 0,           // a day taught: every slot of the week is on one
    kNeedsReadingPeriod = 1u << 1,       // an 早读 period
    kNeedsDayPeriod = 1u << 2,           // a 上午 or 下午 period
    kNeedsFirstMorningPeriod = 1u << 3,  // 上午 period 1, where the main lesson of a reading stands
    kNeedsTwoMorningPeriods = 1u << 4,   // at least two 上午 periods
    kNeedsEveningPeriod = 1u << 5,       // a 晚自习 period
    kNeedsAnyPeriod = 1u << 6,           // a period of any part of the day
};

// The run's option for ordinary morning reading (每天早读设置), which decides how its phase
// places it.
enum class ReadingOption {
    JoinFirst,  // 尽量与第一节衔接: only before the main lesson of the same teacher in 上午 period 1
    AnyPeriod,  // 随便: any 早读 period
};
// Under which options a row holds.
enum class Under { EveryOption, JoiningFirst, AnyReadingPeriod };

// Subject types as a set: bit t for type t (1 正课, 2 副科, 3 早读, 4 晚自习, 5 自习; 0 for a
// subject not found), the last bit for any type beyond.
unsigned SubjectTypeBit(int type);
inline constexpr unsigned kTypeMorningReading = 1u << 3;
inline constexpr unsigned kTypeEveningStudy = 1u << 4;
inline constexpr unsigned kTypeSelfStudy = 1u << 5;
// The morning and afternoon take every type but morning reading and evening study.
inline constexpr unsigned kTypesOfTheDay = ~(kTypeMorningReading | kTypeEveningStudy);

struct UnitRule {
    UnitKind kind;
    unsigned types;  // the subject types it is placed with
    unsigned needs;    // UnitNeed bits
    unsigned periods;  // PeriodNeed bits
    Under under;       // the options under which the row holds
    const char* placedBy;  // the phase that places it
};

// The rows in order; a row switched off (UnitRuleOff) is absent.
std::vector<UnitRule> UnitRules();
// The row of the kind whose types hold every one of these, under the option; empty when none does.
// A unit no row takes under either option is placed by no run.
std::optional<UnitRule> FindUnitRule(UnitKind kind, std::initializer_list<int> subjectTypes,
                                     ReadingOption option = ReadingOption::JoinFirst);

struct IdReference {
    const char* table;     // whose IDs are named
    const char* byTable;   // by rows of this table
    const char* byColumn;  // in this column, the whole value being the ID
};

// The rows in order; a row switched off (IdReferenceOff) is absent.
std::vector<IdReference> IdReferences();

// Test seams: while one lives, the row at that position of the full table is left out, so a test
// can show that every row matters.
class UnitRuleOff {
public:
    explicit UnitRuleOff(std::size_t row);
    ~UnitRuleOff();
    UnitRuleOff(const UnitRuleOff&) = delete;
    UnitRuleOff& operator=(const UnitRuleOff&) = delete;

private:
    std::size_t m_row;
};
// While one lives, the row at that position asks that need of the school's week no more.
class PeriodNeedOff {
public:
    PeriodNeedOff(std::size_t row, PeriodNeed need);
    ~PeriodNeedOff();
    PeriodNeedOff(const PeriodNeedOff&) = delete;
    PeriodNeedOff& operator=(const PeriodNeedOff&) = delete;

private:
    std::size_t m_row;
    PeriodNeed m_need;
};
class IdReferenceOff {
public:
    explicit IdReferenceOff(std::size_t row);
    ~IdReferenceOff();
    IdReferenceOff(const IdReferenceOff&) = delete;
    IdReferenceOff& operator=(const IdReferenceOff&) = delete;

private:
    std::size_t m_row;
};
// The number of rows of the full tables, switched off or not.
std::size_t UnitRuleRowCount();
std::size_t IdReferenceRowCount();
