/*
 * Shows the user a message box with a fixed "print failed" heading and the document's failure
 * text, or a generic sentence when the document recorded none.
 */
#include "platform/print/PrintFailure.h"

#include "platform/print/PrintDocument.h"
#include "platform/ui/MessageBox.h"

namespace platform::print {

void ReportPrintFailure(QWidget* owner, const PrintDocument& doc) {
    const QString why = doc.FailureText().isEmpty() ? QStringLiteral("打印机没有接受打印任务。") : doc.FailureText();
    ui::MessageBox(owner, QStringLiteral("打印失败!\r\n") + why, QStringLiteral("错误"), ui::MB_OK | ui::MB_ICONEXCLAMATION);
}

}  // namespace platform::print
