#include "EngineFixture.h"
#include "PlacementScene.h"
#include "ScriptedRand.h"

#include <gtest/gtest.h>

#include <vector>

using paike_test::Slot;
using test_support::MakeLesson;

namespace {

const QString C = QStringLiteral("00101");
const QString T1 = QStringLiteral("T1");
const QString T2 = QStringLiteral("T2");
const QString S1 = QStringLiteral("001");
const QString S2 = QStringLiteral("002");

// One day of three morning periods. The class holds B (T2, S2) at 111 and X at 112; the waiting
// lesson's teacher may not teach at 113, so only moving B to 113 makes room.
struct Scene {
    CPaikeEngine e{nullptr};
    tagCOURSEALL b = MakeLesson({}, C, S2, T2, 111);

    explicit Scene(bool storedB, bool storedX, int stateOfBAt111) {
        e.m_School.XingqiList = {1};
        e.m_School.WubieJieshu[1] = 3;
        e.m_School.BuildTimeslices();
        e.m_Timeslices = e.m_School.TimesliceList;
        e.m_Subjects.Insert(tagSUBJECTINFO{S1, QStringLiteral("语文"), {}, 1});
        e.m_Subjects.Insert(tagSUBJECTINFO{S2, QStringLiteral("数学"), {}, 1});
        e.m_TeacherResTimeslice.Insert(tagTEACHERRESTIMESLICE{T1, Slot(113), 4});
        tagSUBJECTRESTIMESLICE state;
        state.SubjectID = S2;
        state.GradeID = QStringLiteral("001");
        state.Timeslice = Slot(111);
        state.Tag = stateOfBAt111;
        e.m_SubjectResTimeslice.Insert(state);
        tagCOURSEALL x = MakeLesson(QStringLiteral("00001"), C, S2, QStringLiteral("T3"), 112);
        e.m_CourseAll.Insert(x);
        if (storedX)
            e.m_CourseSaved.Insert(x);
        if (storedB) {
            b.ID = QStringLiteral("00000");
            e.m_CourseAll.Insert(b);
            e.m_CourseSaved.Insert(b);
        } else {
            b.ID = e.RecordLesson(b);
        }
        e.m_RaiseSuccessRate = 1;
    }
};

}  // namespace

TEST(Relocation, MovesOneOrdinaryLessonToMakeRoom) {
    Scene s(false, false, 0);
    const int placedBefore = s.e.m_Progress.nPlaced;
    const tagCOURSEALL waiting = MakeLesson({}, C, S1, T1, 0);
    ASSERT_EQ(s.e.RelocateForSuccess(waiting), 1);
    EXPECT_TRUE(s.e.m_CourseAll.HasBanjiSubjectAt(C, S1, Slot(111)));
    EXPECT_FALSE(s.e.m_CourseAll.HasBanjiSubjectAt(C, S2, Slot(111)));
    EXPECT_TRUE(s.e.m_CourseAll.HasBanjiSubjectAt(C, S2, Slot(113)));
    EXPECT_EQ(s.e.m_CourseAll.GetCount(), 3);
    EXPECT_EQ(s.e.m_CourseInsert.GetCount(), 2);  // B placed in this run leaves nothing behind
    EXPECT_TRUE(s.e.m_CourseDelete.IsEmpty());
    EXPECT_EQ(s.e.m_Progress.nPlaced - placedBefore, 1);  // one out, two in
}

TEST(Relocation, RefusesWhatMustStay) {
    struct Case {
        const char* name;
        bool option;
        bool storedB;
        bool storedX;
        int stateOfB;
    };
    const Case cases[] = {
        {"option off", false, false, false, 0},
        {"lessons stored before the run are never moved", true, true, true, 0},
        {"a fixed lesson stays where it is", true, false, true, 2},
    };
    for (const Case& c : cases) {
        Scene s(c.storedB, c.storedX, c.stateOfB);
        s.e.m_RaiseSuccessRate = c.option ? 1 : 0;
        const int countBefore = s.e.m_CourseAll.GetCount();
        EXPECT_EQ(s.e.RelocateForSuccess(MakeLesson({}, C, S1, T1, 0)), 0) << c.name;
        EXPECT_EQ(s.e.m_CourseAll.GetCount(), countBefore) << c.name;
        EXPECT_TRUE(s.e.m_CourseAll.HasBanjiSubjectAt(C, S2, Slot(111))) << c.name;
    }
}

TEST(Relocation, SubtractTeacherSubjectNum) {
    CTeacherSubjectIndex table;
    table.Insert(tagTEACHERSUBJECT{T1, C, S1, 3});
    EXPECT_EQ(SubtractTeacherSubjectNum(table, tagTEACHERSUBJECT{T1, C, S1, 99}, 1), 2);
    EXPECT_EQ(SubtractTeacherSubjectNum(table, tagTEACHERSUBJECT{T1, C, S1, 0}, 2), 0);
    EXPECT_EQ(table.GetSize(), 0);
    EXPECT_EQ(SubtractTeacherSubjectNum(table, tagTEACHERSUBJECT{T1, C, S1, 0}, 1), -1);
}

TEST(Relocation, AMovedStoredLessonIsOneDeletionAndOneInsertion) {
    Scene s(true, true, 0);
    s.e.m_ProtectStored = 0;
    ASSERT_EQ(s.e.RelocateForSuccess(MakeLesson({}, C, S1, T1, 0)), 1);
    EXPECT_TRUE(s.e.m_CourseDelete.ContainsID(QStringLiteral("00000")));
    EXPECT_EQ(s.e.m_CourseInsert.GetCount(), 2);
    EXPECT_FALSE(s.e.m_CourseInsert.ContainsID(QStringLiteral("00000")));  // stored IDs are not given out again
}

// One day of two 早读, two morning and one evening period, the class's morning full. A free
// 早读 or evening slot is no place for a lesson of another part of the day, so nothing moves:
// not the blocking lesson into them, nor the waiting lesson into a 早读 lesson's slot.
TEST(Relocation, NeverCarriesALessonOutOfItsPartsOfTheDay) {
    struct Case {
        const char* name;
        int blockingType;  // the subject type of the lesson that would have to move
        int waitingType;
        int blockingAt;
        std::vector<int> othersAt;
    };
    const Case cases[] = {
        {"副科 into 早读 or the evening", 2, 1, 111, {112}},
        {"自习 into 早读 or the evening", 5, 2, 111, {112}},
        {"a 副科 waiting lesson does not take a 早读 slot", 3, 2, 101, {111, 112}},
    };
    for (const Case& c : cases) {
        CPaikeEngine e{nullptr};
        e.m_School.XingqiList = {1};
        e.m_School.WubieJieshu[0] = 2;
        e.m_School.WubieJieshu[1] = 2;
        e.m_School.WubieJieshu[3] = 1;
        e.m_School.BuildTimeslices();
        e.m_Timeslices = e.m_School.TimesliceList;
        e.m_Subjects.Insert(tagSUBJECTINFO{S1, QStringLiteral("等待"), {}, c.waitingType});
        e.m_Subjects.Insert(tagSUBJECTINFO{S2, QStringLiteral("挡住"), {}, c.blockingType});
        e.m_Subjects.Insert(tagSUBJECTINFO{QStringLiteral("003"), QStringLiteral("其他"), {}, 1});
        e.RecordLesson(MakeLesson({}, C, S2, T2, c.blockingAt));
        for (int at : c.othersAt)
            e.RecordLesson(MakeLesson({}, C, QStringLiteral("003"), QStringLiteral("T3"), at));
        const int before = e.m_CourseAll.GetCount();
        e.m_RaiseSuccessRate = 1;

        EXPECT_EQ(e.RelocateForSuccess(MakeLesson({}, C, S1, T1, 0)), 0) << c.name;
        EXPECT_EQ(e.m_CourseAll.GetCount(), before) << c.name;
        EXPECT_TRUE(e.m_CourseAll.HasBanjiSubjectAt(C, S2, Slot(c.blockingAt))) << c.name;
    }
}

// The whole ordinary phase with the option on, at a fixed tick. The 副科 takes 111, the only
// morning slot its teacher has; 语文 takes 112; 数学 then waits for 111. Moving the 副科 to the
// free 早读 slot 101 would make room, but no phase ever puts a 副科 there: 数学 stays unplaced.
TEST(Relocation, TheOrdinaryPhaseLeavesTheLessonUnplacedRatherThanMoveAMinorSubjectIntoReading) {
    paike_test::PlacementScene s({1}, 1, 2, 0, 1);
    const QString minor = QStringLiteral("003");
    s.Subject(S1, 1).Subject(S2, 1).Subject(minor, 2).Class(C);
    s.Assign(T2, minor, C, 1).Assign(T1, S1, C, 1).Assign(QStringLiteral("T3"), S2, C, 1);
    s.TeacherState(T2, 112, 4).TeacherState(T1, 111, 4);
    s.e.m_RaiseSuccessRate = 1;
    paike_test::FixedTick tick(20261214);
    s.e.PlaceOrdinaryLessons();
    EXPECT_EQ(s.SlotsOf(C, minor), (std::vector<int>{111}));
    EXPECT_EQ(s.SlotsOf(C, S1), (std::vector<int>{112}));
    EXPECT_TRUE(s.SlotsOf(C, S2).empty());
    EXPECT_EQ(s.Due(QStringLiteral("T3"), S2, C), 1);
}
