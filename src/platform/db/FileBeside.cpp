#include "platform/db/FileBeside.h"

#include "platform/db/SqliteErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform::db {
namespace {

RenameFunction g_rename = nullptr;

// rename(2) replaces an existing target atomically: a reader sees the old file or the new one.
bool renameOver(const QString& from, const QString& to) {
    if (g_rename)
        return g_rename(from, to);
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace

void SetRenameForTesting(RenameFunction rename) { g_rename = rename; }

void WriteDatabaseBeside(const QString& target, const std::function<void(Connection&)>& fill) {
    const QFileInfo info(target);
    QTemporaryFile temp(info.absoluteDir().filePath(QStringLiteral(".tolvari-new-XXXXXX.db")));
    temp.setAutoRemove(true);
    if (!temp.open())
        throw SqliteError(SQLITE_CANTOPEN, temp.errorString(), target);
    temp.close();
    {
        Connection connection;
        connection.Open(temp.fileName(), Connection::OpenMode::CreateIfMissing);
        fill(connection);
    }
    errno = 0;
    if (!renameOver(temp.fileName(), target)) {
        const QString reason = errno ? QString::fromLocal8Bit(std::strerror(errno)) : QString();
        throw DbError(QStringLiteral("SQLite"),
                      QStringLiteral("无法把新文件放到“%1”,原有的文件保持不变。").arg(target), SQLITE_CANTOPEN,
                      reason.isEmpty() ? QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN)) : reason);
    }
    temp.setAutoRemove(false);
}

}  // namespace platform::db
