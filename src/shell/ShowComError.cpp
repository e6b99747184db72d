#include "shell/ShowComError.h"

#include "shell/CourseChangedBox.h"

#include "platform/db/DbError.h"
#include "platform/db/FileWatch.h"
#include "platform/ui/MessageBox.h"

QString ComErrorText(const QString& source, const QString& description, const QString& systemText) {
    // A code without a text of its own still says something.
    const QString system = systemText.isEmpty() ? QStringLiteral("未指定的错误") : systemText;
    return QStringLiteral("ADO访问出错:") + source + QLatin1Char(' ') + description + QLatin1Char('\n') + system;
}

QString FileFailureText(const QString& path, const QString& failed, const platform::db::DbError& error) {
    const QString system = error.ErrorMessage().isEmpty() ? QStringLiteral("未指定的错误") : error.ErrorMessage();
    return path + QStringLiteral("\r\n") + failed + QStringLiteral("\r\n") + error.Description() +
           QStringLiteral("(系统信息:%1)\r\n").arg(system);
}

void ShowComError(const QString& source, const QString& description, const QString& systemText) {
    platform::ui::MessageBox(nullptr, ComErrorText(source, description, systemText), QStringLiteral("错误提示"),
                             platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
}

void ShowComError(const platform::db::DbError& error) {
    // A save another program's change to the course turned back has a box of its own, which
    // offers to open the course again.
    if (const auto* changed = dynamic_cast<const platform::db::FileChangedError*>(&error)) {
        ShowCourseChangedBox(*changed);
        return;
    }
    ShowComError(error.Source(), error.Description(), error.ErrorMessage());
}
