/*
 * Rewrites a sheet's values through a callback, and spells whole numbers in full-width characters
 * for typed-input tests.
 */
#include "support/RetypedSheet.h"

#include "platform/sheet/SheetReader.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxWriter.h"

namespace test_support {

bool RetypeSheet(const QString& path,
                 const std::function<std::optional<platform::Variant>(int row, int column, const platform::Variant& value)>&
                     retype) {
    platform::sheet::SheetData read;
    if (!platform::sheet::ReadFirstWorksheet(path, read))
        return false;
    platform::sheet::Workbook book;
    for (const auto& [position, value] : read.Values()) {
        const auto& [row, column] = position;
        // Each value lands at the same row and column of the first sheet of a fresh workbook,
        // which WriteXlsx then writes over path.
        book.Worksheets(1).Cells(row, column).SetValue2(retype(row, column, value).value_or(value));
    }
    return bool(platform::sheet::WriteXlsx(book, path));
}

QString FullWidthNumber(int value) {
    QString text;
    for (const QChar c : QString::number(value))
        text += c == u'-' ? QChar(u'－') : QChar(char16_t(c.unicode() - u'0' + u'０'));
    return text;
}

}  // namespace test_support
