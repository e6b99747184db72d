#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

// What rests on what in a course, written down once.
//
// Units: every kind of unit the scheduler's phases place, with what each needs to be placed at
// all. A unit matches the row of its kind whose subject types hold the types of its subjects (a
// pair: its first and last side, as the phases read them); a unit that matches no row is placed
// by no phase. Beyond the types, a row may need more, each need judged where the unit's kind is
// judged (PairPhase.h, GroupPhase.h). The saves' cascade, the opening warning and a run's total
// read this table, so that what they deem placed is what the phases place.
//
// References: the columns of stored records that keep naming a record of another table after
// that record is deleted (the deletion leaves them standing, with a blank name). Such an ID is
// never given to a new record: the records naming it would silently name the new one.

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
};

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
    unsigned needs;  // UnitNeed bits
    const char* placedBy;  // the phase that places it
};

// The rows in order; a row switched off (UnitRuleOff) is absent.
std::vector<UnitRule> UnitRules();
// The row of the kind whose types hold every one of these; null when none does.
const UnitRule* FindUnitRule(UnitKind kind, std::initializer_list<int> subjectTypes);

struct IdReference {
    const char* table;     // whose IDs are named
    const char* byTable;   // by rows of this table
    const char* byColumn;  // in this column
    int prefix;            // 0: the whole value is the ID; n: its first n characters are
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
