/*
 * Opens one zipped part for pulling tokens and offers helpers that read texts and numbers from the
 * element the reader stands on. Each helper throws ReadRefused to end the reading, so callers
 * never see a partial result.
 */
#include "platform/sheet/XmlPart.h"

#include <cmath>

namespace platform::sheet::detail {

XmlPart::XmlPart(const ZipArchive& zip, const QString& name) {
    QString why;
    m_device = zip.Stream(name, why);
    if (!m_device) throw ReadRefused(why);
    m_xml = std::make_unique<XmlReader>(*m_device, name, zip.Markup(), zip.Counters(), zip.Buffers());
    // Skips anything before the root start; an empty part leaves the reader at EndDocument
    // instead.
    while (!m_xml->atEnd() && m_xml->readNext() != XmlReader::StartElement) {
    }
}

QStringView Attribute(const XmlReader& xml, QLatin1StringView localName) { return xml.attributes().value(localName); }

QString CollectText(XmlReader& xml, QLatin1StringView textElement, QLatin1StringView skipElement, qint64 maxLength) {
    QString text;
    // The element itself counts as depth 1, so the loop ends on its own end.
    int depth = 1;
    int inText = 0;
    int skipping = 0;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case XmlReader::StartElement:
            ++depth;
            // Inside a skipped element only its nesting is counted, so text elements within it are
            // ignored.
            if (skipping) ++skipping;
            else if (xml.name() == skipElement) skipping = 1;
            else if (xml.name() == textElement) ++inText;
            break;
        case XmlReader::EndElement:
            --depth;
            if (skipping) --skipping;
            else if (xml.name() == textElement && inText > 0) --inText;
            break;
        case XmlReader::Characters:
            if (inText && !skipping) {
                // Checked before appending, so the text never exceeds maxLength.
                if (text.size() + xml.text().size() > maxLength) throw ReadRefused(TooLongText(maxLength));
                text.append(xml.text());
            }
            break;
        default: break;
        }
    }
    return text;
}

QString ElementText(XmlReader& xml, const std::function<void(qint64 length)>& grow) {
    QString text;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case XmlReader::Characters:
            grow(text.size() + xml.text().size());
            text.append(xml.text());
            break;
        // refuseHere throws, so a nested element never reaches the return below.
        case XmlReader::StartElement: xml.refuseHere();
        case XmlReader::EndElement: return text;
        default: break;
        }
    }
    return text;
}

double NumberOf(QStringView text, const QString& part) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // A non-finite result is refused like an unparsable one.
    if (!ok || !std::isfinite(value)) throw ReadRefused(QStringLiteral("文件已损坏(%1 中的数值无效)").arg(part));
    return value;
}

}  // namespace platform::sheet::detail
