/*
 * Runs the whole scheduling of one small school under several option rows and checks the result
 * against the school's own copies of its rules. InvariantSchool writes each constraint into the
 * course fixture and also keeps it in its vectors. RunOnce opens a fresh engine on that fixture,
 * ticks all six classes, applies one Options row, runs BeginRun then SchedulingThread, and hands
 * the engine to CheckInvariants. CheckInvariants recounts the final timetable slot by slot, limit
 * by limit and assignment by assignment.
 */
#include "EngineFixture.h"
#include "ScriptedRand.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

using test_support::CourseFixture;

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

// The school of the run: five days of 1/4/3/2 periods, two grades of three classes, main and
// minor subjects and evening study, teachers shared across classes, and constraints of every
// kind. Each constraint is kept here as well, to be checked against the result on its own.
struct ResMost {
    QString key;  // grade and subject "001|002", or a teacher
    // A limit for one day, xingqi: mor, aft and eve cap each part of the day. Tongshi caps how
    // many classes of the grade have the subject in one slot, quantian caps morning plus
    // afternoon, and zero means no limit.
    int xingqi, mor, aft, eve, tongshi, quantian;
};
// A weekly limit on one period (wubie, kejie) over the five days, or, with kejie 0, on any period
// of part wubie.
struct Most {
    QString key;
    int wubie, kejie, most;  // kejie 0: the whole part of the day
};
struct State {
    QString key;
    int code, tag;
};

// Each ID begins with its grade's ID, which the checker finds through startsWith and left(3).
const std::vector<QString> kClasses = {S("00101"), S("00102"), S("00103"), S("00201"), S("00202"), S("00203")};

struct InvariantSchool {
    CourseFixture course;
    std::vector<ResMost> subjectMost, teacherMost;
    std::vector<Most> subjectPeriodMost, subjectPartMost, teacherPeriodMost, teacherPartMost;
    std::vector<State> subjectStates, teacherStates;
    // The key order matches GetNum's teacher, class, subject, so the bookkeeping check looks up
    // what is still due with the same tuple.
    std::map<std::tuple<QString, QString, QString>, int> assigned;  // teacher, class, subject

    InvariantSchool() {
        course.Week({1, 2, 3, 4, 5}, 1, 4, 3, 2)
            .Grade(S("001"), S("高一"), 3)
            .Grade(S("002"), S("高二"), 3);
        for (const QString& c : kClasses)
            course.Banji(c, c, c);
        course.Subject(S("001"), S("语文"), 1)
            .Subject(S("002"), S("数学"), 1)
            .Subject(S("003"), S("英语"), 1)
            .Subject(S("004"), S("物理"), 1)
            .Subject(S("005"), S("体育"), 2)
            .Subject(S("006"), S("晚自习"), 4);
        for (int t = 1; t <= 9; ++t)
            course.Teacher(QString::asprintf("%03d", t), QString::asprintf("教师%d", t));
        // Each class gets 5+5+4+3+2+4 = 23 lessons: 19 for the day's 35 morning and afternoon
        // slots and 4 for its 10 evening slots. Six classes make 138.
        for (int g = 0; g < 2; ++g)
            for (int k = 0; k < 3; ++k) {
                const QString c = kClasses[size_t(g * 3 + k)];
                // In grade 0, t(1) to t(3) are 001 to 003; in grade 1 they are 004 to 006.
                const auto t = [&](int n) { return QString::asprintf("%03d", n + g * 3); };
                assign(t(1), S("001"), c, 5);
                assign(t(2), S("002"), c, 5);
                assign(t(3), S("003"), c, 4);
                assign(t(3), S("004"), c, 3);
                assign(S("007"), S("005"), c, 2);
                assign(g == 0 ? S("008") : S("009"), S("006"), c, 4);
            }
        subjectStates = {{S("001|005"), 111, 4}, {S("001|005"), 211, 4}, {S("001|005"), 311, 4},
                         {S("001|004"), 121, 3}, {S("001|004"), 221, 3}, {S("002|001"), 111, 2},
                         {S("002|002"), 412, 1}, {S("002|006"), 131, 4}, {S("001|003"), 114, 1}};
        teacherStates = {{S("001"), 111, 4}, {S("001"), 112, 4}, {S("007"), 123, 4}, {S("007"), 223, 4},
                         {S("006"), 221, 2}, {S("002"), 314, 3}, {S("008"), 232, 4}, {S("005"), 113, 1}};
        // Zero means no limit. For 001|001 on day 1, each class has at most one 语文 in the morning
        // and two in the day. For 002|002 on day 3, at most one class of grade 002 has 数学 in any
        // one slot.
        subjectMost = {{S("001|001"), 1, 1, 0, 0, 0, 2}, {S("001|001"), 2, 1, 1, 0, 0, 2},
                       {S("002|002"), 3, 0, 0, 0, 1, 0}, {S("001|005"), 4, 0, 0, 0, 1, 0}};
        // Teacher 002 on days 1 and 2 has at most two morning lessons and three in the day.
        // Teacher 004 on day 5 has one in the afternoon and two in the day.
        teacherMost = {{S("002"), 1, 2, 0, 0, 0, 3}, {S("002"), 2, 2, 0, 0, 0, 3}, {S("004"), 5, 0, 1, 0, 0, 2}};
        // 001|002 lets each class of grade 001 have 数学 in morning period 1 on at most two days.
        subjectPeriodMost = {{S("001|002"), 1, 1, 2}, {S("002|003"), 2, 1, 1}};
        // With kejie 0, 001|003 allows each class of grade 001 only one afternoon 英语 lesson in the
        // whole week.
        subjectPartMost = {{S("001|003"), 2, 0, 1}, {S("002|004"), 1, 0, 2}};
        teacherPeriodMost = {{S("003"), 1, 4, 1}, {S("006"), 2, 3, 2}};
        teacherPartMost = {{S("005"), 2, 0, 3}, {S("007"), 1, 0, 6}};

        for (const State& s : subjectStates)
            course.SubjectRes(s.key.section('|', 0, 0), s.key.section('|', 1, 1), s.code, s.tag);
        for (const State& s : teacherStates)
            course.TeacherRes(s.key, s.code, s.tag);
        for (const ResMost& m : subjectMost)
            course.Row("SubjectResMost", {{"GradeID", m.key.section('|', 0, 0)}, {"SubjectID", m.key.section('|', 1, 1)},
                                          {"Xingqi", m.xingqi}, {"MorMostNum", m.mor}, {"AftMostNum", m.aft},
                                          {"EveMostNum", m.eve}, {"Tongshi", m.tongshi}, {"QuantianMost", m.quantian}});
        for (const ResMost& m : teacherMost)
            course.Row("TeacherResMost", {{"TeacherID", m.key}, {"Xingqi", m.xingqi}, {"MorMostNum", m.mor},
                                          {"AftMostNum", m.aft}, {"EveMostNum", m.eve}, {"QuantianMost", m.quantian}});
        for (const Most& m : subjectPeriodMost)
            course.Row("SubjectTimesliceMost", {{"GradeID", m.key.section('|', 0, 0)}, {"SubjectID", m.key.section('|', 1, 1)},
                                                {"Wubie", m.wubie}, {"Kejie", m.kejie}, {"MostNum", m.most}});
        for (const Most& m : subjectPartMost)
            course.Row("SubjectWubieMost", {{"GradeID", m.key.section('|', 0, 0)}, {"SubjectID", m.key.section('|', 1, 1)},
                                            {"Wubie", m.wubie}, {"MostNum", m.most}});
        for (const Most& m : teacherPeriodMost)
            course.Row("TeacherTimesliceMost", {{"TeacherID", m.key}, {"Wubie", m.wubie}, {"Kejie", m.kejie}, {"MostNum", m.most}});
        for (const Most& m : teacherPartMost)
            course.Row("TeacherWubieMost", {{"TeacherID", m.key}, {"Wubie", m.wubie}, {"MostNum", m.most}});
    }

    void assign(const QString& teacher, const QString& subject, const QString& banji, int num) {
        course.Assign(teacher, subject, banji, num);
        // Kept in both places so placed plus still-due counts can be compared with what was
        // assigned.
        assigned[{teacher, banji, subject}] = num;
    }
};

struct Options {
    // RunOnce copies these to the engine's matching fields. A row of four values leaves
    // raiseSuccessRate at 0.
    int speed, evening, subjectPerDay, teacherPerDay;
    int raiseSuccessRate = 0;  // 提高成功率: lessons moved to make room must keep to their parts of the day
};

// Every lesson placed obeys every check it was placed under, counted in the final timetable.
void CheckInvariants(const InvariantSchool& school, const CPaikeEngine& e, const char* name) {
    const std::vector<tagCOURSEALL>& lessons = e.m_CourseAll.ByID();
    std::set<int> week;
    for (const tagTIMESLICE& s : e.m_Timeslices)
        week.insert(s.Code());
    // Lessons are counted per (class, slot) and per (teacher, slot); any count above one is a
    // double booking.
    std::map<std::pair<QString, int>, int> byClass, byTeacher;
    for (const tagCOURSEALL& l : lessons) {
        EXPECT_TRUE(week.count(l.Timeslice.Code())) << name << " slot outside the week " << l.Timeslice.Code();
        ++byClass[{l.BanjiID, l.Timeslice.Code()}];
        ++byTeacher[{l.TeacherID, l.Timeslice.Code()}];
        // Evening study (type 4) must fall in part 3. Every other subject must fall in part 1 or
        // 2, never in part 0 or in the evening.
        const int type = e.m_Subjects.GetByID(l.SubjectID).Type;
        if (type == 4) {
            EXPECT_EQ(l.Timeslice.Wubie, 3) << name;
        } else {
            EXPECT_TRUE(l.Timeslice.Wubie == 1 || l.Timeslice.Wubie == 2) << name;
        }
        EXPECT_EQ(l.Type, 1) << name;
    }
    for (const auto& [key, n] : byClass) {
        EXPECT_EQ(n, 1) << name << " class twice in a slot " << key.first.toStdString() << " " << key.second;
    }
    for (const auto& [key, n] : byTeacher) {
        EXPECT_EQ(n, 1) << name << " teacher twice in a slot " << key.first.toStdString() << " " << key.second;
    }

    // tagTIMESLICE is built as {day, kejie, wubie}, so has(c, s, 1, 2, 1) asks for day 1, morning
    // period 2.
    const auto has = [&](const QString& banji, const QString& subject, int day, int kejie, int wubie) {
        return e.m_CourseAll.HasBanjiSubjectAt(banji, subject, tagTIMESLICE{day, kejie, wubie});
    };
    const auto teaches = [&](const QString& teacher, int day, int kejie, int wubie) {
        return e.m_CourseAll.HasTeacherLessonAt(teacher, tagTIMESLICE{day, kejie, wubie});
    };
    const int periods[4] = {1, 4, 3, 2};
    const std::vector<int> days = {1, 2, 3, 4, 5};

    // Forbidden slots, fixed states only where their phase put them.
    for (const State& s : school.subjectStates) {
        // Only tag 4 is checked as a ban; RunOnce checks two of the tag 2 states.
        if (s.tag != 4)
            continue;
        for (const QString& c : kClasses)
            if (c.startsWith(s.key.section('|', 0, 0))) {
                EXPECT_FALSE(e.m_CourseAll.HasBanjiSubjectAt(c, s.key.section('|', 1, 1), SplitTimeslice(s.code)))
                    << name << " subject in a forbidden slot " << s.code;
            }
    }
    for (const State& s : school.teacherStates)
        if (s.tag == 4) {
            EXPECT_FALSE(e.m_CourseAll.HasTeacherLessonAt(s.key, SplitTimeslice(s.code)))
                << name << " teacher in a forbidden slot " << s.code;
        }

    for (const QString& c : kClasses) {
        const QString grade = c.left(3);
        for (const ResMost& m : school.subjectMost) {
            if (m.key.section('|', 0, 0) != grade)
                continue;
            const QString subject = m.key.section('|', 1, 1);
            // Index 0 is unused so wubie picks the limit directly, and a zero limit is skipped.
            const int mostOf[4] = {0, m.mor, m.aft, m.eve};
            int dayTotal = 0;
            for (int w = 1; w <= 3; ++w) {
                int n = 0;
                for (int k = 1; k <= periods[w]; ++k)
                    n += has(c, subject, m.xingqi, k, w);
                if (mostOf[w]) {
                    EXPECT_LE(n, mostOf[w]) << name << " subject part maximum " << m.key.toStdString();
                }
                // The day total leaves out the evening, so quantian limits morning plus afternoon.
                if (w < 3)
                    dayTotal += n;
            }
            if (m.quantian) {
                EXPECT_LE(dayTotal, m.quantian) << name << " subject day maximum";
            }
            // For each slot of that day, the check counts the grade's classes that have the
            // subject there.
            if (m.tongshi)
                for (int w = 1; w <= 3; ++w)
                    for (int k = 1; k <= periods[w]; ++k) {
                        int classes = 0;
                        // Other grades may join later under their own limits; the
                        // grade's own classes each saw fewer than the limit when placed.
                        for (const QString& other : kClasses)
                            classes += other.startsWith(grade) && has(other, subject, m.xingqi, k, w);
                        EXPECT_LE(classes, m.tongshi) << name << " simultaneous classes";
                    }
        }
        for (const Most& m : school.subjectPeriodMost) {
            if (m.key.section('|', 0, 0) != grade)
                continue;
            int n = 0;
            for (const int d : days)
                n += has(c, m.key.section('|', 1, 1), d, m.kejie, m.wubie);
            EXPECT_LE(n, m.most) << name << " subject period maximum";
        }
        for (const Most& m : school.subjectPartMost) {
            if (m.key.section('|', 0, 0) != grade)
                continue;
            int n = 0;
            for (const int d : days)
                for (int k = 1; k <= periods[m.wubie]; ++k)
                    n += has(c, m.key.section('|', 1, 1), d, k, m.wubie);
            EXPECT_LE(n, m.most) << name << " subject part-of-week maximum";
        }
    }
    // Teacher limits count over all of a teacher's classes and have no simultaneous-classes rule.
    for (const ResMost& m : school.teacherMost) {
        const int mostOf[4] = {0, m.mor, m.aft, m.eve};
        int dayTotal = 0;
        for (int w = 1; w <= 3; ++w) {
            int n = 0;
            for (int k = 1; k <= periods[w]; ++k)
                n += teaches(m.key, m.xingqi, k, w);
            if (mostOf[w]) {
                EXPECT_LE(n, mostOf[w]) << name << " teacher part maximum";
            }
            if (w < 3)
                dayTotal += n;
        }
        if (m.quantian) {
            EXPECT_LE(dayTotal, m.quantian) << name << " teacher day maximum";
        }
    }
    for (const Most& m : school.teacherPeriodMost) {
        int n = 0;
        for (const int d : days)
            n += teaches(m.key, d, m.kejie, m.wubie);
        EXPECT_LE(n, m.most) << name << " teacher period maximum";
    }
    for (const Most& m : school.teacherPartMost) {
        int n = 0;
        for (const int d : days)
            for (int k = 1; k <= periods[m.wubie]; ++k)
                n += teaches(m.key, d, k, m.wubie);
        EXPECT_LE(n, m.most) << name << " teacher part-of-week maximum";
    }

    // The bookkeeping: what was placed and what is still due make up what was assigned.
    std::map<std::tuple<QString, QString, QString>, int> placed;
    // operator[] starts unplaced keys at zero, so an assignment with nothing placed must still
    // have its full count due.
    for (const tagCOURSEALL& l : lessons)
        ++placed[{l.TeacherID, l.BanjiID, l.SubjectID}];
    int total = 0;
    for (const auto& [key, num] : school.assigned) {
        const auto& [t, c, s] = key;
        // This holds only if each placed lesson took exactly one off its due count.
        EXPECT_EQ(placed[key] + e.m_TeacherSubjects.GetNum(t, c, s), num) << name << " " << t.toStdString()
                                                                          << c.toStdString() << s.toStdString();
        total += num;
    }
    EXPECT_EQ(e.m_Progress.nTotal.load(), total) << name;
    EXPECT_EQ(e.m_Progress.nPlaced.load(), int(lessons.size())) << name;
    // The school adds no lessons of its own, so every lesson in the timetable must be waiting to
    // be inserted.
    EXPECT_EQ(e.m_CourseInsert.GetCount(), int(lessons.size())) << name;
}

std::vector<tagCOURSEALL> RunOnce(InvariantSchool& school, const Options& o) {
    // A fresh engine per call, so runs under one tick share only the fixture.
    auto e = paike_test::OpenEngine(school.course);
    paike_test::Tick(*e, QStringList(kClasses.begin(), kClasses.end()));
    e->m_Speed = o.speed;
    e->m_EveningStudy = o.evening;
    e->m_SubjectPerDay = o.subjectPerDay;
    e->m_TeacherPerDay = o.teacherPerDay;
    e->m_RaiseSuccessRate = o.raiseSuccessRate;
    // SchedulingThread is called directly, so the run has ended before the checks below.
    e->BeginRun();
    e->SchedulingThread();
    const std::string name = "speed " + std::to_string(o.speed) + " evening " + std::to_string(o.evening) +
                             " subject " + std::to_string(o.subjectPerDay) + " teacher " + std::to_string(o.teacherPerDay) +
                             " raise " + std::to_string(o.raiseSuccessRate);
    CheckInvariants(school, *e, name.c_str());
    // The fixed lessons stand where their states put them: grade 002's 语文 at 111 goes to the
    // highest class, whose teacher (the same for all three) is then busy.
    EXPECT_EQ(e->m_CourseAll.GetAtByBanjiID(e->m_CourseAll.FindFirstByBanjiIDAndTimeslice(S("00203"), SplitTimeslice(111))).SubjectID,
              S("001"))
        << name;
    EXPECT_TRUE(e->m_CourseAll.HasTeacherLessonAt(S("006"), SplitTimeslice(221))) << name;
    // In integer math 138 * 8 / 10 is 110, so at least 111 lessons must be placed.
    EXPECT_GT(e->m_Progress.nPlaced.load(), e->m_Progress.nTotal.load() * 8 / 10) << name;
    // The lessons to insert, in ID order, for comparing runs.
    return e->m_CourseInsert.ByID();
}

}  // namespace

TEST(RunInvariants, EveryPlacedLessonPassesItsChecksAtEverySpeedAndSetting) {
    InvariantSchool school;
    // One tick holds for all eight rows; the last three turn raiseSuccessRate on.
    paike_test::FixedTick tick(4242u);
    const Options options[] = {{0, 1, 1, 1}, {1, 1, 1, 1}, {2, 0, 3, 1}, {3, 0, 1, 3}, {1, 0, 3, 3},
                               {0, 1, 1, 1, 1}, {1, 0, 3, 1, 1}, {2, 1, 3, 3, 1}};
    for (const Options& o : options)
        RunOnce(school, o);
}

TEST(RunInvariants, AFixedTickMakesTheRunReproducible) {
    InvariantSchool school;
    const Options o{1, 1, 1, 1};
    std::vector<tagCOURSEALL> first, second, other;
    {
        // Two runs under the same tick must insert equal lessons, and a different tick must give
        // different ones, so the tick reaches the run's choices.
        paike_test::FixedTick tick(777u);
        first = RunOnce(school, o);
        second = RunOnce(school, o);
    }
    {
        paike_test::FixedTick tick(778u);
        other = RunOnce(school, o);
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}
