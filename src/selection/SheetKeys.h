#pragma once

#include "platform/variant/Variant.h"

#include <QString>

namespace selection {

// The ID a header or label cell of an exchanged sheet names: its text without blanks
// (platform::IsBlank: line breaks, tabs and full-width blanks too), of which the last `length`
// characters (all of it when shorter). Names, type suffixes and line breaks before the ID are
// ignored, so a sheet of our own export reads back, however its labels were retyped. A cell ending in
// more blanks than a blank text may hold (platform::kLongestBlankText) names nothing.
QString SheetKey(const platform::Variant& value, int length);

// A header or label cell: the name, a line break (CR LF) and the ID.
QString SheetLabel(const QString& name, const QString& id);

}  // namespace selection
