#pragma once

#include "data/AssignmentPhase.h"
#include "data/EntityIndex.h"
#include "data/DanshuangkeIndex.h"
#include "data/GroupPhase.h"
#include "data/HebankeIndex.h"
#include "data/PairPhase.h"
#include "data/RestsOn.h"
#include "data/RecordReaders.h"
#include "data/SchoolRecord.h"
#include "data/ZhukeZaoduMap.h"
#include "data/TableLoader.h"
#include "platform/db/Connection.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace paike_test {

// What a stored timetable must never break, read back from the course file: every row
// well-formed and matching its group or pair; no class and no teacher twice in one slot beyond
// the member rows of one combined-class lesson, the sides of one pair and a teacher's sides of
// two pairs in opposite weeks; no slot used that the teacher's or the subject's state forbids;
// no assignment, group, pair or self-study count exceeded. Returns one line per violation.
inline QStringList TimetableViolations(platform::db::Connection& db) {
    using namespace data;
    QStringList faults;
    const auto lessons = ReadRows<tagCOURSEALL>(db, QStringLiteral("CourseAll"), ReadCourseAll);
    const auto subjects = ReadRows<tagSUBJECTINFO>(db, QStringLiteral("SubjectInfo"), ReadSubjectInfo);
    const auto assignments = ReadRows<tagTEACHERSUBJECT>(db, QStringLiteral("TeacherSubject"), ReadTeacherSubject);
    const auto heads = ReadRows<tagHEBANKETS>(db, QStringLiteral("HebankeTS"), ReadHebankeTS);
    const auto members = ReadRows<tagHEBANKEBANJIE>(db, QStringLiteral("HebankeB"), ReadHebankeB);
    const auto pairs = ReadRows<tagDANSHUANGKEB>(db, QStringLiteral("DanshuangkeB"), ReadDanshuangkeB);
    const auto sides = ReadRows<tagDANSHUANGKETS>(db, QStringLiteral("DanshuangkeTS"), ReadDanshuangkeTS);
    const auto gradeSubjects = ReadRows<tagGRADESUBJECT>(db, QStringLiteral("GradeSubject"), ReadGradeSubject);
    const auto subjectStates =
        ReadRows<tagSUBJECTRESTIMESLICE>(db, QStringLiteral("SubjectResTimeslice"), ReadSubjectResTimeslice);
    const auto teacherStates =
        ReadRows<tagTEACHERRESTIMESLICE>(db, QStringLiteral("TeacherResTimeslice"), ReadTeacherResTimeslice);
    const auto subjectMost = ReadRows<tagSUBJECTRESMOST>(db, QStringLiteral("SubjectResMost"), ReadSubjectResMost);

    std::map<QString, int> typeOf;
    for (const auto& s : subjects)
        typeOf[s.ID] = s.Type;
    std::map<QString, tagHEBANKETS> headOf;
    for (const auto& h : heads)
        headOf[h.ID] = h;
    std::set<std::pair<QString, QString>> memberships;
    for (const auto& m : members)
        memberships.insert({m.ID, m.BanjiID});
    std::map<QString, tagDANSHUANGKEB> pairOf;
    for (const auto& p : pairs)
        pairOf[p.ID] = p;
    std::set<std::tuple<QString, QString, QString, int>> sideKeys;
    for (const auto& s : sides)
        sideKeys.insert({s.ID, s.TeacherID, s.SubjectID, s.DS});
    std::set<std::tuple<QString, QString, int>> forbiddenSubject;  // grade, subject, slot code
    for (const auto& s : subjectStates)
        if (s.Tag == 4)
            forbiddenSubject.insert({s.GradeID, s.SubjectID, s.Timeslice.Code()});
    std::set<std::pair<QString, int>> forbiddenTeacher;
    for (const auto& t : teacherStates)
        if (t.Tag == 4)
            forbiddenTeacher.insert({t.TeacherID, t.Timeslice.Code()});

    auto describe = [](const tagCOURSEALL& l) {
        return QStringLiteral("%1 (class %2, subject %3, teacher %4, slot %5, type %6)")
            .arg(l.ID, l.BanjiID, l.SubjectID, l.TeacherID)
            .arg(l.Timeslice.Code())
            .arg(l.Type);
    };

    std::set<QString> ids;
    std::map<std::pair<QString, int>, std::vector<tagCOURSEALL>> byClassSlot, byTeacherSlot;
    std::map<std::tuple<QString, QString, QString>, int> perAssignment;
    std::map<QString, std::set<int>> groupSlots, pairSlots;
    std::map<std::pair<QString, QString>, int> zixiPerClass;
    for (const tagCOURSEALL& l : lessons) {
        if (l.ID.size() != 5 || !ids.insert(l.ID).second)
            faults << QStringLiteral("bad or repeated ID: ") + describe(l);
        const int code = l.Timeslice.Code();
        byClassSlot[{l.BanjiID, code}].push_back(l);
        if (!l.TeacherID.isEmpty())
            byTeacherSlot[{l.TeacherID, code}].push_back(l);
        if (forbiddenSubject.count({l.BanjiID.left(3), l.SubjectID, code}))
            faults << QStringLiteral("subject forbidden in its slot: ") + describe(l);
        if (forbiddenTeacher.count({l.TeacherID, code}))
            faults << QStringLiteral("teacher forbidden in the slot: ") + describe(l);
        switch (l.Type) {
        case 1:
            if (!l.HebanID.isEmpty() || !l.DanshuangID.isEmpty() || l.DS != 0 || l.TeacherID.isEmpty())
                faults << QStringLiteral("malformed ordinary lesson: ") + describe(l);
            ++perAssignment[{l.TeacherID, l.SubjectID, l.BanjiID}];
            break;
        case 2: {
            const auto head = headOf.find(l.HebanID);
            if (!l.DanshuangID.isEmpty() || l.DS != 0 || head == headOf.end() ||
                head->second.TeacherID != l.TeacherID || head->second.SubjectID != l.SubjectID ||
                !memberships.count({l.HebanID, l.BanjiID}))
                faults << QStringLiteral("malformed combined-class lesson: ") + describe(l);
            ++perAssignment[{l.TeacherID, l.SubjectID, l.BanjiID}];
            groupSlots[l.HebanID].insert(code);
            break;
        }
        case 3: {
            const auto pair = pairOf.find(l.DanshuangID);
            if (!l.HebanID.isEmpty() || (l.DS != 1 && l.DS != 2) || pair == pairOf.end() ||
                pair->second.BanjiID != l.BanjiID || !sideKeys.count({l.DanshuangID, l.TeacherID, l.SubjectID, l.DS}))
                faults << QStringLiteral("malformed odd/even-week lesson: ") + describe(l);
            ++perAssignment[{l.TeacherID, l.SubjectID, l.BanjiID}];
            pairSlots[l.DanshuangID].insert(code);
            break;
        }
        case 4:
            if (!l.TeacherID.isEmpty() || !l.HebanID.isEmpty() || !l.DanshuangID.isEmpty() || l.DS != 0 ||
                typeOf[l.SubjectID] != 5)
                faults << QStringLiteral("malformed self-study lesson: ") + describe(l);
            ++zixiPerClass[{l.BanjiID, l.SubjectID}];
            break;
        default:
            faults << QStringLiteral("unknown lesson type: ") + describe(l);
        }
    }

    // A class holds one lesson per slot, or the sides of one pair.
    for (const auto& [key, rows] : byClassSlot) {
        if (rows.size() == 1)
            continue;
        std::set<int> weeks;
        bool onePair = true;
        for (const tagCOURSEALL& l : rows)
            onePair = onePair && l.Type == 3 && l.DanshuangID == rows.front().DanshuangID && weeks.insert(l.DS).second;
        if (!onePair)
            faults << QStringLiteral("class %1 twice in slot %2").arg(key.first).arg(key.second);
    }
    // A teacher holds one lesson, the member rows of one group, or at most one side per week.
    for (const auto& [key, rows] : byTeacherSlot) {
        if (rows.size() == 1)
            continue;
        bool oneGroup = true;
        for (const tagCOURSEALL& l : rows)
            oneGroup = oneGroup && l.Type == 2 && l.HebanID == rows.front().HebanID;
        std::set<int> weeks;
        bool oppositeWeeks = true;
        for (const tagCOURSEALL& l : rows)
            oppositeWeeks = oppositeWeeks && l.Type == 3 && weeks.insert(l.DS).second;
        if (!oneGroup && !oppositeWeeks)
            faults << QStringLiteral("teacher %1 twice in slot %2").arg(key.first).arg(key.second);
    }
    // No count above what was asked.
    for (const auto& a : assignments) {
        const auto it = perAssignment.find({a.TeacherID, a.SubjectID, a.BanjiID});
        if (it != perAssignment.end() && it->second > a.Num)
            faults << QStringLiteral("assignment %1/%2/%3: %4 lessons of %5")
                          .arg(a.TeacherID, a.SubjectID, a.BanjiID)
                          .arg(it->second)
                          .arg(a.Num);
    }
    for (const auto& [key, count] : perAssignment) {
        bool asked = false;
        for (const auto& a : assignments)
            asked = asked || (a.TeacherID == std::get<0>(key) && a.SubjectID == std::get<1>(key) &&
                              a.BanjiID == std::get<2>(key));
        if (!asked)
            faults << QStringLiteral("lessons of no assignment: %1/%2/%3")
                          .arg(std::get<0>(key), std::get<1>(key), std::get<2>(key));
    }
    for (const auto& [id, codes] : groupSlots)
        if (int(codes.size()) > headOf[id].Jieshu)
            faults << QStringLiteral("group %1 in %2 slots of %3").arg(id).arg(codes.size()).arg(headOf[id].Jieshu);
    for (const auto& [id, codes] : pairSlots)
        if (int(codes.size()) > pairOf[id].Jieshu)
            faults << QStringLiteral("pair %1 in %2 slots of %3").arg(id).arg(codes.size()).arg(pairOf[id].Jieshu);
    for (const auto& [key, count] : zixiPerClass) {
        int due = 0;
        for (const auto& g : gradeSubjects)
            if (g.GradeID == key.first.left(3) && g.SubjectID == key.second)
                due = g.Num;
        if (count > due)
            faults << QStringLiteral("self-study %1/%2: %3 of %4").arg(key.first, key.second).arg(count).arg(due);
    }
    // The simultaneous limit: however the classes came into a slot (one by one, or the member
    // classes of a combined class at once), the class that came last saw them all, so the
    // classes having a subject in a slot never outnumber the largest limit among their grades
    // (no limit when one of them has none).
    std::map<std::tuple<QString, QString, int>, int> tongshiOf;  // grade, subject, day
    for (const auto& m : subjectMost)
        tongshiOf[{m.GradeID, m.SubjectID, m.Xingqi}] = m.Tongshi;
    std::map<std::pair<QString, int>, std::set<QString>> classesWithSubject;  // subject, slot
    for (const tagCOURSEALL& l : lessons)
        classesWithSubject[{l.SubjectID, l.Timeslice.Code()}].insert(l.BanjiID);
    for (const auto& [key, classes] : classesWithSubject) {
        int largest = 0;
        bool unlimited = false;
        for (const QString& banji : classes) {
            const auto it = tongshiOf.find({banji.left(3), key.first, key.second / 100});
            const int limit = it == tongshiOf.end() ? 0 : it->second;
            unlimited = unlimited || limit == 0;
            largest = std::max(largest, limit);
        }
        if (!unlimited && int(classes.size()) > largest)
            faults << QStringLiteral("subject %1 in %2 classes at %3 under a limit of %4")
                          .arg(key.first)
                          .arg(classes.size())
                          .arg(key.second)
                          .arg(largest);
    }
    return faults;
}

// No class holds more lessons of a subject, nor has more of it assigned, than its grade gives
// (a combined-class lesson counts once for each member class, a pair slot once for each side).
// Returns one line per class and subject beyond it.
inline QStringList GradeBoundViolations(platform::db::Connection& db) {
    using namespace data;
    QStringList faults;
    const auto lessons = ReadRows<tagCOURSEALL>(db, QStringLiteral("CourseAll"), ReadCourseAll);
    const auto assignments = ReadRows<tagTEACHERSUBJECT>(db, QStringLiteral("TeacherSubject"), ReadTeacherSubject);
    const auto gradeSubjects = ReadRows<tagGRADESUBJECT>(db, QStringLiteral("GradeSubject"), ReadGradeSubject);
    std::map<std::pair<QString, QString>, int> given;  // grade, subject
    for (const auto& g : gradeSubjects)
        given[{g.GradeID, g.SubjectID}] = g.Num;
    std::map<std::pair<QString, QString>, int> held, assigned;  // class, subject
    for (const auto& l : lessons)
        ++held[{l.BanjiID, l.SubjectID}];
    for (const auto& a : assignments)
        assigned[{a.BanjiID, a.SubjectID}] += a.Num;
    const auto check = [&](const std::map<std::pair<QString, QString>, int>& counts, const char* what) {
        for (const auto& [key, n] : counts) {
            const auto it = given.find({key.first.left(3), key.second});
            const int due = it == given.end() ? 0 : it->second;
            if (n > due)
                faults << QStringLiteral("class %1 %2 %3 of subject %4, its grade gives %5")
                              .arg(key.first, QString::fromLatin1(what))
                              .arg(n)
                              .arg(key.second)
                              .arg(due);
        }
    };
    check(held, "holds");
    check(assigned, "is assigned");
    return faults;
}

// What no subject holds that its type cannot have: a self-study subject (5) no assignment,
// combined class or pair side, and lessons only without teacher; a link only from a 正课 to a
// 早读; no unit that no phase places, as the table of what rests on what tells it with the
// school's week (an assignment, under either option for morning reading, a grade's self-study, a
// combined class, a pair); every lesson in a part of the day its type goes to
// (早读 at morning reading, 晚自习 in the evening, self-study anywhere, the rest in the morning
// and afternoon; a pair's lessons where both sides go). Returns one line per fault.
inline QStringList SubjectTypeViolations(platform::db::Connection& db) {
    using namespace data;
    QStringList faults;
    CSubjectIndex subjects;
    subjects.Load(db);
    CDanshuangkeIndex pairs;
    pairs.Load(db);
    CZhukeZaoduMap links;
    links.Load(db);
    const auto typeOf = [&](const QString& subject) { return subjects.GetByID(subject).Type; };
    for (const auto& a : ReadRows<tagTEACHERSUBJECT>(db, QStringLiteral("TeacherSubject"), ReadTeacherSubject))
        if (typeOf(a.SubjectID) == 5)
            faults << QStringLiteral("self-study assigned: %1/%2/%3").arg(a.TeacherID, a.SubjectID, a.BanjiID);
    for (const auto& h : ReadRows<tagHEBANKETS>(db, QStringLiteral("HebankeTS"), ReadHebankeTS))
        if (typeOf(h.SubjectID) == 5)
            faults << QStringLiteral("self-study combined class %1").arg(h.ID);
    for (const auto& side : ReadRows<tagDANSHUANGKETS>(db, QStringLiteral("DanshuangkeTS"), ReadDanshuangkeTS))
        if (typeOf(side.SubjectID) == 5)
            faults << QStringLiteral("self-study pair side %1/%2").arg(side.ID, side.SubjectID);
    for (const auto& link : ReadRows<typeZHUKE_ZAODU>(db, QStringLiteral("Zhuke_Zaodu"), ReadZhukeZaodu))
        if (typeOf(link.ZhukeID) != 1 || typeOf(link.ZaoduID) != 3)
            faults << QStringLiteral("link %1→%2 of types %3→%4")
                          .arg(link.ZhukeID, link.ZaoduID)
                          .arg(typeOf(link.ZhukeID))
                          .arg(typeOf(link.ZaoduID));
    CSchoolRecord school;
    school.Load(db);
    const SubjectUnitSurroundings around{subjects, links, school};
    for (const auto& a : ReadRows<tagTEACHERSUBJECT>(db, QStringLiteral("TeacherSubject"), ReadTeacherSubject))
        if (!FindUnitRule(UnitKind::Assignment, {typeOf(a.SubjectID)}, ReadingOption::JoinFirst) ||
            !FindUnitRule(UnitKind::Assignment, {typeOf(a.SubjectID)}, ReadingOption::AnyPeriod) ||
            GapOfSubjectUnitUnderAnyOption(UnitKind::Assignment, a.SubjectID, around) != SubjectUnitGap::None)
            faults << QStringLiteral("assignment %1/%2/%3 that no phase places").arg(a.TeacherID, a.SubjectID, a.BanjiID);
    for (const auto& g : ReadRows<tagGRADESUBJECT>(db, QStringLiteral("GradeSubject"), ReadGradeSubject))
        if (typeOf(g.SubjectID) == 5 &&
            GapOfSubjectUnitUnderAnyOption(UnitKind::SelfStudy, g.SubjectID, around) != SubjectUnitGap::None)
            faults << QStringLiteral("self-study %1 of grade %2 that no phase places").arg(g.SubjectID, g.GradeID);
    CHebankeIndex groups;
    groups.Load(db);
    for (const QString& group : GroupsNoPhasePlaces(groups, subjects, links, &school))
        faults << QStringLiteral("combined class %1 that no phase places").arg(group);
    for (const QString& pair : PairsNoPhasePlaces(pairs, subjects, links, &school))
        faults << QStringLiteral("pair %1 that no phase places").arg(pair);
    const auto partsOf = [](int type) -> std::set<int> {
        switch (type) {
        case 3: return {0};
        case 4: return {3};
        case 5: return {0, 1, 2, 3};
        default: return {1, 2};
        }
    };
    for (const auto& l : ReadRows<tagCOURSEALL>(db, QStringLiteral("CourseAll"), ReadCourseAll)) {
        const int type = typeOf(l.SubjectID);
        std::set<int> parts = partsOf(type);
        if (l.Type == 3) {
            // Both sides go to one slot: the parts both sides' types go to.
            std::set<int> both = parts;
            for (int i = pairs.FindFirstTSByID(l.DanshuangID), last = pairs.FindLastTSByID(l.DanshuangID);
                 i >= 0 && i <= last; ++i) {
                const std::set<int> side = partsOf(typeOf(pairs.GetTSAtByID(i).SubjectID));
                std::erase_if(both, [&](int part) { return side.count(part) == 0; });
            }
            parts = both;
        }
        if ((type == 5) != (l.Type == 4) || parts.count(l.Timeslice.Wubie) == 0)
            faults << QStringLiteral("lesson %1 of class %2, subject %3 of type %4, lesson type %5, in part %6")
                          .arg(l.ID, l.BanjiID, l.SubjectID)
                          .arg(type)
                          .arg(l.Type)
                          .arg(l.Timeslice.Wubie);
    }
    return faults;
}

}  // namespace paike_test
