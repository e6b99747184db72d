/*
 * Shows one substitution notice in a scroll area. The inner NoticePage repaints the owner's
 * m_Document through the static DrawTongzhi at scale 1. SetTongzhi and SetLayout store copies, and
 * the page repaints. Relayout stamps the page rectangle into both copies, measures the layout's
 * blocks and then the notice's runs with screen font metrics, and repaints. The static measure,
 * layout and draw functions take their document and scale as arguments, so they serve any painter.
 */
#include "substitute/CDaikePrintCtrl.h"

#include "platform/gdi/FontConversion.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// The page inside the scroll area: the notice drawn on the menu colour.
class NoticePage : public QWidget {
public:
    explicit NoticePage(CDaikePrintCtrl* owner) : QWidget(nullptr), m_owner(owner) {
        setAutoFillBackground(true);
        QPalette p = palette();
        // The page's background takes the palette's button colour, and autofill paints it before
        // each draw.
        p.setColor(QPalette::Window, p.color(QPalette::Button));
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Scale 1.0 on both axes, because the preview lays out in the same screen pixels it draws
        // in.
        CDaikePrintCtrl::DrawTongzhi(painter, m_owner->m_Document, 1.0, 1.0);
    }

private:
    CDaikePrintCtrl* m_owner;
};

}  // namespace

CDaikePrintCtrl::CDaikePrintCtrl(QWidget* parent) : QScrollArea(parent) {
    // The page is created without a parent, and QScrollArea::setWidget takes ownership of it.
    setWidget(new NoticePage(this));
    // Not resizable, so the page keeps the size SetScrollSizes gives it, and the scroll bars cover
    // the whole page.
    setWidgetResizable(false);
    setFrameShape(QFrame::Box);
}

void CDaikePrintCtrl::SetTongzhi(const CDaikeTongzhi& doc, bool redraw) {
    m_Document = doc;
    if (redraw)
        widget()->update();
}

void CDaikePrintCtrl::SetLayout(const DAIKETONGZHILAYOUT& layout) {
    m_Layout = layout;
    widget()->update();
}

// Negative sizes are clamped to zero before the page is resized.
void CDaikePrintCtrl::SetScrollSizes(int width, int height) { widget()->resize(std::max(width, 0), std::max(height, 0)); }

substitute::RunMeasure CDaikePrintCtrl::ScreenMeasure() {
    // Each run's size is its advance width and its line height in the LOGFONT converted to a
    // QFont. The metrics have no device, so they are screen metrics.
    return [](const LOGFONTW& font, const QString& text) {
        const QFontMetrics metrics(platform::gdi::ToQFont(font));
        return QSize(metrics.horizontalAdvance(text), metrics.height());
    };
}

void CDaikePrintCtrl::LayoutTongzhi(CDaikeTongzhi& doc, const RECT& rect) {
    substitute::LayoutTongzhi(ScreenMeasure(), doc, rect);
}

void CDaikePrintCtrl::Relayout(const RECT& rect) {
    m_Layout.rcPage = rect;
    m_Document.rcPage = rect;
    // The page rectangle is stored in both first, then the layout's blocks are measured before the
    // notice's runs are placed on the same rectangle.
    substitute::MeasureBlocks(m_Layout, ScreenMeasure(), rect, 1.0, 1.0);
    LayoutTongzhi(m_Document, rect);
    widget()->update();
}

void CDaikePrintCtrl::DrawTongzhi(QPainter& painter, const CDaikeTongzhi& doc, double sx, double sy) {
    painter.save();
    painter.setPen(Qt::black);
    for (const tagDAIKETONGZHIWENDANG& run : doc.runs) {
        // Line-break runs only move the layout position, so nothing is drawn for them.
        if (run.text == QLatin1String("\n") || run.text == QLatin1String("\r"))
            continue;
        LOGFONTW font = run.font;
        // Only the height is scaled and the width is cleared. For example, a height of -16 at sy =
        // 2 becomes -32.
        font.lfHeight = int(run.font.lfHeight * sy);
        font.lfWidth = 0;
        const QFont qfont = platform::gdi::ToQFont(font);
        painter.setFont(qfont);
        // The metrics are taken on the painter's device, so the ascent matches the resolution
        // being drawn to. drawText places text on its baseline, so the ascent is added to the
        // run's top.
        const QFontMetrics metrics(qfont, painter.device());
        // The run's place is its top-left corner.
        painter.drawText(QPoint(int(run.x * sx), int(run.y * sy) + metrics.ascent()), run.text);
    }
    painter.restore();
}
