// Every table of a course has a title of its own that the clerk knows from the windows, so that
// no refusal has to name a table by its name inside the file, nor two tables alike.
#include "data/CourseTableTitles.h"
#include "data/Schema.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(CourseTableTitles, EveryCourseTableHasATitleOfItsOwn) {
    QSet<QString> titles;
    for (const schema::Table& table : schema::CourseTables()) {
        const QString name = QString::fromLatin1(table.name);
        const QString title = CourseTableTitle(name);
        EXPECT_FALSE(title.isEmpty()) << table.name;
        EXPECT_FALSE(titles.contains(title)) << table.name;
        titles.insert(title);
        EXPECT_EQ(CourseTableTitle(name.toUpper()), title) << "SQLite finds a table whatever its case";
        EXPECT_EQ(ShownCourseTable(name), QStringLiteral("“%1”").arg(title));
    }
    EXPECT_EQ(CourseTableTitle(QStringLiteral("Beizhu")), QString());
    EXPECT_EQ(ShownCourseTable(QStringLiteral("Beizhu")), QStringLiteral("表“Beizhu”"));
}
