/*
 * Holds the first worksheet's values densely and drives reading it from a file. ReadFirstWorksheet
 * checks the file's size, reads it whole and picks a reader by its leading bytes: a zip archive
 * goes to ReadZipped, which bounds the unpacking and chooses the .xlsx or .ods reader by the
 * members present, and an OLE compound file goes to the .xls reader. The readers fill SheetData
 * through Put, PutText, PutLater and Touch, in any order. The first lookup (Item, ValueCount,
 * Values) sorts the cells, keeps the last value at each position and indexes the rows; any later
 * Touch drops that index so it is rebuilt.
 */
#include "platform/sheet/SheetReader.h"

#include "platform/sheet/NotAWorkbook.h"
#include "platform/sheet/SheetConstants.h"
#include "platform/sheet/SheetFiller.h"
#include "platform/sheet/SheetReaderBackends.h"
#include "platform/sheet/ZipArchive.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace platform::sheet {

// Turns the used-range address into a sheet position (with the range's top at sheet row 5, row 1
// is sheet row 5), then binary-searches only that row's cells, found through m_rowStarts, by
// column; Order runs first so that index exists.
Variant SheetData::Item(int row, int column) const {
    const long long r = static_cast<long long>(m_used.top) + row - 1;
    const long long c = static_cast<long long>(m_used.left) + column - 1;
    if (!m_any || r < m_used.top || r > m_used.bottom || c < m_used.left || c > m_used.right) return {};
    Order();
    const std::size_t at = std::size_t(r - m_used.top);
    const auto end = m_cells.begin() + m_rowStarts[at + 1];
    const auto it = std::partition_point(m_cells.begin() + m_rowStarts[at], end,
                                         [c](const Cell& cell) { return cell.column < c; });
    return it != end && it->column == c ? ValueOf(*it) : Variant();
}

namespace {

bool OnTheSheet(int row, int column) { return row >= 1 && column >= 1 && row <= kMaxRows && column <= kMaxColumns; }

}  // namespace

void SheetData::Put(int row, int column, const Variant& value) {
    // An empty value or a position off the sheet is dropped silently; a number is stored in the
    // cell, a truth value as slot 0 or 1, a text as its place in m_texts, and any other type as
    // its place in m_others.
    if (value.isEmpty() || !OnTheSheet(row, column)) return;
    Cell cell{quint32(row), quint16(column), kNumber, {}};
    switch (value.vt()) {
    case VT_R8: cell.number = value.realValue(); break;
    case VT_BSTR:
        cell.kind = kText;
        cell.slot = TextSlot(value.text());
        break;
    case VT_BOOL:
        cell.kind = kTruth;
        cell.slot = value.intBits() != 0;
        break;
    default:
        cell.kind = kOther;
        cell.slot = quint32(m_others.size());
        m_others.push_back(value);
        break;
    }
    Add(cell);
}

quint32 SheetData::AddText(const QString& text) {
    m_texts.push_back(text);
    return quint32(m_texts.size() - 1);
}

void SheetData::PutText(int row, int column, quint32 slot) {
    // A slot AddText has not handed out is dropped, so a cell never points past the table of
    // texts.
    if (!OnTheSheet(row, column) || slot >= m_texts.size()) return;
    Cell cell{quint32(row), quint16(column), kText, {}};
    cell.slot = slot;
    Add(cell);
}

void SheetData::PutLater(int row, int column, quint32 key) {
    if (!OnTheSheet(row, column)) return;
    Cell cell{quint32(row), quint16(column), kLater, {}};
    cell.slot = key;
    Add(cell);
}

// Runs over every cell, duplicates not yet dropped included, so slotOf must answer for each key
// met; until then a kLater cell reads as empty in ValueOf.
void SheetData::ResolveLater(const std::function<quint32(quint32 key)>& slotOf) {
    for (Cell& cell : m_cells) {
        if (cell.kind != kLater) continue;
        cell.kind = kText;
        cell.slot = slotOf(cell.slot);
    }
}

// Stores no cell, so ValueCount and Values leave it out, yet it widens the used range.
void SheetData::PutUncomputed(int row, int column) {
    if (!OnTheSheet(row, column)) return;
    Touch(row, column);
    m_uncomputed.push_back({row, column});
}

void SheetData::Add(const Cell& cell) {
    Touch(int(cell.row), cell.column);
    // The last cell is compared only while the cells are in order: the same position replaces it
    // at once, and an earlier position clears m_ordered (B1 then A1, for instance), leaving any
    // duplicates for Order to drop.
    if (!m_cells.empty() && m_ordered) {
        const quint64 last = m_cells.back().Key();
        if (cell.Key() == last) {
            m_cells.back() = cell;
            return;
        }
        if (cell.Key() < last) m_ordered = false;
    }
    m_cells.push_back(cell);
}

// A text put just before, or a while before, is held by its cells again, not kept once more:
// the readers hand the same text to every cell that repeats it. Only a text still kept can be
// met again at the same characters, so the same characters are the same text.
quint32 SheetData::TextSlot(const QString& text) {
    const auto where = reinterpret_cast<quintptr>(text.constData());
    // The slot is kept plus one so that the zeroed table reads 0 as no text; it is reused only
    // when the characters lie at the same address with the same length, so equal texts held apart
    // are kept twice.
    quint32& recent = m_recentTexts[(where >> 4 ^ where >> 10) % m_recentTexts.size()];
    if (recent > 0) {
        const QString& kept = m_texts[recent - 1];
        if (kept.constData() == text.constData() && kept.size() == text.size()) return recent - 1;
    }
    recent = AddText(text) + 1;
    return recent - 1;
}

Variant SheetData::ValueOf(const Cell& cell) const {
    switch (cell.kind) {
    case kNumber: return Variant(cell.number);
    case kText: return Variant(m_texts[cell.slot]);
    case kTruth: return Variant::Bool(cell.slot != 0);
    // A key not resolved yet holds no text.
    case kLater: return {};
    default: return m_others[cell.slot];
    }
}

void SheetData::Order() const {
    if (!m_ordered) {
        // Stable, so that of the values put at one position the last stays last.
        std::stable_sort(m_cells.begin(), m_cells.end(), [](const Cell& a, const Cell& b) { return a.Key() < b.Key(); });
        auto out = m_cells.begin();
        for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
            // After the stable sort, of a run of cells at one position only the last, the one put
            // last, is copied forward.
            if (std::next(it) != m_cells.end() && std::next(it)->Key() == it->Key()) continue;
            *out++ = *it;
        }
        m_cells.erase(out, m_cells.end());
        m_ordered = true;
    }
    // The index is built once per filling, since Touch clears it; an empty sheet has no rows to
    // index.
    if (!m_rowStarts.empty() || !m_any) return;
    m_rowStarts.resize(std::size_t(m_used.Rows()) + 1);
    std::size_t at = 0;
    // Each entry is the first cell at or below its row, so a row without cells starts where the
    // next one does and the final entry is the end; cells on rows 2, 2 and 4 of a range spanning
    // rows 2 to 4 give 0, 2, 2, 3.
    for (std::size_t i = 0; i < m_rowStarts.size(); ++i) {
        const quint32 row = quint32(m_used.top) + quint32(i);
        while (at < m_cells.size() && m_cells[at].row < row) ++at;
        m_rowStarts[i] = quint32(at);
    }
}

std::size_t SheetData::ValueCount() const {
    // Ordering first drops the values replaced at a position, so each position counts once.
    Order();
    return m_cells.size();
}

std::vector<std::pair<std::pair<int, int>, Variant>> SheetData::Values() const {
    Order();
    std::vector<std::pair<std::pair<int, int>, Variant>> values;
    values.reserve(m_cells.size());
    for (const Cell& cell : m_cells) values.push_back({{int(cell.row), int(cell.column)}, ValueOf(cell)});
    return values;
}

void SheetData::Touch(int row, int column) {
    m_rowStarts.clear();  // indexed again over the used range at the next lookup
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
        // A whole number below 2^53 in size, where a double holds every integer exactly, prints as
        // its digits (12.0 gives "12"); others take 15 significant digits, so 0.1 gives "0.1".
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9007199254740992.0)
            return QString::number(static_cast<long long>(d));
        return QString::number(d, 'g', 15);
    }
    default: return {};
    }
}

qint64 UnpackBudget(const ReadLimits& limits, qint64 fileBytes) {
    // With the defaults a 1 MB file may unpack to 200 MB, and a 100 KB file to the 40 MB floor
    // rather than 20 MB.
    return std::max(limits.minUnpackBudget, limits.maxPackRatio * fileBytes);
}

namespace {

// What the formatted empty cells met so far make of the floor of EarnedUnpackBudget.
qint64 FormattedCellsFloor(const ReadLimits& limits, const ReadCounters& counters, qint64 fileBytes) {
    // With the defaults, 2,000,000 formatted cells earn 64 MB; a 5 MB file allows 100 MB and the
    // cap is 80 MB, so the floor is 64 MB.
    return std::min({limits.unpackedPerFormattedCell * counters.formattedCells, limits.formattedCellsPackRatio * fileBytes,
                     limits.formattedCellsEarnAtMost});
}

}  // namespace

qint64 EarnedUnpackBudget(const ReadLimits& limits, const ReadCounters& counters, qint64 fileBytes) {
    // The floor is the larger of the fixed unearned bytes and what formatted cells earn; values
    // and characters delivered add to it with no cap of their own.
    return std::max(limits.unearnedUnpackBytes, FormattedCellsFloor(limits, counters, fileBytes)) +
           limits.unpackedPerValue * counters.valuesDelivered + limits.unpackedPerCharacter * counters.charactersRead;
}

namespace {

// What a reading says when the markup it unpacked is mostly empty cells with a format of their
// own (as their earnings count them) and passes what they earn: a template framed far below its
// data, which the clerk can mend. Empty for any other markup.
QString ManyFormattedCells(const ReadLimits& limits, const ReadCounters& counters) {
    // Given only when what the formatted cells earn, doubled, reaches the bytes unpacked:
    // 1,000,000 cells earn 32 MB, so up to 64 MB unpacked draws the message.
    if (2 * limits.unpackedPerFormattedCell * counters.formattedCells < counters.bytesUnpacked) return {};
    return QStringLiteral("工作表中带格式的空单元格太多(已读到 %1 个,多是整片区域设置的边框或底色),无法导入。"
                          "请在电子表格程序中删除数据下方和右侧的空行、空列,或把数据复制到一个新工作表,保存后再导入")
        .arg(counters.formattedCells);
}

SheetResult ReadZipped(const QByteArray& bytes, const ReadLimits& limits, ReadCounters& counters, SheetData& out) {
    detail::ZipArchive zip;
    SheetResult result = zip.Open(bytes, limits.maxUnpackedBytes, limits.maxArchiveEntries);
    // Taken before the result is checked, so the counters report the members listed even when
    // opening refuses the archive.
    counters.archiveEntries = zip.EntryCount();
    if (!result) return result;
    const qint64 fileBytes = bytes.size();
    // The callbacks read the live counters, so the budget rises as the reader delivers; they hold
    // references to limits and counters, which outlive zip.
    zip.Bound(std::min(UnpackBudget(limits, fileBytes), limits.maxUnpackedBytes),
              {limits.maxMarkupBytes, limits.maxNesting, limits.maxAttributes, limits.maxNameBytes, limits.maxNames,
               limits.maxParserBytes},
              &counters, limits.buffers, [&limits, &counters, fileBytes] { return EarnedUnpackBudget(limits, counters, fileBytes); },
              [&limits, &counters] { return ManyFormattedCells(limits, counters); });
    try {
        // The .xlsx markers are tried first; an archive with neither them nor content.xml is
        // refused.
        if (zip.Contains(QStringLiteral("xl/workbook.xml")) || zip.Contains(QStringLiteral("_rels/.rels")))
            detail::ReadXlsx(zip, limits, counters, out);
        else if (zip.Contains(QStringLiteral("content.xml")))
            detail::ReadOds(zip, limits, counters, out);
        else
            return SheetResult::Failed(QStringLiteral("压缩文件中没有工作簿"));
    } catch (const detail::ReadRefused& e) {
        // A refusal can come midway through filling, so the cells already put are dropped.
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
    // Reset so the counters describe this reading only, also when it fails early.
    count = {};
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return SheetResult::Failed(QStringLiteral("文件不存在: %1").arg(path));
    if (info.size() == 0) return SheetResult::Failed(QStringLiteral("文件是空的: %1").arg(path));
    if (info.size() > limits.maxFileBytes)
        return SheetResult::Failed(QStringLiteral("文件过大(%1字节),无法导入: %2").arg(info.size()).arg(path));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        // Said in Chinese: the system's own words would be English on most machines.
        return SheetResult::Failed(info.isReadable() ? QStringLiteral("无法打开文件: %1").arg(path)
                                                     : QStringLiteral("没有读取此文件的权限: %1").arg(path));
    // As much as the file holds, not the bound: a buffer of the bound costs time on every reading.
    const QByteArray bytes = file.read(std::min(info.size(), limits.maxFileBytes) + 1);
    file.close();
    // One byte more than the bound was read, so a file that grew past the bound after its size was
    // taken is caught here.
    if (bytes.size() > limits.maxFileBytes)
        return SheetResult::Failed(QStringLiteral("文件过大,无法导入: %1").arg(path));

    // The leading bytes tell the kind: a zip local header for .xlsx and .ods, the OLE compound
    // file signature for .xls; anything else gets NotAWorkbook's explanation.
    static const QByteArray zipMagic("PK\x03\x04", 4);
    static const QByteArray oleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    SheetResult result;
    if (bytes.startsWith(zipMagic)) {
        result = ReadZipped(bytes, limits, count, out);
    } else if (bytes.startsWith(oleMagic)) {
        result = detail::ReadXls(bytes, limits, count, out);
    } else {
        result = SheetResult::Failed(detail::NotAWorkbook(bytes, path));
    }
    if (!result) {
        out.Clear();
        // Every failure from the readers leads with the path on a line of its own.
        result.detail = QStringLiteral("%1\n%2").arg(path, result.detail);
    }
    return result;
}

}  // namespace platform::sheet
