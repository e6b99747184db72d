#include "platform/sheet/SheetReader.h"

#include "platform/sheet/SheetFiller.h"
#include "platform/sheet/SheetReaderBackends.h"
#include "platform/sheet/ZipArchive.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace platform::sheet {

Variant SheetData::Item(int row, int column) const {
    const long long r = static_cast<long long>(m_used.top) + row - 1;
    const long long c = static_cast<long long>(m_used.left) + column - 1;
    if (!m_any || r < m_used.top || r > m_used.bottom || c < m_used.left || c > m_used.right) return {};
    auto it = m_cells.find({int(r), int(c)});
    return it == m_cells.end() ? Variant() : it->second;
}

void SheetData::Put(int row, int column, const Variant& value) {
    if (value.isEmpty()) return;
    Touch(row, column);
    m_cells[{row, column}] = value;
}

void SheetData::Touch(int row, int column) {
    if (!m_any) {
        m_used = {row, column, row, column};
        m_any = true;
    } else {
        m_used.top = std::min(m_used.top, row);
        m_used.left = std::min(m_used.left, column);
        m_used.bottom = std::max(m_used.bottom, row);
        m_used.right = std::max(m_used.right, column);
    }
}

QString CellText(const Variant& value) {
    switch (value.vt()) {
    case VT_BSTR: return value.text();
    case VT_BOOL: return value.intBits() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case VT_R8: {
        const double d = value.realValue();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9007199254740992.0)
            return QString::number(static_cast<long long>(d));
        return QString::number(d, 'g', 15);
    }
    default: return {};
    }
}

qint64 UnpackBudget(const ReadLimits& limits, qint64 fileBytes) {
    if (fileBytes < limits.packRatioFrom) return limits.minUnpackBudget;
    return std::max(limits.minUnpackBudget, limits.maxPackRatio * fileBytes);
}

namespace {

SheetResult ReadZipped(const QByteArray& bytes, const ReadLimits& limits, ReadCounters& counters, SheetData& out) {
    detail::ZipArchive zip;
    SheetResult result = zip.Open(bytes, limits.maxUnpackedBytes);
    if (!result) return result;
    zip.Bound(std::min(UnpackBudget(limits, bytes.size()), limits.maxUnpackedBytes),
              {limits.maxMarkupBytes, limits.maxNesting, limits.maxAttributes, limits.maxNameBytes, limits.maxNames,
               limits.maxParserBytes},
              &counters);
    try {
        if (zip.Contains(QStringLiteral("xl/workbook.xml")) || zip.Contains(QStringLiteral("_rels/.rels")))
            detail::ReadXlsx(zip, limits, counters, out);
        else if (zip.Contains(QStringLiteral("content.xml")))
            detail::ReadOds(zip, limits, counters, out);
        else
            return SheetResult::Failed(QStringLiteral("压缩文件中没有工作簿"));
    } catch (const detail::ReadRefused& e) {
        out.Clear();
        return SheetResult::Failed(e.Why());
    }
    return {};
}

}  // namespace

SheetResult ReadFirstWorksheet(const QString& path, SheetData& out, const ReadLimits& limits, ReadCounters* counters) {
    out.Clear();
    ReadCounters unused;
    ReadCounters& count = counters ? *counters : unused;
    count = {};
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return SheetResult::Failed(QStringLiteral("文件不存在: %1").arg(path));
    if (info.size() == 0) return SheetResult::Failed(QStringLiteral("文件是空的: %1").arg(path));
    if (info.size() > limits.maxFileBytes)
        return SheetResult::Failed(QStringLiteral("文件过大(%1字节),无法导入: %2").arg(info.size()).arg(path));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SheetResult::Failed(QStringLiteral("无法打开文件 %1: %2").arg(path, file.errorString()));
    // As much as the file holds, not the bound: a buffer of the bound costs time on every reading.
    const QByteArray bytes = file.read(std::min(info.size(), limits.maxFileBytes) + 1);
    file.close();
    if (bytes.size() > limits.maxFileBytes)
        return SheetResult::Failed(QStringLiteral("文件过大,无法导入: %1").arg(path));

    static const QByteArray zipMagic("PK\x03\x04", 4);
    static const QByteArray oleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    SheetResult result;
    if (bytes.startsWith(zipMagic)) {
        result = ReadZipped(bytes, limits, count, out);
    } else if (bytes.startsWith(oleMagic)) {
        result = detail::ReadXls(bytes, limits, count, out);
    } else {
        result = SheetResult::Failed(QStringLiteral("不是可以识别的电子表格文件(支持 .xlsx、.ods、.xls)"));
    }
    if (!result) {
        out.Clear();
        result.detail = QStringLiteral("%1\n%2").arg(path, result.detail);
    }
    return result;
}

}  // namespace platform::sheet
