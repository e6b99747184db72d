#include "EngineFixture.h"

#include <gtest/gtest.h>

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
