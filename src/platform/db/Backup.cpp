#include "platform/db/Backup.h"

#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

namespace platform::db {
namespace {

[[noreturn]] void fail(int code, const QString& description) {
    throw DbError(QStringLiteral("SQLite"), description, code, QString::fromUtf8(sqlite3_errstr(code)));
}

}  // namespace

void BackupDatabase(Connection& source, const QString& targetPath) {
    if (!source.IsOpen())
        fail(SQLITE_MISUSE, QStringLiteral("数据库未打开"));
    const QFileInfo target(targetPath);
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".tolvari-backup-XXXXXX.db")));
    if (!temp.open())
        fail(SQLITE_CANTOPEN, QStringLiteral("无法创建文件“%1”: %2").arg(targetPath, temp.errorString()));
    temp.close();
    {
        Connection copy;
        copy.Open(temp.fileName(), Connection::OpenMode::CreateIfMissing);
        sqlite3_backup* backup = sqlite3_backup_init(copy.Handle(), "main", source.Handle(), "main");
        if (!backup)
            copy.ThrowLastError(sqlite3_errcode(copy.Handle()), targetPath);
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            copy.ThrowLastError(rc, targetPath);
    }
    if (QFile::exists(targetPath) && !QFile::remove(targetPath))
        fail(SQLITE_CANTOPEN, QStringLiteral("无法替换文件“%1”。").arg(targetPath));
    if (!QFile::rename(temp.fileName(), targetPath))
        fail(SQLITE_CANTOPEN, QStringLiteral("无法写入文件“%1”。").arg(targetPath));
    temp.setAutoRemove(false);
}

}  // namespace platform::db
