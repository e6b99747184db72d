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
    school.emplace();
    school->Load(db);
}

std::vector<QString> PairsBuiltOn(const CDanshuangkeIndex& pairs, const tagTEACHERSUBJECT& assignment) {
    std::vector<QString> out;
    // Without a class there is no pair to match.
    const int first = assignment.BanjiID.isEmpty() ? -1 : pairs.FindFirstBByBanjiID(assignment.BanjiID);
    if (first < 0)
        return out;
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
    for (int i = first, last = groups.FindLastTSByTeacherIDAndSubjectID(assignment.TeacherID, assignment.SubjectID);
         i <= last; ++i) {
        const QString groupID = groups.GetTSAtByTeacherID(i).ID;
        if (groups.FindB(groupID, assignment.BanjiID) >= 0)
            out.push_back(groupID);
    }
    return out;
}

CDanshuangkeIndex PairsWithout(const CDanshuangkeIndex& pairs, const std::set<QString>& gone) {
    std::vector<tagDANSHUANGKEB> keptPairs;
    std::vector<tagDANSHUANGKETS> keptSides;
    const auto& allPairs = pairs.BByID().Items();
    const auto& allSides = pairs.TSByID().Items();
    std::copy_if(allPairs.begin(), allPairs.end(), std::back_inserter(keptPairs),
                 [&](const tagDANSHUANGKEB& p) { return gone.count(p.ID) == 0; });
    std::copy_if(allSides.begin(), allSides.end(), std::back_inserter(keptSides),
                 [&](const tagDANSHUANGKETS& s) { return gone.count(s.ID) == 0; });
    CDanshuangkeIndex out;
    out.Load(keptPairs, keptSides);
    return out;
}

CHebankeIndex GroupsWithout(const CHebankeIndex& groups, const std::set<QString>& gone) {
    std::vector<tagHEBANKETS> keptHeads;
    std::vector<tagHEBANKEBANJIE> keptMembers;
    const auto& allHeads = groups.TSByID().Items();
    const auto& allMembers = groups.BByID().Items();
    std::copy_if(allHeads.begin(), allHeads.end(), std::back_inserter(keptHeads),
                 [&](const tagHEBANKETS& h) { return gone.count(h.ID) == 0; });
    std::copy_if(allMembers.begin(), allMembers.end(), std::back_inserter(keptMembers),
                 [&](const tagHEBANKEBANJIE& m) { return gone.count(m.ID) == 0; });
    CHebankeIndex out;
    out.Load(keptHeads, keptMembers);
    return out;
}

PairCourse ChangedPairCourse(const PairCourse& before, const PairCourseChange& change) {
    PairCourse after;
    after.classes = before.classes;
    after.teachers = before.teachers;
    after.school = before.school;
    for (const tagSUBJECTINFO& subject : before.subjects.IDArray()) {
        if (change.subjectsGone.count(subject.ID))
            continue;
        tagSUBJECTINFO kept = subject;
        if (const auto it = change.newTypes.find(subject.ID); it != change.newTypes.end())
            kept.Type = it->second;
        after.subjects.Insert(kept);
    }

    const auto linkGone = [&](const typeZHUKE_ZAODU& link) {
        return change.subjectsGone.count(link.ZhukeID) > 0 || change.subjectsGone.count(link.ZaoduID) > 0 ||
               std::find(change.linksGone.begin(), change.linksGone.end(), link) != change.linksGone.end();
    };
    std::vector<typeZHUKE_ZAODU> links;
    for (const typeZHUKE_ZAODU& link : before.links.byZhukeID().Items())
        if (!linkGone(link))
            links.push_back(link);
    for (const typeZHUKE_ZAODU& link : change.linksAdded)
        if (std::find(links.begin(), links.end(), link) == links.end())
            links.push_back(link);
    after.links.Load(links);

    std::set<QString> pairsGone = change.pairsGone;
    for (const tagDANSHUANGKETS& side : before.pairs.TSByID().Items())
        if (change.subjectsGone.count(side.SubjectID))
            pairsGone.insert(side.ID);
    for (const tagTEACHERSUBJECT& assignment : change.assignmentsGone)
        for (const QString& pair : PairsBuiltOn(before.pairs, assignment))
            pairsGone.insert(pair);
    after.pairs = PairsWithout(before.pairs, pairsGone);

    std::set<QString> groupsGone = change.groupsGone;
    for (const tagHEBANKETS& head : before.groups.TSByID().Items())
        if (change.subjectsGone.count(head.SubjectID))
            groupsGone.insert(head.ID);
    for (const tagTEACHERSUBJECT& assignment : change.assignmentsGone)
        for (const QString& group : GroupsBuiltOn(before.groups, assignment))
            groupsGone.insert(group);
    after.groups = GroupsWithout(before.groups, groupsGone);
    return after;
}

std::vector<QString> PairsStrandedBy(const PairCourse& before, const PairCourseChange& change) {
    const PairCourse after = ChangedPairCourse(before, change);
    const PairSurroundings was{before.subjects, before.links, before.pairs, before.Week()};
    const auto retyped = [&](const QString& pairID) {
        for (const tagDANSHUANGKETS& side : SidesOfPair(after.pairs, pairID))
            if (before.subjects.GetByID(side.SubjectID).Type != after.subjects.GetByID(side.SubjectID).Type)
                return true;
        return false;
    };
    std::vector<QString> out;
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
    QString odd, even;
    for (const tagDANSHUANGKETS& side : SidesOfPair(course.pairs, pairID))
        (side.DS == 1 ? odd : even) = course.subjects.GetByID(side.SubjectID).Quancheng;
    return QStringLiteral("%1 单双课%2:单周 %3,双周 %4")
        .arg(course.classes.GetByID(course.pairs.GetBByID(pairID).BanjiID).Quancheng, pairID, odd, even);
}

QString GroupShown(const PairCourse& course, const QString& groupID) {
    const tagHEBANKETS head = course.groups.GetTSByID(groupID);
    const std::vector<QString> members = MembersOfGroup(course.groups, groupID);
    QStringList classes;
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        classes << course.classes.GetByID(*it).Quancheng;
    return QStringLiteral("合班课%1:%2 %3,%4")
        .arg(groupID, course.subjects.GetByID(head.SubjectID).Quancheng, course.teachers.GetByID(head.TeacherID).Quancheng,
             classes.join(QLatin1Char(' ')));
}

namespace {

QString firstNamed(const std::vector<QString>& ids, const std::function<QString(const QString&)>& shown) {
    constexpr size_t kNamed = 10;  // the first ones make the point
    QStringList named;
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
    if (!units.pairs.empty())
        parts << QStringLiteral("早读单双课%1个(%2)").arg(units.pairs.size()).arg(PairsNamed(course, units.pairs));
    if (!units.groups.empty())
        parts << QStringLiteral("早读合班课%1个(%2)")
                     .arg(units.groups.size())
                     .arg(firstNamed(units.groups, [&](const QString& id) { return GroupShown(course, id); }));
    return parts.join(QStringLiteral("、"));
}

QString WarningNamingStranded(const QString& warning, const PairCourse& course, const StrandedUnits& units) {
    const qsizetype end = warning.lastIndexOf(QStringLiteral(",且不可恢复。"));
    if (units.empty() || end < 0)
        return warning;
    return warning.left(end) + QStringLiteral(",以及依赖它们的") + StrandedNamed(course, units) + warning.mid(end);
}

Stranded FindStranded(platform::db::Connection& db, const PairCourseChange& change) {
    Stranded found;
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
