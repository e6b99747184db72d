#pragma once

#include "platform/variant/Variant.h"

#include <QString>

#include <functional>
#include <optional>

namespace test_support {

// A clerk's edit of a workbook the program wrote: the first worksheet read back, each value
// offered to `retype` with its sheet position (row, column from 1), replaced by what it gives
// (kept when nothing), and the values written again as .xlsx to `path`. Formats are not kept.
// False when the file could not be read or written.
bool RetypeSheet(const QString& path,
                 const std::function<std::optional<platform::Variant>(int row, int column, const platform::Variant& value)>&
                     retype);

// A whole number written with full-width digits and sign, as a Chinese input method types it.
QString FullWidthNumber(int value);

}  // namespace test_support
