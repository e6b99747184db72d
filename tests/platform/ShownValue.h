#pragma once

// A cell's value as text for comparing readings and for failure messages: its kind and value,
// numbers to every digit.

#include "platform/variant/Variant.h"

#include <QString>

#include <string>

inline std::string Show(const platform::Variant& v) {
    if (v.isEmpty()) return "(empty)";
    if (v.vt() == platform::VT_BSTR) return "text \"" + v.text().toStdString() + "\"";
    if (v.vt() == platform::VT_BOOL) return v.intBits() ? "TRUE" : "FALSE";
    return "number " + QString::number(v.realValue(), 'g', 17).toStdString();
}
