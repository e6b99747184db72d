/*
 * Reads the user table into the sorted list and updates a stored password, against a connection
 * the caller opens, usually on the file under the program folder's Source directory.
 */
#include "shell/UserStore.h"

#include "shell/Globals.h"

#include "data/FieldReaders.h"
#include "platform/db/Recordset.h"

QString UserDatabasePath() { return g_strAppDir + QStringLiteral("/Source/User.db"); }

void LoadUsers(platform::db::Connection& connection, CUserList& list) {
    platform::db::Recordset rs(connection, QStringLiteral("SELECT * FROM Userinfo"));
    std::vector<typ_USERINFO> users;
    // Rows are gathered into a vector first and handed to the list in one Load call.
    for (; !rs.IsEOF(); rs.MoveNext()) {
        typ_USERINFO user;
        user.name = VariantToString(rs.GetCollect(QStringLiteral("Name")));
        user.mima = VariantToString(rs.GetCollect(QStringLiteral("Mima")));
        user.type = VariantToInt(rs.GetCollect(QStringLiteral("Type")));
        users.push_back(user);
    }
    list.Load(std::move(users));
}

void StorePassword(platform::db::Connection& connection, const QString& name, const QString& oldMima,
                   const QString& mima) {
    // Matching on the old value as well means no row changes when the stored value differs from
    // the one given; the values are bound as parameters, not spliced into the text.
    connection.Execute(QStringLiteral("UPDATE UserInfo SET mima = ? WHERE name = ? AND mima = ?"),
                       {mima, name, oldMima});
}
