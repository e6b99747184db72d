/*
 * Wraps a QPrinter in a job that opens, pages and closes like a printer device context. The calls
 * must come in order: StartDoc, then StartPage/EndPage pairs, then EndDoc or Abort. The first
 * StartPage begins a QPainter on the printer, and that is what opens the job; later pages feed a
 * sheet with newPage. A refused page or a failed end is turned by fail into user text in
 * m_failure, which FailureText hands on to the caller's report. The destructor ends a document
 * still open.
 */
#include "platform/print/PrintDocument.h"

#include "platform/sys/SystemErrorText.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

namespace platform::print {

PrintDocument::PrintDocument(QPrinter& printer) : m_printer(printer) {
    // With full page off, the origin sits at the printable area's corner and width/height give the
    // printable area, as HorzRes and VertRes report.
    m_printer.setFullPage(false);
}

PrintDocument::~PrintDocument() {
    if (m_docOpen)
        EndDoc();
}

void PrintDocument::SetPaper(QPageSize::PageSizeId size) {
    const QPageSize pageSize(size);
    if (pageSize.isValid())
        m_printer.setPageSize(pageSize);
}

void PrintDocument::SetOrientation(QPageLayout::Orientation orientation) {
    m_printer.setPageOrientation(orientation);
}

QPageSize::PageSizeId PrintDocument::Paper() const { return m_printer.pageLayout().pageSize().id(); }

QPageLayout::Orientation PrintDocument::Orientation() const { return m_printer.pageLayout().orientation(); }

bool PrintDocument::StartDoc(const QString& documentName) {
    if (m_docOpen)
        return false;
    m_printer.setDocName(documentName);
    m_printer.setCreator(QStringLiteral("Tolvari"));
    // Each new document counts its pages from zero and forgets the previous failure.
    m_docOpen = true;
    m_pagesPrinted = 0;
    m_failure.clear();
    return true;
}

bool PrintDocument::StartPage() {
    if (!m_docOpen || m_inPage)
        return false;
    if (!m_painter) {
        // Starting the painter is what opens the job on the printer.
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(&m_printer)) {
            m_painter.reset();
            // The page named is the one being started: after two finished pages this reads page 3.
            fail(QStringLiteral("打印机不接受第%1页。").arg(m_pagesPrinted + 1));
            return false;
        }
    } else if (!m_printer.newPage()) {
        fail(QStringLiteral("打印机不接受第%1页。").arg(m_pagesPrinted + 1));
        return false;
    }
    // Saved here and restored in EndPage, so pens, transforms and clips set on one page never
    // carry over to the next.
    m_painter->save();
    m_inPage = true;
    return true;
}

bool PrintDocument::EndPage() {
    if (!m_inPage)
        return false;
    m_painter->restore();
    m_inPage = false;
    ++m_pagesPrinted;
    return true;
}

bool PrintDocument::EndDoc() {
    if (!m_docOpen)
        return false;
    // An open page is closed first, so it is counted and its painter state is restored before the
    // painter ends.
    if (m_inPage)
        EndPage();
    bool ok = true;
    // Without a painter no page ever started, so there is no job to end and ok stays true.
    if (m_painter) {
        ok = m_painter->end();
        m_painter.reset();
    }
    m_docOpen = false;
    // The message is written only after m_docOpen is cleared, so a failed document still counts as
    // closed.
    if (!ok)
        fail(QStringLiteral("打印任务没有完成。"));
    return ok;
}

// The printer itself gives no reason; a file printer's reason is what the file system says about
// its output file, which is probed without leaving a file behind.
void PrintDocument::fail(const QString& what) {
    QString reason;
    const QString file = m_printer.outputFileName();
    if (!file.isEmpty()) {
        // A nonzero result is the system error that refused the write, and it is spelled out for
        // the user; with zero, only the file name is given.
        if (const int refused = platform::sys::ProbeWrite(file))
            reason = QStringLiteral("无法写入文件 %1:%2").arg(file, platform::sys::SystemErrorText(refused));
        else
            reason = QStringLiteral("无法写入文件 %1。").arg(file);
    } else {
        const QString name = m_printer.printerName().isEmpty() ? QStringLiteral("默认打印机") : m_printer.printerName();
        reason = QStringLiteral("打印机“%1”报告了错误,请检查打印机是否连接、开机并且有纸。").arg(name);
    }
    // The failure line and its reason are joined with CR-LF, the line break the message box text
    // uses elsewhere.
    m_failure = what + QStringLiteral("\r\n") + reason;
}

// Abort records no failure text and does not count the page in progress.
void PrintDocument::Abort() {
    if (m_painter) {
        m_printer.abort();
        m_painter->end();
        m_painter.reset();
    }
    m_inPage = false;
    m_docOpen = false;
}

QPainter* PrintDocument::Painter() { return m_inPage ? m_painter.get() : nullptr; }

int PrintDocument::LogPixelsX() const { return m_printer.logicalDpiX(); }
int PrintDocument::LogPixelsY() const { return m_printer.logicalDpiY(); }
int PrintDocument::HorzRes() const { return m_printer.width(); }
int PrintDocument::VertRes() const { return m_printer.height(); }

}  // namespace platform::print
