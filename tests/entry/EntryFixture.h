#pragma once

#include "shell/Globals.h"

#include "platform/db/Recordset.h"
#include "platform/ui/ListCtrl.h"
#include "support/CourseFixture.h"

#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <optional>

namespace entry_test {

// Records every statement the shared connection runs, with its bound values filled in, so a
// test can see exactly what a save wrote and in which order.
class StatementLog {
public:
    explicit StatementLog(platform::db::Connection& db) : m_db(db.Handle()) {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementLog::trace, this);
    }
    ~StatementLog() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    // The writing statements (no reads, no transaction control).
    QStringList Writes() const {
        QStringList out;
        for (const QString& s : m_all)
            if (s.startsWith("INSERT") || s.startsWith("UPDATE") || s.startsWith("DELETE"))
                out << s;
        return out;
    }
    const QStringList& All() const { return m_all; }

private:
    static int trace(unsigned, void* self, void* stmt, void*) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
        if (sql) {
            static_cast<StatementLog*>(self)->m_all << QString::fromUtf8(sql);
            sqlite3_free(sql);
        }
        return 0;
    }
    sqlite3* m_db;
    QStringList m_all;
};

// A course file opened on the shared connection, as the main frame leaves it for a dialog.
class EntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_pConnection->Open(course.Path());
    }
    void TearDown() override { g_pConnection = std::make_unique<platform::db::Connection>(); }

    // "ID|全称|简称" of every row of a three-column table, by ID.
    QStringList Stored(const QString& table) {
        QStringList rows;
        for (platform::db::Recordset rs(course.Db(), "SELECT * FROM " + table + " ORDER BY ID"); !rs.IsEOF();
             rs.MoveNext())
            rows << rs.GetCollect("ID").text() + "|" + rs.GetCollect("Quancheng").text() + "|" +
                        rs.GetCollect("Jiancheng").text();
        return rows;
    }
    // The list's rows top to bottom, "ID|全称|简称".
    static QStringList Rows(const platform::ui::ListCtrl* list) {
        QStringList rows;
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows << list->GetItemText(i, 0) + "|" + list->GetItemText(i, 1) + "|" + list->GetItemText(i, 2);
        return rows;
    }
    // Makes the course refuse to store a row of the table whose full name is `name`.
    void RefuseName(const QString& table, const QString& name) {
        allowTriggers.emplace();
        course.Db().ExecuteScript(QStringLiteral("CREATE TRIGGER refuse_ins BEFORE INSERT ON %1 WHEN NEW.Quancheng='%2' "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                                                 "CREATE TRIGGER refuse_upd BEFORE UPDATE ON %1 WHEN NEW.Quancheng='%2' "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                                      .arg(table, name));
    }
    void AllowNames() { course.Db().ExecuteScript("DROP TRIGGER refuse_ins; DROP TRIGGER refuse_upd;"); }

    test_support::CourseFixture course;
    std::optional<platform::db::ScopedTriggersForTesting> allowTriggers;
};

}  // namespace entry_test
