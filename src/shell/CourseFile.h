#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QString>

#include <memory>

// What the course commands and start-up share, without windows.

// The filter and extension of course files.
inline const QString kCourseFilter = QStringLiteral("课程文件(*.db)|*.db|");
inline const QString kCourseExt = QStringLiteral("db");

// Opens a course file: an existing SQLite file that holds every table of a course, with every
// school day, count and slot code in range. A file that is not a database, a damaged one (whose
// pages SQLite's integrity check finds at odds), or a database that is not a course raises
// DbError; a value out of range raises CourseValueError.
std::unique_ptr<platform::db::Connection> OpenCourseConnection(
    const QString& path, platform::db::Connection::Sharing sharing = platform::db::Connection::Sharing::Shared);
// A course that cannot be held for this copy of the program: another copy has it open (in another
// login, or on another computer through a shared folder), or another program reads or writes it
// right now or has it open in write-ahead-log mode, or its place takes no locks. It is not
// opened, so that two programs never write over each other's work; Why() says which it is.
class CourseInUseError : public platform::db::DbError {
public:
    CourseInUseError(const QString& path, const platform::db::DbError& cause);
    platform::db::HoldRefusal Why() const { return m_why; }

private:
    platform::db::HoldRefusal m_why;
};
// Opens a course file as the clerk opens it (文件 → 打开课程, and the last course at start-up).
// The file is held for this copy of the program while the connection stays open (see
// Connection::Sharing); a file that cannot be held raises CourseInUseError. Another program's
// passing write is waited for a few seconds unless `wait` says not to.
// A course refused only for what deleting a teacher, subject or class used to leave behind
// (combined classes, pairs and main-subject links naming a record that is gone) is offered their
// removal in a 是/否 question: 是 deletes them, with their lessons, in one transaction that is
// committed only once the course passes the whole opening check; 否 returns nothing and leaves
// the file untouched. A course that would still be refused after the removal is not asked
// about: it is refused for its other fault, unchanged. Any refusal raises as
// OpenCourseConnection does.
std::unique_ptr<platform::db::Connection> OpenCourseAsClerk(
    const QString& path,
    platform::db::Connection::WriterWait wait = platform::db::Connection::WriterWait::Wait);
// Shows why a course could not be opened: a value out of range, a course held or in use
// elsewhere (saying by whom, in Chinese throughout), a file that is not a course database or a
// damaged course, in a plain box that says so, and what to do, in a sentence; any other failure
// in the common database error box.
void ShowCourseOpenError(const platform::db::DbError& error);
// Tells, right after a course opened, that it cannot take a save now (read-only or locked by
// another program), so nobody finds out only after a whole scheduling run. Shows nothing for
// a course that can be saved.
void WarnIfCourseNotWritable(platform::db::Connection& connection, const QString& path);
// Names, right after a course opened, every unit that no scheduling run places whatever its
// options (UnitsNoRunPlaces.h), each with what it lacks: sides of two parts of the day, morning
// readings without a linked main subject or without their main pair or group, or a period the
// school's week does not have. Their lessons can never be placed and are left out of a run's
// total, so the clerk learns why and mends them. Names too the ordinary readings a run leaves out
// under 尽量与第一节衔接, the option it starts with, though 随便 places them, saying so. Shows
// nothing for a course without such units.
void WarnOfPairsNeverPlaced(platform::db::Connection& connection);

// The last course as kept in the settings, and writing it back.
void ReadLastCourse(QString& name, QString& path);
void WriteLastCourse(const QString& name, const QString& path);
// The caption after a course change: the part of the old caption before its first '-', then
// "--" and the course title.
QString RetitledCaption(const QString& caption, const QString& courseName);
// Whether path names the file of the open course (also through another spelling or a link).
bool IsOpenCourseFile(const QString& path);
// The folder part of a course path, up to and including its last separator.
QString CourseFolderOf(const QString& path);
