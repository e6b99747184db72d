/*
 * Defines the shared program state; the connection object exists, closed, before main runs, and
 * the check also covers a null pointer.
 */
#include "shell/Globals.h"

std::unique_ptr<platform::db::Connection> g_pConnection = std::make_unique<platform::db::Connection>();
QString g_strAppDir;
QString g_strCoursePath;
QString g_strCourseName;
QString g_strSchoolName;
const QString g_strInstanceProp = QStringLiteral("Tolvari-Brenmoor");
int g_nLoginUserType = 0;

bool IsCourseConnectionOpen() { return g_pConnection && g_pConnection->IsOpen(); }
