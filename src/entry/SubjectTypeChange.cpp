/*
 * Works out what retyping subjects and deleting others in one save removes, and later deletes it.
 * SubjectsAfterUpdates gives the edited subjects. PlanSubjectTypeChanges compares these with the
 * stored ones and reads the course tables as they are now. It fills a plan with the assignments,
 * groups, pairs, links, stranded units and lessons that go, plus the texts the question shows.
 * ApplySubjectTypePlan deletes them inside the caller's transaction, so the plan must be made
 * before the save alters those tables.
 */
#include "entry/SubjectTypeChange.h"

#include "data/CourseLeftovers.h"
#include "data/DanshuangkeIndex.h"
#include "data/PairPhase.h"
#include "data/RecordReaders.h"
#include "data/StrandedPairs.h"
#include "data/SubjectTypeRules.h"
#include "data/TableLoader.h"
#include "data/ZhukeZaoduMap.h"
#include "platform/db/Connection.h"

namespace entry {

// Only updates of subjects already stored are applied; an update whose ID the stored index lacks
// is skipped, so the result holds the stored subjects and no others.
CSubjectIndex SubjectsAfterUpdates(const CSubjectIndex& stored, const CSubjectIndex& updates) {
    CSubjectIndex after = stored;
    for (const tagSUBJECTINFO& rec : updates.IDArray())
        if (after.FindByID(rec.ID) >= 0)
            after.Update(rec);
    return after;
}

SubjectTypePlan PlanSubjectTypeChanges(platform::db::Connection& db, const CSubjectIndex& before,
                                       const CSubjectIndex& after, const std::set<QString>& deleted) {
    using namespace data;
    SubjectTypePlan plan;
    std::set<QString> changed;
    PairCourseChange pairChange;
    pairChange.subjectsGone = deleted;
    const std::vector<tagSUBJECTINFO>& subjects = after.IDArray();
    for (auto it = subjects.rbegin(); it != subjects.rend(); ++it) {
        const int at = before.FindByID(it->ID);
        // A subject counts as changed only when it was stored, its type differs and it is not
        // deleted in this same save; a deleted subject's rows go through its own cascade instead.
        if (at >= 0 && before.GetAt(at).Type != it->Type && deleted.count(it->ID) == 0) {
            plan.changes.push_back({it->ID, before.GetAt(at).Type, it->Type});
            changed.insert(it->ID);
            pairChange.newTypes[it->ID] = it->Type;
        }
    }
    // With nothing changed and nothing deleted, no table is read and the plan stays empty.
    if (changed.empty() && deleted.empty())
        return plan;
    const auto isChanged = [&](const QString& subject) { return changed.count(subject) > 0; };
    const auto typeAfter = [&](const QString& subject) { return after.GetByID(subject).Type; };

    // These rows are read anew from the database, not taken from the dialog's loaded indexes.
    const auto assignments = ReadRows<tagTEACHERSUBJECT>(db, QStringLiteral("TeacherSubject"), ReadTeacherSubject);
    const auto heads = ReadRows<tagHEBANKETS>(db, QStringLiteral("HebankeTS"), ReadHebankeTS);
    const auto pairRows = ReadRows<tagDANSHUANGKEB>(db, QStringLiteral("DanshuangkeB"), ReadDanshuangkeB);
    const auto sideRows = ReadRows<tagDANSHUANGKETS>(db, QStringLiteral("DanshuangkeTS"), ReadDanshuangkeTS);
    const auto linkRows = ReadRows<typeZHUKE_ZAODU>(db, QStringLiteral("Zhuke_Zaodu"), ReadZhukeZaodu);

    // A subject without a teacher keeps no assignment, and so no combined class or pair side.
    for (const tagTEACHERSUBJECT& a : assignments)
        if (isChanged(a.SubjectID) && !SubjectTypeHasTeacher(typeAfter(a.SubjectID)))
            plan.assignments.push_back(a);
    // A combined class goes whole when its head row names a changed subject whose new type has no
    // teacher.
    for (const tagHEBANKETS& head : heads)
        if (isChanged(head.SubjectID) && !SubjectTypeHasTeacher(typeAfter(head.SubjectID)))
            plan.groups.insert(head.ID);
    // touchedPairs holds every pair with a side of a changed subject, whether or not the new type
    // has a teacher; these are the pairs rechecked for a phase below and whose lessons are judged.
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
    // A link goes when either its main subject or its reading was retyped to a type that cannot
    // stand on that side of it.
    for (const typeZHUKE_ZAODU& link : linkRows) {
        const bool mainGoes = isChanged(link.ZhukeID) && !SubjectTypeIsMainOfLink(typeAfter(link.ZhukeID));
        const bool readingGoes = isChanged(link.ZaoduID) && !SubjectTypeIsReadingOfLink(typeAfter(link.ZaoduID));
        (mainGoes || readingGoes ? plan.links : linksKept).push_back(link);
    }

    // Every pair with a side of a changed subject is judged against the new types, whatever it
    // was before: two sides of different parts of the day go. Then the pairs the removals leave
    // unplaced (morning readings that lost their link or their main pair, or retyped into a
    // reading pair without them) go with them.
    PairCourse course;
    // The course is built from the stored subjects and the rows as read; the phase checks below
    // pass the edited subjects separately.
    course.subjects = before;
    course.links.Load(linkRows);
    course.pairs.Load(pairRows, sideRows);
    course.groups.Load(db);
    course.classes.Load(db, CInfoIndex::Table::BanjiInfo);
    course.teachers.Load(db);
    // For example, a pair whose two sides the new types put into different parts of the day gets
    // PairPhase::None here and is deleted whole.
    for (const QString& id : touchedPairs)
        if (PhaseOfPair(course.pairs, after, id) == PairPhase::None)
            plan.pairs.insert(id);
    pairChange.linksGone = plan.links;
    pairChange.pairsGone = plan.pairs;
    pairChange.groupsGone = plan.groups;
    pairChange.assignmentsGone = plan.assignments;
    plan.pairsShown = PairsNamed(course, std::vector<QString>(plan.pairs.begin(), plan.pairs.end()));
    // Stranded units are judged with every removal planned so far, the deleted subjects and the
    // new types together.
    plan.stranded = UnitsStrandedBy(course, pairChange);
    plan.strandedShown = StrandedNamed(course, plan.stranded);
    {
        CourseUnits unitsBefore;
        unitsBefore.Load(db);
        unitsBefore.subjects = before;
        plan.left = UnitsLeftByChange(unitsBefore, ChangedCourseUnits(unitsBefore, pairChange, plan.stranded));
    }
    // pairsGone joins the directly deleted pairs with the stranded ones, so the remaining pairs'
    // phases and the skipped lessons take both into account.
    std::set<QString> pairsGone = plan.pairs;
    pairsGone.insert(plan.stranded.pairs.begin(), plan.stranded.pairs.end());
    const std::set<QString> groupsStranded(plan.stranded.groups.begin(), plan.stranded.groups.end());
    if (changed.empty())
        return plan;  // deletions alone retype no lesson: the lesson table need not be read
    const CDanshuangkeIndex pairsAfter = PairsWithout(course.pairs, pairsGone);

    // Lessons: those of the groups and pairs that go, and those the new types cannot hold.
    for (const tagCOURSEALL& lesson : ReadRows<tagCOURSEALL>(db, QStringLiteral("CourseAll"), ReadCourseAll)) {
        // A lesson of type 2 belongs to the combined class in HebanID and one of type 3 to the
        // pair in DanshuangID; lessons of groups and pairs deleted here are counted but not listed
        // by ID.
        if ((lesson.Type == 2 && plan.groups.count(lesson.HebanID)) ||
            (lesson.Type == 3 && plan.pairs.count(lesson.DanshuangID))) {
            ++plan.lessonCount;
            continue;
        }
        if ((lesson.Type == 3 && pairsGone.count(lesson.DanshuangID)) ||
            (lesson.Type == 2 && groupsStranded.count(lesson.HebanID)))
            continue;  // a stranded pair's or group's lessons go with it, named with it
        const bool touched =
            lesson.Type == 3 ? touchedPairs.count(lesson.DanshuangID) > 0 : isChanged(lesson.SubjectID);
        if (!touched)
            continue;
        const PairPhase phase =
            lesson.Type == 3 ? PhaseOfPair(pairsAfter, after, lesson.DanshuangID) : PairPhase::None;
        // The insert's result keeps a lesson ID that is read twice from being counted twice.
        if (!LessonSuitsSubjectType(lesson.Type, lesson.Timeslice.Wubie, typeAfter(lesson.SubjectID), phase) &&
            plan.lessons.insert(lesson.ID).second)
            ++plan.lessonCount;
    }
    return plan;
}

// Deletes in this order: assignments, combined classes, pairs, stranded units, links, then the
// single lessons, skipping empty lesson IDs.
void ApplySubjectTypePlan(const SubjectTypePlan& plan, platform::db::Connection& db) {
    for (const tagTEACHERSUBJECT& a : plan.assignments)
        db.Execute(QStringLiteral("DELETE FROM TeacherSubject WHERE TeacherID=? AND SubjectID=? AND BanjiID=?"),
                   {a.TeacherID, a.SubjectID, a.BanjiID});
    for (const QString& group : plan.groups)
        DeleteCombinedClass(group, db);
    for (const QString& pair : plan.pairs)
        DeleteOddEvenPair(pair, db);
    DeleteStranded(plan.stranded, db);
    for (const typeZHUKE_ZAODU& link : plan.links)
        DeleteMainSubjectLink(link.ZhukeID, link.ZaoduID, db);
    for (const QString& lesson : plan.lessons)
        if (!lesson.isEmpty())
            db.Execute(QStringLiteral("DELETE FROM CourseAll WHERE ID=?"), {lesson});
}

}  // namespace entry
