/*
 * Saves a workbook as an .xlsx file and asks the desktop to open it, reporting how far it got in a
 * HandOverResult that HandOverMessage turns into text for the user. The opener is held globally
 * behind a mutex; each override keeps the opener it replaced and puts it back when destroyed, so
 * nested overrides unwind in reverse order.
 */
#include "platform/sheet/HandOver.h"

#include "platform/sheet/XlsxWriter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <mutex>

namespace platform::sheet {

namespace {

std::mutex g_openerMutex;
DesktopOpener g_opener;  // empty: the desktop

}  // namespace

DesktopOpenerOverride::DesktopOpenerOverride(DesktopOpener opener) {
    std::lock_guard lock(g_openerMutex);
    m_previous = std::move(g_opener);
    g_opener = std::move(opener);
}

DesktopOpenerOverride::~DesktopOpenerOverride() {
    std::lock_guard lock(g_openerMutex);
    g_opener = std::move(m_previous);
}

bool OpenWithDesktop(const QString& path) {
    DesktopOpener opener;
    {
        std::lock_guard lock(g_openerMutex);
        // The opener is copied under the lock and called outside it, so an opener that installs or
        // removes an override does not block on this mutex.
        opener = g_opener;
    }
    if (opener) return opener(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QString XlsxFileName(const QString& chosen) {
    // "a.xlsx" stays as it is, "a.XLS" becomes "a.XLSx", and "a" or "a.csv" gets ".xlsx" appended.
    if (chosen.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) return chosen;
    if (chosen.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) return chosen + QLatin1Char('x');
    return chosen + QStringLiteral(".xlsx");
}

HandOverResult SaveAndOpen(const Workbook& book, const QString& chosenPath) {
    HandOverResult result;
    // A name of only whitespace is rejected before anything is written.
    if (chosenPath.trimmed().isEmpty()) {
        result.detail = QStringLiteral("没有指定文件名");
        return result;
    }
    result.path = XlsxFileName(chosenPath);
    const SheetResult written = WriteXlsx(book, result.path);
    if (!written) {
        result.detail = written.detail;
        return result;
    }
    result.written = true;
    result.opened = OpenWithDesktop(result.path);
    // When opening fails, written stays true and the detail says where the file was saved.
    if (!result.opened) result.detail = QStringLiteral("文件已保存到 %1,但无法用默认程序打开").arg(result.path);
    return result;
}

QString HandOverMessage(const HandOverResult& result) {
    if (!result.written) return QStringLiteral("无法保存Excel文件!\r\n") + result.detail;
    if (!result.opened) return QStringLiteral("无法启动Excel服务器!\r\n") + result.detail;
    return {};
}

}  // namespace platform::sheet
