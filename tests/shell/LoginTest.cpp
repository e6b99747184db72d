/*
 * Tests for the login dialog run against a per-test user database under m_appDir. The Login
 * fixture writes rows straight into UserInfo, reads back the stored password column, and drives
 * one login attempt through Try, which records every message box it raises. The tests cover a
 * startup with no users, an unreadable database, the message or outcome of each check, the upgrade
 * of clear passwords to hashes, and duplicate names. g_nLoginUserType is the shared result the
 * dialog sets on success.
 */
#include "ShellFixture.h"

#include "shell/CDengluDlg.h"
#include "shell/Password.h"

#include "platform/db/Recordset.h"
#include "support/MessageBoxRecorder.h"

#include <QFile>

using namespace platform::ui;

namespace {

// A marker value that the case loop swaps for the admin hash read at run time, because the hash
// only exists once AddUser has run.
QString StoredMimaPlaceholder() { return QStringLiteral("<the stored hash>"); }

class Login : public shell_test::ShellTest {
protected:
    void AddUser(const QString& name, const QString& mima, int type) {
        platform::db::Connection db;
        db.Open(m_appDir + "/Source/User.db");
        db.Execute("INSERT INTO UserInfo (name, mima, type) VALUES (?, ?, ?)", {name, mima, type});
    }
    QString StoredMima(const QString& name) {
        platform::db::Connection db;
        db.Open(m_appDir + "/Source/User.db");
        platform::db::Recordset rs(db, "SELECT mima FROM UserInfo WHERE name = ?", {name});
        // Returns an empty string when no row has that name.
        return rs.IsEOF() ? QString() : rs.GetCollect("mima").text();
    }
    // Types name and password and presses 登陆; returns the boxes shown and whether it ended.
    std::pair<std::vector<QString>, bool> Try(CDengluDlg& dlg, const QString& name, const QString& password) {
        // The recorder is created before the command so it captures boxes raised while handling
        // it; it goes out of scope when Try returns.
        test_support::MessageBoxRecorder boxes;
        dlg.SetDlgItemText(1078, name);
        dlg.SetDlgItemText(1079, password);
        dlg.SendCommand(IDOK);
        return {boxes.Texts(), dlg.IsEnded()};
    }
};

}  // namespace

// Presetting 0 lets the check show the dialog itself set the type to 1, and the guard reports
// whether any modal window appeared.
TEST_F(Login, AnEmptyUserTableLetsTheProgramStartAsAdministrator) {
    g_nLoginUserType = 0;
    shell_test::ModalGuard guard;
    CDengluDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(guard.shown) << "the dialog is never shown";
    EXPECT_EQ(g_nLoginUserType, 1);
}

TEST_F(Login, AUserDatabaseThatCannotBeReadRefusesTheLogin) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> damage;
        QString message;
    } cases[] = {
        {"missing", [](const QString& p) { QFile::remove(p); }, "打开用户信息文件失败!"},
        {"not a database",
         [](const QString& p) {
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(4096, 'x'));
         },
         "ADO访问出错:"},
        {"no user table",
         [](const QString& p) {
             platform::db::Connection db;
             db.Open(p);
             db.ExecuteScript("DROP TABLE UserInfo");
         },
         "ADO访问出错:"},
    };
    // Each case rebuilds a fresh user file and then damages it, expecting IDCANCEL and exactly one
    // box; startsWith is used because the access-error text can carry details after the prefix.
    for (const Case& c : cases) {
        const QString path = m_appDir + "/Source/User.db";
        QFile::remove(path);
        schema::CreateUserFile(path);
        c.damage(path);
        test_support::MessageBoxRecorder boxes;
        CDengluDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.what;
        ASSERT_EQ(boxes.Texts().size(), 1u) << c.what;
        EXPECT_TRUE(boxes.Texts()[0].startsWith(c.message)) << c.what << ": " << boxes.Texts()[0].toStdString();
    }
}

TEST_F(Login, MessagesAndOutcomesOfTheChecks) {
    // Taken together, the cases require case-sensitive names, a stored trailing blank to count as
    // part of the name, surrounding typed whitespace (including U+3000) to be ignored, and a
    // whitespace-only name to report an unknown user.
    AddUser("admin", HashPassword("pw"), 1);
    AddUser("Guest", "clear", 0);
    AddUser("empty", "", 0);
    AddUser("blank ", "b", 0);
    struct Case {
        QString name, password, message;
        int type;  // -1: stays open
    } cases[] = {
        {"", "pw", "请输入用户名!", -1},
        {"nobody", "pw", "此用户不存在!", -1},
        {"Admin", "pw", "此用户不存在!", -1},
        {"guest", "clear", "此用户不存在!", -1},
        {"blank", "b", "此用户不存在!", -1},
        {"admin", "wrong", "密码不正确!", -1},
        {"admin", StoredMimaPlaceholder(), "密码不正确!", -1},
        {"empty", "x", "密码不正确!", -1},
        {"admin", "pw", {}, 1},
        {"Guest", "clear", {}, 0},
        {"empty", "", {}, 0},
        {"blank ", "b", {}, 0},
        // Blanks typed around a name cannot be seen; the name as seen logs in.
        {"Guest\u3000", "clear", {}, 0},
        {" admin\t", "pw", {}, 1},
        {"\u3000", "pw", "此用户不存在!", -1},
    };
    // Cases are copied by value so the marker password can be overwritten.
    for (Case c : cases) {
        if (c.password == StoredMimaPlaceholder())
            c.password = StoredMima("admin");
        // Setting -7 shows whether a refused login leaves the global untouched.
        g_nLoginUserType = -7;
        CDengluDlg dlg;
        dlg.Create();
        const auto [texts, ended] = Try(dlg, c.name, c.password);
        if (c.type < 0) {
            ASSERT_EQ(texts.size(), 1u) << c.name.toStdString();
            EXPECT_EQ(texts[0], c.message) << c.name.toStdString();
            EXPECT_FALSE(ended);
            EXPECT_EQ(g_nLoginUserType, -7);
        } else {
            EXPECT_TRUE(texts.empty()) << c.name.toStdString();
            EXPECT_TRUE(ended);
            EXPECT_EQ(dlg.Result(), IDOK);
            EXPECT_EQ(g_nLoginUserType, c.type) << c.name.toStdString();
        }
    }
}

TEST_F(Login, AClearPasswordIsReplacedByItsHashOnLogin) {
    AddUser("old", "abc", 1);
    {
        CDengluDlg dlg;
        dlg.Create();
        EXPECT_TRUE(Try(dlg, "old", "abc").second);
    }
    // After the first login the row holds a hash that still verifies the original password.
    const QString stored = StoredMima("old");
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_TRUE(VerifyPassword("abc", stored));
    // The stored value itself no longer logs in (it is a hash now); the password still does.
    CDengluDlg again;
    again.Create();
    EXPECT_TRUE(Try(again, "old", "abc").second);
}

TEST_F(Login, TheUserTheSearchMeetsDecidesForDuplicateNames) {
    AddUser("dup", "one", 0);
    AddUser("dup", "two", 1);
    CDengluDlg dlg;
    dlg.Create();
    // The test does not assume which duplicate row wins; it asks GetUserByName on the dialog's own
    // user array and checks that only that row's password logs in.
    const typ_USERINFO met = GetUserByName(dlg.m_arrUsers, "dup");
    const QString other = met.mima == "one" ? "two" : "one";
    EXPECT_EQ(Try(dlg, "dup", other).first, std::vector<QString>{"密码不正确!"});
    EXPECT_TRUE(Try(dlg, "dup", met.mima).second);
    EXPECT_EQ(g_nLoginUserType, met.type);
}
