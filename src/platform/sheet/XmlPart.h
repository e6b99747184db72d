#pragma once

// Reading the XML parts of a zipped workbook.

#include "platform/sheet/SheetFiller.h"
#include "platform/sheet/XmlReader.h"
#include "platform/sheet/ZipArchive.h"

#include <functional>
#include <memory>

namespace platform::sheet::detail {

// A part of a zipped workbook opened for parsing: unpacked as the parser asks for more, never
// whole, and each part once, within the bounds of the reading (ZipArchive::Bound). The parser
// stands on the root element.
class XmlPart {
public:
    XmlPart(const ZipArchive& zip, const QString& name);
    XmlReader& Xml() { return *m_xml; }

private:
    std::unique_ptr<QIODevice> m_device;
    std::unique_ptr<XmlReader> m_xml;
};

// The value of an attribute by its local name, whatever its prefix.
QStringView Attribute(const XmlReader& xml, QLatin1StringView localName);

// The text of the element the reader stands on (its start), taking only the character data of
// descendants named `textElement` and skipping descendants named `skipElement`; the reader ends on
// the element's end. A text growing beyond `maxLength` characters is refused as it grows.
QString CollectText(XmlReader& xml, QLatin1StringView textElement, QLatin1StringView skipElement, qint64 maxLength);

// The character data of the element the reader stands on (its start), comments left out; the
// reader ends on the element's end, and an element inside is a fault of the part. `grow` is told
// the length the text is about to reach before it does, and throws to refuse it.
QString ElementText(XmlReader& xml, const std::function<void(qint64 length)>& grow);

// The number written in a part; a part that holds something else there is damaged.
double NumberOf(QStringView text, const QString& part);

}  // namespace platform::sheet::detail
