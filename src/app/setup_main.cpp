// Prepares a program folder: Source/User.db with an empty user table, so that the first start
// needs no login. An existing user database is left alone.
#include "data/Schema.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString folder = args.size() > 1 ? args[1] : QDir::currentPath();
    const QString path = QDir(folder).filePath(QStringLiteral("Source/User.db"));
    if (QFileInfo::exists(path))
        return 0;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(QFileInfo(path).absolutePath()));
        return 1;
    }
    try {
        schema::CreateUserFile(path);
    } catch (const platform::db::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
