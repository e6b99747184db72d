/*
 * Draws text into a rectangle with a QPainter under the DT_ flags: & prefixes are removed unless
 * DT_NOPREFIX, line breaks are turned to blanks for DT_SINGLELINE or else split and, with
 * DT_WORDBREAK, wrapped; the lines are then placed by the alignment flags. With DT_CALCRECT it
 * only measures, moving the rectangle's right and bottom. Otherwise it clips to the rectangle
 * unless DT_NOCLIP. It returns the height of the laid-out lines, or 0 for empty input.
 */
#include "platform/gdi/DrawText.h"

#include "platform/gdi/TextFitBounds.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace platform::gdi {

namespace {

QString stripPrefixes(const QString& text) {
    // A lone & is dropped and && becomes one &. Example: "&File && Edit" gives "File & Edit"; a
    // trailing & is dropped.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

bool isIdeograph(QChar c) {
    const char16_t u = c.unicode();
    // Three ranges of UTF-16 units; characters outside the basic plane arrive as surrogates, which
    // fall in none of them.
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

// Greedy breaking: at blanks, or between ideographs, or inside a word that is wider than the line.
// Stops once `maxLines` lines are full: lines below those would not show.
QStringList wrapLine(const QString& line, const QFontMetrics& metrics, int width, qsizetype maxLines) {
    QStringList out;
    QString current;
    qsizetype lastBreak = -1;  // position in `current` after which a break may go
    for (qsizetype i = 0; i < line.size(); ++i) {
        // Checked before each character, so the output never exceeds maxLines and the rest of the
        // line is dropped.
        if (out.size() >= maxLines)
            return out;
        const QChar c = line[i];
        const QString candidate = current + c;
        // A blank that overflows is still appended, so a line breaks only at a visible character;
        // the blanks are trimmed when it does.
        if (!current.isEmpty() && FitTextWidth(metrics, candidate) > width && c != u' ') {
            // Example: current "hello wor" with a break after the blank at 6, and "l" overflows:
            // "hello" goes out and "worl" carries on. A break point at the very end, after a blank
            // or ideograph, takes the else branch: the whole line goes out.
            if (lastBreak >= 0 && lastBreak < current.size()) {
                out << current.left(lastBreak).trimmed();
                current = current.mid(lastBreak).trimmed() + c;
            } else {
                out << current;
                current = QString(c);
            }
            lastBreak = -1;
        } else {
            current = candidate;
        }
        if (c == u' ' || isIdeograph(c))
            lastBreak = current.size();
    }
    out << current;
    return out;
}

}  // namespace

int DrawText(QPainter& painter, const QString& input, Rect& rect, unsigned format) {
    if (input.isEmpty())
        return 0;
    const QString text = (format & DT_NOPREFIX) ? input : stripPrefixes(input);
    const QFontMetrics metrics(painter.font());
    const int lineHeight = metrics.ascent() + metrics.descent();

    // A clipped text is laid out only as far as it can show: the lines its rectangle holds, and
    // of an overlong line the part that fits.
    const bool clipped = !(format & (DT_NOCLIP | DT_CALCRECT));
    // Clipped, the limit is the lines the height holds, rounded up so a partly visible line
    // counts, and at least 1. Example: height 40, line height 16 gives (40 + 15) / 16 = 3.
    // Unclipped it is one more than the character count, as many as the text could wrap to.
    const qsizetype maxLines =
        clipped ? std::max(1, (rect.Height() + lineHeight - 1) / std::max(1, lineHeight)) : qsizetype(text.size()) + 1;
    const auto shown = [&](const QString& line) {
        return clipped ? ShownPart(metrics, line, std::max(0, rect.Width())) : line;
    };
    QStringList lines;
    if (format & DT_SINGLELINE) {
        QString single = text;
        single.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        single.replace(u'\n', u' ');
        single.replace(u'\r', u' ');
        lines << shown(single);
    } else {
        QString normalised = text;
        normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        normalised.replace(u'\r', u'\n');
        for (const QString& line : normalised.split(u'\n')) {
            if (clipped && lines.size() >= maxLines)
                break;
            if (format & DT_WORDBREAK)
                lines << wrapLine(line, metrics, std::max(1, rect.Width()), maxLines - (clipped ? lines.size() : 0));
            else
                lines << shown(line);
        }
    }
    const int total = lineHeight * int(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, FitTextWidth(metrics, line));
        // DT_CALCRECT keeps left and top, sets right and bottom to the widest line and the total
        // height, and draws nothing.
        rect.right = rect.left + widest;
        rect.bottom = rect.top + total;
        return total;
    }
    // An empty rectangle with clipping draws nothing but still reports the height.
    if (!(format & DT_NOCLIP) && rect.IsRectEmpty())
        return total;

    painter.save();
    if (!(format & DT_NOCLIP))
        painter.setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), Qt::IntersectClip);
    int y = rect.top;
    // Vertical alignment applies to single-line text only; multi-line text always starts at the
    // top. Example: height 30, line height 16, DT_VCENTER gives y = top + 7.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect.top + (rect.Height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect.bottom - lineHeight;
    }
    for (const QString& line : lines) {
        const int w = FitTextWidth(metrics, line);
        int x = rect.left;
        if (format & DT_CENTER)
            x = rect.left + (rect.Width() - w) / 2;
        else if (format & DT_RIGHT)
            x = rect.right - w;
        // drawText places the baseline, so adding the ascent puts the line's top at y.
        painter.drawText(QPoint(x, y + metrics.ascent()), line);
        y += lineHeight;
    }
    painter.restore();
    return total;
}

int DrawText(QPainter& painter, const QString& text, const Rect& rect, unsigned format) {
    // Lays out into a copy, so the rectangle DT_CALCRECT measures is discarded and only the height
    // comes back.
    Rect copy = rect;
    return DrawText(painter, text, copy, format);
}

}  // namespace platform::gdi
