#pragma once

#include "shell/CCourseFileDlg.h"
#include "shell/CourseFile.h"
#include "shell/Globals.h"

#include "data/Schema.h"
#include "platform/sys/CourseSettings.h"
#include "platform/ui/Dialog.h"
#include "support/ModalScript.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace shell_test {

// A connection to read the course at path as it stands: the program's own while it has that
// course open (it holds the file for itself), otherwise own, opened on the file.
inline platform::db::Connection& ReadingConnection(const QString& path, platform::db::Connection& own) {
    if (IsOpenCourseFile(path))
        return *g_pConnection;
    own.Open(path);
    return own;
}

// A program folder with its user database, settings in a folder of their own, and the
// program-wide state reset around each test.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        m_chosen.clear();
        m_fileDialogs.clear();
        m_appDir = m_root.filePath("app");
        QDir().mkpath(m_appDir + "/Source");
        const QString settings = m_root.filePath(QStringLiteral("settings-%1").arg(++m_setUps));
        QDir().mkpath(settings);
        platform::sys::SetSettingsFolderForTesting(settings);
        schema::CreateUserFile(m_appDir + "/Source/User.db");
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_strAppDir = m_appDir;
        g_strCoursePath.clear();
        g_strCourseName.clear();
        g_strSchoolName = QStringLiteral("测试中学");
        g_nLoginUserType = 1;
        m_previousChooser = CCourseFileDlg::SetTestChooser([this](const CCourseFileDlg& dlg) -> std::optional<QString> {
            m_fileDialogs.push_back(dlg.m_strCaption + "|" + dlg.m_strOkText + "|" + dlg.m_strPlaceText);
            if (m_chosen.empty())
                return std::nullopt;
            auto next = m_chosen.front();
            m_chosen.pop_front();
            return next;
        });
    }
    void TearDown() override {
        CCourseFileDlg::SetTestChooser(m_previousChooser);
        g_pConnection = std::make_unique<platform::db::Connection>();
        g_strCoursePath.clear();
        g_strCourseName.clear();
        g_strAppDir.clear();
        platform::sys::SetSettingsFolderForTesting(QDir::tempPath() + "/tolvari-unused-settings");
    }

public:
    // The next file dialogs answer these paths in turn (nullopt: cancel).
    void Choose(std::optional<QString> path) { m_chosen.push_back(std::move(path)); }
    QString Dir() const { return m_root.path(); }
    QString Path(const QString& name) const { return m_root.filePath(name); }
    QString NewCourse(const QString& name, const QString& school = QStringLiteral("某校")) {
        const QString path = Path(name);
        schema::CreateCourseFile(path, school);
        return path;
    }

    QTemporaryDir m_root;
    int m_setUps = 0;
    QString m_appDir;
    std::deque<std::optional<QString>> m_chosen;
    std::vector<QString> m_fileDialogs;
    CCourseFileDlg::Chooser m_previousChooser;
};

using test_support::ModalScript;

// Notes whether a modal dialog reached its modal loop, and cancels it there.
struct ModalGuard {
    bool shown = false;
    ModalScript script{[this](platform::ui::Dialog&) {
        shown = true;
        return int(platform::ui::IDCANCEL);
    }};
};

}  // namespace shell_test
