#pragma once

#include "platform/sheet/SheetConstants.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace platform::sheet {

// A colour as red-green-blue (0xRRGGBB), or the automatic colour. Callers give colours as
// red + 256 × green + 65536 × blue; FromBgr turns those into ours once, at the model's door.
struct Color {
    bool automatic = true;
    std::uint32_t rgb = 0;

    static Color Automatic() { return {}; }
    static Color Rgb(std::uint32_t rgb) { return {false, rgb & 0xFFFFFFu}; }
    static Color FromBgr(long bgr) {
        const auto v = static_cast<std::uint32_t>(bgr);
        const std::uint32_t red = v & 0xFFu, green = (v >> 8) & 0xFFu, blue = (v >> 16) & 0xFFu;
        return Rgb((red << 16) | (green << 8) | blue);
    }
    bool operator==(const Color&) const = default;
};

// Font properties of a cell or of a run of its characters; an unset property is inherited from
// the cell (for a run) or from the workbook's standard font (for a cell).
struct FontPatch {
    std::optional<QString> name;
    std::optional<double> size;  // points
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<int> underline;  // xlUnderlineStyle…
    std::optional<Color> color;

    // Properties set in `over` replace those here.
    void Apply(const FontPatch& over);
    bool IsEmpty() const { return !name && !size && !bold && !italic && !underline && !color; }
    bool operator==(const FontPatch&) const = default;
};

// A font with every property known.
struct Font {
    QString name = QStringLiteral("宋体");
    double size = 11.0;
    bool bold = false;
    bool italic = false;
    int underline = xlUnderlineStyleNone;
    Color color;

    Font Patched(const FontPatch& patch) const;
    bool operator==(const Font&) const = default;
};

// One border line of a cell, in the automation's terms (line style, weight, colour).
struct Border {
    int lineStyle = xlLineStyleNone;
    int weight = xlThin;
    Color color;

    bool IsVisible() const { return lineStyle != xlLineStyleNone; }
    bool operator==(const Border&) const = default;
};

enum class Edge { Left = 0, Top, Bottom, Right, DiagonalDown, DiagonalUp };
constexpr int kEdgeCount = 6;

// Everything a cell carries besides its value and its character runs.
struct CellFormat {
    QString numberFormat;  // empty: the general format
    int horizontal = xlGeneral;
    int vertical = xlBottom;
    bool wrapText = false;
    bool shrinkToFit = false;
    FontPatch font;
    std::array<Border, kEdgeCount> borders{};

    const Border& border(Edge e) const { return borders[static_cast<int>(e)]; }
    Border& border(Edge e) { return borders[static_cast<int>(e)]; }
    bool IsDefault() const { return *this == CellFormat{}; }
    bool operator==(const CellFormat&) const = default;
};

// A run of characters of a cell's text with its own font; positions count from 1, in UTF-16
// units.
struct FontRun {
    int start = 1;
    int length = 0;
    FontPatch font;
    bool operator==(const FontRun&) const = default;
};

}  // namespace platform::sheet
