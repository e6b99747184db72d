#pragma once

#include <QByteArray>
#include <QString>

namespace platform::sheet::detail {

// What an import says of a file that is neither a zipped workbook nor a compound file. School
// systems export their tables under a .xls name as a web page (an HTML table), as text (comma- or
// tab-separated, often UTF-16 as "Unicode text") or as an XML spreadsheet of Excel 2003; the
// clerk is told which of them the file is and how to make a workbook of it. Any other content is
// said to be no spreadsheet. Only the first bytes of `bytes` are looked at; `path` gives the
// name the clerk chose.
QString NotAWorkbook(const QByteArray& bytes, const QString& path);

}  // namespace platform::sheet::detail
