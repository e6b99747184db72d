#pragma once

#include "data/EntityIndex.h"
#include "data/Records.h"
#include "data/StrandedPairs.h"
#include "data/UnitsNoRunPlaces.h"

#include <QString>

#include <set>
#include <vector>

namespace platform::db {
class Connection;
}

// A subject that changes its type keeps every record its new type can have, and loses, in the
// save that changes it, what the new type cannot have (the rules of data/SubjectTypeRules.h):
// - to 自习: its assignments with their combined classes and odd/even pairs (whole, with their
//   lessons) and its lessons held with a teacher, since self-study has none;
// - from 自习: its self-study lessons, held without a teacher;
// - from 正课 or 早读: the main-subject links in which it can no longer stand;
// - an odd/even pair with a side of the subject whose two sides the new types put into different
//   parts of the day, whole, whatever it was before;
// - the pairs and combined classes the change leaves that no phase places (morning readings that
//   lost their link, their main pair or their main group, StrandedPairs.h), whole;
// - its placed lessons, and those of its combined classes and pairs, that lie in a part of the
//   day the new type does not use; the assignments, groups and pairs stay, and the next run
//   places those lessons where the new type goes.
// A pair or group no phase placed before and that the change does not touch is not its doing and
// is left as it was. Subjects deleted in the same save are judged with it: the pairs and groups
// that their deletion strands go too.
namespace entry {

struct SubjectTypePlan {
    struct Change {
        QString subjectID;
        int oldType = 0;
        int newType = 0;
    };
    std::vector<Change> changes;  // every subject whose type changes, in ascending ID
    std::vector<tagTEACHERSUBJECT> assignments;
    std::set<QString> groups;  // combined classes, deleted whole
    std::set<QString> pairs;   // odd/even-week pairs, deleted whole
    QString pairsShown;        // as the question names them
    std::vector<typeZHUKE_ZAODU> links;
    std::set<QString> lessons;  // single lessons, by ID, beside those of the groups and pairs
    int lessonCount = 0;        // every lesson that goes, those of the groups and pairs included
    // The pairs and groups the save leaves unplaced, deleted whole too (their lessons are not
    // counted above), and as the question names them.
    StrandedUnits stranded;
    QString strandedShown;
    // The units that stay but that no run places after the save, or only 每天早读设置 随便
    // (assignments of a subject retyped to 早读, readings whose main subject goes), as the
    // question names them.
    UnitsAChangeLeaves left;

    // What the type changes remove by themselves.
    bool RemovesSomething() const {
        return !assignments.empty() || !groups.empty() || !pairs.empty() || !links.empty() || lessonCount > 0;
    }
};

// The subjects as they are after the pending updates: the stored ones with the updated records.
CSubjectIndex SubjectsAfterUpdates(const CSubjectIndex& stored, const CSubjectIndex& updates);

// What changing the stored subjects `before` to `after` and deleting the subjects `deleted`
// removes, judged on the course as the database holds it now (the deletions' own rows are
// deleted by their cascade, DeleteSubjectWithDependants). Throws DbError when a table cannot be
// read.
SubjectTypePlan PlanSubjectTypeChanges(platform::db::Connection& db, const CSubjectIndex& before,
                                       const CSubjectIndex& after, const std::set<QString>& deleted = {});
// Deletes what the plan names, inside the caller's transaction; what is gone already is no
// error.
void ApplySubjectTypePlan(const SubjectTypePlan& plan, platform::db::Connection& db);

}  // namespace entry
