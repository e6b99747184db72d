/*
 * Tests the generated test school. Generating twice with the same seed gives the same table
 * contents, and another seed gives different contents, compared through Dump. For each named size,
 * the generated file must also pass the course-opening check and contain every subject type. Each
 * class's week must hold exactly its regular and morning-reading slots, with subjects taught as
 * often as the grade selects. Each teacher's load must lie within set bounds and match
 * TeacherInfo.Num. Single numbers come from SQL through Scalar, which reads a result column named
 * n.
 */
#include "SchoolGenerator.h"

#include "data/FieldReaders.h"
#include "data/SchoolRecordCheck.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every row of the tables a generated school fills, as one text.
QString Dump(const QString& path) {
    // The tables are read in the fixed order of the list. The queries have no ORDER BY, so two
    // dumps compare equal only if the two files give their rows in the same order.
    platform::db::Connection db;
    db.Open(path);
    QString text;
    for (const char* table : {"SchoolInfo", "SchoolXingqi", "GradeInfo", "BanjiInfo", "SubjectInfo", "Zhuke_Zaodu",
                              "TeacherInfo", "TeacherSubject", "GradeSubject", "HebankeTS", "HebankeB", "DanshuangkeB",
                              "DanshuangkeTS", "SubjectResTimeslice", "TeacherResTimeslice", "SubjectResMost",
                              "TeacherResMost"}) {
        platform::db::Recordset rows(db, QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
        for (; !rows.IsEOF(); rows.MoveNext()) {
            for (const QString& column : rows.Columns())
                text += VariantToString(rows.GetCollect(column)) + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
    }
    return text;
}

// The query must name its result column n. A query that returns no row gives 0. COUNT and
// COALESCE(SUM(...), 0) always return one row.
int Scalar(platform::db::Connection& db, const QString& sql, const platform::db::Params& params = {}) {
    platform::db::Recordset rows(db, sql, params);
    return rows.IsEOF() ? 0 : VariantToInt(rows.GetCollect(QStringLiteral("n")));
}

}  // namespace

// Three files are built from one size: a and b with seed 3, and c with seed 4.
TEST(SchoolGenerator, SameSeedSameSchoolAnotherSeedAnotherOne) {
    QTemporaryDir dir;
    const auto size = school_generator::MediumSchool();
    school_generator::GenerateSchool(dir.filePath(QStringLiteral("a.db")), size, 3);
    school_generator::GenerateSchool(dir.filePath(QStringLiteral("b.db")), size, 3);
    school_generator::GenerateSchool(dir.filePath(QStringLiteral("c.db")), size, 4);
    const QString a = Dump(dir.filePath(QStringLiteral("a.db")));
    // Without this, two empty dumps would pass the equality check.
    EXPECT_FALSE(a.isEmpty());
    EXPECT_EQ(a, Dump(dir.filePath(QStringLiteral("b.db"))));
    EXPECT_NE(a, Dump(dir.filePath(QStringLiteral("c.db"))));
}

// Each class's week holds exactly what it is asked to take: the regular lessons (a pair's slot
// once, a combined lesson once per class) fill the morning and afternoon, the morning reading
// fills the morning-reading periods; every class takes each regular subject as often as its
// grade says and no subject more often or that its grade does not teach; every subject type is
// there; every teacher has a load a school would give; and the file opens as a course.
TEST(SchoolGenerator, EverySizeFillsItsWeekAndHasEveryKindOfLesson) {
    // Every one of the three names must be accepted by SizeByName, and each gets its own temporary
    // directory.
    for (const char* name : {"small", "medium", "large"}) {
        school_generator::SchoolSize size;
        ASSERT_TRUE(school_generator::SizeByName(QString::fromLatin1(name), size));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("school.db"));
        const auto school = school_generator::GenerateSchool(path, size, 1);
        // Each grade gets classesPerGrade classes, so 3 grades of 4 classes must report 12.
        EXPECT_EQ(school.classes, size.grades * size.classesPerGrade) << name;
        EXPECT_GT(school.combinedGroups, 0) << name;
        EXPECT_GT(school.pairs, 0) << name;

        platform::db::Connection db;
        db.Open(path);
        // A course a user could open: it passes the check made when a course opens.
        try {
            // A DbError thrown by the check is turned into a test failure carrying its
            // description, so the remaining sizes still run.
            CheckCourseValues(db);
        } catch (const platform::db::DbError& e) {
            ADD_FAILURE() << name << ": " << e.Description().toStdString();
        }
        // Each subject type from 1 to 5 must have at least one subject.
        for (int type = 1; type <= 5; ++type)
            EXPECT_GT(Scalar(db, QStringLiteral("SELECT COUNT(*) AS n FROM SubjectInfo WHERE Type = ?"), {type}), 0)
                << name << " type " << type;
        EXPECT_GT(Scalar(db, QStringLiteral("SELECT COUNT(*) AS n FROM Zhuke_Zaodu")), 0) << name;

        // The number of regular periods in a week: with 5 days, 4 morning and 3 afternoon periods,
        // this gives 35. The morning-reading count below is days times zaonum.
        const int regular = int(size.days.size()) * (size.mornum + size.aftnum);
        const int morning = int(size.days.size()) * size.zaonum;
        platform::db::Recordset classes(db, QStringLiteral("SELECT ID FROM BanjiInfo"));
        for (; !classes.IsEOF(); classes.MoveNext()) {
            const QString banji = VariantToString(classes.GetCollect(QStringLiteral("ID")));
            // Sums the lesson counts in TeacherSubject for this class over subjects whose type
            // lies in the inclusive range.
            auto sum = [&](int lowType, int highType) {
                return Scalar(db,
                              QStringLiteral("SELECT COALESCE(SUM(t.Num), 0) AS n FROM TeacherSubject t JOIN SubjectInfo s "
                                             "ON s.ID = t.SubjectID WHERE t.BanjiID = ? AND s.Type BETWEEN ? AND ?"),
                              {banji, lowType, highType});
            };
            // A pair's two sides share their slots.
            auto pairSlots = [&](int lowType, int highType) {
                // Sums the slots of each of the class's pairs that has at least one side of a type
                // in the range. If a pair has 2 slots and each of its two type-1 sides carries Num
                // 2, sum counts 4 and this counts 2, so the pair fills 2 slots.
                return Scalar(db,
                              QStringLiteral("SELECT COALESCE(SUM(b.Jieshu), 0) AS n FROM DanshuangkeB b WHERE b.BanjiID = ? "
                                             "AND EXISTS (SELECT 1 FROM DanshuangkeTS t JOIN SubjectInfo s ON s.ID = "
                                             "t.SubjectID WHERE t.ID = b.ID AND s.Type BETWEEN ? AND ?)"),
                              {banji, lowType, highType});
            };
            // Types 1 and 2 must fill the morning and afternoon exactly, and type 3 the
            // morning-reading periods exactly. Type 4 below may only stay within the evening
            // periods.
            EXPECT_EQ(sum(1, 2) - pairSlots(1, 2), regular) << name << " " << banji.toStdString();
            EXPECT_EQ(sum(3, 3) - pairSlots(3, 3), morning) << name << " " << banji.toStdString();
            EXPECT_LE(sum(4, 4), int(size.days.size()) * size.evenum) << name << " " << banji.toStdString();

            // What the class is taught against what its grade selects.
            const QString grade = GradeOfClass(banji);
            // One row per subject the class is taught, with the total Num taught and, through the
            // correlated subquery, the Num its grade selects for that subject.
            platform::db::Recordset taught(
                db,
                QStringLiteral("SELECT t.SubjectID AS SubjectID, SUM(t.Num) AS n, s.Type AS Type, "
                               "(SELECT g.Num FROM GradeSubject g WHERE g.GradeID = ? AND g.SubjectID = t.SubjectID) "
                               "AS GradeNum FROM TeacherSubject t JOIN SubjectInfo s ON s.ID = t.SubjectID "
                               "WHERE t.BanjiID = ? GROUP BY t.SubjectID, s.Type"),
                {grade, banji});
            for (; !taught.IsEOF(); taught.MoveNext()) {
                const QString subject = VariantToString(taught.GetCollect(QStringLiteral("SubjectID")));
                const int num = VariantToInt(taught.GetCollect(QStringLiteral("n")));
                const int gradeNum = VariantToInt(taught.GetCollect(QStringLiteral("GradeNum")));
                const int type = VariantToInt(taught.GetCollect(QStringLiteral("Type")));
                // Regular subjects must match the grade's number exactly, while the other types
                // may fall short of it.
                if (type == 1 || type == 2)
                    EXPECT_EQ(num, gradeNum) << name << " " << banji.toStdString() << " " << subject.toStdString();
                else
                    EXPECT_LE(num, gradeNum) << name << " " << banji.toStdString() << " " << subject.toStdString();
            }
            // The check in the other direction: every regular subject the grade selects must be
            // taught to the class exactly that often, so a subject with no TeacherSubject row sums
            // to 0 and fails.
            platform::db::Recordset selected(db, QStringLiteral("SELECT g.SubjectID AS SubjectID, g.Num AS Num FROM "
                                                                "GradeSubject g JOIN SubjectInfo s ON s.ID = g.SubjectID "
                                                                "WHERE g.GradeID = ? AND s.Type IN (1, 2)"),
                                             {grade});
            for (; !selected.IsEOF(); selected.MoveNext()) {
                const QString subject = VariantToString(selected.GetCollect(QStringLiteral("SubjectID")));
                EXPECT_EQ(Scalar(db,
                                 QStringLiteral("SELECT COALESCE(SUM(Num), 0) AS n FROM TeacherSubject WHERE BanjiID = ? "
                                                "AND SubjectID = ?"),
                                 {banji, subject}),
                          VariantToInt(selected.GetCollect(QStringLiteral("Num"))))
                    << name << " " << banji.toStdString() << " " << subject.toStdString();
            }
        }

        // A teacher's week: a combined lesson counts once, the sides of a pair each once.
        platform::db::Recordset teachers(db, QStringLiteral("SELECT ID, Num FROM TeacherInfo"));
        for (; !teachers.IsEOF(); teachers.MoveNext()) {
            const QString teacher = VariantToString(teachers.GetCollect(QStringLiteral("ID")));
            const int assigned = Scalar(db, QStringLiteral("SELECT COALESCE(SUM(Num), 0) AS n FROM TeacherSubject WHERE "
                                                           "TeacherID = ?"),
                                        {teacher});
            // A combined group appears in TeacherSubject once per member class, but the teacher
            // gives each lesson once. This subtracts Jieshu times (members − 1): a group of 2
            // slots over 3 classes whose rows each carry 2 counts 6 in the assigned sum, 4 here,
            // and leaves a load of 2.
            const int shared = Scalar(db,
                                      QStringLiteral("SELECT COALESCE(SUM(h.Jieshu * ((SELECT COUNT(*) FROM HebankeB b "
                                                     "WHERE b.ID = h.ID) - 1)), 0) AS n FROM HebankeTS h WHERE "
                                                     "h.TeacherID = ?"),
                                      {teacher});
            const int load = assigned - shared;
            // The load must lie between 2 and 20 periods a week, and the Num stored in TeacherInfo
            // must equal it.
            EXPECT_GE(load, 2) << name << " teacher " << teacher.toStdString();
            EXPECT_LE(load, 20) << name << " teacher " << teacher.toStdString();
            EXPECT_EQ(VariantToInt(teachers.GetCollect(QStringLiteral("Num"))), load)
                << name << " teacher " << teacher.toStdString();
        }
    }
}

