#pragma once

#include "platform/gdi/LogFont.h"

#include <QString>

#include <cstdint>

class QFontMetrics;

// What every piece of code that fits or lays out a line of text shares: the smallest size a text
// the user must read is drawn at, and how much of a text fitting ever looks at.
namespace platform::gdi {

// The em size in pixels, at 96 dots per inch, below which Chinese characters on a screen run
// together ("(1)" can no longer be told from "(2)"). Fitting shrinks a text down to it and no
// further; a text still too wide for its place is cut at the place's edge.
inline constexpr int kLegiblePixels = 10;
// That size on the screen, in device pixels.
int LegiblePixels();
// The smallest cell height (a positive record height) at which the record's face draws characters
// of LegiblePixels(). Fitting rules that count in cell heights keep their results at or above it.
int LegibleCellHeight(const LogFont& record);

// No character that shows is narrower than a pixel, so a single line of `room` pixels shows at
// most about `room` characters. Fitting never looks further into a text than this many
// characters (a generous multiple, for marks that take no room of their own): a longer text
// cannot show whole at any size.
qsizetype MeasurableLength(int room);

// Width of a single line in the font of `metrics`, as fitting measures it. The fitting and
// layout code measure through here, so that a check can count what they measured.
int FitTextWidth(const QFontMetrics& metrics, const QString& line);

// The part of a single line worth laying out in `room` pixels: the line itself when it is no
// longer than MeasurableLength(room), else its leading characters that fit the room (such a line
// cannot show whole anyway, and its beginning is what tells it apart).
QString ShownPart(const QFontMetrics& metrics, const QString& line, int room);

// What FitTextWidth measured since the last reset: characters in all, and the longest line.
struct FitMeasureCount {
    std::uint64_t characters = 0;
    qsizetype longest = 0;
};
FitMeasureCount FitMeasured();
void ResetFitMeasured();

}  // namespace platform::gdi
