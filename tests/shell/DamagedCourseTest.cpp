// A course file whose pages disagree, an empty file with what a save left beside it, and the
// boxes the clerk reads when a file is no database, damaged, full, read-only or locked: said in
// Chinese, with nothing of the library's English, and no file touched by a refusal.
#include "HostileCourseFixture.h"

#include "shell/ShowComError.h"

#include "platform/db/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

using namespace platform::ui;
using platform::db::Connection;
using shell_test::HostileCourse;

namespace {

// Whether the text carries a Latin letter outside the file's path and the common box's heading
// (the heading is the box's own wording).
bool LatinBeyond(QString text, const QString& path) {
    text.remove(path);
    text.remove(QStringLiteral("ADO访问出错:"));
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

quint32 BigEndian(const QByteArray& bytes, int at) {
    return quint32(quint8(bytes[at])) << 24 | quint32(quint8(bytes[at + 1])) << 16 |
           quint32(quint8(bytes[at + 2])) << 8 | quint32(quint8(bytes[at + 3]));
}

void PutBigEndian(QByteArray& bytes, int at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

int PageSize(const QByteArray& file) {
    const int size = int(quint8(file[16])) << 8 | int(quint8(file[17]));
    return size == 1 ? 65536 : size;
}

class DamagedCourse : public HostileCourse {
protected:
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    static quint32 RootPage(const QString& path, const QString& name) {
        Connection db;
        db.Open(path);
        platform::db::Recordset rs(db, QStringLiteral("SELECT rootpage AS r FROM sqlite_master WHERE name = ?"), {name});
        return quint32(rs.GetCollect(QStringLiteral("r")).intBits());
    }

    // A sound course with lessons.
    QString Course(const QString& name) {
        return Damaged(name, QString::fromUtf8(kSoundCourse));
    }

    // The copy taken while another program gave every lesson another teacher: the pages of the
    // teacher index from before, the table's pages from after.
    QString IndexOutOfStep() {
        const QString path = Course(QStringLiteral("索引.db"));
        const QByteArray before = Bytes(path);
        const quint32 index = RootPage(path, QStringLiteral("CourseAll_Teacher"));
        {
            Connection db;
            db.Open(path);
            db.Execute(QStringLiteral("UPDATE CourseAll SET TeacherID = ?"), {QStringLiteral("002")});
        }
        QByteArray after = Bytes(path);
        EXPECT_EQ(after.size(), before.size());
        const int page = PageSize(after);
        after.replace(int(index - 1) * page, page, before.mid(int(index - 1) * page, page));
        Write(path, after);
        return path;
    }

    // A copy whose header's free-page list starts at the given page.
    QString FreeListAt(const QString& name, quint32 trunk) {
        const QString path = Course(name);
        QByteArray bytes = Bytes(path);
        PutBigEndian(bytes, 32, trunk);
        PutBigEndian(bytes, 36, 1);
        Write(path, bytes);
        return path;
    }
};

TEST_F(DamagedCourse, ACourseWhosePagesDisagreeIsRefusedUntouchedPointingToABackup) {
    const QString sound = Course(QStringLiteral("完好.db"));
    const quint32 pages = BigEndian(Bytes(sound), 28);
    const quint32 lessons = RootPage(sound, QStringLiteral("CourseAll"));
    struct Case {
        const char* what;
        QString path;
    } cases[] = {
        {"an index out of step with its table", IndexOutOfStep()},
        {"a free-page list starting at a page in use", FreeListAt(QStringLiteral("空闲页.db"), lessons)},
        {"a free-page list starting past the end", FreeListAt(QStringLiteral("越界.db"), pages + 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = Bytes(c.path);
        const auto boxes = OpenAsUser(c.path);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "错误");
        EXPECT_TRUE(boxes[0].text.startsWith("“" + c.path + "”")) << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains("已损坏")) << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains("备份")) << boxes[0].text.toStdString();
        EXPECT_FALSE(LatinBeyond(boxes[0].text, c.path)) << boxes[0].text.toStdString();
        ExpectStillOnTheOldCourse();
        EXPECT_EQ(Bytes(c.path), before);
        EXPECT_EQ(QDir(Dir()).entryList({QFileInfo(c.path).fileName() + "-*"}, QDir::Files), QStringList());
    }
    // The same course undamaged opens.
    EXPECT_TRUE(OpenAsUser(sound).empty());
    EXPECT_EQ(g_strCoursePath, sound);
}

// Another program's table beside the course, with rows, whose index says it holds an expression
// that would take hundreds of megabytes a row: checking the pages computes nothing another program
// declares, so the course opens as the sound course it is.
TEST_F(DamagedCourse, AnotherProgramsIndexedExpressionIsNotComputedAtOpening) {
    QString rows = QString::fromUtf8(kSoundCourse) + "CREATE TABLE Beizhu (ID TEXT, Neirong TEXT);";
    for (int i = 0; i < 300; ++i)
        rows += QStringLiteral("INSERT INTO Beizhu VALUES ('%1', '备注%1');").arg(i);
    rows += "CREATE INDEX bz ON Beizhu(Neirong);";
    const QString path = Damaged(QStringLiteral("别家.db"), rows);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "PRAGMA writable_schema = ON;"
                           "UPDATE sqlite_master SET sql = 'CREATE INDEX bz ON Beizhu(length(hex(zeroblob(100000000))))' "
                           "WHERE name = 'bz'; PRAGMA writable_schema = OFF;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    const QByteArray before = Bytes(path);
    EXPECT_TRUE(OpenAsUser(path).empty());
    EXPECT_EQ(g_strCoursePath, path);
    EXPECT_EQ(Bytes(path), before);
}

// An empty course file with the journal of a save, or a write-ahead log, beside it: refused as no
// course, and what is beside it is left byte for byte.
TEST_F(DamagedCourse, AnEmptyCourseWithAJournalBesideIsRefusedAndTheJournalLeft) {
    for (const char* suffix : {"-journal", "-wal"}) {
        SCOPED_TRACE(suffix);
        const QString path = Path("空.db");
        const QString beside = path + QLatin1String(suffix);
        Write(path, {});
        Write(beside, QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + QByteArray(4088, '\x02'));
        const QByteArray journal = Bytes(beside);
        const auto boxes = OpenAsUser(path);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "错误");
        EXPECT_TRUE(boxes[0].text.contains("不是课程数据库")) << boxes[0].text.toStdString();
        EXPECT_FALSE(LatinBeyond(boxes[0].text, path)) << boxes[0].text.toStdString();
        ExpectStillOnTheOldCourse();
        EXPECT_EQ(Bytes(beside), journal);
        EXPECT_EQ(QFileInfo(path).size(), 0);
        QFile::remove(beside);
    }
}

// What the common box says when a save meets a full disk, a damaged file or another program's
// lock: what happened and what to do, in Chinese.
TEST_F(DamagedCourse, TheBoxOfAFailedSaveSaysInChineseWhatHappenedAndWhatToDo) {
    const QString damaged = FreeListAt(QStringLiteral("坏.db"), 100000);
    Connection other;
    struct Case {
        const char* what;
        std::function<QString()> open;  // opens the course the save goes to, and returns its path
        const char* said;
        const char* todo;
    } cases[] = {
        {"a full disk",
         [&] {
             g_pConnection->Open(g_strCoursePath);
             platform::db::Recordset pages(*g_pConnection, "PRAGMA page_count");
             g_pConnection->ExecuteScript(
                 QStringLiteral("PRAGMA max_page_count = %1").arg(pages.GetCollectAt(0).intBits()));
             return g_strCoursePath;
         },
         "磁盘已满", "腾出空间"},
        {"a damaged file",
         [&] {
             g_pConnection->Open(damaged);
             return damaged;
         },
         "已损坏", "备份"},
        {"a file another program writes",
         [&] {
             g_pConnection->Open(g_strCoursePath);
             other.Open(g_strCoursePath);
             other.ExecuteScript("BEGIN IMMEDIATE");
             return g_strCoursePath;
         },
         "已锁定", "稍后再试"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.open();
        test_support::MessageBoxRecorder boxes;
        try {
            platform::db::Transaction save(*g_pConnection);
            for (int i = 0; i < 200; ++i)
                g_pConnection->Execute("INSERT INTO TeacherInfo (ID, Quancheng) VALUES (?, ?)",
                                       {QString::asprintf("%03d", i), QString(2000, QChar(u'教'))});
            save.Commit();
            ADD_FAILURE() << "the save passed";
        } catch (const platform::db::DbError& e) {
            ShowComError(e);
        }
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        const QString text = boxes.Boxes()[0].text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.said))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.todo))) << text.toStdString();
        EXPECT_FALSE(LatinBeyond(text, path)) << text.toStdString();
    }
    other.ExecuteScript("ROLLBACK");
}

}  // namespace
