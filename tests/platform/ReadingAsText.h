#pragma once

// All a reading gives, as text to compare: whether it read, why not, the used range, the values
// and the formula cells without their results.

#include "ShownValue.h"
#include "platform/sheet/SheetReader.h"

#include <QString>

#include <string>
#include <vector>

inline std::vector<std::string> Reading(const QString& path, const platform::sheet::ReadBuffers& buffers = {}) {
    platform::sheet::ReadLimits limits;
    limits.buffers = buffers;
    platform::sheet::SheetData data;
    const platform::sheet::SheetResult r = platform::sheet::ReadFirstWorksheet(path, data, limits);
    std::vector<std::string> out{r.ok ? "read" : "refused: " + r.detail.toStdString()};
    const platform::sheet::CellRange& used = data.Used();
    out.push_back("used " + std::to_string(used.top) + "," + std::to_string(used.left) + ":" +
                  std::to_string(used.bottom) + "," + std::to_string(used.right));
    for (const auto& [at, value] : data.Values())
        out.push_back(std::to_string(at.first) + "," + std::to_string(at.second) + " " + Show(value));
    for (const auto& [row, column] : data.Uncomputed())
        out.push_back("uncomputed " + std::to_string(row) + "," + std::to_string(column));
    return out;
}
