// A file opened Held is this connection's alone until it closes or its process dies: another
// connection, of this process or another, neither reads nor writes it, whatever else this process
// does with the file; a file in use elsewhere is refused saying by whom; a file that cannot be
// written opens shared as before.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/FileBeside.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>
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
    void TearDown() override {
        Connection::SetBusyTimeoutForTesting(5000);
        Connection::SetLockWaitObserver(nullptr);
    }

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

    // Who keeps the file from being held, as the refusal says; None when it opens held.
    static HoldRefusal RefusalOf(const QString& path, Connection::WriterWait wait = Connection::WriterWait::DontWait) {
        Connection other;
        try {
            other.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held, wait);
        } catch (const HoldRefusedError& e) {
            EXPECT_EQ(e.Code() & 0xff, SQLITE_BUSY);
            return e.Why();
        }
        EXPECT_TRUE(other.HoldsFile());
        return HoldRefusal::None;
    }

    // The exit status of what runs in a child process: another program on the machine.
    static int InAnotherProcess(const std::function<int()>& run) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(run());
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    // The open-file-description locks on the file, as the system lists them.
    static QStringList OfdLocksOn(const QString& path) {
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return {};
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly))
            return {};
        const QString inode = QStringLiteral(":%1 ").arg(st.st_ino);
        QStringList found;
        for (const QString& line : QString::fromLatin1(locks.readAll()).split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("OFDLCK")) && line.contains(inode))
                found << line;
        return found;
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

}

// A file dialog looks into the files it lists, a reader reads a chosen file, a refused connection
// opens the file and closes it again: each closes a descriptor of the held file in this process,
// and the hold stays, for every other process.
TEST_F(HeldFile, OutlastsEveryOtherDescriptorOfTheFileThatTheProcessCloses) {
    for (const char* journal : {"DELETE", "WAL"}) {
        SCOPED_TRACE(journal);
        const QString path = NewFile(QStringLiteral("课程-%1.db").arg(QLatin1String(journal)), journal);
        Connection held;
        held.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
        ASSERT_TRUE(held.HoldsFile());
        {
            QFile look(path);
            ASSERT_TRUE(look.open(QIODevice::ReadOnly));
            EXPECT_EQ(look.read(16), QByteArray("SQLite format 3", 16));
        }
        EXPECT_EQ(OpenFails(path, Connection::Sharing::Shared), SQLITE_BUSY);
        EXPECT_EQ(OpenFails(path, Connection::Sharing::Held), SQLITE_BUSY);
        EXPECT_EQ(OfdLocksOn(path).size(), 2) << OfdLocksOn(path).join(QLatin1Char('\n')).toStdString();
        // Another process neither reads it nor holds it.
        EXPECT_EQ(InAnotherProcess([&] { return OpenFails(path, Connection::Sharing::Shared); }), SQLITE_BUSY);
        EXPECT_EQ(InAnotherProcess([&] { return int(RefusalOf(path)); }), int(HoldRefusal::OtherCopy));
        held.Execute(QStringLiteral("INSERT INTO T VALUES (?)"), {QStringLiteral("乙")});
        EXPECT_EQ(Names(held), QStringLiteral("甲 乙"));
        held.Close();
        EXPECT_TRUE(OfdLocksOn(path).isEmpty());
        EXPECT_EQ(InAnotherProcess([&] { return OpenFails(path, Connection::Sharing::Shared); }), SQLITE_OK);
    }
}

// Another program using the file when it is opened: refused at once, saying which, and that
// program goes on as if nobody had tried.
TEST_F(HeldFile, IsRefusedAtOnceSayingWhoUsesTheFile) {
    struct Case {
        const char* journal;
        const char* other;  // what the other program has done and not yet ended
        HoldRefusal why;
    } cases[] = {
        {"DELETE", "BEGIN; SELECT count(*) FROM T;", HoldRefusal::OtherReader},
        {"DELETE", "BEGIN IMMEDIATE; INSERT INTO T VALUES ('乙');", HoldRefusal::OtherWriter},
        {"DELETE", "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO T VALUES ('乙');",
         HoldRefusal::OtherWriter},
        {"WAL", "SELECT count(*) FROM T;", HoldRefusal::OtherWalConnection},
        {"WAL", "BEGIN IMMEDIATE; INSERT INTO T VALUES ('乙');", HoldRefusal::OtherWalConnection},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        const QString path = NewFile(QStringLiteral("课程%1.db").arg(++n), c.journal);
        Connection other;
        other.Open(path);
        other.ExecuteScript(QString::fromUtf8(c.other));
        EXPECT_EQ(RefusalOf(path), c.why);
        if (sqlite3_get_autocommit(other.Handle()) == 0)
            EXPECT_NO_THROW(other.ExecuteScript(QStringLiteral("COMMIT")));
        other.Close();
        EXPECT_EQ(RefusalOf(path), HoldRefusal::None) << "once the other program is done";
    }
    // Another copy holding it.
    const QString path = NewFile(QStringLiteral("课程.db"), "DELETE");
    Connection copy;
    copy.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
    Connection::SetBusyTimeoutForTesting(60000);  // a wait would show as a hang, not pass unseen
    EXPECT_EQ(RefusalOf(path, Connection::WriterWait::Wait), HoldRefusal::OtherCopy);
}

// Another program's write that ends while the file is being opened: the opening waits for it and
// then holds the file, with what the other program wrote.
TEST_F(HeldFile, WaitsForAnotherProgramsPassingWrite) {
    const QString path = NewFile(QStringLiteral("课程.db"), "DELETE");
    static Connection* writer = nullptr;
    Connection other;
    other.Open(path);
    other.ExecuteScript(QStringLiteral("BEGIN IMMEDIATE; INSERT INTO T VALUES ('乙');"));
    writer = &other;
    Connection::SetBusyTimeoutForTesting(60000);
    // The other program ends its write when the opening starts to wait.
    Connection::SetLockWaitObserver([] { writer->ExecuteScript(QStringLiteral("COMMIT")); });
    Connection held;
    EXPECT_NO_THROW(held.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held));
    Connection::SetLockWaitObserver(nullptr);
    EXPECT_TRUE(held.HoldsFile());
    EXPECT_EQ(Names(held), QStringLiteral("甲 乙"));
}

// Opening takes no write: a file opened and closed again is left byte for byte as it was, an
// empty one included.
TEST_F(HeldFile, IsLeftAsItWasByOpeningAndClosing) {
    const QString empty = m_dir.filePath(QStringLiteral("空.db"));
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString wal = NewFile(QStringLiteral("日志.db"), "WAL");
    const QString plain = NewFile(QStringLiteral("课程.db"), "DELETE");
    for (const QString& path : {empty, wal, plain}) {
        SCOPED_TRACE(path.toStdString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        {
            Connection held;
            held.Open(path, Connection::OpenMode::ExistingOnly, Connection::Sharing::Held);
            EXPECT_TRUE(held.HoldsFile());
            EXPECT_TRUE(held.TableExists(QStringLiteral("T")) == (path != empty));
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        EXPECT_EQ(QDir(m_dir.path()).entryList({QFileInfo(path).fileName() + QStringLiteral("-*")}, QDir::Files),
                  QStringList());
    }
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
