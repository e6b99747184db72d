/*
 * Measures how far a control's text runs past the control, and shrinks fonts until it fits or
 * reaches a floor. Both measures start from the text as it is shown: mnemonic ampersands are
 * dropped and the text is split into lines. Each line is then sized with the control's current
 * font. ShrinkTextToFit re-measures through TextOverflow after every one-pixel step, so it relies
 * on that function reading the font back from the control. FontToFit works on a font alone against
 * a given width, with its floor and width measure taken from the gdi helpers.
 */
#include "platform/ui/TextFit.h"

#include "platform/gdi/TextFitBounds.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace platform::ui {
namespace {

QStringList shownLines(const QString& text) {
    QString shown = text;
    // "&&" is parked as QChar(1) while single ampersands are removed, then restored, so "Save &&
    // E&xit" is measured as "Save & Exit".
    shown.replace(QStringLiteral("&&"), QString(QChar(1))).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown.split(QLatin1Char('\n'));
}

// The width of the longest line in pixels; an empty list gives 0.
int widest(const QFontMetrics& metrics, const QStringList& lines) {
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

}  // namespace

int TextOverflow(const QWidget* control, ControlKind kind, const QString& text) {
    if (!control || text.isEmpty())
        return 0;
    const QFontMetrics metrics(control->font());
    const QStringList lines = shownLines(text);
    const int width = control->width();
    switch (kind) {
    case ControlKind::Static: {
        const auto* label = qobject_cast<const QLabel*>(control);
        const int frame = label ? 2 * label->frameWidth() : 0;
        const int room = width - frame;
        // A label that does not wrap, or a Static that is not a QLabel (no frame), overflows by
        // its longest line past the room inside the frame.
        if (!label || !label->wordWrap())
            return std::max(0, widest(metrics, lines) - room);
        // A wrapping label shows the lines its height holds (at least its own lines).
        const int held = std::max<int>(lines.size(), (control->height() - frame) / std::max(1, metrics.lineSpacing()));
        // The wrapped height is measured in a box of the label's inner width and a practically
        // unbounded height, then rounded up to whole lines: 50 pixels at a spacing of 16 gives 4
        // lines.
        const QRect need = metrics.boundingRect(QRect(0, 0, std::max(1, room), 100000), Qt::TextWordWrap, lines.join('\n'));
        const int wrapped = (need.height() + metrics.lineSpacing() - 1) / std::max(1, metrics.lineSpacing());
        // Any surplus of lines reports at least 1 pixel, because the longest line may itself fit
        // the width and the difference could be 0 or less.
        return wrapped > held ? std::max(1, widest(metrics, lines) - room) : 0;
    }
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
        // Buttons allow 4 pixels of padding: a 78-pixel line on an 80-pixel button overflows by 2.
        return std::max(0, widest(metrics, lines) + 4 - width);
    case ControlKind::CheckBox:
    case ControlKind::Check3State:
    case ControlKind::RadioButton: {
        const bool radio = kind == ControlKind::RadioButton;
        const QStyle* style = control->style();
        const int indicator =
            style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, control);
        const int gap =
            style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, control);
        // The text shares the width with the style's indicator and the gap after it, both asked
        // for this control's style.
        return std::max(0, indicator + gap + widest(metrics, lines) - width);
    }
    case ControlKind::GroupBox:
        // A group box title allows 8 pixels beside the frame.
        return std::max(0, widest(metrics, lines) + 8 - width);
    // Other kinds never report an overflow.
    default:
        return 0;
    }
}

QFont FontToFit(const QFont& font, const QString& text, int room) {
    // A text longer than the room can show at any size is not measured: it cannot fit.
    const bool measurable = text.size() <= gdi::MeasurableLength(room);
    if (measurable && gdi::FitTextWidth(QFontMetrics(font), text) <= room)
        return font;
    QFont fitted = font;
    const int floor = gdi::LegiblePixels();
    const int pixels = QFontInfo(font).pixelSize();
    // At or below the floor the font comes back unchanged, even when the text does not fit.
    if (pixels <= floor)
        return fitted;
    // The largest size below the font's that fits, else the floor. Widths grow with the size, so
    // halving the range of sizes finds what stepping down one pixel at a time would.
    int lo = floor, hi = measurable ? pixels - 1 : floor;
    while (lo < hi) {
        // The upper middle keeps `lo = mid` moving. With a floor of 8 and a 16-pixel font, lo 8
        // and hi 15 give mid 12 (fits, lo 12), then 14 (too wide, hi 13), then 13 (fits), and the
        // answer is 13.
        const int mid = (lo + hi + 1) / 2;
        fitted.setPixelSize(mid);
        if (gdi::FitTextWidth(QFontMetrics(fitted), text) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    // When no size above the floor fits, lo is still the floor, and the font comes back at that
    // size whether or not the text fits there.
    fitted.setPixelSize(lo);
    return fitted;
}

void ShrinkTextToFit(QWidget* control, ControlKind kind, const QString& text) {
    if (TextOverflow(control, kind, text) <= 0)
        return;
    QFont font = control->font();
    int pixels = QFontInfo(font).pixelSize();
    // The font is set on the control at every step because TextOverflow reads control->font();
    // stopping at the floor can leave the text overflowing.
    while (pixels > gdi::LegiblePixels() && TextOverflow(control, kind, text) > 0) {
        font.setPixelSize(--pixels);
        control->setFont(font);
    }
}

}  // namespace platform::ui
