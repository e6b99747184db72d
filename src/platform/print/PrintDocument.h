#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <memory>

class QPainter;
class QPrinter;

namespace platform::print {

// One print job on a printer, in the order the drawing code spools it: set the paper, open the
// document under its name, then page by page. The job reaches the printer only when its first
// page starts, so a document without pages prints nothing. Drawing uses device pixels with the
// origin at the top-left corner of the printable area (the mapping mode of a printer context).
class PrintDocument {
public:
    explicit PrintDocument(QPrinter& printer);
    ~PrintDocument();  // ends an open document
    PrintDocument(const PrintDocument&) = delete;
    PrintDocument& operator=(const PrintDocument&) = delete;

    // Paper and orientation take effect for pages not yet started; an unknown size is ignored.
    void SetPaper(QPageSize::PageSizeId size);
    void SetOrientation(QPageLayout::Orientation orientation);
    QPageSize::PageSizeId Paper() const;
    QPageLayout::Orientation Orientation() const;

    // Names the job; the pages follow. Returns false when a document is already open.
    bool StartDoc(const QString& documentName);
    // Begins a page: the first one starts the job on the printer, later ones feed a new sheet.
    // Returns false when no document is open or the printer refuses the job.
    bool StartPage();
    bool EndPage();
    // Ends the job; a job whose first page never started leaves the printer untouched.
    bool EndDoc();
    // Drops the job (what was spooled is discarded when the printer allows it).
    void Abort();

    // The painter of the page being drawn; null outside StartPage…EndPage.
    QPainter* Painter();

    // Resolution and printable area in device pixels (LOGPIXELSX/Y, HORZRES, VERTRES).
    int LogPixelsX() const;
    int LogPixelsY() const;
    int HorzRes() const;
    int VertRes() const;

    int PagesPrinted() const { return m_pagesPrinted; }
    // Why the last StartPage or EndDoc failed, in words for the user (which page, and what the
    // printer or the output file said); empty while nothing failed.
    QString FailureText() const { return m_failure; }
    QPrinter& Printer() { return m_printer; }

private:
    QPrinter& m_printer;
    std::unique_ptr<QPainter> m_painter;
    bool m_docOpen = false;
    bool m_inPage = false;
    int m_pagesPrinted = 0;
    QString m_failure;

    void fail(const QString& what);
};

}  // namespace platform::print
