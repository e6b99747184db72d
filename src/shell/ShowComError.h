#pragma once

#include <QString>

namespace platform::db {
class DbError;
}

// The common error box of every database block (and of the spreadsheet services): caption
// "错误提示", no owner, so a worker thread can raise it too. A save refused because another
// program changed or replaced the open course shows the box of ShowCourseChangedBox instead.
void ShowComError(const platform::db::DbError& error);
void ShowComError(const QString& source, const QString& description, const QString& systemText);
// The text of that box.
QString ComErrorText(const QString& source, const QString& description, const QString& systemText);
// The text of a box about a file that could not be made: the file, what failed ("新建课程失败!"),
// then why, in the error's own sentence, with the system's words only after it as the detail.
QString FileFailureText(const QString& path, const QString& failed, const platform::db::DbError& error);
