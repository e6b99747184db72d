#pragma once

#include "platform/sheet/Workbook.h"

#include <QString>

namespace platform::sheet {

// The outcome of writing or opening a spreadsheet file; `detail` says what went wrong, for the
// log and for the second line of the caller's own message.
struct SheetResult {
    bool ok = true;
    QString detail;

    static SheetResult Failed(const QString& why) { return {false, why}; }
    explicit operator bool() const { return ok; }
};

// Writes the workbook as an .xlsx file. The file is written beside the target under a temporary
// name and moved into place only when complete, so a failed write leaves an older file intact.
SheetResult WriteXlsx(const Workbook& book, const QString& path);

namespace detail {
// How texts in several fonts reach the file: through shared strings built by this writer (what
// WriteXlsx does), or through the library's own rich-string routine, which writes the same bytes
// far more slowly and serves the tests as the measure.
enum class RichStrings { Ours, Library };
SheetResult WriteXlsx(const Workbook& book, const QString& path, RichStrings richStrings);
}  // namespace detail

}  // namespace platform::sheet
