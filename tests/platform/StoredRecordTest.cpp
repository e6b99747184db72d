// A save's UPDATE or DELETE of one stored record that finds the record gone raises, names what
// was meant, and leaves the save's transaction to roll back; statements that may change nothing
// still change nothing quietly.
#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::db;

namespace {

// Each test works on a fresh SQLite file in its own temporary folder, holding teacher 001 with 4
// lessons and teacher 002 with 2, both for subject 01.
class StoredRecord : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        db.Open(m_dir.filePath("t.db"), Connection::OpenMode::CreateIfMissing);
        db.ExecuteScript("CREATE TABLE TeacherSubject (TeacherID TEXT, SubjectID TEXT, Num INTEGER);"
                         "INSERT INTO TeacherSubject VALUES ('001', '01', 4), ('002', '01', 2);");
    }
    // Lists the table's rows sorted by TeacherID as "ID:Num" joined by spaces, so the rows as
    // first inserted read "001:4 002:2".
    QString Rows() {
        Recordset rs(db, "SELECT group_concat(TeacherID || ':' || Num, ' ') AS r FROM "
                         "(SELECT * FROM TeacherSubject ORDER BY TeacherID)");
        return rs.GetCollect("r").text();
    }
    QTemporaryDir m_dir;
    Connection db;
};

TEST_F(StoredRecord, AChangeOfAVanishedRecordRaisesNamingItAndTheSaveRollsBack) {
    const QString update = "UPDATE TeacherSubject SET Num=? WHERE TeacherID=? AND SubjectID=?";
    const QString remove = "DELETE FROM TeacherSubject WHERE TeacherID=? AND SubjectID=?";
    const struct {
        const char* what;
        QString sql;
        Params params;
        // The parts are separated by '|' and must turn up in this order in the error's
        // description.
        const char* words;  // what the description says, in order
    } cases[] = {
        {"an update", update, {5, QString("009"), QString("01")}, "无法修改记录|表 TeacherSubject|TeacherID=009、SubjectID=01"},
        {"a deletion", remove, {QString("009"), QString("01")}, "无法删除记录|表 TeacherSubject|TeacherID=009、SubjectID=01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool prepared : {false, true}) {
            SCOPED_TRACE(prepared ? "a prepared command" : "the connection");
            try {
                Transaction save(db);
                // This change succeeds and sets 001 to 9 inside the transaction, so the check
                // after the catch can show whether it was undone.
                db.Execute("UPDATE TeacherSubject SET Num=? WHERE TeacherID=?", {9, QString("001")},
                           Expect::StoredRecord);
                if (prepared) {
                    Command command(db, c.sql);
                    command.Execute(c.params, Expect::StoredRecord);
                } else {
                    db.Execute(c.sql, c.params, Expect::StoredRecord);
                }
                save.Commit();
                // Reached only when neither statement threw.
                FAIL() << "a change of a record that is gone passed";
            } catch (const DbError& e) {
                // `at` advances to each part that is found, so the next part is searched for only
                // after it. A missing part gives -1 and fails the check, and the max keeps `at`
                // from going back.
                qsizetype at = 0;
                for (const QString& word : QString::fromUtf8(c.words).split('|')) {
                    const qsizetype found = e.Description().indexOf(word, at);
                    EXPECT_GE(found, at) << word.toStdString() << "\n" << e.Description().toStdString();
                    at = std::max(found, at);
                }
                EXPECT_TRUE(e.Description().contains("另一个窗口或程序")) << e.Description().toStdString();
                EXPECT_EQ(e.Source(), "TeacherSubject");
            }
            // The try block was left without Commit, and the test expects 001 to be back at 4.
            EXPECT_EQ(Rows().toStdString(), "001:4 002:2") << "the statement before it is rolled back";
        }
    }
}

TEST_F(StoredRecord, FoundRecordsAndStatementsThatMayChangeNothingPass) {
    // Counts the matched row even though Num was already 4, which keeps Expect::StoredRecord
    // satisfied.
    EXPECT_EQ(db.Execute("UPDATE TeacherSubject SET Num=? WHERE TeacherID=?", {4, QString("001")}, Expect::StoredRecord), 1)
        << "an update that writes the same value still finds its record";
    Command remove(db, "DELETE FROM TeacherSubject WHERE SubjectID=?");
    // Both teachers have subject 01, so two rows are removed.
    EXPECT_EQ(remove.Execute({QString("01")}, Expect::StoredRecord), 2);
    // Dependants deleted with a record may be none.
    EXPECT_EQ(remove.Execute({QString("01")}), 0);
    EXPECT_EQ(db.Execute("DELETE FROM TeacherSubject WHERE TeacherID=?", {QString("001")}), 0);
}

}  // namespace
