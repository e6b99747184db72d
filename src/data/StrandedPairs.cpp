#include "data/StrandedPairs.h"

#include "data/CourseLeftovers.h"
#include "data/PairPhase.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

void PairCourse::Load(platform::db::Connection& db) {
    subjects.Load(db);
    links.Load(db);
    pairs.Load(db);
    classes.Load(db, CInfoIndex::Table::BanjiInfo);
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

PairCourse ChangedPairCourse(const PairCourse& before, const PairCourseChange& change) {
    PairCourse after;
    after.classes = before.classes;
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
    return after;
}

std::vector<QString> PairsStrandedBy(const PairCourse& before, const PairCourseChange& change) {
    const PairCourse after = ChangedPairCourse(before, change);
    const PairSurroundings was{before.subjects, before.links, before.pairs};
    const auto retyped = [&](const QString& pairID) {
        for (const tagDANSHUANGKETS& side : SidesOfPair(after.pairs, pairID))
            if (before.subjects.GetByID(side.SubjectID).Type != after.subjects.GetByID(side.SubjectID).Type)
                return true;
        return false;
    };
    std::vector<QString> out;
    for (const QString& id : PairsNoPhasePlaces(after.pairs, after.subjects, after.links))
        if (GapOfPair(before.pairs, id, was) == PairGap::None || retyped(id))
            out.push_back(id);
    return out;
}

QString PairShown(const PairCourse& course, const QString& pairID) {
    QString odd, even;
    for (const tagDANSHUANGKETS& side : SidesOfPair(course.pairs, pairID))
        (side.DS == 1 ? odd : even) = course.subjects.GetByID(side.SubjectID).Quancheng;
    return QStringLiteral("%1 单双课%2:单周 %3,双周 %4")
        .arg(course.classes.GetByID(course.pairs.GetBByID(pairID).BanjiID).Quancheng, pairID, odd, even);
}

QString PairsNamed(const PairCourse& course, const std::vector<QString>& ids) {
    constexpr size_t kNamed = 10;  // the first ones make the point
    QStringList shown;
    for (size_t i = 0; i < ids.size() && i < kNamed; ++i)
        shown << PairShown(course, ids[i]);
    return shown.join(QStringLiteral(";")) + (ids.size() > kNamed ? QStringLiteral("……") : QString());
}

QString StrandedPairsNamed(const PairCourse& course, const std::vector<QString>& ids) {
    if (ids.empty())
        return {};
    return QStringLiteral("早读单双课%1个(%2)").arg(ids.size()).arg(PairsNamed(course, ids));
}

QString WarningNamingStrandedPairs(const QString& warning, const PairCourse& course, const std::vector<QString>& ids) {
    const qsizetype end = warning.lastIndexOf(QStringLiteral(",且不可恢复。"));
    if (ids.empty() || end < 0)
        return warning;
    return warning.left(end) + QStringLiteral(",以及依赖它们的") + StrandedPairsNamed(course, ids) + warning.mid(end);
}

StrandedPairs FindStrandedPairs(platform::db::Connection& db, const PairCourseChange& change) {
    StrandedPairs found;
    found.before.Load(db);
    found.ids = PairsStrandedBy(found.before, change);
    return found;
}

void DeleteStrandedPairs(const std::vector<QString>& ids, platform::db::Connection& db) {
    for (const QString& id : ids)
        DeleteOddEvenPair(id, db);
}
