#include "EngineFixture.h"
#include "ScriptedRand.h"
#include "TimetableInvariants.h"

#include "SchoolGenerator.h"

#include "data/FieldReaders.h"
#include "data/SchoolRecordCheck.h"
#include "platform/db/Recordset.h"
#include "support/CourseFixture.h"

#include <QTemporaryDir>

#include <map>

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
    TickEveryClass(engine);
    engine.m_Speed = speed;
    engine.BeginRun();
    engine.SchedulingThread();
    EXPECT_TRUE(engine.SaveSchedulingResult());
    return {engine.m_Progress.nPlaced.load(), engine.m_Progress.nTotal.load()};
}

// Every morning reading stands in morning-reading period 1 right before a lesson of its main
// subject with the same teacher, of its own kind: an ordinary reading before an ordinary lesson,
// a combined one before the combined lesson of the same classes, each week of a pair before the
// same week of the main pair. Returns one line per reading that breaks this.
QStringList MorningReadingViolations(platform::db::Connection& db) {
    using namespace data;
    const auto lessons = ReadRows<tagCOURSEALL>(db, QStringLiteral("CourseAll"), ReadCourseAll);
    const auto subjects = ReadRows<tagSUBJECTINFO>(db, QStringLiteral("SubjectInfo"), ReadSubjectInfo);
    const auto links = ReadRows<typeZHUKE_ZAODU>(db, QStringLiteral("Zhuke_Zaodu"), ReadZhukeZaodu);
    std::map<QString, int> typeOf;
    for (const auto& s : subjects)
        typeOf[s.ID] = s.Type;
    std::map<QString, QString> mainOf;
    for (const auto& l : links)
        mainOf[l.ZaoduID] = l.ZhukeID;
    QStringList faults;
    for (const tagCOURSEALL& reading : lessons) {
        if (typeOf[reading.SubjectID] != 3)
            continue;
        const tagTIMESLICE& at = reading.Timeslice;
        bool beside = at.Wubie == 0 && at.Kejie == 1;
        if (beside) {
            beside = false;
            for (const tagCOURSEALL& first : lessons) {
                if (first.BanjiID != reading.BanjiID || first.Timeslice.Code() != tagTIMESLICE{at.Xingqi, 1, 1}.Code())
                    continue;
                beside = beside || (first.SubjectID == mainOf[reading.SubjectID] &&
                                    first.TeacherID == reading.TeacherID && first.Type == reading.Type &&
                                    first.DS == reading.DS);
            }
        }
        if (!beside)
            faults << QStringLiteral("reading %1 of class %2 at %3 stands beside no lesson of its main subject")
                          .arg(reading.SubjectID, reading.BanjiID)
                          .arg(at.Code());
    }
    return faults;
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
    // The timetable as the run saved it passes the check every opening of a course makes.
    EXPECT_NO_THROW(CheckCourseValues(reopened));
    // A fresh school: every row of the timetable was written by this run.
    EXPECT_EQ(CountRows(reopened, "SELECT COUNT(*) AS n FROM CourseAll"), figures.placed);
    // Every kind of lesson came out of the run.
    for (const int type : {2, 3, 4}) {
        platform::db::Recordset rows(reopened, QStringLiteral("SELECT COUNT(*) AS n FROM CourseAll WHERE Type = ?"),
                                     {type});
        EXPECT_GT(VariantToInt(rows.GetCollect(QStringLiteral("n"))), 0) << "type " << type;
    }
    const QStringList faults = TimetableViolations(reopened) + GradeBoundViolations(reopened);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(CountRows(reopened, "SELECT COUNT(*) AS n FROM CourseAll c JOIN SubjectInfo s ON s.ID = c.SubjectID "
                                  "WHERE s.Type = 3"),
              0);
    const QStringList readings = MorningReadingViolations(reopened);
    EXPECT_TRUE(readings.isEmpty()) << readings.join(QLatin1Char('\n')).toStdString();
}

// A course kept by another program with its own declarations of the same kinds (other type
// names, another column order, columns of its own, a key, a journal kept aside): it opens, a
// run saves into it, and the saved timetable opens again with every lesson as the run wrote it.
TEST(FullRun, ACourseDeclaredByAnotherProgramTakesARunAndOpensAgain) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("school.db"));
    school_generator::GenerateSchool(path, school_generator::SmallSchool(), 42);
    {
        platform::db::Connection db;
        db.Open(path);
        test_support::RedeclareTable(db, QStringLiteral("CourseAll"),
                                     QStringLiteral("Type SMALLINT, DS INT, Timeslice INT, ID VARCHAR(10) PRIMARY KEY, "
                                                    "BanjiID NVARCHAR(10), SubjectID CHARACTER(3), TeacherID VARCHAR(6), "
                                                    "HebanID TEXT, DanshuangID CLOB, Beizhu TEXT, "
                                                    "Laiyuan TEXT NOT NULL DEFAULT '导入'"));
        test_support::RedeclareTable(db, QStringLiteral("BanjiInfo"),
                                     QStringLiteral("Jiancheng VARCHAR(20), Quancheng VARCHAR(40), ID VARCHAR(6) UNIQUE"));
        db.ExecuteScript(QStringLiteral("PRAGMA journal_mode = WAL;"));
        ASSERT_NO_THROW(CheckCourseValues(db));
    }
    FixedTick tick(20261214);
    const RunFigures figures = RunAndSave(path, 1);
    EXPECT_GT(figures.placed, 0);

    platform::db::Connection reopened;
    reopened.Open(path);
    try {
        CheckCourseValues(reopened);
    } catch (const platform::db::DbError& e) {
        ADD_FAILURE() << e.Description().toStdString();
    }
    EXPECT_EQ(CountRows(reopened, "SELECT COUNT(*) AS n FROM CourseAll WHERE typeof(Timeslice) = 'integer' "
                                  "AND typeof(BanjiID) = 'text' AND length(BanjiID) = 5"),
              figures.placed);
    const QStringList faults = TimetableViolations(reopened) + GradeBoundViolations(reopened);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// On a larger school, at the fastest speed, every morning reading still stands beside its main
// subject.
TEST(FullRun, MediumSchoolReadsOnlyBesideTheMainSubject) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("school.db"));
    school_generator::GenerateSchool(path, school_generator::MediumSchool(), 3);
    FixedTick tick(20261214);
    const RunFigures figures = RunAndSave(path, 3);
    EXPECT_GT(figures.placed, 0);
    platform::db::Connection reopened;
    reopened.Open(path);
    EXPECT_GT(CountRows(reopened, "SELECT COUNT(*) AS n FROM CourseAll c JOIN SubjectInfo s ON s.ID = c.SubjectID "
                                  "WHERE s.Type = 3"),
              0);
    const QStringList readings = MorningReadingViolations(reopened);
    EXPECT_TRUE(readings.isEmpty()) << readings.join(QLatin1Char('\n')).toStdString();
    const QStringList faults = TimetableViolations(reopened) + GradeBoundViolations(reopened);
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
