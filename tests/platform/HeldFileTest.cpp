// A file opened Held is this connection's alone until it closes or its process dies: another
// connection, of this process or another, neither reads nor writes it; a file that cannot be held
// opens shared as before.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/FileBeside.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform::db;

namespace {

class HeldFile : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Whoever holds a file here never lets go while the test waits: no need to wait.
        Connection::SetBusyTimeoutForTesting(0);
    }
    void TearDown() override { Connection::SetBusyTimeoutForTesting(5000); }

    QString NewFile(const QString& name, const char* journalMode) {
        const QString path = m_dir.filePath(name);
        Connection db;
        db.Open(path, Connection::OpenMode::CreateIfMissing);
        db.ExecuteScript(QStringLiteral("PRAGMA journal_mode = %1; CREATE TABLE T (Name TEXT); "
                                        "INSERT INTO T VALUES ('甲');")
                             .arg(QLatin1String(journalMode)));
        return path;
    }

    static QString Names(Connection& db) {
        Recordset rs(db, QStringLiteral("SELECT group_concat(Name, ' ') AS n FROM (SELECT Name FROM T ORDER BY rowid)"));
        return rs.GetCollect("n").text();
    }

    // The error another connection meets when it opens the file.
    static int OpenFails(const QString& path, Connection::Sharing sharing) {
        Connection other;
        try {
            other.Open(path, Connection::OpenMode::ExistingOnly, sharing);
        } catch (const DbError& e) {
            return e.Code() & 0xff;
        }
        return SQLITE_OK;
    }

    QTemporaryDir m_dir;
};

TEST_F(HeldFile, KeepsEveryOtherConnectionOutUntilItClosesAndWorksAsAnyConnection) {
    for (const char* journal : {"DELETE", "WAL"}) {
        SCOPED_TRACE(journal);
        const QString path = NewFile(QStringLiteral("课程-%1.db").arg(QLatin1String(journal)), journal);
        {
            Connection held;
            held.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
            EXPECT_TRUE(held.HoldsFile());
            for (Connection::Sharing sharing : {Connection::Sharing::Shared, Connection::Sharing::Held})
                EXPECT_EQ(OpenFails(path, sharing), SQLITE_BUSY);
            // The holder reads, saves and rolls back as any connection does, and keeps the file.
            {
                Transaction save(held);
                held.Execute(QStringLiteral("INSERT INTO T VALUES (?)"), {QStringLiteral("乙")});
                save.Commit();
            }
            {
                Transaction failed(held);
                held.Execute(QStringLiteral("INSERT INTO T VALUES (?)"), {QStringLiteral("丙")});
            }
            EXPECT_EQ(Names(held), QStringLiteral("甲 乙"));
            EXPECT_EQ(held.ProbeWriteAccess(), Connection::WriteAccess::Writable);
            EXPECT_EQ(OpenFails(path, Connection::Sharing::Shared), SQLITE_BUSY);

            // Taken over by another object, the file stays held.
            Connection program;
            program.TakeOver(held);
            EXPECT_FALSE(held.IsOpen());
            EXPECT_TRUE(program.HoldsFile());
            EXPECT_EQ(program.Path(), path);
            EXPECT_EQ(OpenFails(path, Connection::Sharing::Shared), SQLITE_BUSY);
            EXPECT_EQ(Names(program), QStringLiteral("甲 乙"));
        }
        // Closed, the file is everybody's again, with what the holder saved and nothing beside it.
        EXPECT_EQ(QDir(m_dir.path()).entryList({QFileInfo(path).fileName() + QStringLiteral("*")}, QDir::Files),
                  QStringList{QFileInfo(path).fileName()});
        Connection next;
        next.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
        EXPECT_TRUE(next.HoldsFile());
        EXPECT_EQ(Names(next), QStringLiteral("甲 乙"));
    }
}

TEST_F(HeldFile, AFileThatCannotBeHeldOpensSharedAsBefore) {
    // A file only a newer SQLite may write: nothing to protect, and others may read it too.
    const QString readOnly = NewFile(QStringLiteral("只读.db"), "DELETE");
    {
        QFile f(readOnly);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(18));
        f.write(QByteArray(1, '\x03'));
    }
    Connection reader;
    reader.Open(readOnly, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
    EXPECT_FALSE(reader.HoldsFile());
    EXPECT_EQ(reader.ProbeWriteAccess(), Connection::WriteAccess::ReadOnly);
    EXPECT_EQ(OpenFails(readOnly, Connection::Sharing::Held), SQLITE_OK);

    // Another program in the middle of a save lets readers in: the file opens, not held, and the
    // other program's save still goes through.
    const QString busy = NewFile(QStringLiteral("忙.db"), "DELETE");
    Connection other;
    other.Open(busy);
    other.ExecuteScript(QStringLiteral("BEGIN IMMEDIATE; INSERT INTO T VALUES ('丁');"));
    Connection opened;
    opened.Open(busy, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
    EXPECT_FALSE(opened.HoldsFile());
    EXPECT_EQ(opened.ProbeWriteAccess(), Connection::WriteAccess::Locked);
    EXPECT_NO_THROW(other.ExecuteScript(QStringLiteral("COMMIT")));
    EXPECT_EQ(Names(opened), QStringLiteral("甲 丁"));
}

// A backup or a new course written over a file another copy holds would leave that copy saving
// into a file that is gone: the file is kept, and the writer told.
TEST_F(HeldFile, IsNotReplacedByAFileWrittenBeside) {
    const QString path = NewFile(QStringLiteral("课程.db"), "DELETE");
    const auto writeOver = [&] {
        WriteDatabaseBeside(path, [](Connection& db) { db.ExecuteScript(QStringLiteral("CREATE TABLE T (Name TEXT);")); });
    };
    {
        Connection held;
        held.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
        try {
            writeOver();
            ADD_FAILURE() << "a held file was replaced";
        } catch (const DbError& e) {
            EXPECT_EQ(e.Code() & 0xff, SQLITE_BUSY);
            EXPECT_TRUE(e.Description().contains(QStringLiteral("正被另一个程序打开着"))) << e.Description().toStdString();
        }
        EXPECT_EQ(Names(held), QStringLiteral("甲"));
        held.Execute(QStringLiteral("INSERT INTO T VALUES (?)"), {QStringLiteral("乙")});
        EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral(".tolvari-new-*")}, QDir::Files | QDir::Hidden),
                  QStringList());
    }
    Connection after;
    after.Open(path);
    EXPECT_EQ(Names(after), QStringLiteral("甲 乙"));
    after.Close();
    EXPECT_NO_THROW(writeOver()) << "let go, the file is replaced as any other";
    after.Open(path);
    EXPECT_EQ(Names(after), QString());
}

// The hold is the system's lock on the file: a process killed while it holds a file leaves it
// free for the next one.
TEST_F(HeldFile, AKilledHolderLeavesTheFileFree) {
    const QString path = NewFile(QStringLiteral("课程.db"), "DELETE");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // The child holds the file, says so, and waits to be killed.
        ::close(ready[0]);
        Connection child;
        bool held = false;
        try {
            child.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
            held = child.HoldsFile();
        } catch (const DbError&) {
        }
        const char word = held ? 'h' : 'x';
        if (::write(ready[1], &word, 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char word = 0;
    ASSERT_EQ(::read(ready[0], &word, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(word, 'h');
    EXPECT_EQ(OpenFails(path, Connection::Sharing::Held), SQLITE_BUSY);
    ASSERT_EQ(::kill(holder, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    Connection next;
    next.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
    EXPECT_TRUE(next.HoldsFile());
    EXPECT_EQ(Names(next), QStringLiteral("甲"));
}

}  // namespace
