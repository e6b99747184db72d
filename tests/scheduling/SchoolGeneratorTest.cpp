#include "SchoolGenerator.h"

#include "data/FieldReaders.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every row of the tables a generated school fills, as one text.
QString Dump(const QString& path) {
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

int Scalar(platform::db::Connection& db, const QString& sql, const platform::db::Params& params = {}) {
    platform::db::Recordset rows(db, sql, params);
    return rows.IsEOF() ? 0 : VariantToInt(rows.GetCollect(QStringLiteral("n")));
}

}  // namespace

TEST(SchoolGenerator, SameSeedSameSchoolAnotherSeedAnotherOne) {
    QTemporaryDir dir;
    const auto size = school_generator::MediumSchool();
    school_generator::GenerateSchool(dir.filePath(QStringLiteral("a.db")), size, 3);
    school_generator::GenerateSchool(dir.filePath(QStringLiteral("b.db")), size, 3);
    school_generator::GenerateSchool(dir.filePath(QStringLiteral("c.db")), size, 4);
    const QString a = Dump(dir.filePath(QStringLiteral("a.db")));
    EXPECT_FALSE(a.isEmpty());
    EXPECT_EQ(a, Dump(dir.filePath(QStringLiteral("b.db"))));
    EXPECT_NE(a, Dump(dir.filePath(QStringLiteral("c.db"))));
}

// Each class's week holds what it is asked to take: the regular lessons (a pair's slot once, a
// combined lesson once per class) fit the morning and afternoon, the morning reading fits the
// morning-reading periods, and every subject type is there.
TEST(SchoolGenerator, EverySizeFitsItsWeekAndHasEveryKindOfLesson) {
    for (const char* name : {"small", "medium", "large"}) {
        school_generator::SchoolSize size;
        ASSERT_TRUE(school_generator::SizeByName(QString::fromLatin1(name), size));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("school.db"));
        const auto school = school_generator::GenerateSchool(path, size, 1);
        EXPECT_EQ(school.classes, size.grades * size.classesPerGrade) << name;
        EXPECT_GT(school.combinedGroups, 0) << name;
        EXPECT_GT(school.pairs, 0) << name;

        platform::db::Connection db;
        db.Open(path);
        for (int type = 1; type <= 5; ++type)
            EXPECT_GT(Scalar(db, QStringLiteral("SELECT COUNT(*) AS n FROM SubjectInfo WHERE Type = ?"), {type}), 0)
                << name << " type " << type;
        EXPECT_GT(Scalar(db, QStringLiteral("SELECT COUNT(*) AS n FROM Zhuke_Zaodu")), 0) << name;

        const int regular = int(size.days.size()) * (size.mornum + size.aftnum);
        const int morning = int(size.days.size()) * size.zaonum;
        platform::db::Recordset classes(db, QStringLiteral("SELECT ID FROM BanjiInfo"));
        for (; !classes.IsEOF(); classes.MoveNext()) {
            const QString banji = VariantToString(classes.GetCollect(QStringLiteral("ID")));
            auto sum = [&](int lowType, int highType) {
                return Scalar(db,
                              QStringLiteral("SELECT COALESCE(SUM(t.Num), 0) AS n FROM TeacherSubject t JOIN SubjectInfo s "
                                             "ON s.ID = t.SubjectID WHERE t.BanjiID = ? AND s.Type BETWEEN ? AND ?"),
                              {banji, lowType, highType});
            };
            // A pair's two sides share their slots.
            auto pairSlots = [&](int lowType, int highType) {
                return Scalar(db,
                              QStringLiteral("SELECT COALESCE(SUM(b.Jieshu), 0) AS n FROM DanshuangkeB b WHERE b.BanjiID = ? "
                                             "AND EXISTS (SELECT 1 FROM DanshuangkeTS t JOIN SubjectInfo s ON s.ID = "
                                             "t.SubjectID WHERE t.ID = b.ID AND s.Type BETWEEN ? AND ?)"),
                              {banji, lowType, highType});
            };
            const int regularLessons = sum(1, 2) - pairSlots(1, 2);
            EXPECT_LE(regularLessons, regular) << name << " " << banji.toStdString();
            EXPECT_GE(regularLessons, regular - 4) << name << " " << banji.toStdString();
            EXPECT_LE(sum(3, 3) - pairSlots(3, 3), morning) << name << " " << banji.toStdString();
        }
    }
}
