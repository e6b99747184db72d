#pragma once

// Reading the XML parts of a zipped workbook.

#include "platform/sheet/SheetFiller.h"
#include "platform/sheet/ZipArchive.h"

#include <QXmlStreamReader>

namespace platform::sheet::detail {

// Unpacks a part or refuses the reading; a part that declares a document type is refused too.
QByteArray ReadPart(const ZipArchive& zip, const QString& name);

// Refuses the reading when the parser met a fault in the part (bad markup, a character
// reference outside Unicode…), naming the part and the line.
void CheckXml(const QXmlStreamReader& xml, const QString& part);

// The value of an attribute by its local name, whatever its prefix.
QStringView Attribute(const QXmlStreamReader& xml, QLatin1StringView localName);

// The text of the element the reader stands on (its start), taking only the character data of
// descendants named `textElement` and skipping descendants named `skipElement`; the reader ends on
// the element's end.
QString CollectText(QXmlStreamReader& xml, QLatin1StringView textElement, QLatin1StringView skipElement);

// The number written in a part; a part that holds something else there is damaged.
double NumberOf(QStringView text, const QString& part);

}  // namespace platform::sheet::detail
