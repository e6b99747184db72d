#include "data/RestsOn.h"

#include <atomic>
#include <iterator>

namespace {

constexpr UnitRule kUnitRules[] = {
    {UnitKind::Assignment, kTypesOfTheDay, kNeedsNothing, "PlaceOrdinaryLessons"},
    {UnitKind::Assignment, kTypeMorningReading, kNeedsNothing, "PlaceOrdinaryZaodu"},
    {UnitKind::Assignment, kTypeEveningStudy, kNeedsNothing, "PlaceEveningOrdinaryLessons"},
    {UnitKind::Group, kTypesOfTheDay, kNeedsNothing, "PlaceHebanLessons"},
    {UnitKind::Group, kTypeMorningReading, kNeedsLinkOfEachReading | kNeedsMainGroup, "PlaceHebanZaodu"},
    {UnitKind::Group, kTypeEveningStudy, kNeedsNothing, "PlaceEveningHebanLessons"},
    {UnitKind::Pair, kTypesOfTheDay, kNeedsNothing, "PlaceDanshuangLessons"},
    {UnitKind::Pair, kTypeMorningReading, kNeedsLinkOfEachReading | kNeedsMainPair, "PlaceDanshuangZaodu"},
    {UnitKind::Pair, kTypeEveningStudy, kNeedsNothing, "PlaceEveningDanshuangLessons"},
    {UnitKind::SelfStudy, kTypeSelfStudy, kNeedsNothing, "PlaceZixiLessons"},
};

// Deleting one of these leaves the naming rows standing: a teacher keeps the ID of a deleted
// 教研组 or grade, a substitution the IDs of its teachers, subject, class and 请假性质.
constexpr IdReference kIdReferences[] = {
    {"JiaoyanzuInfo", "TeacherInfo", "JiaoyanID", 0},
    {"GradeInfo", "TeacherInfo", "GradeID", 0},
    {"GradeInfo", "Daike", "Banji", 3},  // a class's ID begins with its grade's
    {"BanjiInfo", "Daike", "Banji", 0},
    {"TeacherInfo", "Daike", "YTeacher", 0},
    {"TeacherInfo", "Daike", "MTeacher", 0},
    {"SubjectInfo", "Daike", "Subject", 0},
    {"QingjiaXingzhi", "Daike", "Xingzhi", 0},
};

std::atomic<unsigned> g_unitRulesOff{0};
std::atomic<unsigned> g_idReferencesOff{0};

bool on(const std::atomic<unsigned>& off, std::size_t row) { return (off.load() & (1u << row)) == 0; }

}  // namespace

unsigned SubjectTypeBit(int type) { return type >= 0 && type < 31 ? 1u << type : 1u << 31; }

std::vector<UnitRule> UnitRules() {
    std::vector<UnitRule> rows;
    for (std::size_t i = 0; i < std::size(kUnitRules); ++i)
        if (on(g_unitRulesOff, i))
            rows.push_back(kUnitRules[i]);
    return rows;
}

const UnitRule* FindUnitRule(UnitKind kind, std::initializer_list<int> subjectTypes) {
    for (std::size_t i = 0; i < std::size(kUnitRules); ++i) {
        const UnitRule& rule = kUnitRules[i];
        if (rule.kind != kind || !on(g_unitRulesOff, i))
            continue;
        bool holds = true;
        for (const int type : subjectTypes)
            holds = holds && (rule.types & SubjectTypeBit(type)) != 0;
        if (holds)
            return &rule;
    }
    return nullptr;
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
IdReferenceOff::IdReferenceOff(std::size_t row) : m_row(row) { g_idReferencesOff |= 1u << row; }
IdReferenceOff::~IdReferenceOff() { g_idReferencesOff &= ~(1u << m_row); }
