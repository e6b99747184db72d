/*
 * Shows the one message a dialog gives when it refuses to save after an incomplete load.
 */
#include "entry/LoadGuard.h"

#include "platform/ui/MessageBox.h"

namespace entry {

void ShowSaveRefusedAfterFailedLoad(QWidget* owner) {
    using namespace platform::ui;
    MessageBox(owner, QStringLiteral("数据未能完整读取,不能保存。请关闭后重新打开。"), QStringLiteral("提示"),
               MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace entry
