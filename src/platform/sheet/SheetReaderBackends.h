#pragma once

// The file-format readers behind ReadFirstWorksheet; not for other callers.

#include "platform/sheet/SheetReader.h"

#include <QByteArray>

namespace platform::sheet::detail {

class ZipArchive;

// These two end a failed reading by throwing ReadRefused with the message for the user.
void ReadXlsx(const ZipArchive& zip, const ReadLimits& limits, ReadCounters& counters, SheetData& out);
void ReadOds(const ZipArchive& zip, const ReadLimits& limits, ReadCounters& counters, SheetData& out);

SheetResult ReadXls(const QByteArray& bytes, const ReadLimits& limits, ReadCounters& counters, SheetData& out);

}  // namespace platform::sheet::detail
