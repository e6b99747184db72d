#pragma once

#include "data/DanshuangkeIndex.h"
#include "data/EntityIndex.h"
#include "data/Records.h"
#include "data/ZhukeZaoduMap.h"

#include <QString>

#include <map>
#include <set>
#include <vector>

namespace platform::db {
class Connection;
}

// A morning-reading pair is placed only while both its readings are linked to a main subject and
// its class holds the main pair those links ask for (PairPhase.h). A save that removes a link, a
// main pair, an assignment, a grade's subject or a subject, or changes a subject's type, can take
// that away; the pairs it leaves so are removed in the same save, with their lessons, and named
// in its question. Which pairs no phase places is decided by PairsNoPhasePlaces alone.

// What a pair's placement is judged on: the subjects with their types, the links and the pairs;
// the classes name the pairs.
struct PairCourse {
    CSubjectIndex subjects;
    CZhukeZaoduMap links;
    CDanshuangkeIndex pairs;
    CInfoIndex classes;

    // Reads the four tables. Throws DbError.
    void Load(platform::db::Connection& db);
};

// What a save changes in those tables by itself.
struct PairCourseChange {
    std::set<QString> subjectsGone;        // with their links and every pair with a side of them
    std::map<QString, int> newTypes;       // subject → its new type
    std::vector<typeZHUKE_ZAODU> linksGone;
    std::vector<typeZHUKE_ZAODU> linksAdded;
    std::set<QString> pairsGone;
    std::vector<tagTEACHERSUBJECT> assignmentsGone;  // with the pairs built on them
};

// The pairs of the assignment's class with a side of its teacher and subject, in the table's
// order: they are built on the assignment and go with it.
std::vector<QString> PairsBuiltOn(const CDanshuangkeIndex& pairs, const tagTEACHERSUBJECT& assignment);

// The pairs without those in `gone`.
CDanshuangkeIndex PairsWithout(const CDanshuangkeIndex& pairs, const std::set<QString>& gone);

// The course as the change leaves it.
PairCourse ChangedPairCourse(const PairCourse& before, const PairCourseChange& change);

// The pairs the change strands, in ascending ID: pairs it leaves that no phase places after it,
// of those a phase placed before it or with a side whose type it changes. What no phase placed
// before and the change does not touch is not its doing and stays.
std::vector<QString> PairsStrandedBy(const PairCourse& before, const PairCourseChange& change);

// A pair as a clerk knows it: "高一(4)班 单双课005:单周 物理早读,双周 化学早读".
QString PairShown(const PairCourse& course, const QString& pairID);

// Pairs as a save's question names them: "高一(4)班 单双课005:…;高一(5)班 单双课006:…", the
// first ten, then "……".
QString PairsNamed(const PairCourse& course, const std::vector<QString>& ids);
// The stranded pairs so: "早读单双课2个(…;…)"; empty without any.
QString StrandedPairsNamed(const PairCourse& course, const std::vector<QString>& ids);

// A deletion warning that ends ",且不可恢复。…" with the stranded pairs named before that end as
// what depends on the rest ("以及依赖它们的早读单双课…"); unchanged without any.
QString WarningNamingStrandedPairs(const QString& warning, const PairCourse& course, const std::vector<QString>& ids);

// The stranded pairs of a save, judged on the course as the database holds it now.
struct StrandedPairs {
    PairCourse before;
    std::vector<QString> ids;
};
// Throws DbError when a table cannot be read.
StrandedPairs FindStrandedPairs(platform::db::Connection& db, const PairCourseChange& change);
// Deletes them whole with their lessons, inside the caller's transaction.
void DeleteStrandedPairs(const std::vector<QString>& ids, platform::db::Connection& db);
