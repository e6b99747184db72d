// New files written beside a target (backups, new courses): what a killed writer leaves is removed
// by the next write to that folder, and what a running writer is writing is left alone.
#include "platform/db/Backup.h"
#include "platform/db/FileBeside.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using platform::db::Connection;

namespace {

class BesideFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath("备份")));
        m_source = m_dir.filePath("课程.db");
        m_target = m_dir.filePath("备份/课程备份.db");
        // Large enough that its copy and the journal of a change are real files of some size.
        Connection db;
        db.Open(m_source, Connection::OpenMode::CreateIfMissing);
        db.ExecuteScript("CREATE TABLE Big (x); BEGIN;"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                         " INSERT INTO Big SELECT randomblob(1000) FROM n; COMMIT;");
    }
    void TearDown() override {
        if (m_writer > 0) {
            ::kill(m_writer, SIGKILL);
            ::waitpid(m_writer, nullptr, 0);
        }
    }

    // A writer in a child process: it copies the course beside the target, starts a change of the
    // copy (so its journal is there too), says so through a pipe and waits to be killed.
    void StartWriterThatWaits() {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const QString source = m_source, target = m_target;
        m_writer = ::fork();
        ASSERT_GE(m_writer, 0);
        if (m_writer == 0) {
            ::close(pipeFds[0]);
            try {
                Connection from;
                from.Open(source);
                platform::db::WriteDatabaseBeside(target, [&](Connection& copy) {
                    sqlite3_backup* backup = sqlite3_backup_init(copy.Handle(), "main", from.Handle(), "main");
                    sqlite3_backup_step(backup, -1);
                    sqlite3_backup_finish(backup);
                    copy.ExecuteScript("BEGIN; DELETE FROM Big;");
                    const char ready = 'r';
                    if (::write(pipeFds[1], &ready, 1) == 1)
                        for (;;)
                            ::pause();
                });
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(pipeFds[1]);
        char ready = 0;
        const ssize_t got = ::read(pipeFds[0], &ready, 1);  // returns when the writer is mid-way
        ::close(pipeFds[0]);
        ASSERT_EQ(got, 1) << "the writer ended before it was mid-way";
    }
    void KillWriter() {
        ASSERT_EQ(::kill(m_writer, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(m_writer, &status, 0), m_writer);
        EXPECT_TRUE(WIFSIGNALED(status));
        m_writer = -1;
    }

    QStringList NewFiles() const {
        return QDir(m_dir.filePath("备份")).entryList({".tolvari-new-*"}, QDir::Files | QDir::Hidden | QDir::System);
    }
    void Backup() {
        Connection from;
        from.Open(m_source);
        platform::db::BackupDatabase(from, m_target);
    }
    int TargetRows() const {
        Connection db;
        db.Open(m_target);
        platform::db::Recordset rs(db, "SELECT count(*) AS n FROM Big");
        return int(rs.GetCollect("n").intBits());
    }

    QTemporaryDir m_dir;
    QString m_source, m_target;
    pid_t m_writer = -1;
};

}  // namespace

TEST_F(BesideFiles, AKilledBackupLeavesNothingAfterTheNextOneAndARunningOneIsLeftAlone) {
    StartWriterThatWaits();
    const QStringList writing = NewFiles();
    ASSERT_EQ(writing.size(), 2) << writing.join(' ').toStdString();
    EXPECT_EQ(writing.filter(QRegularExpression("^\\.tolvari-new-\\w{6}\\.db-journal$")).size(), 1)
        << writing.join(' ').toStdString();

    // Another backup to the same folder while that one runs: its files stay as they are.
    Backup();
    EXPECT_EQ(NewFiles(), writing);
    EXPECT_EQ(TargetRows(), 3000);

    // Killed mid-way, the writer leaves its files behind; the next backup there removes them.
    KillWriter();
    EXPECT_EQ(NewFiles(), writing);
    Backup();
    EXPECT_EQ(NewFiles(), QStringList());
    EXPECT_EQ(TargetRows(), 3000);
}

TEST_F(BesideFiles, OnlyOurOwnLeftoversAreRemoved) {
    const QDir folder(m_dir.filePath("备份"));
    const struct {
        const char* name;
        bool removed;
    } files[] = {
        {".tolvari-new-Ab12cd.db-journal", true},  // a journal whose new file is gone
        {".tolvari-new-Zz99zz.db-wal", true},
        {".tolvari-new-notes.txt", false},          // not a name we give
        {".tolvari-new-Ab12cd.dbx", false},
        {"课程.db-journal", false},                   // the journal of somebody's course
    };
    for (const auto& f : files) {
        QFile file(folder.filePath(QString::fromUtf8(f.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("journal");
    }
    Backup();
    for (const auto& f : files)
        EXPECT_EQ(QFile::exists(folder.filePath(QString::fromUtf8(f.name))), !f.removed) << f.name;
    EXPECT_EQ(TargetRows(), 3000);
}

// A file at the target that is no database, with a journal beside it (an empty file keeps the
// journal it is refused with): the journal goes with the file it belonged to, and is never
// played back into the backup that replaces it.
TEST_F(BesideFiles, AJournalBesideAReplacedFileThatIsNoDatabaseDoesNotReachTheBackup) {
    // A journal as a change of a small database writes it, caught before its end.
    const QString small = m_dir.filePath("小.db");
    QByteArray journal;
    {
        Connection db;
        db.Open(small, Connection::OpenMode::CreateIfMissing);
        db.ExecuteScript("CREATE TABLE T (x); INSERT INTO T VALUES (1); BEGIN; DELETE FROM T;");
        QFile f(small + "-journal");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        journal = f.readAll();
        ASSERT_GT(journal.size(), 512);
        db.ExecuteScript("ROLLBACK");
    }
    for (const QByteArray& old : {QByteArray(), QByteArray(8192, 'x')}) {
        SCOPED_TRACE(old.size());
        for (const auto& [path, bytes] : {std::pair{m_target, old}, std::pair{m_target + "-journal", journal}}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        Backup();
        EXPECT_FALSE(QFile::exists(m_target + "-journal"));
        EXPECT_EQ(TargetRows(), 3000);
        Connection db;
        db.Open(m_target);
        platform::db::Recordset rs(db, "PRAGMA integrity_check");
        EXPECT_EQ(rs.GetCollectAt(0).text(), "ok");
    }
}
