#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <memory>

// The program-wide state every window reaches: the one connection to the open course, the
// program folder, the open course's path and title, the school's name for this installation,
// the mark of the main window and the rights of the user who logged in.

// The connection object exists from the start (closed); start-up and the course commands open
// and close it, and the program's end closes it before main returns. A course is open exactly
// while it is open.
extern std::unique_ptr<platform::db::Connection> g_pConnection;
// The program folder: the working directory at start-up, without a trailing separator.
extern QString g_strAppDir;
// Full path of the open course file; empty while no course is open.
extern QString g_strCoursePath;
// Title of the open course: its file name without folder and extension.
extern QString g_strCourseName;
// The school's name for this installation; a new course's school row takes it.
extern QString g_strSchoolName;
// Name that marks the program's main window (and its single-instance server).
extern const QString g_strInstanceProp;
// Type of the user who logged in: 1 administrator, 0 guest.
extern int g_nLoginUserType;

// Whether a course is open on the shared connection.
bool IsCourseConnectionOpen();
