#pragma once

#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/HebankeIndex.h"
#include "data/Records.h"
#include "data/SchoolRecord.h"
#include "data/ZhukeZaoduMap.h"

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace platform::db {
class Connection;
}

// A morning-reading pair is placed only while both its readings are linked to a main subject and
// its class holds the main pair those links ask for (PairPhase.h); a morning-reading combined
// class only while its reading is linked and its classes hold the main group of the same teacher
// (GroupPhase.h). A save that removes a link, a main pair, an assignment, a grade's subject or a
// subject, or changes a subject's type, can take that away; the pairs and groups it leaves so are
// removed in the same save, with their lessons, and named in its question. Which units no phase
// places is decided by PairsNoPhasePlaces and GroupsNoPhasePlaces alone, after the table of what
// rests on what (RestsOn.h).

// What a pair's or group's placement is judged on: the subjects with their types, the links, the
// pairs, the groups and the school's week (not judged while absent); the classes and teachers
// name them.
struct PairCourse {
    CSubjectIndex subjects;
    CZhukeZaoduMap links;
    CDanshuangkeIndex pairs;
    CHebankeIndex groups;
    CInfoIndex classes;
    CTeacherIndex teachers;
    std::optional<CSchoolRecord> school;

    const CSchoolRecord* Week() const { return school ? &*school : nullptr; }

    // Reads the six tables and the school's week. Throws DbError.
    void Load(platform::db::Connection& db);
};

// What a save changes in those tables by itself.
struct PairCourseChange {
    std::set<QString> subjectsGone;        // with their links and every pair with a side of them
    std::map<QString, int> newTypes;       // subject → its new type
    std::vector<typeZHUKE_ZAODU> linksGone;
    std::vector<typeZHUKE_ZAODU> linksAdded;
    std::set<QString> pairsGone;
    std::set<QString> groupsGone;
    std::vector<tagTEACHERSUBJECT> assignmentsGone;  // with the pairs and groups built on them
    // What the same save adds: assignments (new, or stored ones with their new periods), and
    // groups and pairs, each with its members or sides.
    std::vector<tagTEACHERSUBJECT> assignmentsAdded;
    CHebankeIndex groupsAdded;
    CDanshuangkeIndex pairsAdded;
};

// The morning-reading pairs and groups a save strands, each in ascending ID.
struct StrandedUnits {
    std::vector<QString> pairs;
    std::vector<QString> groups;

    bool empty() const { return pairs.empty() && groups.empty(); }
};

// The pairs of the assignment's class with a side of its teacher and subject, in the table's
// order: they are built on the assignment and go with it.
std::vector<QString> PairsBuiltOn(const CDanshuangkeIndex& pairs, const tagTEACHERSUBJECT& assignment);

// The groups of the teacher and subject that hold the assignment's class, in the table's order:
// they are built on the assignment and go with it.
std::vector<QString> GroupsBuiltOn(const CHebankeIndex& groups, const tagTEACHERSUBJECT& assignment);

// The pairs without those in `gone`, with those of `added`; the groups so.
CDanshuangkeIndex PairsWithout(const CDanshuangkeIndex& pairs, const std::set<QString>& gone,
                               const CDanshuangkeIndex& added = {});
CHebankeIndex GroupsWithout(const CHebankeIndex& groups, const std::set<QString>& gone,
                            const CHebankeIndex& added = {});

// The course as the change leaves it.
PairCourse ChangedPairCourse(const PairCourse& before, const PairCourseChange& change);

// The pairs the change strands, in ascending ID: pairs it leaves that no phase places after it,
// of those a phase placed before it or with a side whose type it changes. What no phase placed
// before and the change does not touch is not its doing and stays. The groups so.
std::vector<QString> PairsStrandedBy(const PairCourse& before, const PairCourseChange& change);
std::vector<QString> GroupsStrandedBy(const PairCourse& before, const PairCourseChange& change);
StrandedUnits UnitsStrandedBy(const PairCourse& before, const PairCourseChange& change);

// A pair as a clerk knows it: "高一(4)班 单双课005:单周 物理早读,双周 化学早读".
QString PairShown(const PairCourse& course, const QString& pairID);
QString PairShown(const CDanshuangkeIndex& pairs, const CSubjectIndex& subjects, const CInfoIndex& classes,
                  const QString& pairID);
// A group so: "合班课0004:历史早读 赵敏,高一(1)班 高一(2)班".
QString GroupShown(const PairCourse& course, const QString& groupID);
QString GroupShown(const CHebankeIndex& groups, const CSubjectIndex& subjects, const CInfoIndex& classes,
                   const CTeacherIndex& teachers, const QString& groupID);

// Pairs as a save's question names them: "高一(4)班 单双课005:…;高一(5)班 单双课006:…", the
// first ten, then "……".
QString PairsNamed(const PairCourse& course, const std::vector<QString>& ids);
// The stranded units so: "早读单双课2个(…;…)", "早读合班课1个(…)", both joined by "、"; empty
// without any.
QString StrandedNamed(const PairCourse& course, const StrandedUnits& units);

// A deletion warning that ends ",且不可恢复。…" with the stranded units named before that end as
// what depends on the rest ("以及依赖它们的早读单双课…"); unchanged without any.
QString WarningNamingStranded(const QString& warning, const PairCourse& course, const StrandedUnits& units);

// The stranded units of a save, judged on the course as the database holds it now.
struct Stranded {
    PairCourse before;
    StrandedUnits units;
};
// Throws DbError when a table cannot be read.
Stranded FindStranded(platform::db::Connection& db, const PairCourseChange& change);
// Deletes them whole with their lessons, inside the caller's transaction.
void DeleteStranded(const StrandedUnits& units, platform::db::Connection& db);
