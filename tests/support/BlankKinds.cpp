/*
 * Builds the blank-character cases and writes test spreadsheets in two ways. Rows are either
 * rendered as ODF table markup, with blanks as ODF elements, or saved as .xlsx through the
 * program's own workbook writer. Raw bytes can also be written so that a file made by another
 * program can be imported.
 */
#include "support/BlankKinds.h"

#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxWriter.h"

#include <QFile>

namespace test_support {

QString BlankCase::Name(const QString& text) const {
    switch (place) {
    case Before: return blank + text;
    // "张三" with a tab becomes "张\t三". An empty text gives the blank alone.
    case Inside: return text.left(1) + blank + text.mid(1);
    case After: return text + blank;
    }
    return text;
}

// For Inside, the number comes back unchanged, so that case tests the plain value.
QString BlankCase::Number(const QString& text) const { return place == Inside ? text : Name(text); }

std::vector<BlankCase> BlankCases() {
    struct Kind {
        const char* what;
        QString blank;
    };
    const Kind kinds[] = {
        {"U+3000", QStringLiteral("\u3000")}, {"U+00A0", QStringLiteral("\u00A0")}, {"tab", QStringLiteral("\t")},
        {"line feed", QStringLiteral("\n")},  {"CR LF", QStringLiteral("\r\n")},
    };
    // Static so that the `what` pointer of each case points at text that outlives this call; later
    // calls append more entries.
    static std::vector<QByteArray> names;  // the traces' texts, kept for the cases' life
    std::vector<BlankCase> cases;
    for (const Kind& kind : kinds) {
        for (const auto& [place, where] : {std::pair{BlankCase::Before, "before"}, std::pair{BlankCase::Inside, "inside"},
                                           std::pair{BlankCase::After, "after"}}) {
            names.push_back(QByteArray(kind.what) + " " + where);
            cases.push_back({names.back().constData(), kind.blank, place});
        }
    }
    // There are five kinds at three places each, which makes 15 cases.
    return cases;
}

namespace {

// The paragraphs of a text cell, one a line, each blank as an ODF element: a reader that
// collapsed or dropped U+0020 in the markup keeps these.
QByteArray Paragraphs(const QString& text) {
    QByteArray out;
    // CR LF is turned into LF first, so that it makes one paragraph break and not a stray CR. The
    // copy keeps the caller's text unchanged. An empty text still gives one empty paragraph.
    for (const QString& line : QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
        out += "<text:p>";
        for (const QChar c : line) {
            // Each space becomes its own <text:s/>. Every other character is HTML-escaped, so "<"
            // is written as "&lt;".
            if (c == u' ')
                out += "<text:s/>";
            else if (c == u'\t')
                out += "<text:tab/>";
            else
                out += QString(c).toHtmlEscaped().toUtf8();
        }
        out += "</text:p>";
    }
    return out;
}

}  // namespace

QByteArray OdsRows(const std::vector<std::vector<platform::Variant>>& rows) {
    QByteArray out;
    for (const auto& row : rows) {
        out += "<table:table-row>";
        for (const platform::Variant& value : row) {
            if (value.vt() == platform::VT_EMPTY) {
                out += "<table:table-cell/>";
            } else if (value.vt() == platform::VT_BSTR) {
                out += "<table:table-cell office:value-type=\"string\">" + Paragraphs(value.text()) + "</table:table-cell>";
            } else {
                // Anything that is neither empty, text nor real is written through intBits() as a
                // float. Seventeen significant digits let a double round-trip; for example, 0.1 is
                // written as 0.10000000000000001, and 312 is written as 312.
                const double real = value.vt() == platform::VT_R8 ? value.realValue() : double(value.intBits());
                const QByteArray number = QByteArray::number(real, 'g', 17);
                out += "<table:table-cell office:value-type=\"float\" office:value=\"" + number + "\"><text:p>" + number +
                       "</text:p></table:table-cell>";
            }
        }
        out += "</table:table-row>";
    }
    return out;
}

bool WriteXlsxRows(const QString& path, const std::vector<std::vector<platform::Variant>>& rows) {
    platform::sheet::Workbook book;
    platform::sheet::Worksheet& sheet = book.Worksheets(1);
    // Zero-based row and column indices become one-based cells, so rows[0][0] goes to A1.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                sheet.Cells(int(r) + 1, int(c) + 1).SetValue2(rows[r][c]);
    return platform::sheet::WriteXlsx(book, path).ok;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // The result is true only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace test_support
