#include "platform/gdi/TextFitBounds.h"

#include "platform/gdi/FontConversion.h"
#include "platform/gdi/Resolution.h"

#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace platform::gdi {

namespace {

std::atomic<std::uint64_t> g_measuredCharacters{0};
std::atomic<qsizetype> g_longestMeasured{0};

// Font records are made at every paint; the face's legible cell height is worked out once.
std::mutex g_cellHeightsMutex;
QHash<QString, int>& cellHeights() {
    static auto* heights = new QHash<QString, int>;  // never destroyed: painting may outlive statics
    return *heights;
}

}  // namespace

int LegiblePixels() { return std::max(1, MulDiv(kLegiblePixels, ScreenLogPixelsY(), 96)); }

int LegibleCellHeight(const LogFont& record) {
    const int pixels = LegiblePixels();
    const QString key = record.lfFaceName + QLatin1Char('/') + QString::number(pixels);
    {
        const std::lock_guard lock(g_cellHeightsMutex);
        const auto found = cellHeights().constFind(key);
        if (found != cellHeights().constEnd())
            return found.value();
    }
    LogFont probe = record;
    probe.lfWidth = 0;
    // A cell is at least as high as its em; the first height whose em reaches the size wins.
    int height = pixels;
    for (; height < 4 * pixels; ++height) {
        probe.lfHeight = height;
        if (ToQFont(probe).pixelSize() >= pixels)
            break;
    }
    const std::lock_guard lock(g_cellHeightsMutex);
    cellHeights().insert(key, height);
    return height;
}

qsizetype MeasurableLength(int room) { return 4 * qsizetype(std::max(0, room)) + 8; }

int FitTextWidth(const QFontMetrics& metrics, const QString& line) {
    g_measuredCharacters.fetch_add(std::uint64_t(line.size()), std::memory_order_relaxed);
    qsizetype longest = g_longestMeasured.load(std::memory_order_relaxed);
    while (line.size() > longest && !g_longestMeasured.compare_exchange_weak(longest, line.size()))
        ;
    return metrics.horizontalAdvance(line);
}

QString ShownPart(const QFontMetrics& metrics, const QString& line, int room) {
    const qsizetype limit = MeasurableLength(room);
    if (line.size() <= limit)
        return line;
    // The longest leading part of at most `limit` characters that fits; widths grow with the
    // length of the part, so halving the range finds it in a few measurements.
    const auto cut = [&](qsizetype n) {
        if (n > 0 && n < line.size() && line[n - 1].isHighSurrogate())
            --n;  // never split a character in two
        return n;
    };
    qsizetype lo = 0, hi = limit;
    while (lo < hi) {
        const qsizetype mid = cut((lo + hi + 1) / 2);
        if (mid <= lo) {
            hi = lo;
            break;
        }
        if (FitTextWidth(metrics, line.left(mid)) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    // Where not even one character fits, the first shows, cut at the edge.
    if (lo == 0)
        lo = line[0].isHighSurrogate() ? 2 : 1;
    return line.left(lo);
}

FitMeasureCount FitMeasured() {
    return {g_measuredCharacters.load(std::memory_order_relaxed), g_longestMeasured.load(std::memory_order_relaxed)};
}

void ResetFitMeasured() {
    g_measuredCharacters.store(0, std::memory_order_relaxed);
    g_longestMeasured.store(0, std::memory_order_relaxed);
}

}  // namespace platform::gdi
