#include "platform/sheet/SheetReaderBackends.h"

#include <ixion/cell.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>
#include <ixion/model_iterator.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>

#include <cstdint>
#include <exception>
#include <string_view>

namespace platform::sheet::detail {

namespace {

std::uint32_t Le(const QByteArray& b, qsizetype at, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

SheetResult Broken() { return SheetResult::Failed(QStringLiteral("文件已损坏(压缩目录无效)")); }

Variant FormulaValue(const ixion::formula_cell* cell) {
    if (!cell) return {};
    try {
        const ixion::formula_result& r = cell->get_raw_result_cache(ixion::formula_result_wait_policy_t::throw_exception);
        switch (r.get_type()) {
        case ixion::formula_result::result_type::value: return Variant(r.get_value());
        case ixion::formula_result::result_type::string: return Variant(QString::fromStdString(r.get_string()));
        default: return {};
        }
    } catch (...) {
        return {};  // a formula without a stored result reads as empty
    }
}

// The workbook format writes characters that XML cannot carry, the carriage return among them,
// as _xHHHH_; the parser hands them over as written.
QString DecodeEscapes(QString text) {
    qsizetype at = text.indexOf(QLatin1String("_x"));
    while (at >= 0 && at + 7 <= text.size()) {
        bool ok = false;
        const ushort code = text.mid(at + 2, 4).toUShort(&ok, 16);
        if (ok && text[at + 6] == QLatin1Char('_')) {
            text.replace(at, 7, QChar(code));
            at = text.indexOf(QLatin1String("_x"), at + 1);
        } else {
            at = text.indexOf(QLatin1String("_x"), at + 2);
        }
    }
    return text;
}

}  // namespace

// Only the central directory is read: it is what the unpacker trusts for the sizes, so its
// claims are what must stay within the limit.
SheetResult ListZipMembers(const QByteArray& bytes, qint64 maxUnpackedBytes, QStringList& names) {
    names.clear();
    const qsizetype size = bytes.size();
    constexpr qsizetype kEndRecord = 22;
    if (size < kEndRecord) return Broken();
    qsizetype end = -1;
    for (qsizetype at = size - kEndRecord; at >= 0 && at >= size - kEndRecord - 65535; --at) {
        if (Le(bytes, at, 4) == 0x06054b50u) {
            end = at;
            break;
        }
    }
    if (end < 0) return Broken();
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
        if (packedSize == 0xFFFFFFFFu || unpackedSize == 0xFFFFFFFFu)
            return SheetResult::Failed(QStringLiteral("文件过大,无法导入(ZIP64)"));
        if (at + 46 + qsizetype(nameLength) > end) return Broken();
        names.push_back(QString::fromUtf8(bytes.constData() + at + 46, nameLength));
        unpacked += unpackedSize;
        if (unpacked > maxUnpackedBytes) return SheetResult::Failed(QStringLiteral("文件解压后过大,无法导入"));
        at += 46 + qsizetype(nameLength) + extraLength + commentLength;
    }
    return {};
}

SheetResult ReadZippedWorkbook(const QByteArray& bytes, ZipSheetKind kind, const ReadLimits& limits, SheetData& out) {
    try {
        orcus::spreadsheet::document doc{orcus::spreadsheet::range_size_t{kMaxRows, kMaxColumns}};
        orcus::spreadsheet::import_factory factory{doc};
        const std::string_view stream(bytes.constData(), std::size_t(bytes.size()));
        if (kind == ZipSheetKind::Xlsx) {
            orcus::orcus_xlsx filter(&factory);
            filter.read_stream(stream);
        } else {
            orcus::orcus_ods filter(&factory);
            filter.read_stream(stream);
        }
        if (doc.get_sheet_count() == 0) return SheetResult::Failed(QStringLiteral("工作簿中没有工作表"));
        const orcus::spreadsheet::sheet* sheet = doc.get_sheet(0);
        if (!sheet) return SheetResult::Failed(QStringLiteral("工作簿中没有工作表"));
        const ixion::abs_range_t data = sheet->get_data_range();
        if (!data.valid()) return {};  // an empty sheet
        const long long rows = static_cast<long long>(data.last.row) + 1;
        const long long columns = static_cast<long long>(data.last.column) + 1;
        if (rows < 1 || columns < 1 || rows > kMaxRows || columns > kMaxColumns || rows * columns > limits.maxScannedCells)
            return SheetResult::Failed(QStringLiteral("工作表过大(%1行 × %2列),无法导入").arg(rows).arg(columns));

        const ixion::model_context& cxt = doc.get_model_context();
        ixion::abs_rc_range_t range;
        range.first = ixion::abs_rc_address_t(0, 0);
        range.last = ixion::abs_rc_address_t(data.last.row, data.last.column);
        for (ixion::model_iterator it = cxt.get_model_iterator(sheet->get_index(), ixion::rc_direction_t::horizontal, range);
             it.has(); it.next()) {
            const ixion::model_iterator::cell& cell = it.get();
            Variant value;
            switch (cell.type) {
            case ixion::celltype_t::numeric: value = Variant(std::get<double>(cell.value)); break;
            case ixion::celltype_t::boolean: value = Variant::Bool(std::get<bool>(cell.value)); break;
            case ixion::celltype_t::string: {
                const std::string* text = cxt.get_string(std::get<ixion::string_id_t>(cell.value));
                if (text && !text->empty()) {
                    const QString s = QString::fromUtf8(text->data(), qsizetype(text->size()));
                    value = Variant(kind == ZipSheetKind::Xlsx ? DecodeEscapes(s) : s);
                }
                break;
            }
            case ixion::celltype_t::formula: value = FormulaValue(std::get<const ixion::formula_cell*>(cell.value)); break;
            default: break;
            }
            if (value.isEmpty()) continue;
            if (static_cast<long long>(out.ValueCount()) >= limits.maxValues)
                return SheetResult::Failed(QStringLiteral("工作表中的数据过多,无法导入"));
            out.Put(int(cell.row) + 1, int(cell.col) + 1, value);
        }
        return {};
    } catch (const std::exception& e) {
        return SheetResult::Failed(QStringLiteral("无法读取工作簿: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        return SheetResult::Failed(QStringLiteral("无法读取工作簿"));
    }
}

}  // namespace platform::sheet::detail
