/*
 * Tests how the scheduling engine hands out five-digit lesson IDs and keeps its bookkeeping in
 * step when lessons are recorded, unrecorded and taken back. Each test builds its own engine and
 * fills the working index m_CourseAll and the stored index m_CourseSaved directly, then checks
 * NextLessonID, the pending insert and delete indexes, and the progress counters.
 */
#include "EngineFixture.h"

#include <gtest/gtest.h>

using test_support::MakeLesson;

namespace {

// One row of the ID table: the IDs in each index before the call, and the ID NextLessonID must
// return.
struct IDCase {
    const char* name;
    std::vector<const char*> working;  // IDs in m_CourseAll
    std::vector<const char*> stored;   // IDs in m_CourseSaved only
    const char* expected;
};

// Every lesson shares class, subject, teacher and slot 111, so lessons differ only by ID.
tagCOURSEALL lessonWithID(const char* id) {
    return MakeLesson(QString::fromLatin1(id), QStringLiteral("00101"), QStringLiteral("001"),
                      QStringLiteral("001"), 111);
}

}  // namespace

// For "wraps after 99999", the next ID wraps to 00000, which is taken, then 00001, also taken, so
// the result is 00002.
TEST(LessonBookkeeping, NewLessonIDs) {
    const IDCase cases[] = {
        {"empty timetable", {}, {}, "00000"},
        {"after the greatest", {"00041", "00007"}, {}, "00042"},
        {"next taken in the stored timetable", {"00041"}, {"00042", "00043"}, "00044"},
        {"four-digit ID is greatest as text", {"9999", "00012"}, {}, "10000"},
        {"wraps after 99999", {"99999", "00000", "00001"}, {}, "00002"},
        {"text without a number reads as 0", {"ABC"}, {}, "00001"},
        {"leading number only", {"77x"}, {}, "00078"},
        {"huge number wraps instead of overflowing", {"999999999999"}, {}, "00000"},
    };
    for (const IDCase& c : cases) {
        // A fresh engine per case keeps one row's IDs out of the next row.
        CPaikeEngine engine(nullptr);
        for (const char* id : c.working)
            engine.m_CourseAll.Insert(lessonWithID(id));
        for (const char* id : c.stored)
            engine.m_CourseSaved.Insert(lessonWithID(id));
        EXPECT_EQ(engine.NextLessonID(), QString::fromLatin1(c.expected)) << c.name;
    }
}

TEST(LessonBookkeeping, RecordUnrecordUndoKeepThePendingSetsInStep) {
    CPaikeEngine e(nullptr);
    const tagCOURSEALL stored = lessonWithID("00005");
    e.m_CourseSaved.Insert(stored);
    e.m_CourseAll.Insert(stored);

    // An empty ID asks for a new one: 00005 is the greatest, so the new ID is 00006.
    const QString a = e.RecordLesson(lessonWithID(""));
    EXPECT_EQ(a, QStringLiteral("00006"));
    EXPECT_TRUE(e.m_CourseInsert.ContainsID(a));
    EXPECT_EQ(e.m_Progress.nPlaced.load(), 1);
    EXPECT_EQ(e.m_Progress.bChanged.load(), 1);

    // Cleared so the next checks show that unrecording leaves bChanged alone.
    e.m_Progress.bChanged = 0;
    e.UnrecordLesson(stored);  // a stored lesson: deletion pending, its ID stays reserved
    EXPECT_FALSE(e.m_CourseAll.ContainsID(stored.ID));
    EXPECT_TRUE(e.m_CourseDelete.ContainsID(stored.ID));
    EXPECT_EQ(e.m_Progress.nPlaced.load(), 0);
    EXPECT_EQ(e.m_Progress.bChanged.load(), 0);

    tagCOURSEALL placed = e.m_CourseAll.GetAt(e.m_CourseAll.FindByID(a));
    e.UnrecordLesson(placed);  // placed in this run: nothing pending is left for it
    EXPECT_FALSE(e.m_CourseInsert.ContainsID(a));
    EXPECT_FALSE(e.m_CourseDelete.ContainsID(a));

    const QString b = e.RecordLesson(lessonWithID(""));
    // With m_CourseAll empty, numbering starts again at 00000; 00005 in m_CourseSaved does not
    // push it up.
    EXPECT_EQ(b, QStringLiteral("00000"));  // 00005 is still stored
    e.UndoNewLesson(b);
    EXPECT_FALSE(e.m_CourseAll.ContainsID(b));
    EXPECT_FALSE(e.m_CourseInsert.ContainsID(b));
    // Taking back an ID that was never recorded must leave both indexes as they are.
    e.UndoNewLesson(QStringLiteral("12345"));  // absent: indexes unchanged
    EXPECT_EQ(e.m_CourseAll.GetCount(), 0);
    EXPECT_EQ(e.RecordLesson(lessonWithID("")), QStringLiteral("00000"));  // taken back: free again
}

TEST(LessonBookkeeping, RunningOutOfIDsStopsInsteadOfWritingABadID) {
    CPaikeEngine e(nullptr);
    int boxes = 0;
    e.m_ShowMessage = [&](const QString&, const QString&, unsigned) { return ++boxes, 1; };
    std::vector<tagCOURSEALL> all;
    all.reserve(100000);
    // IDs 00000 to 99999 fill every five-digit ID, so none is free.
    for (int k = 0; k < 100000; ++k) {
        tagCOURSEALL l = lessonWithID("");
        l.ID = QString::asprintf("%05d", k);
        all.push_back(l);
    }
    e.m_CourseSaved.Load(all);
    EXPECT_EQ(e.NextLessonID(), QString());
    // Two failed records still raise only one message box, and they set bStop.
    EXPECT_EQ(e.RecordLesson(lessonWithID("")), QString());
    EXPECT_EQ(e.RecordLesson(lessonWithID("")), QString());
    EXPECT_TRUE(e.LessonIDsExhausted());
    EXPECT_EQ(e.m_Progress.bStop.load(), 1);
    EXPECT_EQ(e.m_CourseInsert.GetCount(), 0);
    EXPECT_EQ(e.m_CourseAll.GetCount(), 0);
    EXPECT_EQ(boxes, 1);
}
