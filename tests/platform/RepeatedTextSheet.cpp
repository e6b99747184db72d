/*
 * Builds a small .ods in memory whose repeat attributes expand into many cells of one long text.
 * The mimetype entry is added before content.xml and left stored, as OpenDocument expects of its
 * first entry. The row body goes to AddDeflated in three pieces, with the long run of 'x' as the
 * middle one.
 */
#include "RepeatedTextSheet.h"

#include "StoredZip.h"

QByteArray RepeatedLongTextOds() {
    StoredZip zip;
    zip.Add(QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet");
    zip.AddDeflated(
        QStringLiteral("content.xml"),
        {{"<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
          "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
          "<table:table table:name=\"S\"><table:table-row table:number-rows-repeated=\"" +
          QByteArray::number(kRepeatedTextRows) +
          "\"><table:table-cell office:value-type=\"string\" table:number-columns-repeated=\"3\"><text:p>"},
         {QByteArray(kRepeatedTextCharacters, 'x')},
         {"</text:p></table:table-cell><table:table-cell office:value-type=\"float\" office:value=\"213\"/>"
          "<table:table-cell table:number-columns-repeated=\"2\"/>"
          "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-03-05\"/></table:table-row>"
          "</table:table></office:spreadsheet></office:body></office:document-content>"}});
    return zip.Build();
}
