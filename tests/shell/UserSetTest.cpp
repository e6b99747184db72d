/*
 * Drives the user management dialog CUserSetDlg against a real User.db that the fixture prepares
 * with one administrator and one guest. Edits go through dialog controls or SendCommand. They land
 * first in the pending sets m_UserInsert, m_UserUpdate and m_UserDelete, and only a save command
 * (1038) writes them to the database. Stored() reopens the file on its own connection, so it shows
 * what was actually written. Further tests cover the dialog's refusals: blank names, no
 * administrator left, a guest login, a locked file and a missing file.
 */
#include "ShellFixture.h"

#include "shell/CDengluDlg.h"
#include "shell/CUserSetDlg.h"
#include "shell/Password.h"

#include "platform/db/Recordset.h"
#include "platform/ui/ListCtrl.h"
#include "support/MessageBoxRecorder.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

using namespace platform::ui;

namespace {

// The fixture adds two rows on top of the shell fixture. "li" has a hashed password and type 1;
// "wang" has the clear value "w" and type 0. This lets saves be checked against both stored forms.
class UserSet : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        platform::db::Connection db;
        db.Open(m_appDir + "/Source/User.db");
        db.Execute("INSERT INTO UserInfo (name, mima, type) VALUES (?, ?, ?)", {QString("li"), HashPassword("1"), 1});
        db.Execute("INSERT INTO UserInfo (name, mima, type) VALUES (?, ?, ?)", {QString("wang"), QString("w"), 0});
    }
    // name → (mima, type) as stored
    std::map<QString, std::pair<QString, int>> Stored() {
        // Each call opens a fresh connection, so rows held in the dialog's uncommitted state are
        // never seen.
        platform::db::Connection db;
        db.Open(m_appDir + "/Source/User.db");
        std::map<QString, std::pair<QString, int>> rows;
        for (platform::db::Recordset rs(db, "SELECT * FROM UserInfo"); !rs.IsEOF(); rs.MoveNext())
            rows[rs.GetCollect("name").text()] = {rs.GetCollect("mima").text(), int(rs.GetCollect("type").intBits())};
        return rows;
    }
    // Fills name (1078), password (1079) and confirmation (1080), then sends the add command
    // (1172), as the tests below rely on.
    static void Add(CUserSetDlg& dlg, const QString& name, const QString& pw, const QString& confirm) {
        dlg.SetDlgItemText(1078, name);
        dlg.SetDlgItemText(1079, pw);
        dlg.SetDlgItemText(1080, confirm);
        dlg.SendCommand(1172);
    }
    // Joins the three visible columns of each list row as name/password/type text.
    static QStringList Rows(CUserSetDlg& dlg) {
        QStringList rows;
        for (int i = 0; i < dlg.m_UserList->GetItemCount(); ++i)
            rows << dlg.m_UserList->GetItemText(i, 0) + "/" + dlg.m_UserList->GetItemText(i, 1) + "/" +
                        dlg.m_UserList->GetItemText(i, 2);
        return rows;
    }
    static QStringList Names(const CUserList& list) {
        QStringList out;
        for (const auto& u : list.Items())
            out << u.name;
        return out;
    }
};

}  // namespace

// The list control shows rows in ascending name order, and passwords always appear masked.
TEST_F(UserSet, OpensWithTheStoredUsersInAscendingRowsAndOnlyAdministratorType) {
    CUserSetDlg dlg;
    dlg.Create();
    EXPECT_EQ(Rows(dlg), (QStringList{"li/******/管理员", "wang/******/来宾"}));
    EXPECT_EQ(dlg.m_UserList->horizontalHeaderItem(1)->text(), "密码");
    // The type combo offers only one entry, so every user added through it gets that type.
    EXPECT_EQ(dlg.m_TypeList->count(), 1);
    EXPECT_EQ(dlg.m_TypeList->currentText(), "管理员");
    // Selecting a row fills the name and empties the passwords.
    dlg.SetDlgItemText(1079, "x");
    // Selecting row 1, "wang", must replace the name and clear the "x" typed before.
    dlg.m_UserList->SetItemSelected(1, true);
    EXPECT_EQ(dlg.GetDlgItemText(1078), "wang");
    EXPECT_EQ(dlg.GetDlgItemText(1079), "");
}

// Each bad input shows exactly one box and leaves nothing pending. An answer of 0 means the box is
// left unanswered.
TEST_F(UserSet, AddingChecksItsInput) {
    CUserSetDlg dlg;
    dlg.Create();
    struct Case {
        QString name, pw, confirm;
        int answer;
        QString message;
    } cases[] = {
        {"", "a", "a", 0, "用户名不能为空!"},
        {"zhao", "a", "b", 0, "您两次输入的密码不一致"},
        {"zhao", "", "", IDCANCEL, "确定密码为空吗?"},
    };
    for (const Case& c : cases) {
        test_support::MessageBoxRecorder boxes;
        if (c.answer)
            boxes.Answer(c.answer);
        Add(dlg, c.name, c.pw, c.confirm);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], c.message);
        EXPECT_FALSE(dlg.HasPendingChanges());
    }
    test_support::MessageBoxRecorder boxes;
    // Confirming the empty-password question with IDOK lets the add go through as a pending
    // insertion.
    boxes.Answer(IDOK);
    Add(dlg, "zhao", "", "");
    EXPECT_EQ(boxes.Boxes()[0].caption, "提示");
    EXPECT_EQ(Names(dlg.m_UserInsert), QStringList{"zhao"});
}

// A name of blanks only (a full-width space, a tab, ordinary blanks) is refused as an empty one:
// the login could only be passed by typing those invisible characters. Blanks around a real
// name are left out of it, so the name as seen logs in.
TEST_F(UserSet, ANameOfBlanksOnlyIsRefusedAsEmpty) {
    CUserSetDlg dlg;
    dlg.Create();
    dlg.show();
    auto* name = dlg.Item<QLineEdit>(1078);
    auto* add = dlg.Item<QPushButton>(1172);
    ASSERT_TRUE(name && add);
    // Covers a full-width space (U+3000), plain spaces, a tab and a mixture. Each must be treated
    // exactly like an empty name.
    for (const QString& blank : {QString(QChar(0x3000)), QString("   "), QString("\t"), QString::fromUtf16(u"\u3000 \u3000")}) {
        SCOPED_TRACE(blank.toStdString());
        test_support::MessageBoxRecorder boxes;
        test_support::TypeInto(name, blank);
        test_support::TypeInto(dlg.Item<QLineEdit>(1079), "a");
        test_support::TypeInto(dlg.Item<QLineEdit>(1080), "a");
        QTest::mouseClick(add, Qt::LeftButton);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{"用户名不能为空!"});
        EXPECT_FALSE(dlg.HasPendingChanges());
    }
    // Saving here proves that the refused adds left nothing to write.
    QTest::mouseClick(dlg.Item<QPushButton>(1038), Qt::LeftButton);
    EXPECT_EQ(Stored().size(), 2u) << "nothing but the two users";

    test_support::MessageBoxRecorder boxes;
    // The name is padded with U+3000 before and a space after. The stored row must be plain
    // "zhao", which the count check below confirms.
    test_support::TypeInto(name, QString::fromUtf16(u"\u3000zhao "));
    test_support::TypeInto(dlg.Item<QLineEdit>(1079), "z");
    test_support::TypeInto(dlg.Item<QLineEdit>(1080), "z");
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(dlg.Item<QPushButton>(1038), Qt::LeftButton);
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(Stored().size(), 3u);
    EXPECT_EQ(Stored().count("zhao"), 1u);

    // Logging in with the bare name and password closes the login dialog without any message box.
    CDengluDlg login;
    login.Create();
    test_support::TypeInto(login.Item<QLineEdit>(1078), "zhao");
    test_support::TypeInto(login.Item<QLineEdit>(1079), "z");
    QTest::mouseClick(login.Item<QPushButton>(IDOK), Qt::LeftButton);
    EXPECT_TRUE(boxes.Texts().empty()) << "the name as seen does not log in";
    EXPECT_TRUE(login.IsEnded());
}

TEST_F(UserSet, PendingSetRules) {
    CUserSetDlg dlg;
    dlg.Create();
    // Adding a name that already exists replaces its data as an update, and the visible list does
    // not grow.
    Add(dlg, "wang", "new", "new");  // existing: an update
    EXPECT_EQ(Names(dlg.m_UserUpdate), QStringList{"wang"});
    EXPECT_TRUE(dlg.m_UserInsert.IsEmpty());
    EXPECT_EQ(Rows(dlg).size(), 2);

    // A pending deletion followed by an add of the same name cancels the deletion and turns it
    // into an update.
    dlg.DeleteUsers({"li"});
    Add(dlg, "li", "2", "2");  // deleted then added again: an update, not a deletion
    EXPECT_TRUE(dlg.m_UserDelete.IsEmpty());
    EXPECT_EQ(Names(dlg.m_UserUpdate), (QStringList{"wang", "li"}));

    Add(dlg, "zhao", "z", "z");
    Add(dlg, "zhao", "z2", "z2");  // a new user added twice is one insertion
    EXPECT_EQ(Names(dlg.m_UserInsert), QStringList{"zhao"});
    Add(dlg, "sun", "s", "s");
    // A user inserted and deleted before saving disappears from every pending set.
    dlg.DeleteUsers({"sun"});  // added and deleted before saving: no trace
    EXPECT_EQ(Names(dlg.m_UserInsert), QStringList{"zhao"});

    dlg.DeleteUsers({"wang"});
    EXPECT_EQ(Names(dlg.m_UserDelete), QStringList{"wang"});
    EXPECT_EQ(Names(dlg.m_UserUpdate), QStringList{"li"});
    // Deleting "wang" moves it from the update set to the delete set. m_UserCurrent then holds the
    // remaining names, here zhao before li.
    EXPECT_EQ(Names(dlg.m_UserCurrent), (QStringList{"zhao", "li"}));
}

TEST_F(UserSet, DeletingSeveralSelectedRows) {
    CUserSetDlg dlg;
    dlg.Create();
    Add(dlg, "zhao", "z", "z");
    // Rows are ascending, so index 0 is li and index 2 is the newly added zhao.
    dlg.m_UserList->SetItemSelected(0, true);  // li
    dlg.m_UserList->SetItemSelected(2, true);  // zhao
    // Command 1064 deletes every selected row. The pending insert of zhao just vanishes, while li
    // goes to the delete set.
    dlg.SendCommand(1064);
    EXPECT_EQ(Rows(dlg), QStringList{"wang/******/来宾"});
    EXPECT_EQ(Names(dlg.m_UserDelete), QStringList{"li"});
    EXPECT_TRUE(dlg.m_UserInsert.IsEmpty());
    dlg.SendCommand(1064);  // nothing selected: nothing happens
    EXPECT_EQ(Rows(dlg).size(), 1);
}

// One save applies the update, the insert and the deletion together and empties the pending sets.
TEST_F(UserSet, SaveWritesEverythingOnceAndTheNewPasswordLogsIn) {
    CUserSetDlg dlg;
    dlg.Create();
    Add(dlg, "wang", "new", "new");
    Add(dlg, "zhao", "z", "z");
    dlg.DeleteUsers({"li"});
    dlg.SendCommand(1038);
    EXPECT_FALSE(dlg.HasPendingChanges());
    // After saving, m_UserStored holds the surviving names in descending order.
    EXPECT_EQ(Names(dlg.m_UserStored), (QStringList{"zhao", "wang"}));
    auto rows = Stored();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(VerifyPassword("new", rows["wang"].first));
    EXPECT_FALSE(VerifyPassword("w", rows["wang"].first));
    // wang was a guest (0). The update takes the combo's single type, so wang becomes 1.
    EXPECT_EQ(rows["wang"].second, 1);
    EXPECT_TRUE(VerifyPassword("z", rows["zhao"].first));
    // Saving again writes nothing twice.
    dlg.SendCommand(1038);
    // A second save with nothing pending leaves the row count unchanged.
    EXPECT_EQ(Stored().size(), 2u);
}

// A save that cannot get a write lock must report one error, write nothing and keep every pending
// change for a retry.
TEST_F(UserSet, AFailedSaveChangesNothingAndKeepsThePendingSets) {
    CUserSetDlg dlg;
    dlg.Create();
    dlg.DeleteUsers({"li"});
    Add(dlg, "zhao", "z", "z");
    // Another program locks the file for writing.
    platform::db::Connection other;
    other.Open(m_appDir + "/Source/User.db");
    // Both sides use a zero busy timeout. The other connection holds an exclusive transaction, so
    // the dialog's save fails at once instead of waiting.
    other.ExecuteScript("PRAGMA busy_timeout = 0");
    other.ExecuteScript("BEGIN EXCLUSIVE");
    sqlite3_busy_timeout(dlg.m_pConnection->Handle(), 0);
    {
        test_support::MessageBoxRecorder boxes;
        dlg.SendCommand(1038);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        // The box text starts with a fixed heading, and the rest must contain no Latin letters.
        EXPECT_TRUE(boxes.Texts()[0].startsWith("ADO访问出错:"));
        // What the clerk reads after the box's own heading is Chinese, the detail included.
        EXPECT_FALSE(boxes.Texts()[0].mid(QString("ADO访问出错:").size()).contains(QRegularExpression("[A-Za-z]")))
            << boxes.Texts()[0].toStdString();
        EXPECT_EQ(boxes.Boxes()[0].caption, "错误提示");
    }
    // Releasing the lock lets the same pending sets save normally on the next attempt.
    other.ExecuteScript("ROLLBACK");
    EXPECT_EQ(Names(dlg.m_UserDelete), QStringList{"li"});
    EXPECT_EQ(Names(dlg.m_UserInsert), QStringList{"zhao"});
    EXPECT_EQ(Stored().size(), 2u);
    dlg.SendCommand(1038);
    auto rows = Stored();
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.count("li"), 0u);
    EXPECT_EQ(rows.count("zhao"), 1u);
}

// The save is refused while deletions would leave guests but no type-1 user. The check runs before
// anything is written.
TEST_F(UserSet, SavingWithoutAnyAdministratorLeftIsRefused) {
    CUserSetDlg dlg;
    dlg.Create();
    dlg.DeleteUsers({"li"});  // the only administrator; the guest wang stays
    {
        test_support::MessageBoxRecorder boxes;
        dlg.SendCommand(1038);
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{"至少要保留一个管理员!"});
    }
    EXPECT_EQ(Stored().count("li"), 1u) << "nothing written";
    EXPECT_EQ(Names(dlg.m_UserDelete), QStringList{"li"}) << "the pending change is kept";
    // Deleting every user is allowed: an empty user table starts without a login.
    dlg.DeleteUsers({"wang"});
    dlg.SendCommand(1038);
    EXPECT_TRUE(Stored().empty());
}

// Return in the name field ends the dialog, and the pending insert of zhao is discarded unwritten.
TEST_F(UserSet, EnterClosesAndDropsUnsavedChanges) {
    CUserSetDlg dlg;
    dlg.Create();
    dlg.show();
    Add(dlg, "zhao", "z", "z");
    QTest::keyClick(dlg.GetDlgItem(1078), Qt::Key_Return);
    EXPECT_TRUE(dlg.IsEnded());
    EXPECT_EQ(Stored().count("zhao"), 0u);
}

TEST_F(UserSet, AGuestIsRefusedInsideTheDialogToo) {
    // A login type of 0 makes DoModal show its refusal and return IDCANCEL straight away.
    g_nLoginUserType = 0;
    test_support::MessageBoxRecorder boxes;
    CUserSetDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"只有管理员才能管理用户!"});
}

// Without User.db the dialog reports the failure, stays open with an empty list and still accepts
// pending adds.
TEST_F(UserSet, AMissingUserDatabaseLeavesTheDialogOpenAndEmpty) {
    QFile::remove(m_appDir + "/Source/User.db");
    test_support::MessageBoxRecorder boxes;
    CUserSetDlg dlg;
    dlg.Create();
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{"打开用户信息文件失败!"});
    EXPECT_EQ(boxes.Boxes()[0].caption, "错误");
    EXPECT_EQ(dlg.m_UserList->GetItemCount(), 0);
    Add(dlg, "zhao", "z", "z");
    boxes.Clear();
    dlg.SendCommand(1038);  // nothing to write to: the error box, pending kept, no file made
    EXPECT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(dlg.HasPendingChanges());
    EXPECT_FALSE(QFile::exists(m_appDir + "/Source/User.db"));
}
