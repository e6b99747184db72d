// The file on disk outranks what a connection cached of it: a copy put back over a held file is
// what the next save starts from, and a file that is no database is refused without touching
// what lies beside it.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::db;

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes bytes into the file as `cp` does: the same file (inode), truncated, new bytes.
ino_t CopyOver(const QString& path, const QByteArray& bytes) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    struct stat st {};
    ::fstat(fd, &st);
    ::close(fd);
    return st.st_ino;
}

ino_t Inode(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

QString Integrity(Connection& db) {
    Recordset rs(db, QStringLiteral("PRAGMA integrity_check"));
    return rs.GetCollectAt(0).text();
}

int Count(Connection& db, const QString& table) {
    Recordset rs(db, QStringLiteral("SELECT count(*) AS n FROM ") + table);
    return int(rs.GetCollect(QStringLiteral("n")).intBits());
}

// The clerk keeps a course open; meanwhile an older, smaller copy is put back over it in a file
// manager; then a teacher is added and saved. The save writes into the copy that is there now,
// and the file stays whole.
TEST(FileUnderConnection, ACopyPutBackOverAHeldFileIsWhatTheNextSaveWritesInto) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("课程.db"));
    {
        Connection db;
        db.Open(path, Connection::OpenMode::CreateIfMissing);
        db.ExecuteScript(QStringLiteral("CREATE TABLE TeacherInfo (ID TEXT, Quancheng TEXT);"
                                        "CREATE INDEX Teacher_Name ON TeacherInfo (Quancheng);"
                                        "INSERT INTO TeacherInfo VALUES ('000', '张');"));
    }
    const QByteArray older = Bytes(path);

    Connection held;
    held.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
    ASSERT_TRUE(held.HoldsFile());
    {
        // The course grows well past the older copy while it is open.
        Transaction save(held);
        for (int i = 1; i < 600; ++i)
            held.Execute(QStringLiteral("INSERT INTO TeacherInfo VALUES (?, ?)"),
                         {QString::asprintf("%03d", i), QStringLiteral("教师%1").arg(i).repeated(8)});
        save.Commit();
    }
    ASSERT_EQ(Count(held, QStringLiteral("TeacherInfo")), 600);
    const ino_t inode = Inode(path);
    ASSERT_EQ(CopyOver(path, older), inode) << "the same file, new bytes";

    {
        Transaction save(held);
        held.Execute(QStringLiteral("INSERT INTO TeacherInfo VALUES (?, ?)"), {QStringLiteral("001"), QStringLiteral("李")});
        save.Commit();
    }
    EXPECT_EQ(Integrity(held), QStringLiteral("ok"));
    EXPECT_EQ(Count(held, QStringLiteral("TeacherInfo")), 2) << "the copy put back, and the new teacher";
    EXPECT_TRUE(held.HoldsFile());
    held.Close();

    Connection next;
    next.Open(path);
    EXPECT_EQ(Integrity(next), QStringLiteral("ok"));
    EXPECT_EQ(Count(next, QStringLiteral("TeacherInfo")), 2);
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
            const QByteArray kept = Bytes(beside);
            Connection db;
            try {
                db.Open(path, Connection::OpenMode::ExistingOnly, sharing);
                ADD_FAILURE() << "an empty file with a journal opened";
            } catch (const DbError& e) {
                EXPECT_EQ(e.Code() & 0xff, SQLITE_NOTADB);
            }
            EXPECT_FALSE(db.IsOpen());
            EXPECT_EQ(Bytes(beside), kept);
            EXPECT_EQ(QFile(path).size(), 0);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
            QFile::remove(beside);
            QFile::remove(path);
        }
    }
}

}  // namespace
