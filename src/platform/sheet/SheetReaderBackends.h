#pragma once

// The file-format readers behind ReadFirstWorksheet; not for other callers.

#include "platform/sheet/SheetReader.h"

#include <QByteArray>
#include <QStringList>

namespace platform::sheet::detail {

// The names of the members of a zip archive, after checking that its directory is sound and
// that the members unpack to no more than the limit.
SheetResult ListZipMembers(const QByteArray& bytes, qint64 maxUnpackedBytes, QStringList& names);

enum class ZipSheetKind { Xlsx, Ods };
SheetResult ReadZippedWorkbook(const QByteArray& bytes, ZipSheetKind kind, const ReadLimits& limits, SheetData& out);

SheetResult ReadXls(const QString& path, const ReadLimits& limits, SheetData& out);

}  // namespace platform::sheet::detail
