/*
 * Exercises the database layer against real SQLite files: values bound as parameters and read back
 * as Variants, column lookup by name in any case, row cursors that hold the connection while open,
 * the shared text pool of bulk reads, transactions, prepared commands and the DbError raised on
 * failure. The fixture gives each test a fresh file with table T, and most tests write through
 * Connection and read back through Recordset or RowCursor. The last test checks that triggers,
 * views and an untrusted schema stay off unless a ScopedTriggersForTesting guard is alive.
 */
#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowCursor.h"
#include "platform/db/TextPool.h"
#include "platform/db/Transaction.h"

#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace platform;
using namespace platform::db;

namespace {

// Each test gets its own temporary folder and a new file holding table T; the tests expect the
// DATETIME column to read as VT_DATE and the REAL one as VT_R8.
class DatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("t.db");
        db.Open(path, Connection::OpenMode::CreateIfMissing);
        db.ExecuteScript("CREATE TABLE T (Name TEXT, Num INTEGER, Riqi DATETIME, R REAL)");
    }
    // Declared before the connection, so the connection is destroyed first and the file is closed
    // before the folder is removed.
    QTemporaryDir dir;
    QString path;
    Connection db;
};

TEST_F(DatabaseTest, ValuesRoundTripThroughBoundParameters) {
    // Quotes, a percent sign, an underscore, an empty text and Chinese would all break or change
    // meaning if spliced into SQL; bound, each must come back unchanged.
    const QStringList texts = {u"say \"hi\""_qs, u"it's"_qs, u"100%"_qs, u"a_b"_qs, u""_qs, u"语文"_qs};
    for (const QString& t : texts)
        db.Execute("INSERT INTO T (Name, Num, Riqi, R) VALUES (?, ?, ?, ?)",
                   {t, 42, OleDateTime(2024, 9, 1, 8, 30, 0), 2.5});
    Recordset rs(db, "SELECT * FROM T");
    ASSERT_EQ(rs.RecordCount(), texts.size());
    for (const QString& t : texts) {
        ASSERT_FALSE(rs.IsEOF());
        const Variant& name = rs.GetCollect("name");
        EXPECT_EQ(name.vt(), VT_BSTR) << "an empty text is stored as text, not NULL";
        EXPECT_EQ(name.text(), t);
        EXPECT_EQ(rs.GetCollect("NUM").vt(), VT_I4);
        // The same column is asked for as "name", "NUM" and "nUm", so lookup ignores case.
        EXPECT_EQ(rs.GetCollect("nUm").intBits(), 42);
        EXPECT_EQ(rs.GetCollect("riqi").vt(), VT_DATE);
        // A date reads as a real that OleDateTime turns back into the stored moment; comparing to
        // the minute avoids any rounding of seconds.
        EXPECT_EQ(OleDateTime(rs.GetCollect("Riqi").realValue()).Format("%Y-%m-%d %H:%M"),
                  "2024-09-01 08:30");
        EXPECT_EQ(rs.GetCollect("r").vt(), VT_R8);
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.IsEOF());
}

TEST_F(DatabaseTest, LikePatternCharactersInValuesMatchThemselves) {
    db.Execute("INSERT INTO T (Name) VALUES (?)", {u"50%_off"_qs});
    db.Execute("INSERT INTO T (Name) VALUES (?)", {u"50xyoff"_qs});
    // Under LIKE the percent and underscore would match "50xyoff" too; with = and a bound value
    // only the exact row counts.
    Recordset rs(db, "SELECT * FROM T WHERE Name = ?", {u"50%_off"_qs});
    EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_F(DatabaseTest, NullReadsAsNullAndMissingColumnRaises) {
    db.Execute("INSERT INTO T (Num) VALUES (?)", {Variant::Null()});
    Recordset rs(db, "SELECT * FROM T");
    EXPECT_EQ(rs.GetCollect("Num").vt(), VT_NULL);
    try {
        rs.GetCollect("NoSuchColumn");
        FAIL() << "expected DbError";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.Source().isEmpty());
        EXPECT_TRUE(e.Description().contains("NoSuchColumn"));
    }
}

// The record readers name columns in Latin-1 and look each name up once per query: every row
// must still find its own column, whatever the case, and names of equal length stay apart.
TEST_F(DatabaseTest, LatinSpelledColumnsReadLikeNamedOnes) {
    db.Execute("INSERT INTO T (Name, Num, R) VALUES (?, ?, ?)", {u"语文"_qs, 7, 1.5});
    db.Execute("INSERT INTO T (Name, Num, R) VALUES (?, ?, ?)", {u"数学"_qs, 8, 2.5});
    // "Mun" is "Num" with its letters reordered and the same length, so a lookup that only
    // compared length or letters would mix them up.
    Recordset rs(db, "SELECT Name, Num, R, Num AS Mun FROM T");
    // Two rows, so names looked up once for the query must still give each row's own values.
    for (int row = 0; row < 2; ++row, rs.MoveNext()) {
        for (const char* name : {"Name", "NUM", "num", "Mun", "r", "R", "name"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(rs.GetCollect(QLatin1StringView(name)), rs.GetCollect(QString::fromLatin1(name)));
        }
        EXPECT_EQ(rs.GetCollect(QLatin1StringView("Name")).text(), row == 0 ? u"语文"_qs : u"数学"_qs);
        // Asked twice per row: a misspelled name raises every time, not only on the first lookup.
        for (int again = 0; again < 2; ++again)
            EXPECT_THROW(rs.GetCollect(QLatin1StringView("Nmae")), DbError);
    }
}

// The shared texts of a bulk read: the same bytes give one shared string, different bytes
// never do, and each reads as converting its bytes would, at every length and for bytes that
// are no proper UTF-8.
TEST(TextPool, EqualBytesShareOneStringAndOthersStayApart) {
    // Prefixes of each other, lengths 15, 16 and 17 with two of 17 differing only in their last
    // byte, an embedded NUL, Chinese with a shared prefix, and two byte pairs that are no valid
    // UTF-8 differing in their second byte.
    const QByteArray values[] = {"",
                                 "0",
                                 "00101",
                                 "0010",
                                 "abcdefgh",
                                 "abcdefghijklmno",
                                 "abcdefghijklmnop",
                                 "abcdefghijklmnopq",
                                 "abcdefghijklmnopr",
                                 QByteArray("a\0b", 3),
                                 QByteArray("a\0c", 3),
                                 u"语文"_qs.toUtf8(),
                                 u"高一年级语文教研组"_qs.toUtf8(),
                                 u"高一年级数学教研组"_qs.toUtf8(),
                                 "\xff\xfe",
                                 "\xff\xfd"};
    TextPool pool;
    std::vector<QString> first;
    for (const QByteArray& v : values)
        first.push_back(pool.Get(v));
    for (int i = 0; i < 500; ++i)
        (void)pool.Get(QByteArray::number(i * 7919));  // enough distinct values to grow the table
    // Every first value must still be found after the growth, at the same string.
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i].toHex().toStdString());
        const QString again = pool.Get(QByteArray(values[i]));  // the same bytes elsewhere in memory
        EXPECT_EQ(again, QString::fromUtf8(values[i]));
        // Equal data pointers show the string is shared, not merely equal.
        EXPECT_EQ(again.constData(), first[i].constData());
        // No two different inputs may share storage, including the two invalid UTF-8 pairs that
        // both decode to replacement characters.
        for (size_t k = 0; k < i; ++k)
            EXPECT_NE(first[k].constData(), first[i].constData()) << values[k].toHex().toStdString();
    }
    EXPECT_EQ(pool.Get("3"), "3");
    // The last value of the filling loop, 499 * 7919 = 3952081, still reads as its decimal text.
    EXPECT_EQ(pool.Get(QByteArray::number(499 * 7919)), QString::number(499 * 7919));
}

// A cursor holds the connection while it is open: a statement from another thread on the same
// connection waits for it, and both read what they should.
TEST_F(DatabaseTest, AnotherThreadWaitsForAnOpenCursor) {
    // Fifty rows, 0 to 49, each named by the decimal text of its number.
    for (int i = 0; i < 50; ++i)
        db.Execute("INSERT INTO T (Name, Num) VALUES (?, ?)", {QString::number(i), i});
    std::thread other;
    qint64 otherSum = -1;
    int sum = 0;
    {
        // The cursor lives in an inner scope, so it closes at the brace and releases the
        // connection; the other thread's statement is started while it is open.
        RowCursor rows(db, "SELECT Name, Num FROM T");
        other = std::thread([&] { otherSum = Recordset(db, "SELECT sum(Num) AS s FROM T").GetCollect("s").intBits(); });
        while (rows.Next()) {
            ASSERT_TRUE(rows.IsText(0));
            EXPECT_EQ(rows.Text(0), QString::number(rows.Int32(1)));
            sum += rows.Int32(1);
        }
    }
    // Joined only after the cursor's scope has ended: joining inside it would wait on a thread
    // that waits for the cursor.
    other.join();
    // 0 + 1 + … + 49 = 1225, read once by the cursor and once by the other thread.
    EXPECT_EQ(sum, 49 * 50 / 2);
    EXPECT_EQ(otherSum, 49 * 50 / 2);
}

// Closing a connection while a cursor on it is still open leaves the cursor's statement to end
// the connection: the cursor lets go of the connection's lock before that.
TEST_F(DatabaseTest, ACursorOutlivingItsConnectionEndsCleanly) {
    db.Execute("INSERT INTO T (Name) VALUES (?)", {u"甲"_qs});
    {
        RowCursor rows(db, "SELECT Name FROM T");
        ASSERT_TRUE(rows.Next());
        EXPECT_EQ(rows.Text(0), u"甲"_qs);
        // Closed while the cursor is still in scope; the cursor is destroyed afterwards, at the
        // brace.
        db.Close();
    }
    EXPECT_FALSE(db.IsOpen());
}

TEST_F(DatabaseTest, RejectedStatementRaisesWithAllParts) {
    try {
        db.Execute("INSERT INTO Missing (A) VALUES (?)", {1});
        FAIL() << "expected DbError";
    } catch (const DbError& e) {
        // The meaning in the user's language, SQLite's own words as the detail.
        EXPECT_EQ(e.Source(), "SQLite");
        // The description carries the meaning in Chinese, while ErrorMessage keeps SQLite's text
        // naming the missing table.
        EXPECT_TRUE(e.Description().contains("课程文件缺少所需的表或列")) << e.Description().toStdString();
        EXPECT_NE(e.Code(), 0);
        EXPECT_TRUE(e.ErrorMessage().contains("Missing")) << e.ErrorMessage().toStdString();
    }
}

// The first transaction leaves scope without Commit and is rolled back, so only the row with 2
// remains.
TEST_F(DatabaseTest, UncommittedTransactionLeavesNothing) {
    {
        Transaction t(db);
        db.Execute("INSERT INTO T (Num) VALUES (?)", {1});
    }
    {
        Transaction t(db);
        db.Execute("INSERT INTO T (Num) VALUES (?)", {2});
        t.Commit();
    }
    Recordset rs(db, "SELECT * FROM T");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.GetCollect("Num").intBits(), 2);
}

TEST_F(DatabaseTest, PreparedCommandRunsManyRows) {
    // Prepared once and run five times; each run reports one affected row.
    Command insert(db, "INSERT INTO T (Num) VALUES (?)");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(insert.Execute({i}), 1);
    // Rows 3 and 4 match, so two rows are deleted.
    EXPECT_EQ(db.Execute("DELETE FROM T WHERE Num >= ?", {3}), 2);
    EXPECT_THROW(insert.Execute({}), DbError) << "a missing parameter is refused";
}

TEST(DatabaseOpen, MissingOrForeignFilesRaiseInsteadOfCreating) {
    QTemporaryDir dir;
    Connection db;
    const QString missing = dir.filePath("none.db");
    // Opening without CreateIfMissing must fail on a missing file and must not create it.
    EXPECT_THROW(db.Open(missing), DbError);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(db.IsOpen());

    const QString junk = dir.filePath("junk.db");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' have no database header, so opening is refused.
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_THROW(db.Open(junk), DbError);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_THROW(db.Execute("SELECT 1"), DbError) << "a closed connection raises, never crashes";
}

// Every file is outside input: nothing stored in it runs, and its schema is not trusted.
TEST_F(DatabaseTest, StoredTriggersAndViewsDoNotRunUnlessATestAsks) {
    // The trigger would empty U after any insert into T, and the view reads U.
    db.ExecuteScript("CREATE TABLE U (x); INSERT INTO U VALUES (1);"
                     "CREATE TRIGGER wipe AFTER INSERT ON T BEGIN DELETE FROM U; END;"
                     "CREATE VIEW V AS SELECT * FROM U;");
    const auto count = [&] { return Recordset(db, "SELECT count(*) AS n FROM U").GetCollect("n").intBits(); };
    db.Execute("INSERT INTO T (Num) VALUES (?)", {1});
    // U still holds its row, so the stored trigger did not run.
    EXPECT_EQ(count(), 1);
    EXPECT_THROW(Recordset(db, "SELECT * FROM V"), DbError);
    for (const int option : {SQLITE_DBCONFIG_ENABLE_TRIGGER, SQLITE_DBCONFIG_ENABLE_VIEW, SQLITE_DBCONFIG_TRUSTED_SCHEMA}) {
        int on = -1;
        // Passing -1 reads the current setting without changing it.
        sqlite3_db_config(db.Handle(), option, -1, &on);
        EXPECT_EQ(on, 0) << option;
    }
    int defensive = -1;
    sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
    EXPECT_EQ(defensive, 1);
    {
        // The seam reaches connections that are already open.
        const ScopedTriggersForTesting allowTriggers;
        // Inside the guard the trigger fires on this connection, opened before the guard, and
        // empties U.
        db.Execute("INSERT INTO T (Num) VALUES (?)", {2});
        EXPECT_EQ(count(), 0);
    }
    // U is refilled first so that a firing trigger would show as a count of 0.
    db.Execute("INSERT INTO U VALUES (1)");
    db.Execute("INSERT INTO T (Num) VALUES (?)", {3});
    EXPECT_EQ(count(), 1) << "and ends with the guard";
}

}  // namespace
