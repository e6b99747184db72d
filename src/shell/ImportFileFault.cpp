/*
 * Puts a fixed Chinese lead line before the caller's detail and shows the result in an exclamation
 * box titled 导入失败.
 */
#include "shell/ImportFileFault.h"

#include "platform/ui/MessageBox.h"

QString ImportFileFaultText(const QString& detail) { return QStringLiteral("无法导入此文件:\r\n") + detail; }

void ShowImportFileFault(QWidget* owner, const QString& detail) {
    platform::ui::MessageBox(owner, ImportFileFaultText(detail), QStringLiteral("导入失败"),
                             platform::ui::MB_OK | platform::ui::MB_ICONEXCLAMATION);
}
