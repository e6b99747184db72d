// A run that does not keep the existing lessons places as if the ticked classes' stored lessons
// were gone, but the file loses them only with the run's save, in the same transaction as the
// result: a run never saved (the program closed or killed after it), or a save the file refuses,
// leaves every stored lesson where it was.
#include "EngineFixture.h"
#include "ScriptedRand.h"

#include "SchoolGenerator.h"

#include "data/RecordReaders.h"
#include "data/TableLoader.h"
#include "platform/db/DbError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace paike_test;

namespace {

QString lessonLine(const tagCOURSEALL& l) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
        .arg(l.ID, l.BanjiID, l.SubjectID, l.TeacherID, l.HebanID, l.DanshuangID)
        .arg(l.Timeslice.Code())
        .arg(l.DS)
        .arg(l.Type);
}

// Every lesson the file holds, one line each, in a fixed order.
QStringList storedLessons(platform::db::Connection& db) {
    QStringList out;
    for (const tagCOURSEALL& l : data::ReadRows<tagCOURSEALL>(db, QStringLiteral("CourseAll"), data::ReadCourseAll))
        out << lessonLine(l);
    out.sort();
    return out;
}

QStringList lessonsOf(const CCourseAllIndex& index) {
    QStringList out;
    for (const tagCOURSEALL& l : index.ByID())
        out << lessonLine(l);
    out.sort();
    return out;
}

void Schedule(CPaikeEngine& engine, int keepExisting) {
    FixedTick tick(20261215);
    engine.m_KeepExisting = keepExisting;
    engine.BeginRun();
    engine.SchedulingThread();
}

// An engine with the first half of the classes ticked.
std::unique_ptr<CPaikeEngine> TickedHalf(platform::db::Connection& db) {
    auto engine = OpenEngine(db);
    EXPECT_TRUE(engine->CourseTablesLoaded());
    std::vector<int> items;
    for (int i = 0; i < engine->m_Classes.GetSize() / 2; ++i)
        items.push_back(i);
    engine->SetTickedClassItems(items);
    return engine;
}

// A generated school whose timetable a first run placed and saved, open, with what it stores.
class ReplacingRun : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath(QStringLiteral("school.db"));
        school_generator::GenerateSchool(path, school_generator::SmallSchool(), 1);
        db.Open(path);
        auto first = OpenEngine(db);
        TickEveryClass(*first);
        Schedule(*first, 1);
        ASSERT_TRUE(first->SaveSchedulingResult());
        before = storedLessons(db);
        ASSERT_GT(before.size(), 100);
    }

    QTemporaryDir dir;
    QString path;
    platform::db::Connection db;
    QStringList before;
};

}  // namespace

// The same run as on a copy whose ticked classes' lessons were deleted first: the same lessons
// placed in the same slots. Until its save the file holds what it held; an engine that ends
// unsaved (the program closed, or killed after the run) changes nothing.
TEST_F(ReplacingRun, PlacesAsWithoutTheTickedLessonsAndWritesNothingBeforeItsSave) {
    const QString copy = dir.filePath(QStringLiteral("deleted first.db"));
    ASSERT_TRUE(QFile::copy(path, copy));
    platform::db::Connection reference;
    reference.Open(copy);
    auto deletedFirst = TickedHalf(reference);
    deletedFirst->CollectCheckedClasses();
    ASSERT_TRUE(deletedFirst->DeleteCheckedClassLessons());
    Schedule(*deletedFirst, 1);

    {
        auto replacing = TickedHalf(db);
        Schedule(*replacing, 0);
        EXPECT_GT(replacing->m_Progress.nPlaced.load(), 0);
        EXPECT_EQ(replacing->m_Progress.nPlaced.load(), deletedFirst->m_Progress.nPlaced.load());
        EXPECT_EQ(replacing->m_Progress.nTotal.load(), deletedFirst->m_Progress.nTotal.load());
        EXPECT_EQ(lessonsOf(replacing->m_CourseAll), lessonsOf(deletedFirst->m_CourseAll));
        EXPECT_TRUE(replacing->HasPendingChanges());
        EXPECT_EQ(storedLessons(db), before);
    }
    EXPECT_EQ(storedLessons(db), before);
}

// A save the file refuses writes nothing, the deletion included, and keeps the result pending;
// the retry stores exactly the run's timetable.
TEST_F(ReplacingRun, ARefusedSaveKeepsEveryLessonAndTheRetryStoresExactlyTheResult) {
    const platform::db::ScopedTriggersForTesting allowTriggers;  // the refusal is injected by a trigger
    auto replacing = TickedHalf(db);
    int errors = 0;
    replacing->m_ReportDbError = [&](const platform::db::DbError&) { ++errors; };
    Schedule(*replacing, 0);
    ASSERT_FALSE(replacing->m_CourseInsert.IsEmpty());
    // the last insertion, after the deletions and every other insertion ran
    const QString refused = replacing->m_CourseInsert.ByID().back().ID;
    db.ExecuteScript(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON CourseAll WHEN NEW.ID='%1' "
                                    "BEGIN SELECT RAISE(ABORT,'refused'); END;")
                         .arg(refused));

    EXPECT_FALSE(replacing->SaveSchedulingResult());
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(storedLessons(db), before);
    EXPECT_TRUE(replacing->HasPendingChanges());

    db.ExecuteScript(QStringLiteral("DROP TRIGGER refuse;"));
    ASSERT_TRUE(replacing->SaveSchedulingResult());
    EXPECT_EQ(storedLessons(db), lessonsOf(replacing->m_CourseAll));
    EXPECT_NE(storedLessons(db), before);
    EXPECT_FALSE(replacing->HasPendingChanges());
}

// A new run drops the unsaved result of the one before, and its deletion with it: a run that
// keeps the existing lessons starts from every stored one, and its save keeps them all.
TEST_F(ReplacingRun, AnUnsavedRunsDeletionGoesWithItsResult) {
    auto engine = TickedHalf(db);
    Schedule(*engine, 0);
    Schedule(*engine, 1);
    ASSERT_TRUE(engine->SaveSchedulingResult());
    const QStringList after = storedLessons(db);
    for (const QString& lesson : before)
        EXPECT_TRUE(after.contains(lesson)) << lesson.toStdString();
}
