#pragma once

#include <QImage>
#include <QString>

namespace test_support {

// What a test printed, read back from the PDF with poppler's tools.
// The text of every page, pages separated by form feeds (pdftotext -layout keeps the lines).
QString PdfText(const QString& pdfPath);
// The number of pages (0 when the file is missing or unreadable).
int PdfPageCount(const QString& pdfPath);
// The given page (from 1) rendered in grey at `dpi`; a null image when it cannot be rendered.
QImage PdfPageImage(const QString& pdfPath, int page, int dpi = 72);

}  // namespace test_support
