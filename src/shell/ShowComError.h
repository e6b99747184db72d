#pragma once

#include <QString>

namespace platform::db {
class DbError;
}

// The common error box of every database block (and of the spreadsheet services): caption
// "错误提示", no owner, so a worker thread can raise it too.
void ShowComError(const platform::db::DbError& error);
void ShowComError(const QString& source, const QString& description, const QString& systemText);
// The text of that box.
QString ComErrorText(const QString& source, const QString& description, const QString& systemText);
