/*
 * Prepares cell text for an .xlsx file written through the xlsxwriter library. WithLineFeeds first
 * turns CR and CR LF into line feeds across run boundaries. TextBytes then escapes underscores
 * that would read back as the format's _xHHHH_ escape, and RunTextBytes also escapes control
 * characters for runs. RunProperties renders a library format as the <rPr> of a run, and
 * RichStringXml joins the runs, each with its cached properties and escaped text, into one
 * shared-string entry.
 */
#include "platform/sheet/XlsxText.h"

#include <QRegularExpression>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstring>

namespace platform::sheet::detail {

QByteArray TextBytes(const QString& text) {
    // Captures the x, four hex digits and closing underscore; the replacement puts the escape of
    // an underscore in front, so "_x0041_" becomes "_x005F_x0041_" and reads back unchanged.
    static const QRegularExpression escape(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    // Without "_x" the pattern cannot match, so the regex and the copy are skipped.
    if (!text.contains(QLatin1String("_x"))) return text.toUtf8();
    QString copy = text;
    return copy.replace(escape, QStringLiteral("_x005F_\\1")).toUtf8();
}

QByteArray RunTextBytes(const QString& text) {
    QByteArray bytes = TextBytes(text);
    // Tab and line feed stay raw; the unsigned cast keeps UTF-8 bytes of 0x80 and up from counting
    // as control characters.
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n'; };
    if (std::none_of(bytes.cbegin(), bytes.cend(), control)) return bytes;
    QByteArray out;
    out.reserve(bytes.size() + 16);
    for (const char c : bytes) {
        // The byte becomes two upper-case hex digits padded with a zero: 0x07 gives "_x0007_",
        // 0x1B gives "_x001B_".
        if (control(c))
            out += QByteArray("_x00") + QByteArray::number(static_cast<unsigned char>(c), 16).toUpper().rightJustified(2, '0') + '_';
        else
            out += c;
    }
    return out;
}

bool HasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

std::vector<TextFragment> WithLineFeeds(const std::vector<TextFragment>& fragments) {
    std::vector<TextFragment> out;
    out.reserve(fragments.size());
    for (std::size_t f = 0; f < fragments.size(); ++f) {
        const QString& text = fragments[f].text;
        if (!text.contains(QLatin1Char('\r'))) {
            out.push_back(fragments[f]);
            continue;
        }
        QString fed;
        fed.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != QLatin1Char('\r')) {
                fed.append(text[i]);
                continue;
            }
            // A carriage return that ends this fragment is checked against the first character of
            // the next fragment only: "a\r" then "\nb" gives "a" and "\nb".
            const bool lastHere = i + 1 == text.size();
            const QChar next = !lastHere ? text[i + 1]
                               : f + 1 < fragments.size() && !fragments[f + 1].text.isEmpty() ? fragments[f + 1].text[0]
                                                                                                : QChar();
            if (next != QLatin1Char('\n'))
                fed.append(QLatin1Char('\n'));
        }
        // A fragment holding only a dropped carriage return is removed; fragments without any
        // carriage return are kept as they are, even when empty.
        if (!fed.isEmpty())
            out.push_back({fed, fragments[f].font});
    }
    return out;
}

namespace {

// XML escapes: element text escapes &, < and >; attribute values also the double quote.
void AppendEscaped(QByteArray& out, const char* text, std::size_t size, bool attribute) {
    // Unchanged stretches are copied in one append each: "a<b" gives "a", "&lt;", then "b".
    std::size_t from = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char* escaped = nullptr;
        switch (text[i]) {
        case '&': escaped = "&amp;"; break;
        case '<': escaped = "&lt;"; break;
        case '>': escaped = "&gt;"; break;
        // In element text a double quote stays as it is.
        case '"': escaped = attribute ? "&quot;" : nullptr; break;
        default: break;
        }
        if (!escaped) continue;
        out.append(text + from, qsizetype(i - from)).append(escaped);
        from = i + 1;
    }
    out.append(text + from, qsizetype(size - from));
}

void AppendValue(QByteArray& out, const char* element, const QByteArray& value) {
    out += '<';
    out += element;
    out += " val=\"";
    AppendEscaped(out, value.constData(), std::size_t(value.size()), true);
    out += "\"/>";
}

const char* UnderlineName(uint8_t underline) {
    switch (underline) {
    case LXW_UNDERLINE_DOUBLE: return "double";
    case LXW_UNDERLINE_SINGLE_ACCOUNTING: return "singleAccounting";
    case LXW_UNDERLINE_DOUBLE_ACCOUNTING: return "doubleAccounting";
    default: return nullptr;  // single: the element without a value
    }
}

// Space plus tab, line feed, vertical tab, form feed and carriage return.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

QByteArray RunProperties(const lxw_format& f) {
    QByteArray out = "<rPr>";
    if (f.bold) out += "<b/>";
    if (f.italic) out += "<i/>";
    if (f.font_strikeout) out += "<strike/>";
    if (f.font_outline) out += "<outline/>";
    if (f.font_shadow) out += "<shadow/>";
    // A single underline has no name here and becomes the bare <u/>.
    if (f.underline) {
        if (const char* name = UnderlineName(f.underline)) AppendValue(out, "u", name);
        else out += "<u/>";
    }
    if (f.font_size > 0.0) {
        char size[LXW_ATTR_32];
        lxw_sprintf_dbl(size, f.font_size);  // the library's own number form
        AppendValue(out, "sz", size);
    }
    if (f.font_color != LXW_COLOR_UNSET) {
        char rgb[LXW_ATTR_32];
        // Alpha "FF" before six hex digits of the masked colour: 0xFF0000 gives "FFFF0000".
        lxw_snprintf(rgb, sizeof rgb, "FF%06X", unsigned(f.font_color & LXW_COLOR_MASK));
        out += "<color rgb=\"";
        out += rgb;
        out += "\"/>";
    } else {
        out += "<color theme=\"" + QByteArray::number(LXW_DEFAULT_FONT_THEME) + "\"/>";
    }
    // The scheme element is written only for an empty name or the library's default name, with
    // "minor" when the format has no scheme.
    const bool defaultName = !*f.font_name || std::strcmp(f.font_name, LXW_DEFAULT_FONT_NAME) == 0;
    AppendValue(out, "rFont", *f.font_name ? QByteArray(f.font_name) : QByteArray(LXW_DEFAULT_FONT_NAME));
    AppendValue(out, "family", QByteArray::number(f.font_family));
    if (f.font_charset) AppendValue(out, "charset", QByteArray::number(f.font_charset));
    if (defaultName) AppendValue(out, "scheme", *f.font_scheme ? QByteArray(f.font_scheme) : QByteArray("minor"));
    out += "</rPr>";
    return out;
}

QByteArray RichStringXml(const std::vector<RichRun>& runs) {
    QByteArray out;
    qsizetype size = 0;
    // 48 bytes per run covers the <r>, <t> and xml:space tags around its properties and text.
    for (const RichRun& run : runs) size += run.font.properties.size() + run.text.size() + 48;
    out.reserve(size);
    for (const RichRun& run : runs) {
        out += "<r>";
        out += run.font.properties;
        const QByteArray& t = run.text;
        // Spaces or line breaks at either end are kept only when the element says so.
        if (!t.isEmpty() && (IsSpace(t.front()) || IsSpace(t.back()))) out += "<t xml:space=\"preserve\">";
        else out += "<t>";
        AppendEscaped(out, t.constData(), std::size_t(t.size()), false);
        out += "</t></r>";
    }
    return out;
}

}  // namespace platform::sheet::detail
