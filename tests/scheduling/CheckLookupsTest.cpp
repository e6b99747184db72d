/*
 * Compares the engine's constraint checks with a reference built here from the plain lookup
 * functions, on a generated two-grade school whose timetable a full scheduling run has filled.
 * Reference derives from the engine to reach its protected counters, and its methods each recount
 * one constraint from the stored rows. The test first writes limits of several kinds into the
 * database with different values per grade. It then loads the tables, runs the scheduler with a
 * fixed tick, and asks every check about every slot for every teacher-subject-class assignment,
 * failing at the first disagreement.
 */
#include "EngineFixture.h"
#include "ScriptedRand.h"

#include "SchoolGenerator.h"

#include "data/FieldReaders.h"
#include "platform/db/Command.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace paike_test;

namespace {

// The engine's counting helpers, for a reference built from the plain lookups.
struct Reference : CPaikeEngine {
    using CPaikeEngine::CPaikeEngine;
    using CPaikeEngine::CountBanjiSubjectInPart;
    using CPaikeEngine::CountTeacherLessonsInPart;

    // The availability answer is graded rather than yes or no: a stored tag of 4 refuses the slot,
    // and any other tag t gives t+1. For example, tag 0 gives 1 and tag 3 gives 4.
    int SubjectAvailable(const QString& s, const QString& c, tagTIMESLICE slot) const {
        const int tag = LookupSubjectResTimeslice(m_SubjectResTimeslice, GradeOfClass(c), s, slot).Tag;
        return tag == 4 ? 0 : tag + 1;
    }
    // Each method returns 1 when the slot is allowed and 0 when it is refused.
    int SubjectDaily(const QString& s, const QString& c, tagTIMESLICE slot) const {
        const tagSUBJECTRESMOST row = LookupSubjectResMost(m_SubjectResMost, GradeOfClass(c), s, slot.Xingqi);
        const int most = row.MostByWubie[slot.Wubie];
        // A non-zero limit for the slot's part of the day refuses the slot once the class already
        // has that many lessons of the subject in that part on that day; a limit of 0 means no
        // limit.
        if (most != 0 && CountBanjiSubjectInPart(c, s, slot.Xingqi, slot.Wubie) >= most)
            return 0;
        if (row.QuantianMost == 0)
            return 1;
        // Subjects of type 3 or 4 are exempt from the whole-day limit.
        const int type = m_Subjects.GetByID(s).Type;
        if (type == 3 || type == 4)
            return 1;
        // The whole-day limit counts only parts 1 and 2. For example, with a limit of 3, two
        // morning lessons and one afternoon lesson refuse the slot.
        return CountBanjiSubjectInPart(c, s, slot.Xingqi, 1) + CountBanjiSubjectInPart(c, s, slot.Xingqi, 2) <
                       row.QuantianMost
                   ? 1
                   : 0;
    }
    // The simultaneous limit counts every class of the school, not just this grade, that has the
    // subject in this exact slot.
    int SubjectSimultaneous(const QString& s, const QString& c, tagTIMESLICE slot) const {
        const int most = LookupSubjectResMost(m_SubjectResMost, GradeOfClass(c), s, slot.Xingqi).Tongshi;
        int count = 0;
        for (const tagBANJIINFO& banji : m_Classes.IDArray())
            count += m_CourseAll.HasBanjiSubjectAt(banji.ID, s, slot) ? 1 : 0;
        return most == 0 || count < most ? 1 : 0;
    }
    // The same part and period are counted across each school day of the week for this class.
    int SubjectPeriodWeekly(const QString& s, const QString& c, tagTIMESLICE slot) const {
        const int most =
            LookupSubjectTimesliceMost(m_SubjectTimesliceMost, GradeOfClass(c), s, slot.Wubie, slot.Kejie).MostNum;
        int count = 0;
        for (const int day : m_School.XingqiList)
            count += m_CourseAll.HasBanjiSubjectAt(c, s, tagTIMESLICE{day, slot.Kejie, slot.Wubie}) ? 1 : 0;
        return most == 0 || count < most ? 1 : 0;
    }
    // Lessons are summed over the whole part on each school day, so the limit is per week, not per
    // period.
    int SubjectPartWeekly(const QString& s, const QString& c, tagTIMESLICE slot) const {
        const int most = LookupSubjectWubieMost(m_SubjectWubieMost, GradeOfClass(c), s, slot.Wubie).MostNum;
        int count = 0;
        for (const int day : m_School.XingqiList)
            count += CountBanjiSubjectInPart(c, s, day, slot.Wubie);
        return most == 0 || count < most ? 1 : 0;
    }
    // Unlike the subject check, a teacher's availability is plain 1 or 0; only tag 4 refuses.
    int TeacherAvailable(const QString& t, tagTIMESLICE slot) const {
        return m_TeacherResTimeslice.GetByTeacherIDAndTimeslice(t, slot).Tag == 4 ? 0 : 1;
    }
    int TeacherPeriodWeekly(const QString& t, tagTIMESLICE slot) const {
        const int most = m_TeacherTimesliceMost.Get(t, slot.Wubie, slot.Kejie).MostNum;
        int count = 0;
        for (const int day : m_School.XingqiList)
            count += m_CourseAll.HasTeacherLessonAt(t, tagTIMESLICE{day, slot.Kejie, slot.Wubie}) ? 1 : 0;
        return most == 0 || count < most ? 1 : 0;
    }
    // The teacher's weekly part limit is read by teacher and part alone, with no grade involved.
    int TeacherPartWeekly(const QString& t, tagTIMESLICE slot) const {
        const int most = m_TeacherWubieMost.Get(t, slot.Wubie).MostNum;
        int count = 0;
        for (const int day : m_School.XingqiList)
            count += CountTeacherLessonsInPart(t, day, slot.Wubie);
        return most == 0 || count < most ? 1 : 0;
    }
    // With the default options: neither morning reading nor evening study counts toward a day.
    int TeacherDaily(const QString& t, tagTIMESLICE slot) const {
        // Parts 0 and 3 are exempt from the whole-day limit, but they still meet the per-part
        // limit above.
        const tagTEACHERRESMOST row = LookupTeacherResMost(m_TeacherResMost, t, slot.Xingqi);
        const int most = row.MostByWubie[slot.Wubie];
        if (most != 0 && CountTeacherLessonsInPart(t, slot.Xingqi, slot.Wubie) >= most)
            return 0;
        if (row.QuantianMost == 0 || slot.Wubie == 0 || slot.Wubie == 3)
            return 1;
        return CountTeacherLessonsInPart(t, slot.Xingqi, 1) + CountTeacherLessonsInPart(t, slot.Xingqi, 2) <
                       row.QuantianMost
                   ? 1
                   : 0;
    }
};

}  // namespace

// The checks read their limits straight from the stored rows and remember the grade of the last
// class; every answer must be the one the plain copying lookups give, for classes of different
// grades asked about in turn, on a timetable a whole run has filled.
TEST(CheckLookups, EveryCheckAgreesWithThePlainLookupsOnAFilledTimetable) {
    // The temporary directory removes the generated database when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("school.db"));
    school_generator::SchoolSize size = school_generator::SmallSchool();
    size.grades = 2;
    // The generator is given a fixed seed of 5, so every run starts from the same school.
    school_generator::GenerateSchool(path, size, 5);
    {
        // Limits of every kind, different in the two grades, so that each lookup finds rows and a
        // wrong grade gives a wrong answer.
        platform::db::Connection db;
        db.Open(path);
        // Subject 002 of grade 002 gets a limit of one lesson in the morning and one in the
        // afternoon.
        db.Execute(QStringLiteral("UPDATE SubjectResMost SET MorMostNum = ?, AftMostNum = ? WHERE SubjectID = ? "
                                  "AND GradeID = ?"),
                   {1, 1, QStringLiteral("002"), QStringLiteral("002")});
        // Four slots are forbidden (tag 4) for subject 003 in grade 002 only.
        for (const int code : {111, 212, 313, 414})
            db.Execute(QStringLiteral("INSERT INTO SubjectResTimeslice (GradeID, SubjectID, Timeslice, Tag) "
                                      "VALUES (?, ?, ?, ?)"),
                       {QStringLiteral("002"), QStringLiteral("003"), code, 4});
        // Every teacher row gets a morning limit of 2.
        db.Execute(QStringLiteral("UPDATE TeacherResMost SET MorMostNum = ?"), {2});
        platform::db::Command subjectPeriod(db, QStringLiteral("INSERT INTO SubjectTimesliceMost (GradeID, SubjectID, "
                                                               "Wubie, Kejie, MostNum) VALUES (?, ?, ?, ?, ?)"));
        platform::db::Command subjectPart(
            db, QStringLiteral("INSERT INTO SubjectWubieMost (GradeID, SubjectID, Wubie, MostNum) VALUES (?, ?, ?, ?)"));
        // The per-period limit is set for grade 001, and the per-part limit below for grade 002,
        // so a check that used the wrong grade would give a different answer.
        subjectPeriod.Execute({QStringLiteral("001"), QStringLiteral("003"), 1, 1, 2});
        subjectPart.Execute({QStringLiteral("002"), QStringLiteral("004"), 2, 2});
        // Every teacher gets the same per-period and per-part limits from a single INSERT ...
        // SELECT over TeacherInfo.
        db.Execute(QStringLiteral("INSERT INTO TeacherTimesliceMost (TeacherID, Wubie, Kejie, MostNum) "
                                  "SELECT ID, ?, ?, ? FROM TeacherInfo"),
                   {1, 4, 1});
        db.Execute(QStringLiteral("INSERT INTO TeacherWubieMost (TeacherID, Wubie, MostNum) SELECT ID, ?, ? FROM TeacherInfo"),
                   {2, 6});
    }
    // The writing connection goes out of scope at the end of the block, before the engine's own
    // connection opens the file.
    platform::db::Connection db;
    db.Open(path);
    Reference e(&db);
    // Any message the engine raises is answered with 1 without showing a box.
    e.m_ShowMessage = [](const QString&, const QString&, unsigned) { return 1; };
    ASSERT_TRUE(e.LoadCourseTables());
    TickEveryClass(e);
    // Fixing the tick fixes the random ordering of candidates, so the filled timetable is the same
    // on every run.
    FixedTick tick(3);
    e.BeginRun();
    // The scheduling run is called directly on this thread, so it completes before the counts
    // below are read.
    e.SchedulingThread();
    // More than 100 placed lessons make sure the counting checks see real, non-zero counts.
    ASSERT_GT(e.m_CourseAll.GetCount(), 100);

    // Every assignment of the school, the classes of both grades interleaved.
    std::vector<tagTEACHERSUBJECT> assignments;
    platform::db::Recordset rows(db, QStringLiteral("SELECT TeacherID, SubjectID, BanjiID FROM TeacherSubject"));
    for (; !rows.IsEOF(); rows.MoveNext())
        assignments.push_back({VariantToString(rows.GetCollect(QStringLiteral("TeacherID"))),
                               VariantToString(rows.GetCollect(QStringLiteral("BanjiID"))),
                               VariantToString(rows.GetCollect(QStringLiteral("SubjectID"))), 0});
    // Sorting by the class part of the ID alternates grades, for example 00101, 00201, 00102, and
    // so on, so consecutive checks switch grade; the stable sort keeps database order among equal
    // keys.
    std::stable_sort(assignments.begin(), assignments.end(), [](const auto& a, const auto& b) {
        return a.BanjiID.mid(3) < b.BanjiID.mid(3);  // class 1 of each grade, then class 2, …
    });
    int compared = 0;
    for (const tagTEACHERSUBJECT& a : assignments) {
        const QString& t = a.TeacherID;
        const QString& s = a.SubjectID;
        const QString& c = a.BanjiID;
        // Every timeslice is asked about, including slots the run left empty.
        for (const tagTIMESLICE& slot : e.m_Timeslices) {
            const QString where = QStringLiteral("%1/%2/%3 at %4").arg(t, s, c).arg(slot.Code());
            ASSERT_EQ(e.IsSubjectAvailable(s, c, slot), e.SubjectAvailable(s, c, slot)) << where.toStdString();
            ASSERT_EQ(e.CheckSubjectDaily(s, c, slot, 1), e.SubjectDaily(s, c, slot)) << where.toStdString();
            ASSERT_EQ(e.CheckSubjectSimultaneous(s, c, slot), e.SubjectSimultaneous(s, c, slot)) << where.toStdString();
            ASSERT_EQ(e.CheckSubjectPeriodWeekly(s, c, slot), e.SubjectPeriodWeekly(s, c, slot)) << where.toStdString();
            ASSERT_EQ(e.CheckSubjectPartWeekly(s, c, slot), e.SubjectPartWeekly(s, c, slot)) << where.toStdString();
            ASSERT_EQ(e.IsTeacherAvailable(t, slot), e.TeacherAvailable(t, slot)) << where.toStdString();
            ASSERT_EQ(e.CheckTeacherPeriodWeekly(t, slot), e.TeacherPeriodWeekly(t, slot)) << where.toStdString();
            ASSERT_EQ(e.CheckTeacherPartWeekly(t, slot), e.TeacherPartWeekly(t, slot)) << where.toStdString();
            ASSERT_EQ(e.CheckTeacherDaily(t, slot, 1), e.TeacherDaily(t, slot)) << where.toStdString();
            ++compared;
        }
    }
    // The lower bound proves the loops actually ran over assignments and slots.
    EXPECT_GT(compared, 1000);
}
