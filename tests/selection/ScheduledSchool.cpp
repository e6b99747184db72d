/*
 * Builds one generated, scheduled school a single time per process and gives tests copies of it.
 * Tests open a copy as the program's shared connection, run or total the engine on it, reopen it
 * as a clerk to collect the opening warnings, and compare a text dump of the tables a save may
 * touch. Each call to OpenAsTheCourse or OpeningWarnings replaces g_pConnection, so a reference
 * returned earlier must not be used afterwards.
 */
#include "ScheduledSchool.h"

#include "SchoolGenerator.h"

#include "../scheduling/EngineFixture.h"
#include "../scheduling/ScriptedRand.h"

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"
#include "scheduling/engine/PaikeEngine.h"
#include "shell/CourseFile.h"
#include "shell/Globals.h"
#include "support/MessageBoxRecorder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace selection_test {

void ScheduleAndSave(platform::db::Connection& db, std::uint32_t tick) {
    paike_test::FixedTick fixed(tick);
    CPaikeEngine engine(&db);
    // Every message the engine would show is answered with 1 and never displayed.
    engine.m_ShowMessage = [](const QString&, const QString&, unsigned) { return 1; };
    ASSERT_TRUE(engine.LoadCourseTables());
    paike_test::TickEveryClass(engine);
    engine.BeginRun();
    engine.SchedulingThread();
    // Being an ASSERT inside a void function, a failed save returns from here and fails the test.
    ASSERT_TRUE(engine.SaveSchedulingResult());
}

int RunTotal(platform::db::Connection& db, bool keep) {
    CPaikeEngine engine(&db);
    engine.m_ShowMessage = [](const QString&, const QString&, unsigned) { return 1; };
    EXPECT_TRUE(engine.LoadCourseTables());
    paike_test::TickEveryClass(engine);
    // The checked classes are gathered before their stored lessons can be deleted; with keep false
    // the deletion is saved to the database itself.
    engine.CollectCheckedClasses();
    if (!keep)
        EXPECT_TRUE(engine.DeleteCheckedClassLessons(CPaikeEngine::ClassLessonDeletion::WithSave));
    EXPECT_TRUE(engine.LoadSchedulingInput());
    return engine.m_Progress.nTotal.load();
}

const QString& ScheduledSchool() {
    static QTemporaryDir dir;
    // The static lambda runs only on the first call; the static directory keeps the file alive for
    // every later copy.
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("school.db"));
        school_generator::GenerateSchool(file, school_generator::SmallSchool(), 1);
        // The local connection closes when the lambda returns, before any copy is taken.
        platform::db::Connection db;
        db.Open(file);
        ScheduleAndSave(db, 1);
        return file;
    }();
    return path;
}

QString CopyOfScheduledSchool(const QString& folder, const QString& name) {
    const QString path = folder + QLatin1Char('/') + name;
    EXPECT_TRUE(QFile::copy(ScheduledSchool(), path));
    return path;
}

platform::db::Connection& OpenAsTheCourse(const QString& path) {
    // Destroys the previous shared connection, so any reference to it dangles.
    g_pConnection = std::make_unique<platform::db::Connection>();
    g_pConnection->Open(path);
    return *g_pConnection;
}

std::vector<QString> OpeningWarnings(const QString& path) {
    g_pConnection = std::make_unique<platform::db::Connection>();
    test_support::MessageBoxRecorder boxes;
    // The recorder exists before the reopening, so boxes shown while opening are captured too.
    const std::unique_ptr<platform::db::Connection> reopened = OpenCourseAsClerk(path);
    EXPECT_TRUE(reopened);
    if (reopened)
        WarnOfPairsNeverPlaced(*reopened);
    return boxes.Texts();
}

int Rows(platform::db::Connection& db, const QString& sql, const platform::db::Params& params) {
    // `sql` must start at FROM, since only the SELECT clause is prefixed.
    platform::db::Recordset rs(db, QStringLiteral("SELECT COUNT(*) AS n ") + sql, params);
    return VariantToInt(rs.GetCollect(QStringLiteral("n")));
}

QString Dump(platform::db::Connection& db) {
    QString text;
    for (const char* table : {"SchoolInfo", "SchoolXingqi", "SubjectInfo", "Zhuke_Zaodu", "TeacherSubject",
                              "GradeSubject", "HebankeTS", "HebankeB", "DanshuangkeB", "DanshuangkeTS", "CourseAll"}) {
        platform::db::Recordset rows(db, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
        for (; !rows.IsEOF(); rows.MoveNext()) {
            // Each value ends in '|' and each row in a newline, in whatever order SELECT returns
            // the rows.
            for (const QString& column : rows.Columns())
                text += VariantToString(rows.GetCollect(column)) + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
    }
    return text;
}

}  // namespace selection_test
