#include "platform/sheet/SharedStrings.h"
#include "platform/sheet/SheetReaderBackends.h"
#include "platform/sheet/XmlPart.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace platform::sheet::detail {

namespace {

constexpr double k1904Offset = 1462;  // days from the 1900 system's origin to the 1904 one's

// A part name relative to the folder of the part that refers to it; a name starting with '/'
// is relative to the package root (openpyxl and pandas write them so).
QString ResolvePart(const QString& fromFolder, const QString& target) {
    QStringList parts = target.startsWith(QLatin1Char('/')) ? QStringList()
                                                            : fromFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& p : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String("..")) {
            if (!parts.isEmpty()) parts.removeLast();
        } else if (p != QLatin1String(".")) {
            parts.push_back(p);
        }
    }
    return parts.join(QLatin1Char('/'));
}

QString FolderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

QString RelsOf(const QString& part) {
    return ResolvePart(FolderOf(part), QStringLiteral("_rels/") + part.mid(part.lastIndexOf(QLatin1Char('/')) + 1) +
                                           QStringLiteral(".rels"));
}

struct Relationship {
    QString type;
    QString target;
};

// The kinds of relationship the reading follows: from the package to the workbook, and from
// the workbook to its sheets, its shared strings and its styles.
bool Followed(QStringView type) {
    for (const char* kind : {"/officeDocument", "/worksheet", "/sharedStrings", "/styles"})
        if (type.endsWith(QLatin1String(kind))) return true;
    return false;
}

// The relationships of a part that the reading follows; the others are met and counted, not
// kept. A part listing more than a workbook has members is refused as it reaches that many.
QHash<QString, Relationship> ReadRelationships(const ZipArchive& zip, const QString& part, const ReadLimits& limits,
                                               ReadCounters& counters) {
    QHash<QString, Relationship> rels;
    const QString name = RelsOf(part);
    if (!zip.Contains(name)) return rels;
    XmlPart relsPart(zip, name);
    XmlReader& xml = relsPart.Xml();
    qint64 met = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != XmlReader::StartElement || xml.name() != QLatin1String("Relationship")) continue;
        ++counters.relationshipsRead;
        if (++met > limits.maxArchiveEntries) throw ReadRefused(QStringLiteral("工作簿中的关系过多,无法导入"));
        if (Attribute(xml, QLatin1String("TargetMode")) == QLatin1String("External")) continue;
        const QStringView type = Attribute(xml, QLatin1String("Type"));
        if (!Followed(type)) continue;
        ++counters.relationshipsKept;
        rels.insert(Attribute(xml, QLatin1String("Id")).toString(),
                    {type.toString(), ResolvePart(FolderOf(part), Attribute(xml, QLatin1String("Target")).toString())});
    }
    return rels;
}

// "B12" → row 11, column 1.
bool ParseReference(QStringView ref, long long& row, long long& column) {
    qsizetype i = 0;
    long long c = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > kMaxColumns) return false;
        ++i;
    }
    long long r = 0;
    const qsizetype digits = i;
    while (i < ref.size() && ref[i].isDigit() && ref[i].unicode() < 128) {
        r = r * 10 + (ref[i].unicode() - '0');
        if (r > kMaxRows) return false;
        ++i;
    }
    if (i != ref.size() || digits == 0 || i == digits || r < 1) return false;
    row = r - 1;
    column = c - 1;
    return true;
}

class XlsxReader {
public:
    XlsxReader(const ZipArchive& zip, const ReadLimits& limits, ReadCounters& counters, SheetData& out)
        : m_zip(zip), m_limits(limits), m_counters(counters), m_filler(limits, counters, out) {}

    void Read() {
        const QString workbook = WorkbookPart();
        const QHash<QString, Relationship> rels = ReadRelationships(m_zip, workbook, m_limits, m_counters);
        const QString sheet = FirstSheet(workbook, rels);
        // One table of each: a part named again (or another of the same kind) is not read again,
        // so repeated relationships cannot make the same part unpack and parse over and over.
        QString strings;
        QString styles;
        for (const Relationship& r : rels) {
            if (strings.isEmpty() && r.type.endsWith(QLatin1String("/sharedStrings"))) strings = r.target;
            else if (styles.isEmpty() && r.type.endsWith(QLatin1String("/styles"))) styles = r.target;
        }
        if (!styles.isEmpty()) ReadStyles(styles);
        // The sheet before its shared strings: only the strings its cells use are kept, and a
        // table that no cell needs is not read at all (some writers name one and leave it out).
        // A string takes five bytes of its table at least ("<si/>"), so no index reaches the
        // table's size over five.
        const qint64 tableBytes = strings.isEmpty() ? 0 : m_zip.UnpackedSize(strings);
        if (tableBytes < 0) m_shared.Bound(0, QStringLiteral("文件已损坏(缺少 %1)").arg(strings));
        else m_shared.Bound(tableBytes / 5);
        ReadSheet(sheet);
        if (m_shared.Any()) ReadSharedStrings(strings);
        m_filler.Finish();
    }

private:
    QString WorkbookPart() const {
        const QHash<QString, Relationship> root = ReadRelationships(m_zip, QString(), m_limits, m_counters);
        for (const Relationship& r : root)
            if (r.type.endsWith(QLatin1String("/officeDocument")) && m_zip.Contains(r.target)) return r.target;
        return QStringLiteral("xl/workbook.xml");
    }

    QString FirstSheet(const QString& workbook, const QHash<QString, Relationship>& rels) {
        XmlPart part(m_zip, workbook);
        XmlReader& xml = part.Xml();
        QString first;
        bool sawSheet = false;
        while (!xml.atEnd()) {
            if (xml.readNext() != XmlReader::StartElement) continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QStringView v = Attribute(xml, QLatin1String("date1904"));
                m_date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("calcPr")) {
                // The writer left the formulas for the spreadsheet program to compute when it opens
                // the file: the results written beside them are none (openpyxl leaves them empty,
                // libxlsxwriter writes 0). Excel and Calc write computed results and no such mark.
                const QStringView v = Attribute(xml, QLatin1String("fullCalcOnLoad"));
                m_resultsPending = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet") && first.isEmpty()) {
                sawSheet = true;
                const auto it = rels.find(Attribute(xml, QLatin1String("id")).toString());
                if (it != rels.end() && it->type.endsWith(QLatin1String("/worksheet"))) first = it->target;
            }
        }
        if (first.isEmpty())
            throw ReadRefused(sawSheet ? QStringLiteral("文件已损坏(找不到第一个工作表)")
                                       : QStringLiteral("工作簿中没有工作表"));
        return first;
    }

    // The strings the sheet's cells use, in the order of the table: the others are skipped,
    // and the table is read no further than the last one needed.
    void ReadSharedStrings(const QString& part) {
        XmlPart strings(m_zip, part);
        XmlReader& xml = strings.Xml();
        quint32 index = 0;
        while (!xml.atEnd() && !m_shared.Done()) {
            if (xml.readNext() != XmlReader::StartElement || xml.name() != QLatin1String("si")) continue;
            if (!m_shared.Wanted(index++)) {
                xml.skipCurrentElement();
                continue;
            }
            // Phonetic runs (readings above the text) are not part of the cell's text.
            m_shared.Give(DecodeEscapes(CollectText(xml, QLatin1String("t"), QLatin1String("rPh"), MaxRawLength())));
        }
        m_shared.Finish();
    }

    void ReadStyles(const QString& part) {
        if (!m_zip.Contains(part)) return;
        XmlPart styles(m_zip, part);
        XmlReader& xml = styles.Xml();
        // Whether each number format shows a date, told once: many cell formats may name one
        // long format.
        QHash<int, bool> dateCodes;
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == XmlReader::EndElement && xml.name() == QLatin1String("cellXfs")) inCellXfs = false;
            if (token != XmlReader::StartElement) continue;
            if (xml.name() == QLatin1String("numFmt")) {
                const int id = Attribute(xml, QLatin1String("numFmtId")).toInt();
                dateCodes.insert(id, m_filler.DateFormat(id, Attribute(xml, QLatin1String("formatCode")).toString()));
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                const int id = Attribute(xml, QLatin1String("numFmtId")).toInt();
                const auto code = dateCodes.constFind(id);
                m_dateStyles.push_back(code != dateCodes.constEnd() ? *code : IsDateFormat(id, QString()));
                if (qint64(m_dateStyles.size()) > m_limits.maxValues) throw ReadRefused(QStringLiteral("工作簿中的格式过多,无法导入"));
            }
        }
    }

    bool IsDateStyle(int style) const {
        return style >= 0 && std::size_t(style) < m_dateStyles.size() && m_dateStyles[std::size_t(style)];
    }

    void ReadSheet(const QString& part) {
        XmlPart sheet(m_zip, part);
        XmlReader& xml = sheet.Xml();
        long long row = -1;
        long long column = -1;
        while (!xml.atEnd()) {
            if (xml.readNext() != XmlReader::StartElement) continue;
            if (xml.name() == QLatin1String("row")) {
                const QStringView r = Attribute(xml, QLatin1String("r"));
                bool ok = false;
                const long long n = r.toLongLong(&ok);
                if (!r.isEmpty() && (!ok || n < 1 || n > kMaxRows))
                    throw ReadRefused(QStringLiteral("文件已损坏(行号无效)"));
                row = r.isEmpty() ? row + 1 : n - 1;
                column = -1;
            } else if (xml.name() == QLatin1String("c")) {
                const QStringView ref = Attribute(xml, QLatin1String("r"));
                if (ref.isEmpty()) {
                    ++column;
                } else {
                    long long r = 0;
                    if (!ParseReference(ref, r, column)) throw ReadRefused(QStringLiteral("文件已损坏(单元格引用无效)"));
                    row = r;
                }
                if (row < 0) row = 0;
                ReadCell(xml, part, row, column);
            }
        }
        m_formattedRow.End();
    }

    // The kinds of cell (t=""): a number unless it says otherwise.
    enum class Type { Number, Shared, Formula, Error, Inline, Truth, Date };
    static Type TypeOf(QStringView t) {
        if (t == QLatin1String("s")) return Type::Shared;
        if (t == QLatin1String("str")) return Type::Formula;
        if (t == QLatin1String("e")) return Type::Error;
        if (t == QLatin1String("inlineStr")) return Type::Inline;
        if (t == QLatin1String("b")) return Type::Truth;
        if (t == QLatin1String("d")) return Type::Date;
        return Type::Number;
    }

    void ReadCell(XmlReader& xml, const QString& part, long long row, long long column) {
        const Type type = TypeOf(Attribute(xml, QLatin1String("t")));
        const int style = Attribute(xml, QLatin1String("s")).toInt();
        // Texts are bounded as texts, as they grow; everything else as a number is.
        const bool text = type == Type::Formula || type == Type::Error || type == Type::Inline;
        const auto grow = [&](qint64 length) {
            if (!text) m_filler.Number(length);
            else if (length > MaxRawLength()) throw ReadRefused(TooLongText(m_limits.maxCellCharacters));
        };
        QString raw;
        bool hasValue = false;
        bool inlineText = false;
        bool formula = false;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == XmlReader::EndElement && xml.name() == QLatin1String("c")) break;
            if (token != XmlReader::StartElement) continue;
            if (xml.name() == QLatin1String("v")) {
                raw = ElementText(xml, grow);
                hasValue = true;
            } else if (xml.name() == QLatin1String("is")) {
                raw = CollectText(xml, QLatin1String("t"), QLatin1String("rPh"), MaxRawLength());
                hasValue = inlineText = true;
            } else {
                formula = formula || xml.name() == QLatin1String("f");
                xml.skipCurrentElement();
            }
        }
        // A formula's result is held where a value stands beside it, not empty unless the result
        // is a text (="" leaves an empty one), and the workbook does not ask for the formulas to
        // be computed on opening. Otherwise no value is read: the cell is listed instead.
        if (formula && (m_resultsPending || !hasValue ||
                        (!inlineText && type != Type::Formula && raw.trimmed().isEmpty()))) {
            m_filler.PutUncomputed(row, column);
            return;
        }
        // An inline text with no content is an empty text, as openpyxl writes one.
        if (!hasValue && type == Type::Inline) hasValue = inlineText = true;
        if (!hasValue) {
            // A cell with a format of its own but no value still belongs to the used range, unless
            // its format is a whole row's: LibreOffice writes that as such cells up to column
            // 1024, which mark no cell (see FormattedRow).
            if (style != 0) {
                // The format's name made once for the cells that share it, most often all in a row.
                if (style != m_lastStyle) m_lastStyleName = QString::number(m_lastStyle = style);
                m_formattedRow.Add(row, row, column, column, m_lastStyleName);
                m_filler.FormattedCell(row, column);
            }
            return;
        }
        Variant value;
        if (type == Type::Shared) {
            bool ok = false;
            const qulonglong index = raw.trimmed().toULongLong(&ok);
            if (!ok || index > 0xFFFFFFFFu) throw ReadRefused(BadSharedIndex());
            // The cell holds the string now, its characters are given once the table is read.
            m_shared.Name(row, column, qint64(index));
            return;
        } else if (text || inlineText) {
            // An error is shown as its text (#DIV/0!), and counts as one.
            const QString shown = type == Type::Error ? raw.trimmed() : DecodeEscapes(raw);
            m_filler.Text(shown.size(), shown.size());
            value = Variant(shown);
        } else if (type == Type::Truth) {
            const QString b = raw.trimmed();
            value = Variant::Bool(b == QLatin1String("1") || b.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        } else if (type == Type::Date) {
            // A date, a date with its time, or a time of day alone, which counts from day 0.
            std::optional<double> serial = SerialOfIso(raw);
            if (!serial) serial = DayFractionOfIsoTime(raw);
            if (!serial) throw ReadRefused(QStringLiteral("文件已损坏(%1 中的日期无效)").arg(part));
            value = Variant(*serial);
        } else {
            if (raw.trimmed().isEmpty()) return;
            double number = NumberOf(raw, part);
            if (m_date1904 && IsDateStyle(style)) number += k1904Offset;
            value = Variant(number);
        }
        m_filler.Put(row, column, value);
    }

    // A text as written may be up to seven times as long as the cell's text: "_x0041_" is "A".
    qint64 MaxRawLength() const { return 7 * m_limits.maxCellCharacters; }

    const ZipArchive& m_zip;
    const ReadLimits& m_limits;
    ReadCounters& m_counters;
    SheetFiller m_filler;
    SharedStrings m_shared{m_filler};
    std::vector<bool> m_dateStyles;
    bool m_date1904 = false;
    bool m_resultsPending = false;  // the workbook asks for its formulas to be computed on opening
    FormattedRow m_formattedRow{m_filler};
    int m_lastStyle = 0;
    QString m_lastStyleName;
};

}  // namespace

void ReadXlsx(const ZipArchive& zip, const ReadLimits& limits, ReadCounters& counters, SheetData& out) {
    XlsxReader(zip, limits, counters, out).Read();
}

}  // namespace platform::sheet::detail
