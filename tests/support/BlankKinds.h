#pragma once

#include "platform/variant/Variant.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace test_support {

// The blanks a clerk's file carries without meaning anything, each put before, inside or after
// a text: the ideographic blank of a Chinese input method, the no-break blank of text copied
// from a web page, a tab, and line breaks (as Alt+Enter types one, and as Windows ends a line).
struct BlankCase {
    const char* what;  // "U+3000 after", for the trace
    QString blank;
    enum Place { Before, Inside, After } place;

    // A name or label with the blank put in; inside, after its first character.
    QString Name(const QString& text) const;
    // A number or date typed as text: before or after it; inside, the text as it is (a blank
    // inside a number ends it, as a comma would).
    QString Number(const QString& text) const;
};

// Every blank kind at every place.
std::vector<BlankCase> BlankCases();

// The rows of a first table of an .ods as LibreOffice writes them: a number as a float cell, a
// text as a string cell whose blanks are written as ODF keeps them (runs of U+0020 as <text:s/>,
// tabs as <text:tab/>, line breaks as paragraphs), an empty value as an empty cell. For
// StoredZip::Ods.
QByteArray OdsRows(const std::vector<std::vector<platform::Variant>>& rows);

// The rows written to `path` as .xlsx by the program's own writer, from A1; empty values left out.
bool WriteXlsxRows(const QString& path, const std::vector<std::vector<platform::Variant>>& rows);
// Bytes written to `path`, as another program's file.
bool WriteBytes(const QString& path, const QByteArray& bytes);

}  // namespace test_support
