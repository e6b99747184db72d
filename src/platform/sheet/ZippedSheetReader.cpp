/*
 * Reads .xlsx and .ods workbooks through orcus into SheetData. ReadZippedWorkbook hands the orcus
 * filter a Capture, which answers the parser's requests for shared strings, reference resolving
 * and sheets. The first sheet appended gets a SheetSink writing into the output; later sheets get
 * sinks that drop their cells. Bounds are kept by throwing LimitReached from these callbacks,
 * which unwinds the parser into ReadZippedWorkbook's handlers, where the output is cleared and the
 * message returned. ListZipMembers stands apart: it walks only the central directory to list
 * member names and sum their declared sizes, without zip64.
 */
#include "platform/sheet/SheetReaderBackends.h"

#include "platform/variant/OleDateTime.h"

#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>

#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::sheet::detail {

namespace {

// Little-endian read of up to 4 bytes; `at + width` must lie within the bytes.
std::uint32_t Le(const QByteArray& b, qsizetype at, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

SheetResult Broken() { return SheetResult::Failed(QStringLiteral("文件已损坏(压缩目录无效)")); }

// The workbook format writes characters that XML cannot carry, the carriage return among them,
// as _xHHHH_; the parser hands them over as written.
QString DecodeEscapes(QString text) {
    // "a_x000D_b" becomes a, carriage return, b. A match needs seven characters, four hex digits
    // and a closing underscore; anything else stays as written.
    qsizetype at = text.indexOf(QLatin1String("_x"));
    while (at >= 0 && at + 7 <= text.size()) {
        bool ok = false;
        const ushort code = text.mid(at + 2, 4).toUShort(&ok, 16);
        if (ok && text[at + 6] == QLatin1Char('_')) {
            text.replace(at, 7, QChar(code));
            // The search resumes after the inserted character, so "_x005F_x0041_" becomes
            // "_x0041_", and the new underscore is not read as the start of another escape.
            at = text.indexOf(QLatin1String("_x"), at + 1);
        } else {
            // Not an escape: skip past the matched "_x".
            at = text.indexOf(QLatin1String("_x"), at + 2);
        }
    }
    return text;
}

namespace iface = orcus::spreadsheet::iface;
using orcus::spreadsheet::col_t;
using orcus::spreadsheet::row_t;

// Raised from inside the parser to stop it at a bound.
class LimitReached : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The texts of the workbook's shared-string table; formatted runs are joined into plain text.
class SharedStrings : public iface::import_shared_strings {
public:
    // Keeps a reference to the limits, which must outlive the table.
    explicit SharedStrings(const ReadLimits& limits) : m_limits(limits) {}

    // Each appended string takes the next index, duplicates included.
    std::size_t append(std::string_view s) override {
        Grow(s.size());
        m_strings.emplace_back(s);
        return m_strings.size() - 1;
    }
    // Reuses the index of an equal string that was added before. Strings only appended are not in
    // the map, so add may still store a second copy of one.
    std::size_t add(std::string_view s) override {
        auto it = m_index.find(std::string(s));
        if (it != m_index.end()) return it->second;
        const std::size_t i = append(s);
        m_index.emplace(m_strings.back(), i);
        return i;
    }
    // Run formatting is dropped; only the text is kept.
    void set_segment_font(std::size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t) override {}
    // Segments of one formatted string gather here until commit_segments stores them as one
    // string.
    void append_segment(std::string_view s) override {
        Grow(s.size());
        m_segments.append(s);
    }
    std::size_t commit_segments() override {
        m_strings.push_back(std::move(m_segments));
        m_segments.clear();
        return m_strings.size() - 1;
    }

    // Null for an index the table does not hold.
    const std::string* Get(std::size_t index) const { return index < m_strings.size() ? &m_strings[index] : nullptr; }

private:
    // Counts every byte stored, in strings and segments, against maxUnpackedBytes, and refuses
    // once the table holds twice maxValues entries; the throw unwinds the parser.
    void Grow(std::size_t bytes) {
        m_bytes += bytes;
        if (m_bytes > std::size_t(m_limits.maxUnpackedBytes) || m_strings.size() >= std::size_t(m_limits.maxValues) * 2)
            throw LimitReached("工作簿中的文字过多,无法导入");
    }

    const ReadLimits& m_limits;
    std::vector<std::string> m_strings;
    std::unordered_map<std::string, std::size_t> m_index;
    std::string m_segments;
    std::size_t m_bytes = 0;
};

// Takes the values of one worksheet into SheetData; every other sheet's cells go nowhere.
class SheetSink : public iface::import_sheet {
public:
    // Receives formula cells: only the cached result is kept, and it is written when the cell is
    // committed; the formula text is ignored.
    class Formula : public iface::import_formula {
    public:
        explicit Formula(SheetSink& sheet) : m_sheet(sheet) {}
        void set_position(row_t row, col_t col) override {
            m_row = row;
            m_col = col;
            // Each position starts with an empty result, so a formula without one writes nothing.
            m_result = Variant();
        }
        void set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view) override {}
        void set_shared_formula_index(std::size_t) override {}
        void set_result_string(std::string_view value) override { m_result = m_sheet.Text(value); }
        void set_result_value(double value) override { m_result = Variant(value); }
        void set_result_bool(bool value) override { m_result = Variant::Bool(value); }
        void set_result_empty() override { m_result = Variant(); }
        void commit() override { m_sheet.Put(m_row, m_col, m_result); }

    private:
        SheetSink& m_sheet;
        row_t m_row = 0;
        col_t m_col = 0;
        Variant m_result;
    };

    // A null `out` makes the sink drop every cell.
    SheetSink(ZipSheetKind kind, const ReadLimits& limits, const SharedStrings& strings, SheetData* out)
        : m_kind(kind), m_limits(limits), m_strings(strings), m_out(out), m_formula(*this) {}

    iface::import_formula* get_formula() override { return &m_formula; }
    // Untyped content becomes a number when, once trimmed, it parses as a finite double: " 12.5 "
    // gives 12.5. Anything else is kept as text.
    void set_auto(row_t row, col_t col, std::string_view s) override {
        bool ok = false;
        const QString text = QString::fromUtf8(s.data(), qsizetype(s.size()));
        const double number = text.trimmed().toDouble(&ok);
        Put(row, col, ok && std::isfinite(number) ? Variant(number) : Text(s));
    }
    void set_string(row_t row, col_t col, orcus::spreadsheet::string_id_t sindex) override {
        const std::string* s = m_strings.Get(sindex);
        // An index the table lacks leaves the cell empty.
        if (s) Put(row, col, Text(*s));
    }
    void set_value(row_t row, col_t col, double value) override { Put(row, col, Variant(value)); }
    void set_bool(row_t row, col_t col, bool value) override { Put(row, col, Variant::Bool(value)); }
    // Whole seconds go to OleDateTime and the fraction is added as a part of a day, so 30.5
    // seconds add 0.5/86400. Invalid dates are dropped.
    void set_date_time(row_t row, col_t col, int year, int month, int day, int hour, int minute, double second) override {
        // A date reads as its serial number, as the spreadsheet keeps it.
        OleDateTime d(year, month, day, hour, minute, int(second));
        if (d.GetStatus() == OleDateTime::valid) Put(row, col, Variant(d.m_dt + (second - int(second)) / 86400.0));
    }
    // Touches the cell at its 1-based position. Positions out of range are ignored here rather
    // than thrown on.
    void set_format(row_t row, col_t col, std::size_t xf) override {
        // Format 0 is the workbook's default: such a cell is as good as absent.
        if (m_out && xf != 0 && row >= 0 && col >= 0 && row < kMaxRows && col < kMaxColumns)
            m_out->Touch(int(row) + 1, int(col) + 1);
    }
    void set_format(row_t, col_t, row_t, col_t, std::size_t) override {}
    void fill_down_cells(row_t, col_t, row_t) override {}
    // Reports the same bounds that Put enforces.
    orcus::spreadsheet::range_size_t get_sheet_size() const override { return {kMaxRows, kMaxColumns}; }

    // Empty text gives an empty Variant, which Put skips. Only .xlsx text has its _xHHHH_ escapes
    // decoded.
    Variant Text(std::string_view s) const {
        if (s.empty()) return {};
        const QString text = QString::fromUtf8(s.data(), qsizetype(s.size()));
        return Variant(m_kind == ZipSheetKind::Xlsx ? DecodeEscapes(text) : text);
    }

    // Empty values are skipped. A position outside the sheet, or a store already holding maxValues
    // values, throws. SheetData counts from 1, so the parser's row 0, column 0 goes to (1, 1).
    void Put(row_t row, col_t col, const Variant& value) {
        if (!m_out || value.isEmpty()) return;
        if (row < 0 || col < 0 || row >= kMaxRows || col >= kMaxColumns) throw LimitReached("单元格位置超出工作表范围");
        if (static_cast<long long>(m_out->ValueCount()) >= m_limits.maxValues)
            throw LimitReached("工作表中的数据过多,无法导入");
        m_out->Put(int(row) + 1, int(col) + 1, value);
    }

private:
    ZipSheetKind m_kind;
    const ReadLimits& m_limits;
    const SharedStrings& m_strings;
    SheetData* m_out;
    Formula m_formula;
};

// Turns the workbook format's A1 references ("B2", "$A$1", "A1:C3") into positions from 0.
class ReferenceResolver : public iface::import_reference_resolver {
public:
    // Reads an optional $, letters, an optional $, then digits. Letters count in base 26 starting
    // from 1: "AB" is 1·26 + 2 = 28, which is column 27 counting from 0; "$B$2" gives row 1,
    // column 1.
    orcus::spreadsheet::src_address_t resolve_address(std::string_view address) override {
        orcus::spreadsheet::src_address_t a{0, 0, 0};
        std::size_t i = 0;
        if (i < address.size() && address[i] == '$') ++i;
        long long column = 0;
        const std::size_t letters = i;
        while (i < address.size() && ((address[i] >= 'A' && address[i] <= 'Z') || (address[i] >= 'a' && address[i] <= 'z'))) {
            // OR with 0x20 lowercases an ASCII letter, so both cases read alike.
            column = column * 26 + ((address[i] | 0x20) - 'a' + 1);
            // Checked at each letter, so a long run of letters throws before the number can wrap.
            if (column > kMaxColumns) throw LimitReached("单元格位置超出工作表范围");
            ++i;
        }
        if (i < address.size() && address[i] == '$') ++i;
        long long row = 0;
        const std::size_t digits = i;
        while (i < address.size() && address[i] >= '0' && address[i] <= '9') {
            row = row * 10 + (address[i] - '0');
            if (row > kMaxRows) throw LimitReached("单元格位置超出工作表范围");
            ++i;
        }
        // Leftover characters, no digits, no letters, or row 0 are refused: "A0", "12" and "B2x"
        // all throw.
        if (i != address.size() || i == digits || digits == letters || row < 1 || column < 1)
            throw LimitReached("单元格引用无效");
        a.row = row_t(row - 1);
        a.column = col_t(column - 1);
        return a;
    }
    orcus::spreadsheet::src_range_t resolve_range(std::string_view range) override {
        // A single address stands for a one-cell range. Otherwise the text splits at the first
        // colon, so "A1:B2:C3" throws on its second half.
        const std::size_t colon = range.find(':');
        if (colon == std::string_view::npos) {
            const auto a = resolve_address(range);
            return {a, a};
        }
        return {resolve_address(range.substr(0, colon)), resolve_address(range.substr(colon + 1))};
    }
};

// Stands where the parser expects a spreadsheet document: keeps what the import needs and
// nothing else, so a hostile file can make us hold no more than the bounds allow.
class Capture : public iface::import_factory {
public:
    // The shared-string table uses the same limits; the output is held by reference and must
    // outlive the capture.
    Capture(ZipSheetKind kind, const ReadLimits& limits, SheetData& out)
        : m_kind(kind), m_limits(limits), m_strings(limits), m_out(out) {}

    iface::import_shared_strings* get_shared_strings() override { return &m_strings; }
    iface::import_reference_resolver* get_reference_resolver(orcus::spreadsheet::formula_ref_context_t) override {
        return &m_resolver;
    }
    iface::import_sheet* append_sheet(orcus::spreadsheet::sheet_t index, std::string_view name) override {
        // More than 1024 sheets stops the parse.
        if (m_sheets.size() >= 1024) throw LimitReached("工作表过多");
        // Only the first worksheet is read.
        m_sheets.push_back(std::make_unique<SheetSink>(m_kind, m_limits, m_strings, m_sheets.empty() ? &m_out : nullptr));
        // Names keep the order of m_sheets, so get_sheet by name returns the first sheet with that
        // name.
        m_names.emplace_back(name);
        (void)index;
        return m_sheets.back().get();
    }
    iface::import_sheet* get_sheet(std::string_view name) override {
        for (std::size_t i = 0; i < m_names.size(); ++i)
            if (m_names[i] == name) return m_sheets[i].get();
        return nullptr;
    }
    iface::import_sheet* get_sheet(orcus::spreadsheet::sheet_t index) override {
        // The parser's own index is not stored; sheets are numbered in the order they were
        // appended.
        return index >= 0 && std::size_t(index) < m_sheets.size() ? m_sheets[std::size_t(index)].get() : nullptr;
    }
    void finalize() override {}

    // False when the parser appended no sheet at all.
    bool SawSheet() const { return !m_sheets.empty(); }

private:
    ZipSheetKind m_kind;
    const ReadLimits& m_limits;
    SharedStrings m_strings;
    ReferenceResolver m_resolver;
    SheetData& m_out;
    std::vector<std::unique_ptr<SheetSink>> m_sheets;
    std::vector<std::string> m_names;
};

}  // namespace

// Only the central directory is read: it is what the unpacker trusts for the sizes, so its
// claims are what must stay within the limit.
SheetResult ListZipMembers(const QByteArray& bytes, qint64 maxUnpackedBytes, QStringList& names) {
    // Names come in directory order; on failure `names` keeps the ones read so far.
    names.clear();
    const qsizetype size = bytes.size();
    constexpr qsizetype kEndRecord = 22;
    if (size < kEndRecord) return Broken();
    qsizetype end = -1;
    // Same backward search for the end record as in ZipArchive::Open.
    for (qsizetype at = size - kEndRecord; at >= 0 && at >= size - kEndRecord - 65535; --at) {
        if (Le(bytes, at, 4) == 0x06054b50u) {
            end = at;
            break;
        }
    }
    if (end < 0) return Broken();
    // Only the 32-bit fields are read and no zip64 end record is followed, so a marked offset
    // counts as damage.
    const std::uint32_t entries = Le(bytes, end + 10, 2);
    const std::uint32_t dirSize = Le(bytes, end + 12, 4);
    const std::uint32_t dirOffset = Le(bytes, end + 16, 4);
    if (dirOffset == 0xFFFFFFFFu || qsizetype(dirOffset) + qsizetype(dirSize) > end) return Broken();
    qint64 unpacked = 0;
    qsizetype at = dirOffset;
    for (std::uint32_t i = 0; i < entries; ++i) {
        if (at + 46 > end || Le(bytes, at, 4) != 0x02014b50u) return Broken();
        const std::uint32_t packedSize = Le(bytes, at + 20, 4);
        const std::uint32_t unpackedSize = Le(bytes, at + 24, 4);
        const std::uint32_t nameLength = Le(bytes, at + 28, 2);
        const std::uint32_t extraLength = Le(bytes, at + 30, 2);
        const std::uint32_t commentLength = Le(bytes, at + 32, 2);
        // A marked size needs zip64 values this reader does not follow, so it is refused with its
        // own message.
        if (packedSize == 0xFFFFFFFFu || unpackedSize == 0xFFFFFFFFu)
            return SheetResult::Failed(QStringLiteral("文件过大,无法导入(ZIP64)"));
        if (at + 46 + qsizetype(nameLength) > end) return Broken();
        names.push_back(QString::fromUtf8(bytes.constData() + at + 46, nameLength));
        // The sum of declared unpacked sizes, checked after each entry: with a limit of 100,
        // entries of 60 and 50 fail at the second.
        unpacked += unpackedSize;
        if (unpacked > maxUnpackedBytes) return SheetResult::Failed(QStringLiteral("文件解压后过大,无法导入"));
        at += 46 + qsizetype(nameLength) + extraLength + commentLength;
    }
    return {};
}

SheetResult ReadZippedWorkbook(const QByteArray& bytes, ZipSheetKind kind, const ReadLimits& limits, SheetData& out) {
    try {
        Capture capture(kind, limits, out);
        // The whole archive goes to orcus as one buffer; .xlsx and .ods differ only in the filter
        // used.
        const std::string_view stream(bytes.constData(), std::size_t(bytes.size()));
        if (kind == ZipSheetKind::Xlsx) {
            orcus::orcus_xlsx filter(&capture);
            filter.read_stream(stream);
        } else {
            orcus::orcus_ods filter(&capture);
            filter.read_stream(stream);
        }
        // Reached only when nothing was thrown; a workbook with no sheet still fails.
        if (!capture.SawSheet()) return SheetResult::Failed(QStringLiteral("工作簿中没有工作表"));
        const CellRange used = out.Used();
        // The used range's cell count is compared with maxScannedCells, and its rows and columns
        // are reported.
        if (used.CellCount() > limits.maxScannedCells)
            return SheetResult::Failed(
                QStringLiteral("工作表过大(%1行 × %2列),无法导入").arg(used.Rows()).arg(used.Columns()));
        return {};
    } catch (const std::exception& e) {
        out.Clear();
        return SheetResult::Failed(QStringLiteral("无法读取工作簿: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        out.Clear();
        return SheetResult::Failed(QStringLiteral("无法读取工作簿"));
    }
}

}  // namespace platform::sheet::detail
