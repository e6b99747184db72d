#include "data/RestsOn.h"

#include <atomic>
#include <iterator>

namespace {

// Every phase places into the slots of the days taught. The morning and afternoon phases
// return at once without a 上午 or 下午 period, the morning-reading phases without an 早读
// period, the evening phases without a 晚自习 period. A reading pair or group goes only before
// its main unit in 上午 period 1; an ordinary reading under 尽量与第一节衔接 only before an ordinary
// main lesson of its own teacher in its own class there, and only with two 上午 periods or more.
// Self-study goes into any slot.
constexpr unsigned kDay = kNeedsSchoolDay | kNeedsDayPeriod;
constexpr unsigned kReading = kNeedsSchoolDay | kNeedsReadingPeriod;
constexpr unsigned kEvening = kNeedsSchoolDay | kNeedsEveningPeriod;

constexpr UnitRule kUnitRules[] = {
    {UnitKind::Assignment, kTypesOfTheDay, kNeedsNothing, kDay, Under::EveryOption, "PlaceOrdinaryLessons"},
    {UnitKind::Assignment, kTypeMorningReading, kNeedsLinkOfEachReading | kNeedsOwnMainLessons,
     kReading | kNeedsTwoMorningPeriods, Under::JoiningFirst, "PlaceOrdinaryZaodu"},
    {UnitKind::Assignment, kTypeMorningReading, kNeedsNothing, kReading, Under::AnyReadingPeriod,
     "PlaceOrdinaryZaodu"},
    {UnitKind::Assignment, kTypeEveningStudy, kNeedsNothing, kEvening, Under::EveryOption,
     "PlaceEveningOrdinaryLessons"},
    {UnitKind::Group, kTypesOfTheDay, kNeedsNothing, kDay, Under::EveryOption, "PlaceHebanLessons"},
    {UnitKind::Group, kTypeMorningReading, kNeedsLinkOfEachReading | kNeedsMainGroup,
     kReading | kNeedsFirstMorningPeriod, Under::EveryOption, "PlaceHebanZaodu"},
    {UnitKind::Group, kTypeEveningStudy, kNeedsNothing, kEvening, Under::EveryOption, "PlaceEveningHebanLessons"},
    {UnitKind::Pair, kTypesOfTheDay, kNeedsNothing, kDay, Under::EveryOption, "PlaceDanshuangLessons"},
    {UnitKind::Pair, kTypeMorningReading, kNeedsLinkOfEachReading | kNeedsMainPair,
     kReading | kNeedsFirstMorningPeriod, Under::EveryOption, "PlaceDanshuangZaodu"},
    {UnitKind::Pair, kTypeEveningStudy, kNeedsNothing, kEvening, Under::EveryOption,
     "PlaceEveningDanshuangLessons"},
    {UnitKind::SelfStudy, kTypeSelfStudy, kNeedsNothing, kNeedsSchoolDay | kNeedsAnyPeriod, Under::EveryOption,
     "PlaceZixiLessons"},
};

// Deleting one of these leaves the naming rows standing: a teacher keeps the ID of a deleted
// 教研组 or grade, a substitution the ID of its 请假性质. A substitution keeps its teachers,
// subject and class by name.
constexpr IdReference kIdReferences[] = {
    {"JiaoyanzuInfo", "TeacherInfo", "JiaoyanID"},
    {"GradeInfo", "TeacherInfo", "GradeID"},
    {"QingjiaXingzhi", "Daike", "Xingzhi"},
};

std::atomic<unsigned> g_unitRulesOff{0};
std::atomic<unsigned> g_periodNeedsOff[std::size(kUnitRules)] = {};
std::atomic<unsigned> g_idReferencesOff{0};

bool on(const std::atomic<unsigned>& off, std::size_t row) { return (off.load() & (1u << row)) == 0; }

bool holdsUnder(Under under, ReadingOption option) {
    switch (under) {
    case Under::EveryOption: return true;
    case Under::JoiningFirst: return option == ReadingOption::JoinFirst;
    case Under::AnyReadingPeriod: return option == ReadingOption::AnyPeriod;
    }
    return false;
}

}  // namespace

unsigned SubjectTypeBit(int type) { return type >= 0 && type < 31 ? 1u << type : 1u << 31; }

// The row as it stands, its needs switched off left out.
static UnitRule rowAt(std::size_t i) {
    UnitRule rule = kUnitRules[i];
    rule.periods &= ~g_periodNeedsOff[i].load();
    return rule;
}

std::vector<UnitRule> UnitRules() {
    std::vector<UnitRule> rows;
    for (std::size_t i = 0; i < std::size(kUnitRules); ++i)
        if (on(g_unitRulesOff, i))
            rows.push_back(rowAt(i));
    return rows;
}

std::optional<UnitRule> FindUnitRule(UnitKind kind, std::initializer_list<int> subjectTypes, ReadingOption option) {
    for (std::size_t i = 0; i < std::size(kUnitRules); ++i) {
        const UnitRule& rule = kUnitRules[i];
        if (rule.kind != kind || !on(g_unitRulesOff, i) || !holdsUnder(rule.under, option))
            continue;
        bool holds = true;
        for (const int type : subjectTypes)
            holds = holds && (rule.types & SubjectTypeBit(type)) != 0;
        if (holds)
            return rowAt(i);
    }
    return std::nullopt;
}

std::vector<IdReference> IdReferences() {
    std::vector<IdReference> rows;
    for (std::size_t i = 0; i < std::size(kIdReferences); ++i)
        if (on(g_idReferencesOff, i))
            rows.push_back(kIdReferences[i]);
    return rows;
}

std::size_t UnitRuleRowCount() { return std::size(kUnitRules); }
std::size_t IdReferenceRowCount() { return std::size(kIdReferences); }

UnitRuleOff::UnitRuleOff(std::size_t row) : m_row(row) { g_unitRulesOff |= 1u << row; }
UnitRuleOff::~UnitRuleOff() { g_unitRulesOff &= ~(1u << m_row); }
PeriodNeedOff::PeriodNeedOff(std::size_t row, PeriodNeed need) : m_row(row), m_need(need) {
    g_periodNeedsOff[row] |= unsigned(need);
}
PeriodNeedOff::~PeriodNeedOff() { g_periodNeedsOff[m_row] &= ~unsigned(m_need); }
IdReferenceOff::IdReferenceOff(std::size_t row) : m_row(row) { g_idReferencesOff |= 1u << row; }
IdReferenceOff::~IdReferenceOff() { g_idReferencesOff &= ~(1u << m_row); }
