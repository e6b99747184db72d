#include "scheduling/engine/PaikeEngine.h"

#include "data/AssignmentPhase.h"
#include "data/GroupPhase.h"
#include "data/PairPhase.h"
#include "data/ReadingLeadIn.h"
#include "data/RestsOn.h"
#include "data/RecordReaders.h"
#include "data/TableLoader.h"
#include "data/RunLeftOut.h"
#include "data/StrandedPairs.h"
#include "data/UnitsNoRunPlaces.h"
#include "platform/db/DbError.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

// What a run still has to place for the ticked classes: the assignments with the ordinary
// lessons still due, the combined classes and odd/even-week pairs taken into the run, the
// self-study periods, the stored timetable of the whole school, and the total.

bool CPaikeEngine::LoadSchedulingInput() {
    m_GradeSubjects = CGradeSubjectIndex();
    m_TeacherSubjects = CTeacherSubjectIndex();
    m_Hebanke = CHebankeIndex();
    m_Danshuangke = CDanshuangkeIndex();
    m_Zixike = CPairCountList();
    m_HebankeLoaded = CHebankeIndex();
    m_DanshuangkeLoaded = CDanshuangkeIndex();
    m_CourseAll.RemoveAll();
    m_CourseInsert.RemoveAll();
    m_CourseSaved.RemoveAll();
    m_CourseDelete.RemoveAll();
    m_CourseUpdate.RemoveAll();
    m_Uncounted.clear();
    m_LeftOut.clear();
    if (!m_Connection)
        return false;
    platform::db::Connection& db = *m_Connection;
    // The ordinary lessons due before the kept ones are taken off: what the assignments alone ask.
    CTeacherSubjectIndex dueWithoutKept;
    const auto ticked = [this](const QString& banjiID) { return m_CheckedClasses.FindByID(banjiID) >= 0; };

    try {
        m_GradeSubjects.Load(db);
        {
            std::vector<tagTEACHERSUBJECT> assignments =
                data::ReadRows<tagTEACHERSUBJECT>(db, QStringLiteral("TeacherSubject"), data::ReadTeacherSubject);
            std::erase_if(assignments, [&](const tagTEACHERSUBJECT& a) { return !ticked(a.BanjiID); });
            m_TeacherSubjects.Load(assignments);
        }

        // A combined class comes into the run only when every member class is ticked, once.
        CHebankeIndex school;
        school.Load(db);
        for (const tagBANJIINFO& banji : m_CheckedClasses.IDArray()) {
            const int firstOfClass = school.FindFirstBByBanjiID(banji.ID);
            const int lastOfClass = school.FindLastBByBanjiID(banji.ID);
            if (firstOfClass < 0)
                continue;
            for (int i = firstOfClass; i <= lastOfClass; ++i) {
                const QString group = school.GetBAtByBanjiID(i).ID;
                const int first = school.FindFirstBByID(group);
                const int last = school.FindLastBByID(group);
                bool allTicked = first >= 0;
                for (int j = first; allTicked && j <= last; ++j)
                    allTicked = ticked(school.GetBAtByID(j).BanjiID);
                if (!allTicked || m_Hebanke.FindTSByID(group) >= 0)
                    continue;
                const tagHEBANKETS head = school.GetTSByID(group);
                m_Hebanke.InsertTS(head);
                m_HebankeLoaded.InsertTS(head);
                for (int j = first; j <= last; ++j) {
                    const tagHEBANKEBANJIE member = school.GetBAtByID(j);
                    m_Hebanke.InsertB(member);
                    m_HebankeLoaded.InsertB(member);
                }
            }
        }

        // The pairs of the ticked classes with their sides, as loaded and to be lowered.
        {
            std::vector<tagDANSHUANGKEB> pairRows =
                data::ReadRows<tagDANSHUANGKEB>(db, QStringLiteral("DanshuangkeB"), data::ReadDanshuangkeB);
            std::erase_if(pairRows, [&](const tagDANSHUANGKEB& p) { return !ticked(p.BanjiID); });
            std::set<QString> taken;
            for (const tagDANSHUANGKEB& p : pairRows)
                taken.insert(p.ID);
            std::vector<tagDANSHUANGKETS> sides =
                data::ReadRows<tagDANSHUANGKETS>(db, QStringLiteral("DanshuangkeTS"), data::ReadDanshuangkeTS);
            std::erase_if(sides, [&](const tagDANSHUANGKETS& side) { return taken.count(side.ID) == 0; });
            m_Danshuangke.Load(pairRows, sides);
            m_DanshuangkeLoaded.Load(pairRows, sides);
        }
        const CDanshuangkeIndex& pairs = m_DanshuangkeLoaded;

        // The lessons this run took out count as gone, as they will be once it is saved.
        if (m_CourseCleared.IsEmpty()) {
            m_CourseAll.Load(db);
        } else {
            std::vector<tagCOURSEALL> kept;
            data::ForEachCourseAllRow(db, [&](tagCOURSEALL&& lesson) {
                if (m_CourseCleared.FindByID(lesson.ID) < 0)
                    kept.push_back(std::move(lesson));
            });
            m_CourseAll.Load(std::move(kept));
        }
        m_CourseSaved = m_CourseAll;

        // Ordinary lessons still due: what the combined classes (of the whole school) and the
        // pairs of the class already give this teacher, subject and class is not placed again.
        for (int i = m_TeacherSubjects.GetSize() - 1; i >= 0; --i) {
            const tagTEACHERSUBJECT a = m_TeacherSubjects.GetAt(i);
            int covered = 0;
            const int firstHead = school.FindFirstTSByTeacherIDAndSubjectID(a.TeacherID, a.SubjectID);
            const int lastHead = school.FindLastTSByTeacherIDAndSubjectID(a.TeacherID, a.SubjectID);
            for (int h = firstHead; firstHead >= 0 && h <= lastHead; ++h) {
                const tagHEBANKETS head = school.GetTSAtByTeacherID(h);
                const int first = school.FindFirstBByID(head.ID);
                const int last = school.FindLastBByID(head.ID);
                for (int j = first; first >= 0 && j <= last; ++j) {
                    if (school.GetBAtByID(j).BanjiID == a.BanjiID) {
                        covered += std::max(0, head.Jieshu);
                        break;
                    }
                }
            }
            const int firstPair = pairs.FindFirstBByBanjiID(a.BanjiID);
            const int lastPair = pairs.FindLastBByBanjiID(a.BanjiID);
            for (int p = firstPair; firstPair >= 0 && p <= lastPair; ++p) {
                const tagDANSHUANGKEB pair = pairs.GetBAtByBanjiID(p);
                const int first = pairs.FindFirstTSByID(pair.ID);
                const int last = pairs.FindLastTSByID(pair.ID);
                for (int j = first; first >= 0 && j <= last; ++j) {
                    const tagDANSHUANGKETS side = pairs.GetTSAtByID(j);
                    if (side.SubjectID == a.SubjectID && side.TeacherID == a.TeacherID)
                        covered += std::max(0, pair.Jieshu);
                }
            }
            m_TeacherSubjects.SubtractNum(a.TeacherID, a.SubjectID, a.BanjiID, covered);
        }
        dueWithoutKept = m_TeacherSubjects;

        // Self-study periods of the ticked classes, by the grade's class numbers.
        for (int i = 0; i < m_GradeSubjects.GetSize(); ++i) {
            const tagGRADESUBJECT selection = m_GradeSubjects.GetAt(i);
            if (m_Subjects.GetByID(selection.SubjectID).Type != 5)
                continue;
            const tagGRADEINFO grade = m_Grades.GetByID(selection.GradeID);
            if (grade.ID.isEmpty())
                continue;
            for (int n = 1; n <= grade.Banjishu; ++n) {
                const QString banjiID = BanjiIDOfGrade(grade.ID, n);
                if (!ticked(banjiID))
                    continue;
                tagZixike entry;
                entry.BanjiID = banjiID;
                entry.SubjectID = selection.SubjectID;
                entry.Num = selection.Num;
                m_Zixike.Insert(entry);
            }
        }

        // Lessons kept from before count as placed. A combined-class lesson has one row per
        // member class; it fulfils one period of its group however many members are ticked.
        std::set<std::pair<QString, int>> keptGroupSlots;
        for (const tagBANJIINFO& banji : m_CheckedClasses.IDArray()) {
            for (const tagTIMESLICE& slot : m_Timeslices) {
                const int at = m_CourseAll.FindFirstByBanjiIDAndTimeslice(banji.ID, slot);
                if (at < 0)
                    continue;
                const tagCOURSEALL kept = m_CourseAll.GetAtByBanjiID(at);
                switch (kept.Type) {
                case 1: m_TeacherSubjects.SubtractNum(kept.TeacherID, kept.SubjectID, kept.BanjiID, 1); break;
                case 2:
                    if (keptGroupSlots.insert({kept.HebanID, slot.Code()}).second)
                        m_Hebanke.SubtractJieshu(kept.HebanID, 1);
                    break;
                case 3: m_Danshuangke.SubtractJieshu(kept.DanshuangID, 1); break;
                case 4: m_Zixike.SubtractNum(kept.BanjiID, kept.SubjectID, 1); break;
                default: break;
                }
            }
        }
    } catch (const platform::db::DbError& error) {
        ReportDbError(error);
        return false;
    }

    m_Progress = CPaikeProgress();
    // The total counts what some phase places, as the table of what rests on what (RestsOn.h)
    // says: a unit that no phase places adds nothing, since its lessons can never be placed and
    // the opening of the course names it; so does a unit the school's week leaves no period for,
    // a reading the run's option leaves out, and a reading whose main lessons are all kept
    // outside 上午 period 1. Such units are kept in m_Uncounted: whatever of theirs is placed
    // after all (the fixed lessons) joins the total as it is placed. Each is kept in m_LeftOut
    // too, with why, for the summary at the end of the run.
    // A count stored as 0 or less asks for nothing: it must not take lessons off the total.
    int total = 0;
    const ReadingOption option = m_MorningReading.load() == 0 ? ReadingOption::AnyPeriod : ReadingOption::JoinFirst;
    // A reading goes before its main lesson in 上午 period 1 (ReadingLeadIn.h): one still due in
    // the run, which the run may put there, or one kept there whose 早读 slot the kept lessons
    // leave free for the reading's classes and teachers; kept lessons never move.
    const auto keptLeads = [&](const std::vector<QString>& classes, const std::vector<QString>& teachers,
                               const std::function<bool(const tagCOURSEALL&)>& leads) {
        return SomeDayLeadsIn(m_CourseAll, SchoolDays(), classes.front(), [&](const tagCOURSEALL& lesson) {
            return leads(lesson) && ReadingSlotFree(m_CourseAll, lesson.Timeslice.Xingqi, classes, teachers);
        });
    };

    // A placed slot of a group writes one lesson per member class. A morning-reading group
    // needs its reading linked to a main subject and the main group of the same teacher and
    // classes among the groups as loaded. The links are those read when this dialog opened, as
    // the morning-reading phase uses them.
    GroupSurroundings groupsAround{m_Subjects, m_ZhukeZaodu, m_HebankeLoaded, &m_School};
    groupsAround.mainGroupLeads = [&](const tagHEBANKETS& main, const std::vector<QString>& members) {
        return m_Hebanke.GetTSByID(main.ID).Jieshu > 0 ||
               (!members.empty() && keptLeads(members, {main.TeacherID}, [&](const tagCOURSEALL& lesson) {
                    return LeadsGroupReading(lesson, main.TeacherID, main.SubjectID, members, m_HebankeLoaded);
                }));
    };
    for (const tagHEBANKETS& head : m_Hebanke.TSByID().Items()) {
        const int first = m_Hebanke.FindFirstBByID(head.ID);
        const GroupGap gap = GapOfGroup(m_Hebanke, head.ID, groupsAround);
        if (head.Jieshu > 0 && first >= 0 && gap == GroupGap::None) {
            total += head.Jieshu * (m_Hebanke.FindLastBByID(head.ID) - first + 1);
            continue;
        }
        m_Uncounted.insert(uncountedKey(tagCOURSEALL{.HebanID = head.ID, .Type = 2}));
        if (head.Jieshu > 0 && gap != GroupGap::None && gap != GroupGap::NoMembers)
            (gap == GroupGap::MainGroupKept ? m_LeftOut.keptAside : m_LeftOut.noRun)
                .push_back({UnitGroup::Group, GroupShown(m_HebankeLoaded, m_Subjects, m_Classes, m_Teachers, head.ID),
                            GroupGapReason(gap, head, groupsAround, m_Teachers), gap == GroupGap::SchoolPeriods});
    }

    // Self-study and ordinary assignments as their rows say under the run's option for morning
    // reading, the school's week included. An ordinary reading under 尽量与第一节衔接 needs its
    // teacher's own lessons of the main subject in the class, as the assignments give them, and of
    // those one still due in the run or kept in 上午 period 1.
    const SubjectUnitSurroundings unitsAround{
        m_Subjects, m_ZhukeZaodu, m_School,
        [&](const QString& teacher, const QString& banji, const QString& subject) {
            return dueWithoutKept.Contains(tagTEACHERSUBJECT{teacher, banji, subject, 0});
        },
        [&](const QString& teacher, const QString& banji, const QString& subject) {
            return m_TeacherSubjects.Contains(tagTEACHERSUBJECT{teacher, banji, subject, 0}) ||
                   keptLeads({banji}, {teacher}, [&](const tagCOURSEALL& lesson) {
                       return LeadsOrdinaryReading(lesson, teacher, subject);
                   });
        }};
    for (int i = 0; i < m_Zixike.GetSize(); ++i) {
        const tagZixike entry = m_Zixike.GetAt(i);
        const SubjectUnitGap gap = GapOfSubjectUnit(UnitKind::SelfStudy, entry.SubjectID, unitsAround, option);
        if (gap == SubjectUnitGap::None) {
            total += std::max(0, entry.Num);
            continue;
        }
        m_Uncounted.insert(uncountedKey(tagCOURSEALL{.BanjiID = entry.BanjiID, .SubjectID = entry.SubjectID, .Type = 4}));
        if (entry.Num > 0)
            m_LeftOut.noRun.push_back(
                {UnitGroup::SelfStudy,
                 QStringLiteral("%1 %2").arg(m_Classes.GetByID(entry.BanjiID).Quancheng,
                                             m_Subjects.GetByID(entry.SubjectID).Quancheng),
                 SubjectUnitGapReason(gap, UnitKind::SelfStudy, entry.SubjectID, unitsAround, option),
                 gap == SubjectUnitGap::SchoolPeriods});
    }

    // A placed slot of a pair writes one lesson per side: a pair adds what its sides receive,
    // nothing when it has no side (a damaged course). A pair that no phase places adds nothing
    // either: sides no phase places together (a morning-reading or evening-study side beside
    // another type), or morning readings without linked main subjects or without their main
    // pair among the class's pairs as loaded.
    PairSurroundings around{m_Subjects, m_ZhukeZaodu, m_DanshuangkeLoaded, &m_School};
    around.mainPairLeads = [&](const QString& mainPair, const ReadingMains& mains) {
        return m_Danshuangke.GetBByID(mainPair).Jieshu > 0 ||
               keptLeads({m_DanshuangkeLoaded.GetBByID(mainPair).BanjiID}, {mains.oddTeacher, mains.evenTeacher},
                         [&](const tagCOURSEALL& lesson) {
                             return LeadsPairReading(lesson, mains, m_DanshuangkeLoaded);
                         });
    };
    for (int i = 0; i < m_Danshuangke.GetBSize(); ++i) {
        const tagDANSHUANGKEB pair = m_Danshuangke.GetBAtByID(i);
        const int first = m_Danshuangke.FindFirstTSByID(pair.ID);
        const PairGap gap = GapOfPair(m_Danshuangke, pair.ID, around);
        if (pair.Jieshu > 0 && first >= 0 && gap == PairGap::None) {
            total += pair.Jieshu * (m_Danshuangke.FindLastTSByID(pair.ID) - first + 1);
            continue;
        }
        m_Uncounted.insert(uncountedKey(tagCOURSEALL{.DanshuangID = pair.ID, .Type = 3}));
        if (pair.Jieshu > 0 && gap != PairGap::None && gap != PairGap::NoSides)
            (gap == PairGap::MainPairKept ? m_LeftOut.keptAside : m_LeftOut.noRun)
                .push_back({UnitGroup::Pair, PairShown(m_DanshuangkeLoaded, m_Subjects, m_Classes, pair.ID),
                            PairGapReason(gap, SidesOfPair(m_DanshuangkeLoaded, pair.ID), around, m_Teachers),
                            gap == PairGap::SchoolPeriods});
    }

    // An assignment left out is said as the course's questions say it: placed by no option, or
    // by 随便 only; or as left out by what this run keeps.
    for (int i = 0; i < m_TeacherSubjects.GetSize(); ++i) {
        const tagTEACHERSUBJECT a = m_TeacherSubjects.GetAt(i);
        const SubjectUnitGap gap = GapOfAssignment(a, unitsAround, option);
        if (gap == SubjectUnitGap::None) {
            total += a.Num;
            continue;
        }
        m_Uncounted.insert(uncountedKey(
            tagCOURSEALL{.BanjiID = a.BanjiID, .SubjectID = a.SubjectID, .TeacherID = a.TeacherID, .Type = 1}));
        const auto unit = [&](SubjectUnitGap why, ReadingOption under) {
            return UnitNotPlaced{UnitGroup::Assignment, AssignmentShown(a, m_Subjects, m_Classes, m_Teachers),
                                 SubjectUnitGapReason(why, UnitKind::Assignment, a.SubjectID, unitsAround, under),
                                 why == SubjectUnitGap::SchoolPeriods};
        };
        if (gap == SubjectUnitGap::MainLessonsKept)
            m_LeftOut.keptAside.push_back(unit(gap, option));
        else if (GapOfAssignment(a, unitsAround, ReadingOption::AnyPeriod) == SubjectUnitGap::None)
            m_LeftOut.onlyAnyPeriod.push_back(unit(gap, option));
        else
            m_LeftOut.noRun.push_back(unit(GapOfAssignmentUnderAnyOption(a, unitsAround), ReadingOption::AnyPeriod));
    }
    m_Progress.nTotal = total;
    m_Progress.bChanged = 1;  // show the new total at once
    return true;
}
