#pragma once

#include <QString>

#include <cstdint>

namespace platform::gdi {

// The fields of a font record as the drawing code of the program describes fonts: a positive
// height is the cell height, a negative one the character (em) height, both in device units;
// a width of 0 lets the face choose its own width.
struct LogFont {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    QString lfFaceName;  // at most 31 characters are kept: a face name is a 32-character field

    bool operator==(const LogFont&) const = default;
};

enum : std::uint8_t { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, GB2312_CHARSET = 134 };
enum : std::int32_t { FW_NORMAL = 400, FW_BOLD = 700 };

// A rectangle whose right and bottom edges lie outside it.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

}  // namespace platform::gdi
