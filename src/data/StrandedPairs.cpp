/*
 * Works out which morning-reading odd/even pairs and combined classes a save would strand, names
 * them in the save's question and deletes them. FindStranded loads a PairCourse. UnitsStrandedBy
 * then applies the change with ChangedPairCourse and compares placement before and after.
 * StrandedNamed and WarningNamingStranded turn the stranded IDs into text through PairShown and
 * GroupShown, and DeleteStranded removes them, pairs first. PairsBuiltOn and GroupsBuiltOn widen
 * the removal of an assignment to the units resting on it.
 */
#include "data/StrandedPairs.h"

#include "data/CourseLeftovers.h"
#include "data/GroupPhase.h"
#include "data/PairPhase.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <iterator>

void PairCourse::Load(platform::db::Connection& db) {
    subjects.Load(db);
    links.Load(db);
    pairs.Load(db);
    groups.Load(db);
    classes.Load(db, CInfoIndex::Table::BanjiInfo);
    teachers.Load(db);
    // The school record is emplaced before it is loaded, so Week() gives a pointer after Load.
    school.emplace();
    school->Load(db);
}

std::vector<QString> PairsBuiltOn(const CDanshuangkeIndex& pairs, const tagTEACHERSUBJECT& assignment) {
    std::vector<QString> out;
    // Without a class there is no pair to match.
    const int first = assignment.BanjiID.isEmpty() ? -1 : pairs.FindFirstBByBanjiID(assignment.BanjiID);
    if (first < 0)
        return out;
    // Walks every pair row of the class and skips empty IDs. A pair is kept when any of its sides
    // has the assignment's teacher and subject; any_of stops at the first match, so a pair is
    // pushed once.
    for (int i = first, last = pairs.FindLastBByBanjiID(assignment.BanjiID); i <= last; ++i) {
        const QString pairID = pairs.GetBAtByBanjiID(i).ID;
        if (pairID.isEmpty())
            continue;
        const std::vector<tagDANSHUANGKETS> sides = SidesOfPair(pairs, pairID);
        if (std::any_of(sides.begin(), sides.end(), [&](const tagDANSHUANGKETS& side) {
                return side.TeacherID == assignment.TeacherID && side.SubjectID == assignment.SubjectID;
            }))
            out.push_back(pairID);
    }
    return out;
}

std::vector<QString> GroupsBuiltOn(const CHebankeIndex& groups, const tagTEACHERSUBJECT& assignment) {
    std::vector<QString> out;
    // Without a class there is no member row to match.
    const int first = assignment.BanjiID.isEmpty()
                          ? -1
                          : groups.FindFirstTSByTeacherIDAndSubjectID(assignment.TeacherID, assignment.SubjectID);
    if (first < 0)
        return out;
    // Walks the groups of the teacher and subject and keeps those where FindB finds the
    // assignment's class as a member.
    for (int i = first, last = groups.FindLastTSByTeacherIDAndSubjectID(assignment.TeacherID, assignment.SubjectID);
         i <= last; ++i) {
        const QString groupID = groups.GetTSAtByTeacherID(i).ID;
        if (groups.FindB(groupID, assignment.BanjiID) >= 0)
            out.push_back(groupID);
    }
    return out;
}

namespace {

// The rows of `all` whose ID is not gone, then every row of `added`.
template <typename Row>
std::vector<Row> keptAndAdded(const std::vector<Row>& all, const std::set<QString>& gone,
                              const std::vector<Row>& added) {
    // Kept rows come first in their old order, then the added rows; the added rows are not checked
    // against the kept ones.
    std::vector<Row> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const Row& row) { return gone.count(row.ID) == 0; });
    out.insert(out.end(), added.begin(), added.end());
    return out;
}

}  // namespace

CDanshuangkeIndex PairsWithout(const CDanshuangkeIndex& pairs, const std::set<QString>& gone,
                               const CDanshuangkeIndex& added) {
    CDanshuangkeIndex out;
    // Both row sets of the index are filtered by the same gone IDs, so a removed pair loses all
    // its rows together.
    out.Load(keptAndAdded(pairs.BByID().Items(), gone, added.BByID().Items()),
             keptAndAdded(pairs.TSByID().Items(), gone, added.TSByID().Items()));
    return out;
}

CHebankeIndex GroupsWithout(const CHebankeIndex& groups, const std::set<QString>& gone, const CHebankeIndex& added) {
    CHebankeIndex out;
    out.Load(keptAndAdded(groups.TSByID().Items(), gone, added.TSByID().Items()),
             keptAndAdded(groups.BByID().Items(), gone, added.BByID().Items()));
    return out;
}

PairCourse ChangedPairCourse(const PairCourse& before, const PairCourseChange& change) {
    // Classes, teachers and the week are copied unchanged; only subjects, links, pairs and groups
    // are recomputed.
    PairCourse after;
    after.classes = before.classes;
    after.teachers = before.teachers;
    after.school = before.school;
    // A subject in subjectsGone is dropped even when newTypes lists it; otherwise its type is
    // replaced when newTypes has an entry for it.
    for (const tagSUBJECTINFO& subject : before.subjects.IDArray()) {
        if (change.subjectsGone.count(subject.ID))
            continue;
        tagSUBJECTINFO kept = subject;
        if (const auto it = change.newTypes.find(subject.ID); it != change.newTypes.end())
            kept.Type = it->second;
        after.subjects.Insert(kept);
    }

    // A link goes when either of its subjects goes, or when it equals an entry of linksGone.
    const auto linkGone = [&](const typeZHUKE_ZAODU& link) {
        return change.subjectsGone.count(link.ZhukeID) > 0 || change.subjectsGone.count(link.ZaoduID) > 0 ||
               std::find(change.linksGone.begin(), change.linksGone.end(), link) != change.linksGone.end();
    };
    std::vector<typeZHUKE_ZAODU> links;
    for (const typeZHUKE_ZAODU& link : before.links.byZhukeID().Items())
        if (!linkGone(link))
            links.push_back(link);
    // An added link is appended only if it is not already present, so re-adding a kept link leaves
    // one copy.
    for (const typeZHUKE_ZAODU& link : change.linksAdded)
        if (std::find(links.begin(), links.end(), link) == links.end())
            links.push_back(link);
    after.links.Load(links);

    // Pairs gone are the listed ones, plus every pair with a side of a removed subject, plus the
    // pairs resting on each removed assignment, all looked up in the before index. Groups gone
    // come from the same three sources below.
    std::set<QString> pairsGone = change.pairsGone;
    for (const tagDANSHUANGKETS& side : before.pairs.TSByID().Items())
        if (change.subjectsGone.count(side.SubjectID))
            pairsGone.insert(side.ID);
    for (const tagTEACHERSUBJECT& assignment : change.assignmentsGone)
        for (const QString& pair : PairsBuiltOn(before.pairs, assignment))
            pairsGone.insert(pair);
    after.pairs = PairsWithout(before.pairs, pairsGone, change.pairsAdded);

    std::set<QString> groupsGone = change.groupsGone;
    for (const tagHEBANKETS& head : before.groups.TSByID().Items())
        if (change.subjectsGone.count(head.SubjectID))
            groupsGone.insert(head.ID);
    for (const tagTEACHERSUBJECT& assignment : change.assignmentsGone)
        for (const QString& group : GroupsBuiltOn(before.groups, assignment))
            groupsGone.insert(group);
    after.groups = GroupsWithout(before.groups, groupsGone, change.groupsAdded);
    return after;
}

std::vector<QString> PairsStrandedBy(const PairCourse& before, const PairCourseChange& change) {
    const PairCourse after = ChangedPairCourse(before, change);
    const PairSurroundings was{before.subjects, before.links, before.pairs, before.Week()};
    // True when any side of the pair, as it stands after the change, has a subject whose type
    // differs between before and after. For example, a side whose subject goes from type 3 to type
    // 1 counts the pair as stranded even if the pair was unplaced before.
    const auto retyped = [&](const QString& pairID) {
        for (const tagDANSHUANGKETS& side : SidesOfPair(after.pairs, pairID))
            if (before.subjects.GetByID(side.SubjectID).Type != after.subjects.GetByID(side.SubjectID).Type)
                return true;
        return false;
    };
    std::vector<QString> out;
    // Only pairs that no phase places after the change are candidates. Of these, a pair is kept if
    // GapOfPair on the before course gives PairGap::None, or if a side was retyped; any other
    // unplaced pair stays out.
    for (const QString& id : PairsNoPhasePlaces(after.pairs, after.subjects, after.links, after.Week()))
        if (GapOfPair(before.pairs, id, was) == PairGap::None || retyped(id))
            out.push_back(id);
    return out;
}

std::vector<QString> GroupsStrandedBy(const PairCourse& before, const PairCourseChange& change) {
    const PairCourse after = ChangedPairCourse(before, change);
    const GroupSurroundings was{before.subjects, before.links, before.groups, before.Week()};
    std::vector<QString> out;
    for (const QString& id : GroupsNoPhasePlaces(after.groups, after.subjects, after.links, after.Week())) {
        const QString subject = after.groups.GetTSByID(id).SubjectID;
        // A group is judged retyped through its one subject, which is read from the after index.
        if (GapOfGroup(before.groups, id, was) == GroupGap::None ||
            before.subjects.GetByID(subject).Type != after.subjects.GetByID(subject).Type)
            out.push_back(id);
    }
    return out;
}

StrandedUnits UnitsStrandedBy(const PairCourse& before, const PairCourseChange& change) {
    return {PairsStrandedBy(before, change), GroupsStrandedBy(before, change)};
}

QString PairShown(const PairCourse& course, const QString& pairID) {
    return PairShown(course.pairs, course.subjects, course.classes, pairID);
}

QString PairShown(const CDanshuangkeIndex& pairs, const CSubjectIndex& subjects, const CInfoIndex& classes,
                  const QString& pairID) {
    // A side with DS equal to 1 fills the odd-week name and any other DS fills the even one. If
    // two sides share a DS the later one wins, and a missing side leaves its name empty.
    QString odd, even;
    for (const tagDANSHUANGKETS& side : SidesOfPair(pairs, pairID))
        (side.DS == 1 ? odd : even) = subjects.GetByID(side.SubjectID).Quancheng;
    return QStringLiteral("%1 单双课%2:单周 %3,双周 %4")
        .arg(classes.GetByID(pairs.GetBByID(pairID).BanjiID).Quancheng, pairID, odd, even);
}

QString GroupShown(const PairCourse& course, const QString& groupID) {
    return GroupShown(course.groups, course.subjects, course.classes, course.teachers, groupID);
}

QString GroupShown(const CHebankeIndex& groups, const CSubjectIndex& subjects, const CInfoIndex& classes,
                   const CTeacherIndex& teachers, const QString& groupID) {
    const tagHEBANKETS head = groups.GetTSByID(groupID);
    const std::vector<QString> members = MembersOfGroup(groups, groupID);
    QStringList names;
    // Class names are listed in the reverse of MembersOfGroup's order.
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        names << classes.GetByID(*it).Quancheng;
    return QStringLiteral("合班课%1:%2 %3,%4")
        .arg(groupID, subjects.GetByID(head.SubjectID).Quancheng, teachers.GetByID(head.TeacherID).Quancheng,
             names.join(QLatin1Char(' ')));
}

namespace {

QString firstNamed(const std::vector<QString>& ids, const std::function<QString(const QString&)>& shown) {
    constexpr size_t kNamed = 10;  // the first ones make the point
    QStringList named;
    // Shows at most ten entries joined by ';' and adds '……' only when more remain. For example, 12
    // IDs show ten and the ellipsis, while 10 IDs show ten and no ellipsis.
    for (size_t i = 0; i < ids.size() && i < kNamed; ++i)
        named << shown(ids[i]);
    return named.join(QStringLiteral(";")) + (ids.size() > kNamed ? QStringLiteral("……") : QString());
}

}  // namespace

QString PairsNamed(const PairCourse& course, const std::vector<QString>& ids) {
    return firstNamed(ids, [&](const QString& id) { return PairShown(course, id); });
}

QString StrandedNamed(const PairCourse& course, const StrandedUnits& units) {
    QStringList parts;
    // Each kind is named only when it has units, so with groups alone there is one part and no
    // '、'.
    if (!units.pairs.empty())
        parts << QStringLiteral("早读单双课%1个(%2)").arg(units.pairs.size()).arg(PairsNamed(course, units.pairs));
    if (!units.groups.empty())
        parts << QStringLiteral("早读合班课%1个(%2)")
                     .arg(units.groups.size())
                     .arg(firstNamed(units.groups, [&](const QString& id) { return GroupShown(course, id); }));
    return parts.join(QStringLiteral("、"));
}

QString WarningNamingStranded(const QString& warning, const PairCourse& course, const StrandedUnits& units) {
    // The names go before the last occurrence of the fixed ending. For example '删除A,且不可恢复。'
    // becomes '删除A,以及依赖它们的早读单双课1个(…),且不可恢复。'. With no units, or without that ending, the warning
    // is returned as given.
    const qsizetype end = warning.lastIndexOf(QStringLiteral(",且不可恢复。"));
    if (units.empty() || end < 0)
        return warning;
    return warning.left(end) + QStringLiteral(",以及依赖它们的") + StrandedNamed(course, units) + warning.mid(end);
}

Stranded FindStranded(platform::db::Connection& db, const PairCourseChange& change) {
    Stranded found;
    // The course is read first, so the change is judged against what the database holds now.
    found.before.Load(db);
    found.units = UnitsStrandedBy(found.before, change);
    return found;
}

void DeleteStranded(const StrandedUnits& units, platform::db::Connection& db) {
    for (const QString& id : units.pairs)
        DeleteOddEvenPair(id, db);
    for (const QString& id : units.groups)
        DeleteCombinedClass(id, db);
}
