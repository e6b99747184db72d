/*
 * Describes the tables of the course file and of the user file as lists of columns and keys, and
 * creates fresh files from them. CourseTables gives every course table's columns, CourseKeys the
 * columns that identify a row, and CourseSaveKeys those keys plus the keys of the constraint
 * tables and DanshuangkeTS. CreateCourseFile and CreateUserFile hand WriteDatabaseBeside a
 * callback that creates the schema and, for a course file, inserts the single SchoolInfo row.
 */
#include "data/Schema.h"

#include "platform/db/DbError.h"
#include "platform/db/FileBeside.h"
#include "platform/db/Transaction.h"

#include <QStringList>

namespace schema {
namespace {

// These short names keep the table lists compact. Any other type string, such as DATETIME for
// Riqi, is written exactly as given.
constexpr const char* T = "TEXT";
constexpr const char* I = "INTEGER";

// Appends the nine integer daily-limit columns after the given key columns. For example, the key
// {TeacherID} gives TeacherResMost ten columns.
std::vector<Column> restMostColumns(std::vector<Column> key) {
    for (const char* c : {"Xingqi", "MorMostNum", "AftMostNum", "EveMostNum", "MorLeastNum",
                          "AftLeastNum", "EveLeastNum", "Tongshi", "QuantianMost"})
        key.push_back({c, I});
    return key;
}

QString createStatement(const Table& table) {
    QStringList columns;
    for (const Column& c : table.columns) {
        // Every column gets a default, so a row inserted without that column holds an empty text
        // or 0. Every type other than TEXT, DATETIME included, defaults to 0.
        const QString def = QString::fromLatin1(c.type) == QLatin1String("TEXT") ? QStringLiteral("''")
                                                                                  : QStringLiteral("0");
        columns << QStringLiteral("\"%1\" %2 DEFAULT %3")
                       .arg(QLatin1String(c.name), QLatin1String(c.type), def);
    }
    // For example, HebankeB gives: CREATE TABLE "HebankeB" ("ID" TEXT DEFAULT '', "BanjiID" TEXT
    // DEFAULT ''); followed by a newline.
    return QStringLiteral("CREATE TABLE \"%1\" (%2);\n")
        .arg(QLatin1String(table.name), columns.join(QStringLiteral(", ")));
}

void buildFile(const QString& target, const std::function<void(platform::db::Connection&)>& fill) {
    platform::db::WriteDatabaseBeside(target, fill);
}

}  // namespace

// Built once on the first call and returned by reference. The order of this list is the order of
// the CREATE statements.
const std::vector<Table>& CourseTables() {
    static const std::vector<Table> tables = {
        {"SchoolInfo", {{"Quancheng", T}, {"Jiancheng", T}, {"zaonum", I}, {"Mornum", I},
                        {"Aftnum", I}, {"Evenum", I}, {"Tianshu", I}, {"Gradenum", I}}},
        {"SchoolXingqi", {{"Xingqi", I}}},
        {"GradeInfo", {{"ID", T}, {"Quancheng", T}, {"Jiancheng", T}, {"Banjishu", I}, {"Tianshu", I}}},
        {"BanjiInfo", {{"ID", T}, {"Quancheng", T}, {"Jiancheng", T}}},
        {"JiaoyanzuInfo", {{"ID", T}, {"Quancheng", T}, {"Jiancheng", T}}},
        {"QingjiaXingzhi", {{"ID", T}, {"Quancheng", T}, {"Jiancheng", T}}},
        {"SubjectInfo", {{"ID", T}, {"Quancheng", T}, {"Jiancheng", T}, {"Type", I}}},
        {"TeacherInfo", {{"ID", T}, {"Quancheng", T}, {"Jiancheng", T}, {"Num", I},
                         {"JiaoyanID", T}, {"GradeID", T}}},
        {"GradeSubject", {{"GradeID", T}, {"SubjectID", T}, {"Num", I}}},
        {"TeacherSubject", {{"TeacherID", T}, {"SubjectID", T}, {"BanjiID", T}, {"Num", I}}},
        {"HebankeTS", {{"ID", T}, {"TeacherID", T}, {"SubjectID", T}, {"Jieshu", I}}},
        {"HebankeB", {{"ID", T}, {"BanjiID", T}}},
        {"DanshuangkeB", {{"ID", T}, {"BanjiID", T}, {"Jieshu", I}}},
        {"DanshuangkeTS", {{"ID", T}, {"TeacherID", T}, {"SubjectID", T}, {"DS", I}}},
        {"CourseAll", {{"ID", T}, {"BanjiID", T}, {"SubjectID", T}, {"TeacherID", T},
                       {"HebanID", T}, {"DanshuangID", T}, {"Timeslice", I}, {"DS", I}, {"Type", I}}},
        {"Zhuke_Zaodu", {{"ZhukeID", T}, {"ZaoduID", T}}},
        {"SubjectResTimeslice", {{"GradeID", T}, {"SubjectID", T}, {"Timeslice", I}, {"Tag", I}}},
        {"SubjectResMost", restMostColumns({{"GradeID", T}, {"SubjectID", T}})},
        {"SubjectTimesliceMost", {{"GradeID", T}, {"SubjectID", T}, {"Wubie", I}, {"Kejie", I},
                                  {"MostNum", I}, {"LeastNum", I}}},
        {"SubjectWubieMost", {{"GradeID", T}, {"SubjectID", T}, {"Wubie", I}, {"MostNum", I},
                              {"LeastNum", I}}},
        {"TeacherResTimeslice", {{"TeacherID", T}, {"Timeslice", I}, {"Tag", I}}},
        {"TeacherResMost", restMostColumns({{"TeacherID", T}})},
        {"TeacherTimesliceMost", {{"TeacherID", T}, {"Wubie", I}, {"Kejie", I}, {"MostNum", I},
                                  {"LeastNum", I}}},
        {"TeacherWubieMost", {{"TeacherID", T}, {"Wubie", I}, {"MostNum", I}, {"LeastNum", I}}},
        {"Daike", {{"YTeacher", T}, {"MTeacher", T}, {"Subject", T}, {"Banji", T}, {"Yuanyin", T},
                   {"Beizhu", T}, {"Xingzhi", T}, {"Timeslice", I}, {"Zhouci", I},
                   {"Riqi", "DATETIME"}}},
        {"ZuoxiShijian", {{"wubie", T}, {"name", T}, {"xuhao", I}, {"Tstart", I}, {"Tend", I}}},
    };
    return tables;
}

// These keys are never written into the CREATE statements and exist only in this list. SchoolInfo,
// Daike, ZuoxiShijian and the constraint tables have no entry here.
const std::vector<Key>& CourseKeys() {
    static const std::vector<Key> keys = {
        {"SchoolXingqi", {"Xingqi"}},
        {"GradeInfo", {"ID"}},
        {"BanjiInfo", {"ID"}},
        {"JiaoyanzuInfo", {"ID"}},
        {"QingjiaXingzhi", {"ID"}},
        {"SubjectInfo", {"ID"}},
        {"TeacherInfo", {"ID"}},
        {"GradeSubject", {"GradeID", "SubjectID"}},
        {"TeacherSubject", {"TeacherID", "SubjectID", "BanjiID"}},
        {"HebankeTS", {"ID"}},
        {"HebankeB", {"ID", "BanjiID"}},
        {"DanshuangkeB", {"ID"}},
        {"CourseAll", {"ID"}},
        {"Zhuke_Zaodu", {"ZhukeID", "ZaoduID"}},
    };
    return keys;
}

// Adds keys for nine more tables to CourseKeys. For example, rows of DanshuangkeTS are told apart
// by ID and DS together.
const std::vector<Key>& CourseSaveKeys() {
    static const std::vector<Key> keys = [] {
        std::vector<Key> all = CourseKeys();
        all.insert(all.end(), {
                                  {"DanshuangkeTS", {"ID", "DS"}},
                                  {"SubjectResTimeslice", {"GradeID", "SubjectID", "Timeslice"}},
                                  {"SubjectResMost", {"GradeID", "SubjectID", "Xingqi"}},
                                  {"SubjectTimesliceMost", {"GradeID", "SubjectID", "Wubie", "Kejie"}},
                                  {"SubjectWubieMost", {"GradeID", "SubjectID", "Wubie"}},
                                  {"TeacherResTimeslice", {"TeacherID", "Timeslice"}},
                                  {"TeacherResMost", {"TeacherID", "Xingqi"}},
                                  {"TeacherTimesliceMost", {"TeacherID", "Wubie", "Kejie"}},
                                  {"TeacherWubieMost", {"TeacherID", "Wubie"}},
                              });
        return all;
    }();
    return keys;
}

const Table& UserTable() {
    static const Table table{"UserInfo", {{"name", T}, {"mima", T}, {"type", I}}};
    return table;
}

// The two indexes come after every table in the script, because each index names CourseAll. Commit
// is reached only after the whole script has run, so a throw from ExecuteScript skips it.
void CreateCourseSchema(platform::db::Connection& connection) {
    QString script;
    for (const Table& table : CourseTables())
        script += createStatement(table);
    // The lesson table is searched by class and teacher whenever a timetable opens.
    script += QStringLiteral(
        "CREATE INDEX CourseAll_Banji ON CourseAll(BanjiID);\n"
        "CREATE INDEX CourseAll_Teacher ON CourseAll(TeacherID);\n");
    platform::db::Transaction transaction(connection);
    connection.ExecuteScript(script);
    transaction.Commit();
}

// The user file has a single table, and its statement runs without a transaction.
void CreateUserSchema(platform::db::Connection& connection) {
    connection.ExecuteScript(createStatement(UserTable()));
}

// Gradenum is not listed, so it takes its default of 0. Jiancheng starts empty, and every period
// count and the day count start at 0.
void InsertNewSchoolRow(platform::db::Connection& connection, const QString& schoolName) {
    connection.Execute(QStringLiteral("INSERT INTO SchoolInfo (Quancheng, Jiancheng, zaonum, mornum, "
                                      "aftnum, evenum, Tianshu) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {schoolName, QString(), 0, 0, 0, 0, 0});
}

// The schema is created first because the insert needs the SchoolInfo table.
void CreateCourseFile(const QString& path, const QString& schoolName) {
    buildFile(path, [&](platform::db::Connection& connection) {
        CreateCourseSchema(connection);
        InsertNewSchoolRow(connection, schoolName);
    });
}

// Creates only the UserInfo table and inserts no rows.
void CreateUserFile(const QString& path) {
    buildFile(path, [](platform::db::Connection& connection) { CreateUserSchema(connection); });
}

}  // namespace schema
