#include "shell/CourseFile.h"

#include "data/Schema.h"
#include "platform/db/DbError.h"
#include "platform/sys/CourseSettings.h"

#include <sqlite3.h>

std::unique_ptr<platform::db::Connection> OpenCourseConnection(const QString& path) {
    auto connection = std::make_unique<platform::db::Connection>();
    connection->Open(path);
    for (const schema::Table& table : schema::CourseTables())
        if (!connection->TableExists(QString::fromLatin1(table.name)))
            throw platform::db::DbError(
                QStringLiteral("SQLite"),
                QStringLiteral("“%1”不是课程文件: 缺少表 %2").arg(path, QString::fromLatin1(table.name)),
                SQLITE_NOTADB, QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)));
    return connection;
}

void ReadLastCourse(QString& name, QString& path) {
    name = platform::sys::ReadCourseSetting(QStringLiteral("CourseFileName"));
    path = platform::sys::ReadCourseSetting(QStringLiteral("CourseFilePath"));
}

void WriteLastCourse(const QString& name, const QString& path) {
    // A settings file that cannot be written is ignored: the next start simply asks again.
    platform::sys::WriteCourseSetting(QStringLiteral("CourseFileName"), name);
    platform::sys::WriteCourseSetting(QStringLiteral("CourseFilePath"), path);
}

QString ReadInstallationSchoolName() { return platform::sys::ReadCourseSetting(QStringLiteral("SchoolName")); }

QString RetitledCaption(const QString& caption, const QString& courseName) {
    const qsizetype dash = caption.indexOf(QLatin1Char('-'));
    return (dash < 0 ? caption : caption.left(dash)) + QStringLiteral("--") + courseName;
}

QString CourseFolderOf(const QString& path) {
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? QString() : path.left(slash + 1);
}
