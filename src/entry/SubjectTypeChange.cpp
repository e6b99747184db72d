#include "entry/SubjectTypeChange.h"

#include "data/CourseLeftovers.h"
#include "data/DanshuangkeIndex.h"
#include "data/PairPhase.h"
#include "data/RecordReaders.h"
#include "data/SubjectTypeRules.h"
#include "data/TableLoader.h"
#include "data/ZhukeZaoduMap.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <iterator>

namespace entry {

CSubjectIndex SubjectsAfterUpdates(const CSubjectIndex& stored, const CSubjectIndex& updates) {
    CSubjectIndex after = stored;
    for (const tagSUBJECTINFO& rec : updates.IDArray())
        if (after.FindByID(rec.ID) >= 0)
            after.Update(rec);
    return after;
}

namespace {

CDanshuangkeIndex pairsWithout(const std::vector<tagDANSHUANGKEB>& pairs, const std::vector<tagDANSHUANGKETS>& sides,
                               const std::set<QString>& gone) {
    std::vector<tagDANSHUANGKEB> keptPairs;
    std::vector<tagDANSHUANGKETS> keptSides;
    std::copy_if(pairs.begin(), pairs.end(), std::back_inserter(keptPairs),
                 [&](const tagDANSHUANGKEB& p) { return gone.count(p.ID) == 0; });
    std::copy_if(sides.begin(), sides.end(), std::back_inserter(keptSides),
                 [&](const tagDANSHUANGKETS& s) { return gone.count(s.ID) == 0; });
    CDanshuangkeIndex out;
    out.Load(keptPairs, keptSides);
    return out;
}

}  // namespace

SubjectTypePlan PlanSubjectTypeChanges(platform::db::Connection& db, const CSubjectIndex& before,
                                       const CSubjectIndex& after) {
    using namespace data;
    SubjectTypePlan plan;
    std::set<QString> changed;
    const std::vector<tagSUBJECTINFO>& subjects = after.IDArray();
    for (auto it = subjects.rbegin(); it != subjects.rend(); ++it) {
        const int at = before.FindByID(it->ID);
        if (at >= 0 && before.GetAt(at).Type != it->Type) {
            plan.changes.push_back({it->ID, before.GetAt(at).Type, it->Type});
            changed.insert(it->ID);
        }
    }
    if (changed.empty())
        return plan;
    const auto isChanged = [&](const QString& subject) { return changed.count(subject) > 0; };
    const auto typeAfter = [&](const QString& subject) { return after.GetByID(subject).Type; };

    const auto assignments = ReadRows<tagTEACHERSUBJECT>(db, QStringLiteral("TeacherSubject"), ReadTeacherSubject);
    const auto heads = ReadRows<tagHEBANKETS>(db, QStringLiteral("HebankeTS"), ReadHebankeTS);
    const auto pairRows = ReadRows<tagDANSHUANGKEB>(db, QStringLiteral("DanshuangkeB"), ReadDanshuangkeB);
    const auto sideRows = ReadRows<tagDANSHUANGKETS>(db, QStringLiteral("DanshuangkeTS"), ReadDanshuangkeTS);
    const auto linkRows = ReadRows<typeZHUKE_ZAODU>(db, QStringLiteral("Zhuke_Zaodu"), ReadZhukeZaodu);
    const auto lessons = ReadRows<tagCOURSEALL>(db, QStringLiteral("CourseAll"), ReadCourseAll);

    // A subject without a teacher keeps no assignment, and so no combined class or pair side.
    for (const tagTEACHERSUBJECT& a : assignments)
        if (isChanged(a.SubjectID) && !SubjectTypeHasTeacher(typeAfter(a.SubjectID)))
            plan.assignments.push_back(a);
    for (const tagHEBANKETS& head : heads)
        if (isChanged(head.SubjectID) && !SubjectTypeHasTeacher(typeAfter(head.SubjectID)))
            plan.groups.insert(head.ID);
    std::set<QString> touchedPairs;
    for (const tagDANSHUANGKETS& side : sideRows) {
        if (!isChanged(side.SubjectID))
            continue;
        touchedPairs.insert(side.ID);
        if (!SubjectTypeHasTeacher(typeAfter(side.SubjectID)))
            plan.pairs.insert(side.ID);
    }

    // Links: a main subject is a 正课, a morning reading a 早读.
    std::vector<typeZHUKE_ZAODU> linksKept;
    for (const typeZHUKE_ZAODU& link : linkRows) {
        const bool mainGoes = isChanged(link.ZhukeID) && !SubjectTypeIsMainOfLink(typeAfter(link.ZhukeID));
        const bool readingGoes = isChanged(link.ZaoduID) && !SubjectTypeIsReadingOfLink(typeAfter(link.ZaoduID));
        (mainGoes || readingGoes ? plan.links : linksKept).push_back(link);
    }

    // Pairs placed before and left without a phase by the new types; then the morning readings
    // that lost their links or their main pair with them. A main pair is a pair of the morning
    // and afternoon, so the readings that go take no main pair with them.
    CDanshuangkeIndex pairsBefore;
    pairsBefore.Load(pairRows, sideRows);
    CZhukeZaoduMap linksBefore;
    linksBefore.Load(linkRows);
    const PairSurroundings old{before, linksBefore, pairsBefore};
    std::set<QString> placedBefore;
    for (const tagDANSHUANGKEB& pair : pairRows)
        if (GapOfPair(pairsBefore, pair.ID, old) == PairGap::None)
            placedBefore.insert(pair.ID);
    for (const QString& id : placedBefore)
        if (PhaseOfPair(pairsBefore, after, id) == PairPhase::None)
            plan.pairs.insert(id);
    CDanshuangkeIndex pairsAfter = pairsWithout(pairRows, sideRows, plan.pairs);
    CZhukeZaoduMap linksAfter;
    linksAfter.Load(linksKept);
    const PairSurroundings now{after, linksAfter, pairsAfter};
    for (const QString& id : placedBefore)
        if (plan.pairs.count(id) == 0 && GapOfPair(pairsAfter, id, now) != PairGap::None)
            plan.pairs.insert(id);
    pairsAfter = pairsWithout(pairRows, sideRows, plan.pairs);

    // Lessons: those of the groups and pairs that go, and those the new types cannot hold.
    for (const tagCOURSEALL& lesson : lessons) {
        if ((lesson.Type == 2 && plan.groups.count(lesson.HebanID)) ||
            (lesson.Type == 3 && plan.pairs.count(lesson.DanshuangID))) {
            ++plan.lessonCount;
            continue;
        }
        const bool touched =
            lesson.Type == 3 ? touchedPairs.count(lesson.DanshuangID) > 0 : isChanged(lesson.SubjectID);
        if (!touched)
            continue;
        const PairPhase phase =
            lesson.Type == 3 ? PhaseOfPair(pairsAfter, after, lesson.DanshuangID) : PairPhase::None;
        if (!LessonSuitsSubjectType(lesson.Type, lesson.Timeslice.Wubie, typeAfter(lesson.SubjectID), phase) &&
            plan.lessons.insert(lesson.ID).second)
            ++plan.lessonCount;
    }
    return plan;
}

void ApplySubjectTypePlan(const SubjectTypePlan& plan, platform::db::Connection& db) {
    for (const tagTEACHERSUBJECT& a : plan.assignments)
        db.Execute(QStringLiteral("DELETE FROM TeacherSubject WHERE TeacherID=? AND SubjectID=? AND BanjiID=?"),
                   {a.TeacherID, a.SubjectID, a.BanjiID});
    for (const QString& group : plan.groups)
        DeleteCombinedClass(group, db);
    for (const QString& pair : plan.pairs)
        DeleteOddEvenPair(pair, db);
    for (const typeZHUKE_ZAODU& link : plan.links)
        DeleteMainSubjectLink(link.ZhukeID, link.ZaoduID, db);
    for (const QString& lesson : plan.lessons)
        if (!lesson.isEmpty())
            db.Execute(QStringLiteral("DELETE FROM CourseAll WHERE ID=?"), {lesson});
}

}  // namespace entry
