#pragma once

#include <QString>

// The course's tables as the clerk knows them: by the window that edits them (教师信息, 年级选课,
// 合班课设置 …) or what they hold (总课表), with the part of the window where a window keeps several.
// Every refusal that names a table of the course names it so.

// The title of one of the course's tables; empty for a table that is not the program's.
QString CourseTableTitle(const QString& table);
// The table as a refusal names it: its title in quotes, or "表“X”" for a table of another
// program, which has no other name.
QString ShownCourseTable(const QString& table);

// What a clerk can do with a course the program refuses to open.
inline const QString kOpenBackupAdvice = QStringLiteral("如果有这个课程的备份,请打开备份。");
