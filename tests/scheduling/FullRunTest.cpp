#include "EngineFixture.h"
#include "ScriptedRand.h"
#include "TimetableInvariants.h"

#include "SchoolGenerator.h"

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace paike_test;

namespace {

struct RunFigures {
    int placed = 0;
    int total = 0;
};

// A whole run as the dialog starts it, every class ticked, then saved.
RunFigures RunAndSave(const QString& path, int speed) {
    platform::db::Connection db;
    db.Open(path);
    CPaikeEngine engine(&db);
    engine.m_ShowMessage = [](const QString&, const QString&, unsigned) { return 1; };
    EXPECT_TRUE(engine.LoadCourseTables());
    std::vector<int> items;
    for (int i = 0; i < engine.m_Classes.GetSize(); ++i)
        items.push_back(i);
    engine.SetTickedClassItems(items);
    engine.m_Speed = speed;
    engine.BeginRun();
    engine.SchedulingThread();
    EXPECT_TRUE(engine.SaveSchedulingResult());
    return {engine.m_Progress.nPlaced.load(), engine.m_Progress.nTotal.load()};
}

int CountRows(platform::db::Connection& db, const char* sql) {
    platform::db::Recordset rows(db, QString::fromLatin1(sql));
    return rows.IsEOF() ? 0 : VariantToInt(rows.GetCollect(QStringLiteral("n")));
}

}  // namespace

TEST(FullRun, GeneratedSchoolSavedAndReopenedKeepsEveryInvariant) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("school.db"));
    const auto school = school_generator::GenerateSchool(path, school_generator::SmallSchool(), 42);
    ASSERT_GT(school.combinedGroups, 0);
    ASSERT_GT(school.pairs, 0);

    FixedTick tick(20261214);
    const RunFigures figures = RunAndSave(path, 1);
    EXPECT_EQ(figures.total, school.wantedLessons);
    EXPECT_GT(figures.placed, 0);
    EXPECT_LE(figures.placed, figures.total);

    platform::db::Connection reopened;
    reopened.Open(path);
    // A fresh school: every row of the timetable was written by this run.
    EXPECT_EQ(CountRows(reopened, "SELECT COUNT(*) AS n FROM CourseAll"), figures.placed);
    // Every kind of lesson came out of the run.
    for (const int type : {2, 3, 4}) {
        platform::db::Recordset rows(reopened, QStringLiteral("SELECT COUNT(*) AS n FROM CourseAll WHERE Type = ?"),
                                     {type});
        EXPECT_GT(VariantToInt(rows.GetCollect(QStringLiteral("n"))), 0) << "type " << type;
    }
    const QStringList faults = TimetableViolations(reopened);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST(FullRun, SameSeedSameTimetable) {
    QTemporaryDir dir;
    QStringList timetables;
    for (int run = 0; run < 2; ++run) {
        const QString path = dir.filePath(QStringLiteral("school%1.db").arg(run));
        school_generator::GenerateSchool(path, school_generator::SmallSchool(), 7);
        FixedTick tick(99);
        RunAndSave(path, 1);
        platform::db::Connection db;
        db.Open(path);
        platform::db::Recordset rows(db, QStringLiteral("SELECT ID, BanjiID, SubjectID, TeacherID, Timeslice, DS, "
                                                        "Type FROM CourseAll ORDER BY ID"));
        QString text;
        for (; !rows.IsEOF(); rows.MoveNext())
            for (const char* column : {"ID", "BanjiID", "SubjectID", "TeacherID", "Timeslice", "DS", "Type"})
                text += VariantToString(rows.GetCollect(QString::fromLatin1(column))) + QLatin1Char(' ');
        timetables << text;
    }
    EXPECT_FALSE(timetables[0].isEmpty());
    EXPECT_EQ(timetables[0], timetables[1]);
}
