/*
 * Reads three members of an .xlsx package through unzip -p, each with a flat QXmlStreamReader loop
 * that keeps flags for the section it is in and fills the vectors and maps the getters look up by
 * cell reference. Shared strings must be read before the sheet, because a string cell keeps only
 * an index into them; style indices stay as numbers and StyleOf resolves them against the list
 * readStyles built. Without unzip the constructor reads nothing and Ok stays false.
 */
#include "support/XlsxInspector.h"
#include "support/Waiting.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace test_support {

namespace {

// Letters in base 26 with no zero digit: 1 gives "A", 26 "Z", 28 gives 'B' from (27 % 26) then 'A'
// from c = 1, so "AB". Zero or a negative column gives an empty name.
QString ColumnName(int column) {
    QString name;
    for (int c = column; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

QString Attr(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1String(name)).toString();
}

// Any other value, or no attribute at all, counts as false.
bool Flag(const QXmlStreamReader& xml, const char* name) {
    const QString v = Attr(xml, name);
    return v == QLatin1String("1") || v == QLatin1String("true");
}

// The format's escapes of characters XML cannot carry (_x000D_ for a carriage return), decoded
// as a spreadsheet program decodes them.
QString Unescaped(const QString& text) {
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype from = 0;
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Copies the plain text between the previous escape and this one, then the escape's four
        // hex digits as one UTF-16 unit: "a_x000D_b" becomes "a", a carriage return, "b".
        out += text.mid(from, m.capturedStart() - from);
        out += QChar(char16_t(m.captured(1).toUInt(nullptr, 16)));
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

}  // namespace

QString CellRef(int row, int column) { return ColumnName(column) + QString::number(row); }

QString AreaRef(int top, int left, int bottom, int right) {
    return CellRef(top, left) + QLatin1Char(':') + CellRef(bottom, right);
}

// Looks the program up on the search path only; it is not run here.
bool XlsxInspector::Available() { return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(); }

XlsxInspector::XlsxInspector(const QString& path) : m_path(path) {
    // Nothing is read without unzip, so every lookup later finds no cells and Ok reports false.
    if (!Available())
        return;
    readStyles();
    readStrings();
    readSheet();
}

// A wait that runs past kHangBoundMs returns an empty string, which every reader parses to
// nothing.
QString XlsxInspector::Member(const QString& member) const {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), m_path, member});
    if (!unzip.waitForFinished(test_support::kHangBoundMs))
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// Fonts and borders are kept in file order so that the fontId and borderId of each xf under
// cellXfs index them; each xf becomes the m_xfs entry at its own position, which is the number a
// cell's s attribute names. An id out of range leaves that part of the style at its defaults.
void XlsxInspector::readStyles() {
    QXmlStreamReader xml(Member(QStringLiteral("xl/styles.xml")));
    struct FontInfo {
        QString name;
        double size = 0;
        bool bold = false;
    };
    std::vector<FontInfo> fonts;
    struct BorderInfo {
        Line left, right, top, bottom, diagonal;
        bool down = false;
    };
    std::vector<BorderInfo> borders;
    bool inFonts = false, inBorders = false, inCellXfs = false;
    // Points at the side of borders.back() being read; the style comes from the side element
    // itself and the colour from its color child.
    Line* line = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement()) {
            if (name == QLatin1String("fonts")) inFonts = true;
            else if (name == QLatin1String("borders")) inBorders = true;
            else if (name == QLatin1String("cellXfs")) inCellXfs = true;
            else if (inFonts && name == QLatin1String("font")) fonts.emplace_back();
            else if (inFonts && name == QLatin1String("b")) fonts.back().bold = true;
            else if (inFonts && name == QLatin1String("sz")) fonts.back().size = Attr(xml, "val").toDouble();
            else if (inFonts && name == QLatin1String("name")) fonts.back().name = Attr(xml, "val");
            else if (inBorders && name == QLatin1String("border")) {
                borders.emplace_back();
                borders.back().down = Flag(xml, "diagonalDown");
            } else if (inBorders && !borders.empty()) {
                BorderInfo& b = borders.back();
                if (name == QLatin1String("left")) line = &b.left;
                else if (name == QLatin1String("right")) line = &b.right;
                else if (name == QLatin1String("top")) line = &b.top;
                else if (name == QLatin1String("bottom")) line = &b.bottom;
                else if (name == QLatin1String("diagonal")) line = &b.diagonal;
                if (name != QLatin1String("color") && line) line->style = Attr(xml, "style");
                if (name == QLatin1String("color") && line) line->color = Attr(xml, "rgb");
            } else if (inCellXfs && name == QLatin1String("xf")) {
                // The xf is pushed before its children are seen, so its alignment child below
                // fills m_xfs.back().
                Style s;
                const int font = Attr(xml, "fontId").toInt();
                const int border = Attr(xml, "borderId").toInt();
                if (font >= 0 && font < int(fonts.size())) {
                    s.fontName = fonts[std::size_t(font)].name;
                    s.fontSize = fonts[std::size_t(font)].size;
                    s.bold = fonts[std::size_t(font)].bold;
                }
                if (border >= 0 && border < int(borders.size())) {
                    const BorderInfo& b = borders[std::size_t(border)];
                    s.left = b.left;
                    s.right = b.right;
                    s.top = b.top;
                    s.bottom = b.bottom;
                    s.diagonal = b.diagonal;
                    s.diagonalDown = b.down;
                }
                m_xfs.push_back(s);
            } else if (inCellXfs && name == QLatin1String("alignment") && !m_xfs.empty()) {
                Style& s = m_xfs.back();
                s.horizontal = Attr(xml, "horizontal");
                s.vertical = Attr(xml, "vertical");
                s.wrap = Flag(xml, "wrapText");
                s.shrink = Flag(xml, "shrinkToFit");
            }
        } else if (xml.isEndElement()) {
            // Leaving a side drops the pointer, so a color element outside any side changes
            // nothing.
            if (name == QLatin1String("fonts")) inFonts = false;
            else if (name == QLatin1String("borders")) inBorders = false;
            else if (name == QLatin1String("cellXfs")) inCellXfs = false;
            else if (name == QLatin1String("left") || name == QLatin1String("right") || name == QLatin1String("top") ||
                     name == QLatin1String("bottom") || name == QLatin1String("diagonal"))
                line = nullptr;
        }
    }
}

// Each si becomes one entry holding the concatenated text of all its t elements plus one Run per r
// element with that run's font, size, bold and text. Text inside rPh is skipped. For example an si
// of a bold run "高" and a plain run "一" yields "高一" with two runs.
void XlsxInspector::readStrings() {
    QXmlStreamReader xml(Member(QStringLiteral("xl/sharedStrings.xml")));
    bool inRun = false, inPhonetic = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement()) {
            if (name == QLatin1String("si")) m_strings.emplace_back();
            else if (name == QLatin1String("rPh")) inPhonetic = true;
            else if (name == QLatin1String("r") && !inPhonetic) {
                inRun = true;
                m_strings.back().second.emplace_back();
            } else if (inRun && name == QLatin1String("rFont")) m_strings.back().second.back().fontName = Attr(xml, "val");
            else if (inRun && name == QLatin1String("sz")) m_strings.back().second.back().size = Attr(xml, "val").toDouble();
            else if (inRun && name == QLatin1String("b")) m_strings.back().second.back().bold = true;
            else if (name == QLatin1String("t") && !inPhonetic && !m_strings.empty()) {
                // readElementText consumes through the closing tag, so the end of t never reaches
                // the loop below.
                const QString text = Unescaped(xml.readElementText());
                m_strings.back().first += text;
                if (inRun) m_strings.back().second.back().text += text;
            }
        } else if (xml.isEndElement()) {
            if (name == QLatin1String("r")) inRun = false;
            else if (name == QLatin1String("rPh")) inPhonetic = false;
        }
    }
}

void XlsxInspector::readSheet() {
    const QString text = Member(QStringLiteral("xl/worksheets/sheet1.xml"));
    // Ok depends only on the sheet member having any text, not on what it held.
    m_ok = !text.isEmpty();
    QXmlStreamReader xml(text);
    QString ref;
    Cell cell;
    QString activePane;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement()) {
            if (name == QLatin1String("col")) {
                const int min = Attr(xml, "min").toInt(), max = Attr(xml, "max").toInt();
                // One col element covers a span: min 2, max 4, width 12 gives columns 2, 3 and 4 a
                // width of 12.
                for (int c = min; c <= max; ++c) m_widths[c] = Attr(xml, "width").toDouble();
            } else if (name == QLatin1String("row")) {
                const int r = Attr(xml, "r").toInt();
                if (!Attr(xml, "ht").isEmpty()) m_heights[r] = Attr(xml, "ht").toDouble();
                if (Flag(xml, "hidden")) m_hidden[r] = true;
            } else if (name == QLatin1String("c")) {
                ref = Attr(xml, "r");
                // Reset for each c so nothing carries over from the previous cell; a t of "s"
                // marks the value as a shared-string index.
                cell = Cell{};
                cell.style = Attr(xml, "s").toInt();
                cell.isString = Attr(xml, "t") == QLatin1String("s");
            } else if (name == QLatin1String("v")) {
                const QString v = xml.readElementText();
                const int index = v.toInt();
                // A string index out of range falls back to the raw value, as does any non-string
                // cell.
                if (cell.isString && index >= 0 && index < int(m_strings.size())) {
                    cell.text = m_strings[std::size_t(index)].first;
                    cell.runs = m_strings[std::size_t(index)].second;
                } else {
                    cell.text = v;
                }
            } else if (name == QLatin1String("pane")) {
                if (Attr(xml, "state") == QLatin1String("frozen")) m_frozenAt = Attr(xml, "topLeftCell");
                activePane = Attr(xml, "activePane");
            } else if (name == QLatin1String("selection")) {
                // With no pane seen every selection matches and the last one wins; after a pane
                // only the active pane's selection is kept.
                if (activePane.isEmpty() || Attr(xml, "pane") == activePane) m_selection = Attr(xml, "sqref");
            } else if (name == QLatin1String("mergeCell")) {
                m_merges << Attr(xml, "ref");
            }
        } else if (xml.isEndElement() && name == QLatin1String("c")) {
            // Stored at the end of c, so a cell with no v is still recorded with empty text and
            // Has finds it.
            m_cells[ref] = cell;
        }
    }
}

const XlsxInspector::Cell* XlsxInspector::At(const QString& ref) const {
    auto it = m_cells.find(ref);
    return it == m_cells.end() ? nullptr : &it->second;
}

QString XlsxInspector::Text(const QString& ref) const {
    const Cell* c = At(ref);
    return c ? c->text : QString();
}

XlsxInspector::Style XlsxInspector::StyleOf(const QString& ref) const {
    const Cell* c = At(ref);
    // A missing cell takes style 0; an index beyond m_xfs gives a default Style.
    const int s = c ? c->style : 0;
    return s >= 0 && s < int(m_xfs.size()) ? m_xfs[std::size_t(s)] : Style{};
}

// Only columns covered by some col element have a width; the rest give nullopt.
std::optional<double> XlsxInspector::ColumnWidth(int column) const {
    auto it = m_widths.find(column);
    return it == m_widths.end() ? std::nullopt : std::optional<double>(it->second);
}

std::optional<double> XlsxInspector::RowHeight(int row) const {
    auto it = m_heights.find(row);
    return it == m_heights.end() ? std::nullopt : std::optional<double>(it->second);
}

bool XlsxInspector::RowHidden(int row) const {
    auto it = m_hidden.find(row);
    return it != m_hidden.end() && it->second;
}

}  // namespace test_support
