// The file on disk outranks what a connection read of it: no write reaches a held file that
// another program changed or replaced since the connection opened it or last wrote it, while the
// connection's own work never takes itself for another program; and a file that is no database
// is refused without touching what lies beside it.
#include "platform/db/Backup.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/FileWatch.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/OtherProgram.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace platform::db;
using test_support::FileBytes;
using test_support::PutBy;
using test_support::PutOver;

namespace {

QString Integrity(Connection& db) {
    Recordset rs(db, QStringLiteral("PRAGMA integrity_check"));
    return rs.GetCollectAt(0).text();
}

int Count(Connection& db, const QString& table) {
    Recordset rs(db, QStringLiteral("SELECT count(*) AS n FROM ") + table);
    return int(rs.GetCollect(QStringLiteral("n")).intBits());
}

QString Teachers(Connection& db) {
    Recordset rs(db, QStringLiteral("SELECT group_concat(Quancheng || Num, ' ') AS t FROM "
                                    "(SELECT Quancheng, Num FROM TeacherInfo ORDER BY ID)"));
    return rs.GetCollect(QStringLiteral("t")).text();
}

// The files in the folder besides the ones named.
QStringList Beside(const QString& folder, const QStringList& named) {
    QStringList found = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : named)
        found.removeAll(name);
    return found;
}

// A course of a few teachers, written by a connection of its own.
void NewCourse(const QString& path) {
    Connection db;
    db.Open(path, Connection::OpenMode::CreateIfMissing);
    db.ExecuteScript(QStringLiteral("CREATE TABLE TeacherInfo (ID TEXT, Quancheng TEXT, Num INTEGER);"
                                    "CREATE UNIQUE INDEX Teacher_ID ON TeacherInfo (ID);"
                                    "INSERT INTO TeacherInfo VALUES ('000', '张', 4);"
                                    "INSERT INTO TeacherInfo VALUES ('001', '李', 6);"));
}

// The clerk keeps a course open; meanwhile another program puts another version of it in its
// place: an older copy put back, a newer one with a teacher more, a copy whose header SQLite takes
// for the one it read, a file renamed over it. Every write of the program is refused, saying so:
// the file stays byte for byte the other program's, nothing is left beside it, and so it stays
// for every later write until the file is opened again, which reads the other program's version.
TEST(FileUnderConnection, NoWriteReachesAHeldFileAnotherProgramChangedOrReplaced) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("课程.db"));
    const QString backup = dir.filePath(QStringLiteral("备份.db"));
    const struct {
        const char* what;
        std::function<QByteArray(const QByteArray& older, const QByteArray& now)> other;
        PutBy how;
        const char* teachers;  // what the other program's version holds
    } versions[] = {
        {"an older, smaller copy put back (cp)", [](const QByteArray& older, const QByteArray&) { return older; },
         PutBy::Copy, "张4 李6"},
        {"a newer copy with the teacher the program would add next (cat >)",
         [](const QByteArray&, const QByteArray& now) {
             return test_support::ChangedCopy(now, QStringLiteral("INSERT INTO TeacherInfo VALUES ('600', '孙', 2);"));
         },
         PutBy::Copy, nullptr},
        {"a copy whose header is the open file's to the byte",
         [](const QByteArray&, const QByteArray& now) {
             return test_support::SameHeaderCopy(now, QStringLiteral("UPDATE TeacherInfo SET Num = 9 WHERE ID = '000'"));
         },
         PutBy::Copy, nullptr},
        {"an older copy renamed over it (mv)", [](const QByteArray& older, const QByteArray&) { return older; },
         PutBy::Rename, "张4 李6"},
    };
    const struct {
        const char* what;
        std::function<void(Connection&)> write;
    } writes[] = {
        {"a save in a transaction",
         [](Connection& db) {
             Transaction save(db);
             db.Execute(QStringLiteral("INSERT INTO TeacherInfo VALUES (?, ?, ?)"),
                        {QStringLiteral("600"), QStringLiteral("王"), 3});
             save.Commit();
         }},
        {"a statement on its own", [](Connection& db) { db.Execute(QStringLiteral("UPDATE TeacherInfo SET Num = 1")); }},
        {"a script", [](Connection& db) { db.ExecuteScript(QStringLiteral("BEGIN; DELETE FROM TeacherInfo; COMMIT;")); }},
        {"a backup", [&](Connection& db) { BackupDatabase(db, backup); }},
    };
    for (const auto& v : versions) {
        SCOPED_TRACE(v.what);
        QFile::remove(path);
        NewCourse(path);
        const QByteArray older = FileBytes(path);

        Connection held;
        held.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
        ASSERT_TRUE(held.HoldsFile());
        {
            // The course grows well past the older copy while it is open.
            Transaction save(held);
            for (int i = 2; i < 600; ++i)
                held.Execute(QStringLiteral("INSERT INTO TeacherInfo VALUES (?, ?, ?)"),
                             {QString::asprintf("%03d", i), QStringLiteral("教师%1").arg(i).repeated(8), 1});
            save.Commit();
        }
        const QString before = Teachers(held);
        const QByteArray other = v.other(older, FileBytes(path));
        PutOver(path, other, v.how);

        for (const auto& w : writes) {
            SCOPED_TRACE(w.what);
            try {
                w.write(held);
                ADD_FAILURE() << "written";
            } catch (const FileChangedError& e) {
                EXPECT_EQ(e.Path(), path);
            }
            EXPECT_EQ(FileBytes(path), other) << "the file is the other program's, byte for byte";
            EXPECT_EQ(Beside(dir.path(), {QStringLiteral("课程.db")}), QStringList()) << "no journal, no backup";
        }
        EXPECT_TRUE(held.FileChangedElsewhere());
        held.Close();

        held.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
        EXPECT_EQ(Integrity(held), QStringLiteral("ok"));
        if (v.teachers)
            EXPECT_EQ(Teachers(held), QString::fromUtf8(v.teachers));
        else
            EXPECT_NE(Teachers(held), before) << "the other program's version, not the one the program had read";
        EXPECT_NO_THROW(held.Execute(QStringLiteral("UPDATE TeacherInfo SET Num = Num + 1")))
            << "opened again, the file takes saves";
        EXPECT_FALSE(held.FileChangedElsewhere());
    }
}

// A year of the program's own work on a held course: saves of every size, on their own and in
// transactions, saves that fail halfway or meet a full disk, backups, checks and openings again.
// None of it is taken for another program's change.
TEST(FileUnderConnection, TheProgramsOwnWorkIsNeverTakenForAnotherProgramsChange) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("课程.db"));
    NewCourse(path);
    Connection held;
    const auto open = [&] {
        held.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
        ASSERT_TRUE(held.HoldsFile());
    };
    open();
    // A save that finds its record gone halfway, and one that meets a full disk: both roll back.
    const auto saveOfAGoneRecord = [&](const QString& id) {
        Transaction save(held);
        held.Execute(QStringLiteral("DELETE FROM TeacherInfo WHERE ID = ?"), {id});
        held.Execute(QStringLiteral("UPDATE TeacherInfo SET Num = 1 WHERE ID = ?"), {id}, Expect::StoredRecord);
        save.Commit();
    };
    const auto saveOnAFullDisk = [&] {
        Recordset pages(held, QStringLiteral("PRAGMA page_count"));
        held.ExecuteScript(QStringLiteral("PRAGMA max_page_count = %1").arg(pages.GetCollectAt(0).intBits()));
        Transaction save(held);  // more than the pages the file has free
        for (int i = 0; i < 1000; ++i)
            held.Execute(QStringLiteral("INSERT INTO TeacherInfo VALUES (?, ?, ?)"),
                         {QStringLiteral("y%1").arg(i), QString(2000, QChar(u'满')), i});
        save.Commit();
    };
    // A save of more pages than the cache holds.
    const auto largeSave = [&] {
        Transaction save(held);
        for (int i = 0; i < 6000; ++i)
            held.Execute(QStringLiteral("INSERT INTO TeacherInfo VALUES (?, ?, ?)"),
                         {QStringLiteral("x%1").arg(i), QString(200, QChar(u'长')), i});
        save.Commit();
    };
    int expected = 2;
    try {
        for (int day = 0; day < 120; ++day) {
            SCOPED_TRACE(day);
            const QString id = QString::asprintf("%03d", 100 + day);
            {
                Transaction save(held);
                held.Execute(QStringLiteral("INSERT INTO TeacherInfo VALUES (?, ?, ?)"), {id, QStringLiteral("新"), 2});
                held.Execute(QStringLiteral("UPDATE TeacherInfo SET Num = Num + 1 WHERE ID = ?"), {id},
                             Expect::StoredRecord);
                save.Commit();
                ++expected;
            }
            held.Execute(QStringLiteral("UPDATE TeacherInfo SET Quancheng = ? WHERE ID = ?"), {QStringLiteral("旧"), id});
            held.ExecuteScript(QStringLiteral("BEGIN; UPDATE TeacherInfo SET Num = 0 WHERE ID = '000'; COMMIT;"));
            EXPECT_THROW(saveOfAGoneRecord(id), DbError);
            if (day % 40 == 0) {
                largeSave();
                held.Execute(QStringLiteral("DELETE FROM TeacherInfo WHERE ID LIKE 'x%'"));
            }
            if (day % 40 == 10) {
                EXPECT_THROW(saveOnAFullDisk(), DbError);
                held.ExecuteScript(QStringLiteral("PRAGMA max_page_count = 1073741823"));  // room again
            }
            if (day % 25 == 5)
                BackupDatabase(held, dir.filePath(QStringLiteral("备份%1.db").arg(day)));
            if (day % 30 == 15) {
                EXPECT_EQ(held.IntegrityFault({QStringLiteral("TeacherInfo")}), QString());
                EXPECT_EQ(held.ProbeWriteAccess(), Connection::WriteAccess::Writable);
            }
            if (day % 50 == 49) {
                held.Close();  // the program ends, and starts again the next day
                open();
            }
        }
    } catch (const FileChangedError& e) {
        FAIL() << "taken for another program's change: " << e.Description().toStdString();
    }
    EXPECT_FALSE(held.FileChangedElsewhere());
    EXPECT_EQ(Count(held, QStringLiteral("TeacherInfo")), expected);
    EXPECT_EQ(Integrity(held), QStringLiteral("ok"));
}

// A save killed halfway leaves its journal; SQLite rolls it back into the file when the course is
// opened again. That is the program's own writing, not another program's change.
TEST(FileUnderConnection, AJournalRolledBackAtOpeningIsNoChange) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("课程.db"));
    NewCourse(path);
    const QByteArray whole = FileBytes(path);
    {
        // A save of many pages that spills into the file before its commit, caught in the middle:
        // the file half written and its journal, as a killed program leaves them.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA cache_size = 2; BEGIN; "
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                               "INSERT INTO TeacherInfo SELECT 'k' || i, hex(randomblob(300)), i FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_TRUE(QFile::copy(path, path + QStringLiteral(".half")));
        ASSERT_TRUE(QFile::copy(path + QStringLiteral("-journal"), path + QStringLiteral(".journal")));
        sqlite3_close_v2(db);  // rolls back: the copies are what a kill leaves
    }
    ASSERT_NE(FileBytes(path + QStringLiteral(".half")), whole) << "pages reached the file before the commit";
    QFile::remove(path);
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".half"), path));
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".journal"), path + QStringLiteral("-journal")));

    Connection held;
    held.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal"))) << "rolled back at opening";
    EXPECT_EQ(Teachers(held), QStringLiteral("张4 李6"));
    EXPECT_NO_THROW(held.Execute(QStringLiteral("UPDATE TeacherInfo SET Num = 5 WHERE ID = '000'")));
    EXPECT_EQ(Teachers(held), QStringLiteral("张5 李6"));
}

// An empty file with a rollback journal or a write-ahead log beside it is no database: it is
// refused, held or not, and the journal or log stays byte for byte (SQLite would delete it).
TEST(FileUnderConnection, AnEmptyFileWithAJournalBesideIsRefusedAndTheJournalKept) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* suffix : {"-journal", "-wal"}) {
        for (Connection::Sharing sharing : {Connection::Sharing::Shared, Connection::Sharing::Held}) {
            SCOPED_TRACE(suffix);
            const QString path = dir.filePath(QStringLiteral("空.db"));
            const QString beside = path + QLatin1String(suffix);
            {
                QFile empty(path);
                ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
                QFile journal(beside);
                ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
                journal.write(QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + QByteArray(1016, '\x01'));
            }
            const QByteArray kept = FileBytes(beside);
            Connection db;
            try {
                db.Open(path, Connection::OpenMode::ExistingOnly, sharing);
                ADD_FAILURE() << "an empty file with a journal opened";
            } catch (const DbError& e) {
                EXPECT_EQ(e.Code() & 0xff, SQLITE_NOTADB);
            }
            EXPECT_FALSE(db.IsOpen());
            EXPECT_EQ(FileBytes(beside), kept);
            EXPECT_EQ(QFile(path).size(), 0);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
            QFile::remove(beside);
            QFile::remove(path);
        }
    }
}

}  // namespace
