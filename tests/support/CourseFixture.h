#pragma once

#include "data/Records.h"
#include "platform/db/Connection.h"
#include "platform/variant/Variant.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace test_support {

// A temporary course file, built in a few lines of test code:
//   CourseFixture course;
//   course.Week({1, 2, 3, 4, 5}, 1, 4, 4, 2).Grade("001", "高一").Banji("00101", "高一(1)班", "1班");
class CourseFixture {
public:
    explicit CourseFixture(const QString& schoolName = QStringLiteral("测试学校"));

    const QString& Path() const { return m_path; }
    QString Dir() const { return m_dir.path(); }
    platform::db::Connection& Db() { return *m_connection; }

    // Replaces the school row's counts and the school days.
    CourseFixture& Week(const std::vector<int>& days, int zaonum, int mornum, int aftnum, int evenum);
    CourseFixture& Grade(const QString& id, const QString& name, int banjishu = 0, int tianshu = 0);
    CourseFixture& Banji(const QString& id, const QString& name, const QString& shortName = {});
    CourseFixture& Jiaoyanzu(const QString& id, const QString& name, const QString& shortName = {});
    CourseFixture& Subject(const QString& id, const QString& name, int type,
                           const QString& shortName = {});
    CourseFixture& Teacher(const QString& id, const QString& name, const QString& jiaoyanID = {},
                           const QString& gradeID = {}, int num = 0);
    CourseFixture& GradeSubject(const QString& gradeID, const QString& subjectID, int num);
    CourseFixture& Assign(const QString& teacherID, const QString& subjectID, const QString& banjiID,
                          int num);
    CourseFixture& Heban(const QString& id, const QString& teacherID, const QString& subjectID,
                         int jieshu, const std::vector<QString>& members);
    CourseFixture& Danshuang(const QString& id, const QString& banjiID, int jieshu,
                             const QString& oddTeacher, const QString& oddSubject,
                             const QString& evenTeacher, const QString& evenSubject);
    CourseFixture& ZhukeZaodu(const QString& zhukeID, const QString& zaoduID);
    CourseFixture& Lesson(const tagCOURSEALL& lesson);
    CourseFixture& SubjectRes(const QString& gradeID, const QString& subjectID, int code, int tag);
    CourseFixture& TeacherRes(const QString& teacherID, int code, int tag);
    // Any row of any table, by column name.
    CourseFixture& Row(const QString& table,
                       const std::vector<std::pair<QString, platform::Variant>>& values);

    // The number of rows of a table, for assertions on what a save wrote.
    int Count(const QString& table);

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<platform::db::Connection> m_connection;
};

// A lesson record in one line.
tagCOURSEALL MakeLesson(const QString& id, const QString& banji, const QString& subject,
                        const QString& teacher, int code, int type = 1, const QString& heban = {},
                        const QString& danshuang = {}, int ds = 0);

// Declares a course table anew, as another program may have made it: the columns given in SQL
// (types, collations, constraints, order), keeping its rows in every column of the course that
// the new table lets be written.
void RedeclareTable(platform::db::Connection& connection, const QString& table, const QString& columns);

// Gives a connection what another program registers for its own use: a collation zh, a
// function py that keeps a text as it is and a REGEXP that every text matches, so that
// declarations naming them can be written into a course the way that program writes them.
void RegisterAnotherProgramsCollationAndFunction(platform::db::Connection& connection);

}  // namespace test_support
