#include "platform/sheet/SheetReaderBackends.h"
#include "platform/sheet/XmlPart.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform::sheet::detail {

namespace {

const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kCalcExt = QStringLiteral("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0");
const QString kManifest = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
const QString kMeta = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0");
const QString kContent = QStringLiteral("content.xml");

// Positions stop growing here, far beyond the sheet and far from overflowing: a repeat count may
// be as large as the attribute holds, and writers repeat empty rows and cells to the sheet's end.
constexpr long long kBeyondSheet = 1LL << 40;

long long Advance(long long position, long long repeat) { return std::min(position + std::min(repeat, kBeyondSheet), kBeyondSheet); }

long long Repeat(const XmlReader& xml, const QString& name) {
    const QStringView v = xml.attributes().value(kTable, name);
    if (v.isEmpty()) return 1;
    bool ok = false;
    const long long n = v.toLongLong(&ok);
    if (!ok || n < 1) throw ReadRefused(QStringLiteral("文件已损坏(重复次数无效)"));
    return n;
}

// The text of a cell as the spreadsheet program reads it back: literal characters exactly as
// they stand, also spaces at a paragraph's ends, runs of them and white space inside spans
// (LibreOffice writes a single trailing space and the spaces of formatted runs so); the space,
// tab and line-break elements for what they stand for; paragraphs one line each.
class CellText {
public:
    explicit CellText(SheetFiller& filler) : m_filler(filler) {}
    void Add(QStringView chars) {
        m_filler.Text(chars.size(), m_text.size() + chars.size());
        m_text.append(chars);
    }
    void Spaces(qint64 count) {
        // Counted before they are made: a few bytes may stand for 65,535 of them.
        m_filler.Text(count, m_text.size() + count);
        m_text.append(QString(qsizetype(count), QLatin1Char(' ')));
    }
    void NewParagraph() {
        if (m_paragraphs++ > 0) Add(u"\n");
    }
    QString Text() const { return m_text; }

private:
    SheetFiller& m_filler;
    QString m_text;
    int m_paragraphs = 0;
};

class OdsReader {
public:
    OdsReader(const ZipArchive& zip, const ReadLimits& limits, ReadCounters& counters, SheetData& out)
        : m_zip(zip), m_limits(limits), m_filler(limits, counters, out) {}

    void Read() {
        if (Encrypted()) throw ReadRefused(PasswordProtected());
        m_savedByCalc = SavedByCalc();
        XmlPart content(m_zip, kContent);
        XmlReader& xml = content.Xml();
        bool sawTable = false;
        while (!xml.atEnd()) {
            if (xml.readNext() != XmlReader::StartElement) continue;
            if (xml.namespaceUri() == kTable && xml.name() == QLatin1String("table")) {
                sawTable = true;
                ReadTable(xml);
                break;
            }
        }
        if (!sawTable) throw ReadRefused(QStringLiteral("工作簿中没有工作表"));
        m_filler.Finish();
    }

private:
    // Whether the manifest marks the content as encrypted: a workbook saved with a password
    // keeps its parts so. A manifest that cannot be read leaves the content to say what it holds.
    bool Encrypted() const {
        const QString name = QStringLiteral("META-INF/manifest.xml");
        if (!m_zip.Contains(name)) return false;
        try {
            XmlPart manifest(m_zip, name);
            XmlReader& xml = manifest.Xml();
            bool content = false;  // within the entry of the content
            while (!xml.atEnd()) {
                if (xml.readNext() != XmlReader::StartElement || xml.namespaceUri() != kManifest) continue;
                if (xml.name() == QLatin1String("file-entry")) {
                    QStringView path = xml.attributes().value(kManifest, QStringLiteral("full-path"));
                    if (path.startsWith(QLatin1Char('/'))) path = path.mid(1);
                    content = path == kContent;
                } else if (content && xml.name() == QLatin1String("encryption-data")) {
                    return true;
                }
            }
        } catch (const ReadRefused&) {
        }
        return false;
    }

    // Whether the file was saved by Calc, as its generator says. Calc writes the result of every
    // formula it saves, an empty text as the formula alone; a formula alone from another writer
    // holds no result (Calc itself computes such files' formulas again when it opens them).
    bool SavedByCalc() const {
        const QString name = QStringLiteral("meta.xml");
        if (!m_zip.Contains(name)) return false;
        try {
            XmlPart meta(m_zip, name);
            XmlReader& xml = meta.Xml();
            while (!xml.atEnd()) {
                if (xml.readNext() != XmlReader::StartElement || xml.namespaceUri() != kMeta ||
                    xml.name() != QLatin1String("generator"))
                    continue;
                const QString generator = ElementText(xml, [](qint64 length) {
                    if (length > 1024) throw ReadRefused(QString());
                });
                for (const char* calc : {"LibreOffice", "OpenOffice", "Collabora"})
                    if (generator.startsWith(QLatin1String(calc), Qt::CaseInsensitive)) return true;
                return false;
            }
        } catch (const ReadRefused&) {
        }
        return false;
    }

    // Rows may sit in row groups and header rows; a table inside a cell is read with its cell.
    void ReadTable(XmlReader& xml) {
        long long row = 0;
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == XmlReader::EndElement) {
                --depth;
            } else if (token == XmlReader::StartElement) {
                if (xml.namespaceUri() == kTable && xml.name() == QLatin1String("table-row")) {
                    const long long repeat = Repeat(xml, QStringLiteral("number-rows-repeated"));
                    ReadRow(xml, row, repeat);
                    row = Advance(row, repeat);
                } else if (xml.namespaceUri() == kTable && xml.name() == QLatin1String("table-column")) {
                    ReadColumn(xml);
                } else if (xml.namespaceUri() == kTable &&
                           (xml.name() == QLatin1String("table-row-group") || xml.name() == QLatin1String("table-rows") ||
                            xml.name() == QLatin1String("table-header-rows") ||
                            xml.name() == QLatin1String("table-column-group") ||
                            xml.name() == QLatin1String("table-columns") ||
                            xml.name() == QLatin1String("table-header-columns"))) {
                    ++depth;
                } else {
                    xml.skipCurrentElement();
                }
            }
        }
        // Calc writes a table's rows to the sheet's last row when a column is formatted whole;
        // each column's default style is then that format, which marks no cell, as in the
        // workbook formats. Otherwise the defaults describe only the rows written.
        if (m_columnFormatted.lastRow >= 0 && row < kMaxRows) {
            m_filler.Touch(m_columnFormatted.row, m_columnFormatted.column);
            m_filler.Touch(m_columnFormatted.lastRow, m_columnFormatted.lastColumn);
        }
    }

    void ReadRow(XmlReader& xml, long long row, long long rowRepeat) {
        // The row's values as runs of one value, each put in every cell it repeats over: what the
        // runs put is weighed against the bounds before it is made.
        struct Run {
            long long column, count;
            Variant value;
            bool uncomputed;  // a formula without its result: no value
        };
        std::vector<Run> runs;
        long double values = 0, characters = 0;
        long long column = 0;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == XmlReader::EndElement) break;  // the row's end: cells consume their own
            if (token != XmlReader::StartElement) continue;
            const bool cell = xml.namespaceUri() == kTable &&
                              (xml.name() == QLatin1String("table-cell") || xml.name() == QLatin1String("covered-table-cell"));
            if (!cell) {
                xml.skipCurrentElement();
                continue;
            }
            const long long repeat = Repeat(xml, QStringLiteral("number-columns-repeated"));
            const QString style = xml.attributes().value(kTable, QStringLiteral("style-name")).toString();
            bool uncomputed = false;
            const Variant value = ReadCell(xml, uncomputed);
            if (value.isEmpty() && !uncomputed) TouchFormatted(row, rowRepeat, column, repeat, style);
            if (!value.isEmpty() || uncomputed) {
                runs.push_back({column, repeat, value, uncomputed});
                values += repeat;
                if (value.vt() == VT_BSTR) characters += static_cast<long double>(repeat) * value.text().size();
                m_filler.Expect(values * rowRepeat, characters * rowRepeat);
            }
            column = Advance(column, repeat);
        }
        m_formattedRow.End();
        for (long long r = 0; r < rowRepeat && !runs.empty(); ++r)
            for (const Run& run : runs)
                for (long long k = 0; k < run.count; ++k) {
                    if (run.uncomputed) m_filler.PutUncomputed(row + r, run.column + k);
                    else m_filler.Put(row + r, run.column + k, run.value);
                }
    }

    // The default cell style of columns: cells that name no style of their own have it. Only
    // columns left of kWholeRowColumns can give an empty cell a format of its own (below), so
    // at most that many ranges are kept, however many column elements the file holds.
    void ReadColumn(XmlReader& xml) {
        const long long repeat = Repeat(xml, QStringLiteral("number-columns-repeated"));
        const QString style = xml.attributes().value(kTable, QStringLiteral("default-cell-style-name")).toString();
        const long long end = Advance(m_columns, repeat);
        if (IsFormatted(style) && m_columns < kWholeRowColumns && m_columns < end) m_formattedColumns.push_back({m_columns, end});
        m_columns = end;
        xml.skipCurrentElement();
    }

    static bool IsFormatted(const QString& style) { return !style.isEmpty() && style != QLatin1String("Default"); }

    // Empty cells with a format of their own, their own or their column's (see
    // SheetFiller::TouchFormatted); those of their column's are gathered until the table's end
    // tells whether the column is formatted whole (ReadTable).
    void TouchFormatted(long long row, long long rowRepeat, long long column, long long repeat, const QString& style) {
        const long long rowEnd = Advance(row, rowRepeat);
        const long long columnEnd = Advance(column, repeat);
        if (!style.isEmpty()) {
            if (IsFormatted(style)) m_formattedRow.Add(row, rowEnd - 1, column, columnEnd - 1, style);
            return;
        }
        // The formatted columns the cells cross, found by halving: the ranges are apart and in
        // column order. Clipped to the cells, each ends before the next begins, so only the last
        // can reach kWholeRowColumns; the cells take the span from the first to the last that
        // does not.
        const auto& ranges = m_formattedColumns;
        const auto first = std::partition_point(ranges.begin(), ranges.end(), [&](const auto& r) { return r.second <= column; });
        auto last = std::partition_point(first, ranges.end(), [&](const auto& r) { return r.first < columnEnd; });
        if (first == last) return;
        --last;
        if (std::min(last->second, columnEnd) >= kWholeRowColumns) {
            if (last == first) return;
            --last;
        }
        const long long from = std::max(first->first, column), to = std::min(last->second, columnEnd) - 1;
        ColumnFormatted& box = m_columnFormatted;
        if (box.lastRow < 0) box = {row, from, rowEnd - 1, to};
        box = {std::min(box.row, row), std::min(box.column, from), std::max(box.lastRow, rowEnd - 1), std::max(box.lastColumn, to)};
    }

    // `uncomputed` is set for a formula whose result the cell does not hold: one of a value type
    // whose value is missing (a text has neither its value attribute nor a paragraph, as odfpy
    // writes a text formula), or of no value type and no text unless Calc saved it
    // (SavedByCalc): a writer that cannot compute writes the formula alone.
    Variant ReadCell(XmlReader& xml, bool& uncomputed) {
        // Everything of the attributes is taken before the cell's text moves the reader on.
        const XmlAttributes a = xml.attributes();
        const bool formula = a.hasAttribute(kTable, QStringLiteral("formula"));
        const QString type = a.value(kOffice, QStringLiteral("value-type")).toString();
        const bool error = a.value(kCalcExt, QStringLiteral("value-type")) == QLatin1String("error");
        const bool hasStringValue = a.hasAttribute(kOffice, QStringLiteral("string-value"));
        const QString stringValue = a.value(kOffice, QStringLiteral("string-value")).toString();
        if (hasStringValue) m_filler.Text(stringValue.size(), stringValue.size());
        const bool number = type == QLatin1String("float") || type == QLatin1String("percentage") || type == QLatin1String("currency");
        const QString writtenAs = number                            ? QStringLiteral("value")
                                  : type == QLatin1String("date")    ? QStringLiteral("date-value")
                                  : type == QLatin1String("time")    ? QStringLiteral("time-value")
                                  : type == QLatin1String("boolean") ? QStringLiteral("boolean-value")
                                                                     : QString();
        const bool hasWritten = !writtenAs.isEmpty() && a.hasAttribute(kOffice, writtenAs);
        // A number, a date, a time or a truth value, within the bound on numbers.
        QString written;
        if (!error && !writtenAs.isEmpty()) {
            const QStringView v = a.value(kOffice, writtenAs);
            m_filler.Number(v.size());
            written = v.toString();
        }
        bool hasParagraph = false;
        const QString text = ReadCellText(xml, hasParagraph);
        const bool held = !writtenAs.isEmpty() ? hasWritten
                          : type.isEmpty()     ? m_savedByCalc && text.isEmpty()
                                               : hasStringValue || hasParagraph;
        if (formula && !error && !held) {
            uncomputed = true;
            return {};
        }
        if (type.isEmpty()) return {};
        if (error) return Variant(text);
        if (type == QLatin1String("string")) return Variant(hasStringValue ? stringValue : text);
        if (number) return Variant(NumberOf(written, kContent));
        if (type == QLatin1String("date")) {
            const std::optional<double> serial = SerialOfIso(written);
            if (!serial) throw ReadRefused(QStringLiteral("文件已损坏(content.xml 中的日期无效)"));
            return Variant(*serial);
        }
        if (type == QLatin1String("time")) {
            const std::optional<double> days = DaysOfDuration(written);
            if (!days) throw ReadRefused(QStringLiteral("文件已损坏(content.xml 中的时间无效)"));
            return Variant(*days);
        }
        if (type == QLatin1String("boolean"))
            return Variant::Bool(written == QLatin1String("true") || written == QLatin1String("1"));
        return Variant(text);
    }

    // The paragraphs of a cell, one line each; notes and drawings are not the cell's text.
    // `hasParagraph` tells whether there is one, also an empty one.
    QString ReadCellText(XmlReader& xml, bool& hasParagraph) {
        CellText text(m_filler);
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == XmlReader::EndElement) break;
            if (token != XmlReader::StartElement) continue;
            if (xml.namespaceUri() == kText && (xml.name() == QLatin1String("p") || xml.name() == QLatin1String("h"))) {
                hasParagraph = true;
                text.NewParagraph();
                ReadInline(xml, text, 0);
            } else {
                xml.skipCurrentElement();
            }
        }
        return text.Text();
    }

    void ReadInline(XmlReader& xml, CellText& p, int depth) {
        if (depth > 64) throw ReadRefused(QStringLiteral("文件已损坏(文字格式嵌套过深)"));
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == XmlReader::EndElement) return;
            if (token == XmlReader::Characters) {
                p.Add(xml.text());
                continue;
            }
            if (token != XmlReader::StartElement) continue;
            const bool text = xml.namespaceUri() == kText;
            if (text && xml.name() == QLatin1String("s")) {
                const QStringView c = xml.attributes().value(kText, QStringLiteral("c"));
                bool ok = false;
                const int n = c.isEmpty() ? 1 : c.toInt(&ok);
                if (!c.isEmpty() && (!ok || n < 0 || n > 65535)) throw ReadRefused(QStringLiteral("文件已损坏(空格数无效)"));
                p.Spaces(n);
                xml.skipCurrentElement();
            } else if (text && xml.name() == QLatin1String("tab")) {
                p.Add(u"\t");
                xml.skipCurrentElement();
            } else if (text && xml.name() == QLatin1String("line-break")) {
                p.Add(u"\n");
                xml.skipCurrentElement();
            } else if ((text && (xml.name() == QLatin1String("note") || xml.name() == QLatin1String("ruby-text"))) ||
                       xml.namespaceUri() == kOffice) {
                xml.skipCurrentElement();
            } else {
                ReadInline(xml, p, depth + 1);  // spans, links, fields: their text is the paragraph's
            }
        }
    }

    const ZipArchive& m_zip;
    const ReadLimits& m_limits;
    SheetFiller m_filler;
    bool m_savedByCalc = false;
    long long m_columns = 0;                                       // columns declared so far
    std::vector<std::pair<long long, long long>> m_formattedColumns;  // [first, end) with a format
    FormattedRow m_formattedRow{m_filler};
    // The span of the empty cells formatted by their column's default style.
    struct ColumnFormatted {
        long long row = -1, column = -1, lastRow = -1, lastColumn = -1;
    } m_columnFormatted;
};

}  // namespace

void ReadOds(const ZipArchive& zip, const ReadLimits& limits, ReadCounters& counters, SheetData& out) {
    OdsReader(zip, limits, counters, out).Read();
}

}  // namespace platform::sheet::detail
