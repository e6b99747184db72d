/*
 * Captures the texts a widget paints by rendering it into RecordingDevice, which reports 96 dpi at
 * the widget's size. Its RecordingEngine ignores every drawing call except drawTextItem. For each
 * text item it keeps the text, the font's pixel size, the baseline point, the whole line in device
 * pixels, and the part left after clips and device edges. ReadWhole then joins the texts or
 * reports the first one that is cut or too small.
 */
#include "support/PaintedTexts.h"

#include "platform/gdi/TextFitBounds.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QWidget>

namespace test_support {

namespace {

// A paint engine that draws nothing and writes down the texts it is given, with their fonts.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<PaintedText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QFont font = item.font();
        // pixelSize() is -1 for a font sized in points, so QFontInfo supplies the resolved pixel
        // size.
        const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
        texts.push_back({item.text(), pixels, p.toPoint(), shownPart(p, item), wholeLine(p, item)});
    }
    // Set by RecordingDevice's constructor to the device's full area; shownPart intersects each
    // line with it.
    QRect deviceRect;

private:
    // The line's rectangle in the device's pixels.
    QRect wholeLine(const QPointF& p, const QTextItem& item) {
        // p is the baseline's start, so the line runs ascent above it and descent below. Example:
        // p = (10, 20), ascent 12, descent 3 and advance 40 give a 40×15 rect at (10, 8). The
        // painter's device transform then moves it to where a child widget sits.
        const QFontMetrics metrics(item.font());
        const QRect line(QPoint(int(p.x()), int(p.y()) - metrics.ascent()),
                         QSize(metrics.horizontalAdvance(item.text()), metrics.ascent() + metrics.descent()));
        const QPainter* active = painter();
        return (active ? active->deviceTransform() : QTransform()).mapRect(line);
    }
    // The line's rectangle in the device's pixels, less what the painter's clip, the clip of the
    // widget being painted and the device's own edges cut away.
    QRect shownPart(const QPointF& p, const QTextItem& item) {
        const QPainter* active = painter();
        const QTransform toDevice = active ? active->deviceTransform() : QTransform();
        // Each step only narrows the rectangle: first the device's edges, then the painter's clip
        // as an aligned bounding rect mapped to device pixels, then the system clip's bounding
        // rect.
        QRect shown = wholeLine(p, item) & deviceRect;
        if (active && active->hasClipping())
            shown &= toDevice.mapRect(active->clipBoundingRect()).toAlignedRect();
        if (!systemClip().isEmpty())
            shown &= systemClip().boundingRect();
        return shown;
    }
    Type type() const override { return QPaintEngine::User; }
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : m_size(size) { engine.deviceRect = QRect(QPoint(0, 0), size); }
    mutable RecordingEngine engine;

    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        // Converts pixels to millimetres at 96 dpi: width × 25.4 / 96, written as × 254 / 960 to
        // stay in integers.
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // Returning the scale factor itself makes the scaled ratio read as 1.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize m_size;
};

}  // namespace

std::vector<PaintedText> PaintedTexts(QWidget* widget) {
    RecordingDevice device(widget->size());
    // render paints the widget and its children into the device, and the texts are copied out of
    // its engine afterwards.
    widget->render(&device);
    return device.engine.texts;
}

QString ReadWhole(QWidget* widget) {
    QString read;
    for (const PaintedText& t : PaintedTexts(widget)) {
        // The first text that is clipped or smaller than LegiblePixels() ends the reading, and the
        // texts already joined are dropped.
        if (!t.Whole() || t.pixelSize < platform::gdi::LegiblePixels())
            return QStringLiteral("cut: %1 (%2x%3 of %4x%5, %6 px)")
                .arg(t.text)
                .arg(t.shown.width())
                .arg(t.shown.height())
                .arg(t.line.width())
                .arg(t.line.height())
                .arg(t.pixelSize);
        // Texts are joined with no separator, in drawing order.
        read += t.text;
    }
    return read;
}

}  // namespace test_support
