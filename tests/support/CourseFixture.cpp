/*
 * Creates a course database in a temporary folder and fills it row by row through its own
 * connection, with chainable helpers for each table. Each helper reduces to Row, which binds the
 * values into one INSERT. Free helpers build lesson records, rebuild a table under a different
 * declaration while keeping its data, and register the collation and functions that another
 * program's schema may name.
 */
#include "support/CourseFixture.h"

#include "data/Schema.h"
#include "platform/db/Recordset.h"

#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace test_support {

CourseFixture::CourseFixture(const QString& schoolName) {
    // Without a usable temporary folder the constructor throws before it creates any file.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    m_path = m_dir.filePath(QStringLiteral("课程.db"));
    schema::CreateCourseFile(m_path, schoolName);
    m_connection = std::make_unique<platform::db::Connection>();
    m_connection->Open(m_path);
}

CourseFixture& CourseFixture::Row(const QString& table,
                                  const std::vector<std::pair<QString, platform::Variant>>& values) {
    QStringList names, marks;
    platform::db::Params params;
    for (const auto& [name, value] : values) {
        names << name;
        marks << QStringLiteral("?");
        params.push_back(value);
    }
    // Table and column names are spliced into the SQL text, and only the values are bound. For
    // example, Row("SchoolXingqi", {{"Xingqi", 1}}) runs INSERT INTO SchoolXingqi (Xingqi) VALUES
    // (?) with 1 bound.
    m_connection->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(table, names.join(u','), marks.join(u',')),
                          params);
    return *this;
}

CourseFixture& CourseFixture::Week(const std::vector<int>& days, int zaonum, int mornum, int aftnum,
                                   int evenum) {
    // There is no WHERE, so every SchoolInfo row takes the counts. Tianshu is the number of days
    // given; five days give 5.
    m_connection->Execute(
        QStringLiteral("UPDATE SchoolInfo SET zaonum=?, Mornum=?, Aftnum=?, Evenum=?, Tianshu=?"),
        {zaonum, mornum, aftnum, evenum, int(days.size())});
    // The week's days are cleared first, so a second call replaces the days and does not add to
    // them.
    m_connection->Execute(QStringLiteral("DELETE FROM SchoolXingqi"));
    for (int day : days)
        Row(QStringLiteral("SchoolXingqi"), {{QStringLiteral("Xingqi"), day}});
    return *this;
}

CourseFixture& CourseFixture::Grade(const QString& id, const QString& name, int banjishu, int tianshu) {
    // The short name is the full name here; Banji, Jiaoyanzu and Subject fall back to the full
    // name only when the short name is empty.
    return Row(QStringLiteral("GradeInfo"), {{"ID", id}, {"Quancheng", name}, {"Jiancheng", name},
                                             {"Banjishu", banjishu}, {"Tianshu", tianshu}});
}

CourseFixture& CourseFixture::Banji(const QString& id, const QString& name, const QString& shortName) {
    return Row(QStringLiteral("BanjiInfo"),
               {{"ID", id}, {"Quancheng", name}, {"Jiancheng", shortName.isEmpty() ? name : shortName}});
}

CourseFixture& CourseFixture::Jiaoyanzu(const QString& id, const QString& name, const QString& shortName) {
    return Row(QStringLiteral("JiaoyanzuInfo"),
               {{"ID", id}, {"Quancheng", name}, {"Jiancheng", shortName.isEmpty() ? name : shortName}});
}

CourseFixture& CourseFixture::Subject(const QString& id, const QString& name, int type,
                                      const QString& shortName) {
    return Row(QStringLiteral("SubjectInfo"),
               {{"ID", id}, {"Quancheng", name}, {"Jiancheng", shortName.isEmpty() ? name : shortName},
                {"Type", type}});
}

CourseFixture& CourseFixture::Teacher(const QString& id, const QString& name, const QString& jiaoyanID,
                                      const QString& gradeID, int num) {
    return Row(QStringLiteral("TeacherInfo"), {{"ID", id}, {"Quancheng", name}, {"Jiancheng", name},
                                               {"Num", num}, {"JiaoyanID", jiaoyanID}, {"GradeID", gradeID}});
}

CourseFixture& CourseFixture::GradeSubject(const QString& gradeID, const QString& subjectID, int num) {
    return Row(QStringLiteral("GradeSubject"), {{"GradeID", gradeID}, {"SubjectID", subjectID}, {"Num", num}});
}

CourseFixture& CourseFixture::Assign(const QString& teacherID, const QString& subjectID,
                                     const QString& banjiID, int num) {
    return Row(QStringLiteral("TeacherSubject"), {{"TeacherID", teacherID}, {"SubjectID", subjectID},
                                                  {"BanjiID", banjiID}, {"Num", num}});
}

CourseFixture& CourseFixture::Heban(const QString& id, const QString& teacherID, const QString& subjectID,
                                    int jieshu, const std::vector<QString>& members) {
    // One HebankeTS row, then one HebankeB row per member class, all under the same ID.
    Row(QStringLiteral("HebankeTS"),
        {{"ID", id}, {"TeacherID", teacherID}, {"SubjectID", subjectID}, {"Jieshu", jieshu}});
    for (const QString& banji : members)
        Row(QStringLiteral("HebankeB"), {{"ID", id}, {"BanjiID", banji}});
    return *this;
}

CourseFixture& CourseFixture::Danshuang(const QString& id, const QString& banjiID, int jieshu,
                                        const QString& oddTeacher, const QString& oddSubject,
                                        const QString& evenTeacher, const QString& evenSubject) {
    // One class row, then two teacher rows under the same ID: DS 1 holds the odd-week teacher and
    // subject, and DS 2 the even-week ones.
    Row(QStringLiteral("DanshuangkeB"), {{"ID", id}, {"BanjiID", banjiID}, {"Jieshu", jieshu}});
    Row(QStringLiteral("DanshuangkeTS"),
        {{"ID", id}, {"TeacherID", oddTeacher}, {"SubjectID", oddSubject}, {"DS", 1}});
    return Row(QStringLiteral("DanshuangkeTS"),
               {{"ID", id}, {"TeacherID", evenTeacher}, {"SubjectID", evenSubject}, {"DS", 2}});
}

CourseFixture& CourseFixture::ZhukeZaodu(const QString& zhukeID, const QString& zaoduID) {
    return Row(QStringLiteral("Zhuke_Zaodu"), {{"ZhukeID", zhukeID}, {"ZaoduID", zaoduID}});
}

// The timeslice is stored as its integer Code(), as StoreDaike also does.
CourseFixture& CourseFixture::Lesson(const tagCOURSEALL& c) {
    return Row(QStringLiteral("CourseAll"),
               {{"ID", c.ID}, {"BanjiID", c.BanjiID}, {"SubjectID", c.SubjectID}, {"TeacherID", c.TeacherID},
                {"HebanID", c.HebanID}, {"DanshuangID", c.DanshuangID}, {"Timeslice", c.Timeslice.Code()},
                {"DS", c.DS}, {"Type", c.Type}});
}

CourseFixture& CourseFixture::SubjectRes(const QString& gradeID, const QString& subjectID, int code, int tag) {
    return Row(QStringLiteral("SubjectResTimeslice"),
               {{"GradeID", gradeID}, {"SubjectID", subjectID}, {"Timeslice", code}, {"Tag", tag}});
}

CourseFixture& CourseFixture::TeacherRes(const QString& teacherID, int code, int tag) {
    return Row(QStringLiteral("TeacherResTimeslice"),
               {{"TeacherID", teacherID}, {"Timeslice", code}, {"Tag", tag}});
}

// The table name is spliced into the query, and the count is read back from the alias n.
int CourseFixture::Count(const QString& table) {
    platform::db::Recordset rs(*m_connection, QStringLiteral("SELECT count(*) AS n FROM %1").arg(table));
    return rs.GetCollect(QStringLiteral("n")).intBits();
}

tagCOURSEALL MakeLesson(const QString& id, const QString& banji, const QString& subject,
                        const QString& teacher, int code, int type, const QString& heban,
                        const QString& danshuang, int ds) {
    tagCOURSEALL c;
    c.ID = id;
    c.BanjiID = banji;
    c.SubjectID = subject;
    c.TeacherID = teacher;
    // The integer code is split back into the record's timeslice, the reverse of the Code() that
    // Lesson stores.
    c.Timeslice = SplitTimeslice(code);
    c.HebanID = heban;
    c.DanshuangID = danshuang;
    c.DS = ds;
    c.Type = type;
    return c;
}

void RedeclareTable(platform::db::Connection& connection, const QString& table, const QString& columns) {
    // The old table survives as Redeclared_old until the copy below, so one redeclaration must
    // finish before the next one starts.
    connection.ExecuteScript(QStringLiteral("ALTER TABLE %1 RENAME TO Redeclared_old; CREATE TABLE %1 (%2);")
                                 .arg(table, columns));
    QStringList kept;
    // Only ordinary columns of the new declaration are listed; hidden = 0 drops generated and
    // hidden ones.
    platform::db::Recordset written(connection, QStringLiteral("SELECT name FROM pragma_table_xinfo(?) WHERE hidden = 0"),
                                    {table});
    for (; !written.IsEOF(); written.MoveNext()) {
        const QString name = written.GetCollectAt(0).text();
        // A column is kept only if the schema's definition of this table names it too, in any
        // case. New columns outside the schema keep their defaults, and each kept column must also
        // exist in the old table.
        for (const schema::Table& t : schema::CourseTables())
            if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
                for (const schema::Column& c : t.columns)
                    if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
                        kept << name;
    }
    // Data is copied from the old table by the kept column names, then the old table is dropped.
    connection.ExecuteScript(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM Redeclared_old; DROP TABLE Redeclared_old;")
                                 .arg(table, kept.join(u',')));
}

void RegisterAnotherProgramsCollationAndFunction(platform::db::Connection& connection) {
    // Byte order over the common prefix, then shorter first: "ab" against "abc" compares equal for
    // two bytes, then returns 2 - 3 = -1.
    const auto compare = [](void*, int left, const void* a, int right, const void* b) {
        const int common = std::memcmp(a, b, size_t(std::min(left, right)));
        return common != 0 ? common : left - right;
    };
    // py returns its one argument unchanged.
    const auto same = [](sqlite3_context* context, int, sqlite3_value** values) {
        sqlite3_result_value(context, values[0]);
    };
    // regexp answers 1 whatever its arguments, so every REGEXP test in a query holds.
    const auto matches = [](sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_int(context, 1); };
    // Deterministic and innocuous, so the functions may be used where SQLite admits only such
    // functions, as in index expressions and schema code.
    constexpr int kPure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // The captureless lambdas convert to the C callbacks. Registration stops at the first failure,
    // which throws.
    if (sqlite3_create_collation(connection.Handle(), "zh", SQLITE_UTF8, nullptr, compare) != SQLITE_OK ||
        sqlite3_create_function(connection.Handle(), "py", 1, kPure, nullptr, same, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function(connection.Handle(), "regexp", 2, kPure, nullptr, matches, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot register zh, py and regexp");
}

}  // namespace test_support
