#include "platform/sheet/CompoundFile.h"
#include "platform/sheet/SharedStrings.h"
#include "platform/sheet/SheetFiller.h"
#include "platform/sheet/SheetReaderBackends.h"
#include "platform/sheet/XlsDecryption.h"

#include <QStringDecoder>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace platform::sheet::detail {

namespace {

// Record types of the legacy workbook stream that the reading needs.
enum : std::uint16_t {
    kFormula = 0x0006,
    kBlank = 0x0201,
    kMulBlank = 0x00BE,
    kCodePage = 0x0042,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kDimensions = 0x0200,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kUncalced = 0x005E,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
};

constexpr double k1904Offset = 1462;

QString Corrupt() { return QStringLiteral("文件已损坏(工作簿数据无效)"); }

std::uint32_t Le(const QByteArray& b, qsizetype at, int width) {
    if (at < 0 || at + width > b.size()) throw ReadRefused(Corrupt());
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

double Double(const QByteArray& b, qsizetype at) {
    if (at < 0 || at + 8 > b.size()) throw ReadRefused(Corrupt());
    double d = 0;
    std::memcpy(&d, b.constData() + at, 8);
    return d;
}

double RkValue(std::uint32_t rk) {
    double d = 0;
    if (rk & 2) {
        d = double(std::int32_t(rk) >> 2);
    } else {
        const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&d, &bits, 8);
    }
    return (rk & 1) ? d / 100 : d;
}

QString ErrorText(int code) {
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    default: return QStringLiteral("#N/A");
    }
}

struct Record {
    std::uint16_t type;
    QByteArray data;
};

// The records from an offset of the stream, a CONTINUE's data kept apart so that texts split
// over records can be read with their new option byte.
class Records {
public:
    Records(const QByteArray& stream, qsizetype at) : m_stream(stream), m_at(at) {}
    bool Next(Record& r) {
        if (m_at + 4 > m_stream.size()) return false;
        r.type = std::uint16_t(Le(m_stream, m_at, 2));
        const qsizetype length = Le(m_stream, m_at + 2, 2);
        if (m_at + 4 + length > m_stream.size()) throw ReadRefused(Corrupt());
        r.data = m_stream.mid(m_at + 4, length);
        m_last = m_at;
        m_at += 4 + length;
        return true;
    }
    // Where the record read last begins in the stream (its header).
    qsizetype Last() const { return m_last; }

private:
    const QByteArray& m_stream;
    qsizetype m_at;
    qsizetype m_last = -1;
};

// Reads texts from the data of a record and of the CONTINUE records after it, in place: the
// records are not gathered, however many and however small they are.
class TextReader {
public:
    // The record whose header is at `record` in `stream`, from `skip` bytes into its data.
    TextReader(const QByteArray& stream, qsizetype record, qsizetype skip) : m_stream(stream) {
        m_end = record + 4 + qsizetype(Le(stream, record + 2, 2));
        m_at = record + 4 + skip;
        if (m_end > stream.size() || m_at > m_end) throw ReadRefused(Corrupt());
    }
    // The bytes of one record's data alone, from `at`.
    TextReader(const QByteArray& data, qsizetype at) : m_stream(data), m_at(at), m_end(data.size()), m_last(true) {}

    bool AtEnd() {
        while (m_at >= m_end && !m_last) NextPart();
        return m_at >= m_end;
    }
    std::uint32_t Integer(int width) {
        std::uint32_t v = 0;
        for (int i = 0; i < width; ++i) v |= std::uint32_t(Byte()) << (8 * i);
        return v;
    }
    void Skip(std::uint64_t bytes) {
        while (bytes > 0) {
            if (AtEnd()) throw ReadRefused(Corrupt());
            const std::uint64_t here = std::min<std::uint64_t>(bytes, std::uint64_t(m_end - m_at));
            m_at += qsizetype(here);
            bytes -= here;
        }
    }
    // A text of `count` characters, made only when `keep`; where a record ends inside it, the
    // next begins with a fresh option byte saying how wide the rest of the characters are.
    QString Characters(std::uint32_t count, bool wide, bool keep) {
        QString text;
        if (keep) text.reserve(qsizetype(std::min<std::uint32_t>(count, 65535)));
        while (count > 0) {
            if (m_at >= m_end) {
                NextPart();
                if (m_at >= m_end) throw ReadRefused(Corrupt());
                wide = (Byte() & 1) != 0;
                continue;
            }
            const qsizetype width = wide ? 2 : 1;
            const qsizetype here = std::min<qsizetype>(count, (m_end - m_at) / width);
            if (here == 0) throw ReadRefused(Corrupt());  // a character split between records
            if (keep) {
                const auto* bytes = reinterpret_cast<const unsigned char*>(m_stream.constData() + m_at);
                for (qsizetype i = 0; i < here; ++i)
                    text.append(QChar(wide ? char16_t(bytes[2 * i] | bytes[2 * i + 1] << 8) : char16_t(bytes[i])));
            }
            m_at += here * width;
            count -= std::uint32_t(here);
        }
        return text;
    }
    // The unicode string of the workbook format with a 16-bit length (8-bit for short ones);
    // passed over without making it unless `keep`.
    QString String(int lengthWidth = 2, bool keep = true) {
        const std::uint32_t count = Integer(lengthWidth);
        const int flags = Byte();
        std::uint32_t runs = 0;
        std::uint32_t extension = 0;
        if (flags & 0x08) runs = Integer(2);
        if (flags & 0x04) extension = Integer(4);
        QString text = Characters(count, (flags & 1) != 0, keep);
        Skip(std::uint64_t(runs) * 4 + extension);  // formatting runs and phonetic readings
        return text;
    }

private:
    // The data of the next record when it is a CONTINUE; otherwise the text ends here.
    void NextPart() {
        if (m_last || m_end + 4 > m_stream.size() || Le(m_stream, m_end, 2) != kContinue) {
            m_last = true;
            return;
        }
        const qsizetype length = Le(m_stream, m_end + 2, 2);
        m_at = m_end + 4;
        m_end = m_at + length;
        if (m_end > m_stream.size()) throw ReadRefused(Corrupt());
    }
    int Byte() {
        if (AtEnd()) throw ReadRefused(Corrupt());
        return static_cast<unsigned char>(m_stream[m_at++]);
    }
    const QByteArray& m_stream;
    qsizetype m_at = 0;
    qsizetype m_end = 0;
    bool m_last = false;
};

QString RecordString(const QByteArray& data, qsizetype at, int lengthWidth = 2) {
    TextReader t(data, at);
    return t.String(lengthWidth);
}

class XlsReader {
public:
    XlsReader(const ReadLimits& limits, ReadCounters& counters, SheetData& out)
        : m_limits(limits), m_filler(limits, counters, out) {}

    void Read(const QByteArray& bytes) {
        CompoundFile file;
        SheetResult r = file.Open(bytes);
        if (!r) throw ReadRefused(r.detail);
        // A workbook saved with a password is a compound document holding the encrypted package
        // (of an .xlsx, whatever the name says) and what it takes to decrypt it.
        if (file.HasStream(QStringLiteral("EncryptedPackage")) || file.HasStream(QStringLiteral("EncryptionInfo")))
            throw ReadRefused(PasswordProtected());
        // Excel 97 and later name the stream Workbook, Excel 5 and 95 Book.
        const QString name = file.HasStream(QStringLiteral("Workbook")) ? QStringLiteral("Workbook") : QStringLiteral("Book");
        if (!file.HasStream(name)) throw ReadRefused(QStringLiteral("文件已损坏(缺少 Workbook 数据流)"));
        QByteArray stream;
        r = file.ReadStream(name, stream);
        if (!r) throw ReadRefused(r.detail);
        const qsizetype sheet = ReadGlobals(stream);
        ReadSheet(stream, sheet);
        if (m_shared.Any()) ReadSst(stream);
        m_shared.Finish();
        m_filler.Finish();
    }

private:
    qsizetype ReadGlobals(QByteArray& stream) {
        Records records(stream, 0);
        Record r;
        // Excel 97 and later write version 0x0600; Excel 5 and 95 (and programs that write their
        // format) 0x0500, whose texts are bytes in the workbook's code page.
        if (!records.Next(r) || r.type != kBof || r.data.size() < 2 ||
            (Le(r.data, 0, 2) != 0x0600 && Le(r.data, 0, 2) != 0x0500))
            throw ReadRefused(QStringLiteral("不支持这种旧版 .xls 格式,请另存为 .xlsx 后导入"));
        m_biff5 = Le(r.data, 0, 2) == 0x0500;
        if (m_biff5) SetCodePage(1252);  // what the format assumes without a CODEPAGE record
        qsizetype firstSheet = -1;
        bool sawSheet = false;
        while (records.Next(r) && r.type != kEof) {
            switch (r.type) {
            case kFilePass: Decrypt(stream, records.Last() + 4 + r.data.size(), r.data); break;
            case kDateMode: m_date1904 = r.data.size() >= 2 && Le(r.data, 0, 2) != 0; break;
            case kCodePage:
                if (m_biff5) SetCodePage(int(Le(r.data, 0, 2)));
                break;
            case kFormat:
                m_dateFormats[Le(r.data, 0, 2)] =
                    m_filler.DateFormat(int(Le(r.data, 0, 2)), m_biff5 ? ByteString(r.data, 2, 1) : RecordString(r.data, 2));
                break;
            case kXf:
                m_xfFormats.push_back(int(Le(r.data, 2, 2)));
                if (qint64(m_xfFormats.size()) > m_limits.maxValues) throw ReadRefused(Corrupt());
                break;
            case kBoundSheet:
                sawSheet = true;
                if (firstSheet < 0 && r.data.size() >= 6 && static_cast<unsigned char>(r.data[5]) == 0)
                    firstSheet = qsizetype(Le(r.data, 0, 4));
                break;
            case kSst:
                // Read after the sheet, for the strings its cells name only (SharedStrings).
                if (m_sst < 0) {
                    m_sst = records.Last();
                    m_shared.Bound(Le(r.data, 4, 4));
                }
                break;
            default: break;
            }
        }
        if (firstSheet < 0)
            throw ReadRefused(sawSheet ? QStringLiteral("文件已损坏(找不到第一个工作表)") : QStringLiteral("工作簿中没有工作表"));
        if (firstSheet >= stream.size()) throw ReadRefused(QStringLiteral("文件已损坏(工作表的位置超出文件)"));
        return firstSheet;
    }

    // The records after a FILEPASS record, decrypted in place when the file opens without a
    // password. Excel 5 and 95 files are XOR-obfuscated, which is not undone: they are refused.
    void Decrypt(QByteArray& stream, qsizetype from, const QByteArray& filePass) {
        // The stream is decrypted once: a second FILEPASS is damage, and would cost another pass.
        if (m_decrypted) throw ReadRefused(Corrupt());
        m_decrypted = true;
        if (m_biff5) throw ReadRefused(PasswordProtected());
        switch (DecryptWorkbookStream(stream, from, filePass)) {
        case XlsDecryption::Decrypted: break;
        case XlsDecryption::OtherPassword: throw ReadRefused(PasswordProtected());
        case XlsDecryption::Damaged: throw ReadRefused(Corrupt());
        }
    }

    // The strings of the table that cells name, in its order; the others are passed over
    // without being made, and the table is read no further than the last one named.
    void ReadSst(const QByteArray& stream) {
        TextReader text(stream, m_sst, 8);
        for (std::uint32_t i = 0; !m_shared.Done() && !text.AtEnd(); ++i) {
            if (m_shared.Wanted(i)) m_shared.Give(text.String());
            else text.String(2, false);
        }
    }

    bool IsDate(int xf) const {
        if (xf < 0 || std::size_t(xf) >= m_xfFormats.size()) return false;
        const int format = m_xfFormats[std::size_t(xf)];
        const auto it = m_dateFormats.find(std::uint32_t(format));
        return it == m_dateFormats.end() ? IsDateFormat(format, QString()) : it->second;
    }

    void Number(std::uint32_t row, std::uint32_t column, int xf, double value) {
        // Bits of NaN or infinity are damage here, as a number that is not one is in the other formats.
        if (!std::isfinite(value)) throw ReadRefused(Corrupt());
        if (m_date1904 && IsDate(xf)) value += k1904Offset;
        m_filler.Put(row, column, Variant(value));
    }

    void ReadSheet(const QByteArray& stream, qsizetype at) {
        Records records(stream, at);
        Record r;
        if (!records.Next(r) || r.type != kBof) throw ReadRefused(QStringLiteral("文件已损坏(工作表的开头无效)"));
        long long pendingRow = -1, pendingColumn = -1;  // a formula whose text result follows
        while (records.Next(r) && r.type != kEof) {
            const QByteArray& d = r.data;
            switch (r.type) {
            case kDimensions: {
                // Rows are counted in 32 bits since Excel 97, in 16 before.
                const int w = m_biff5 ? 2 : 4;
                const std::uint32_t lastRow = Le(d, w, w), lastColumn = Le(d, 2 * w + 2, 2);
                const long long rows = (long long)lastRow - Le(d, 0, w);
                const long long columns = (long long)lastColumn - Le(d, 2 * w, 2);
                if (lastRow > 65536u || lastColumn > 256u)
                    throw ReadRefused(QStringLiteral("文件已损坏(工作表声明的大小 %1行 × %2列 不合理)")
                                          .arg(lastRow).arg(lastColumn));
                if (rows * columns > m_limits.maxScannedCells)
                    throw ReadRefused(QStringLiteral("工作表过大(%1行 × %2列),无法导入").arg(rows).arg(columns));
                break;
            }
            case kLabelSst: m_shared.Name(Le(d, 0, 2), Le(d, 2, 2), Le(d, 6, 4)); break;
            case kLabel:
            case kRString: Text(Le(d, 0, 2), Le(d, 2, 2), m_biff5 ? ByteString(d, 6, 2) : RecordString(d, 6)); break;
            // A cell with a format but no value belongs to the used range, as in the other formats.
            case kBlank: m_filler.Touch(Le(d, 0, 2), Le(d, 2, 2)); break;
            case kMulBlank: {
                const std::uint32_t row = Le(d, 0, 2);
                const std::uint32_t first = Le(d, 2, 2);
                const std::uint32_t last = Le(d, d.size() - 2, 2);
                if (last < first) throw ReadRefused(Corrupt());
                m_filler.Touch(row, first);
                m_filler.Touch(row, last);
                break;
            }
            case kNumber: Number(Le(d, 0, 2), Le(d, 2, 2), int(Le(d, 4, 2)), Double(d, 6)); break;
            case kRk: Number(Le(d, 0, 2), Le(d, 2, 2), int(Le(d, 4, 2)), RkValue(Le(d, 6, 4))); break;
            case kMulRk: {
                const std::uint32_t row = Le(d, 0, 2);
                const std::uint32_t first = Le(d, 2, 2);
                const qsizetype count = (d.size() - 6) / 6;
                for (qsizetype i = 0; i < count; ++i)
                    Number(row, first + std::uint32_t(i), int(Le(d, 4 + i * 6, 2)), RkValue(Le(d, 6 + i * 6, 4)));
                break;
            }
            case kBoolErr: {
                if (d.size() < 8) throw ReadRefused(Corrupt());
                const int value = static_cast<unsigned char>(d[6]);
                const bool error = d[7] != 0;
                m_filler.Put(Le(d, 0, 2), Le(d, 2, 2), error ? Variant(ErrorText(value)) : Variant::Bool(value != 0));
                break;
            }
            // Written after its formulas when they were not computed before saving: their
            // stored results are none.
            case kUncalced: m_resultsPending = true; break;
            case kFormula: {
                const std::uint32_t row = Le(d, 0, 2), column = Le(d, 2, 2);
                // A formula marked to be computed when the file is opened (as writers that
                // cannot compute mark theirs) holds a placeholder, not its result. The mark of
                // formulas computed at every change (NOW(), RAND()) leaves the result as saved.
                if (m_resultsPending || (Le(d, 14, 2) & 0x0002) != 0) {
                    m_filler.PutUncomputed(row, column);
                    pendingRow = pendingColumn = -1;
                    break;
                }
                if (Le(d, 12, 2) != 0xFFFF) {
                    Number(row, column, int(Le(d, 4, 2)), Double(d, 6));
                    break;
                }
                const int kind = static_cast<unsigned char>(d[6]);
                const int value = static_cast<unsigned char>(d[8]);
                if (kind == 0) {
                    pendingRow = row;
                    pendingColumn = column;
                } else if (kind == 1) {
                    m_filler.Put(row, column, Variant::Bool(value != 0));
                } else if (kind == 2) {
                    m_filler.Put(row, column, Variant(ErrorText(value)));
                } else if (kind == 3) {
                    m_filler.Put(row, column, Variant(QString()));
                }
                break;
            }
            case kString:
                if (pendingRow >= 0) {
                    TextReader text(stream, records.Last(), 0);
                    Text(pendingRow, pendingColumn, m_biff5 ? ByteString(d, 0, 2) : text.String());
                }
                pendingRow = pendingColumn = -1;
                break;
            default: break;
            }
        }
    }

    void Text(long long row, long long column, const QString& text) {
        m_filler.Text(text.size(), text.size());
        m_filler.Put(row, column, Variant(text));
    }

    // Windows code pages by number, as the CODEPAGE record gives them (936 for simplified
    // Chinese); a number no converter knows is refused rather than read as the wrong letters.
    void SetCodePage(int codePage) {
        QByteArray name;
        switch (codePage) {
        case 367: name = "US-ASCII"; break;
        case 1200: name = "UTF-16LE"; break;
        case 10000:
        case 32768: name = "macintosh"; break;
        case 32769: name = "windows-1252"; break;
        default: name = "windows-" + QByteArray::number(codePage); break;
        }
        m_decoder = QStringDecoder(name.constData());
        if (!m_decoder.isValid()) m_decoder = QStringDecoder(("cp" + QByteArray::number(codePage)).constData());
        if (!m_decoder.isValid())
            throw ReadRefused(QStringLiteral("无法识别文件中文字的编码(代码页 %1),请另存为 .xlsx 后导入").arg(codePage));
    }

    // A text of Excel 5 and 95: a length of `lengthWidth` bytes, then the bytes in the code page.
    QString ByteString(const QByteArray& data, qsizetype at, int lengthWidth) {
        const std::uint32_t length = Le(data, at, lengthWidth);
        if (at + lengthWidth + qsizetype(length) > data.size()) throw ReadRefused(Corrupt());
        m_decoder.resetState();
        return m_decoder.decode(QByteArrayView(data.constData() + at + lengthWidth, qsizetype(length)));
    }

    const ReadLimits& m_limits;
    SheetFiller m_filler;
    bool m_biff5 = false;
    QStringDecoder m_decoder;
    bool m_date1904 = false;
    // Whether each number format of the file shows a date, told once as it is read: many
    // cells may name one long format.
    std::map<std::uint32_t, bool> m_dateFormats;
    std::vector<int> m_xfFormats;
    SharedStrings m_shared{m_filler};
    qsizetype m_sst = -1;  // where the table of shared strings begins in the stream
    bool m_resultsPending = false;  // the sheet's formulas were saved without computing them
    bool m_decrypted = false;
};

}  // namespace

SheetResult ReadXls(const QByteArray& bytes, const ReadLimits& limits, ReadCounters& counters, SheetData& out) {
    try {
        XlsReader(limits, counters, out).Read(bytes);
        return {};
    } catch (const ReadRefused& e) {
        out.Clear();
        return SheetResult::Failed(e.Why());
    }
}

}  // namespace platform::sheet::detail
