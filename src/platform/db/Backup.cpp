#include "platform/db/Backup.h"

#include "platform/db/FileBeside.h"
#include "platform/db/SqliteErrorText.h"

#include <sqlite3.h>

namespace platform::db {

void BackupDatabase(Connection& source, const QString& targetPath) {
    if (!source.IsOpen())
        throw SqliteError(SQLITE_MISUSE, {});
    // A copy of the course as the program last read or wrote it, or none: a file another program
    // changed or replaced meanwhile is not what the clerk's windows show.
    source.EnsureFileUnchanged();
    WriteDatabaseBeside(targetPath, [&](Connection& copy) {
        sqlite3_backup* backup = sqlite3_backup_init(copy.Handle(), "main", source.Handle(), "main");
        if (!backup)
            copy.ThrowLastError(sqlite3_errcode(copy.Handle()), targetPath);
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            copy.ThrowLastError(rc, targetPath);
    });
}

}  // namespace platform::db
