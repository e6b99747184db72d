/*
 * Checks that ShowComError turns a DbError's source, description and system text into a single
 * exclamation box with an OK button, captioned 错误提示 and with no owner.
 */
#include "shell/ShowComError.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

using namespace platform::ui;

TEST(ShowComError, TextCaptionAndIconOfTheCommonErrorBox) {
    struct Case {
        QString source, description, system, text;
    };
    // The text is a prefix, the source, a space, the description, a newline and the system text.
    // An empty system text becomes 未指定的错误.
    const Case cases[] = {
        {"SQLite", "no such table: X", "SQL logic error", "ADO访问出错:SQLite no such table: X\nSQL logic error"},
        // Empty parts add nothing but keep their separators.
        {"", "", "disk I/O error", "ADO访问出错: \ndisk I/O error"},
        {"S", "D", "", "ADO访问出错:S D\n未指定的错误"},
    };
    for (const Case& c : cases) {
        test_support::MessageBoxRecorder boxes;
        ShowComError(platform::db::DbError(c.source, c.description, 1, c.system));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        const auto box = boxes.Boxes()[0];
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, "错误提示");
        EXPECT_EQ(box.type, unsigned(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(box.owner, nullptr);
    }
}

TEST(ShowComError, ShowsTheErrorOfAFailedOpen) {
    test_support::MessageBoxRecorder boxes;
    platform::db::Connection db;
    try {
        // Opening a file in a folder that does not exist must throw, and the box built from it
        // names SQLite as the source.
        db.Open("/nonexistent/folder/x.db");
        FAIL() << "opened a missing file";
    } catch (const platform::db::DbError& e) {
        ShowComError(e);
    }
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(boxes.Texts()[0].startsWith("ADO访问出错:SQLite "));
    EXPECT_TRUE(boxes.Texts()[0].contains('\n'));
}
