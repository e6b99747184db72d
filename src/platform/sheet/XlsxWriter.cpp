#include "platform/sheet/XlsxWriter.h"

#include "platform/sheet/XlsxText.h"
#include "platform/sys/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::sheet {

using detail::RichStrings;

namespace {

uint8_t BorderStyle(const Border& b) {
    const bool heavy = b.weight == xlMedium || b.weight == xlThick;
    switch (b.lineStyle) {
    case xlContinuous:
        if (b.weight == xlHairline) return LXW_BORDER_HAIR;
        if (b.weight == xlMedium) return LXW_BORDER_MEDIUM;
        if (b.weight == xlThick) return LXW_BORDER_THICK;
        return LXW_BORDER_THIN;
    case xlDash: return heavy ? LXW_BORDER_MEDIUM_DASHED : LXW_BORDER_DASHED;
    case xlDot: return b.weight == xlHairline ? LXW_BORDER_HAIR : LXW_BORDER_DOTTED;
    case xlDouble: return LXW_BORDER_DOUBLE;
    case xlDashDot: return heavy ? LXW_BORDER_MEDIUM_DASH_DOT : LXW_BORDER_DASH_DOT;
    case xlDashDotDot: return heavy ? LXW_BORDER_MEDIUM_DASH_DOT_DOT : LXW_BORDER_DASH_DOT_DOT;
    case xlSlantDashDot: return LXW_BORDER_SLANT_DASH_DOT;
    default: return LXW_BORDER_NONE;
    }
}

uint8_t Underline(int style) {
    switch (style) {
    case xlUnderlineStyleSingle: return LXW_UNDERLINE_SINGLE;
    case xlUnderlineStyleDouble: return LXW_UNDERLINE_DOUBLE;
    case xlUnderlineStyleSingleAccounting: return LXW_UNDERLINE_SINGLE_ACCOUNTING;
    case xlUnderlineStyleDoubleAccounting: return LXW_UNDERLINE_DOUBLE_ACCOUNTING;
    default: return LXW_UNDERLINE_NONE;
    }
}

uint8_t Horizontal(int a) {
    switch (a) {
    case xlLeft: return LXW_ALIGN_LEFT;
    case xlCenter: return LXW_ALIGN_CENTER;
    case xlRight: return LXW_ALIGN_RIGHT;
    case xlFill: return LXW_ALIGN_FILL;
    case xlJustify: return LXW_ALIGN_JUSTIFY;
    case xlCenterAcrossSelection: return LXW_ALIGN_CENTER_ACROSS;
    case xlDistributed: return LXW_ALIGN_DISTRIBUTED;
    default: return LXW_ALIGN_NONE;
    }
}

uint8_t Vertical(int a) {
    switch (a) {
    case xlTop: return LXW_ALIGN_VERTICAL_TOP;
    case xlCenter: return LXW_ALIGN_VERTICAL_CENTER;
    case xlJustify: return LXW_ALIGN_VERTICAL_JUSTIFY;
    case xlDistributed: return LXW_ALIGN_VERTICAL_DISTRIBUTED;
    default: return LXW_ALIGN_NONE;  // bottom is the file format's default
    }
}

std::size_t Mix(std::size_t seed, std::size_t v) { return seed ^ (v + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }

std::size_t HashOf(const Font& f) {
    std::size_t h = qHash(f.name);
    h = Mix(h, std::hash<double>{}(f.size));
    h = Mix(h, std::size_t(f.bold) | std::size_t(f.italic) << 1 | std::size_t(f.color.automatic) << 2);
    h = Mix(h, std::size_t(f.underline) ^ std::size_t(f.color.rgb) << 8);
    return h;
}

// What makes two cells look alike in the file: the resolved font and the format, with lines that
// are not drawn alike whatever their weight or colour (the font patch is in the font already).
struct CellLook {
    CellFormat format;
    Font font;
    bool operator==(const CellLook&) const = default;

    CellLook(const CellFormat& cf, const Font& f) : format(cf), font(f) {
        format.font = FontPatch{};
        for (Border& b : format.borders)
            if (!b.IsVisible()) b = Border{};
    }
};

struct CellLookHash {
    std::size_t operator()(const CellLook& k) const {
        const CellFormat& cf = k.format;
        std::size_t h = Mix(HashOf(k.font), qHash(cf.numberFormat));
        h = Mix(h, std::size_t(cf.horizontal) * 31 + std::size_t(cf.vertical));
        h = Mix(h, std::size_t(cf.wrapText) | std::size_t(cf.shrinkToFit) << 1);
        for (const Border& b : cf.borders)
            h = Mix(h, std::size_t(b.lineStyle) * 7 + std::size_t(b.weight) + (std::size_t(b.color.rgb) << 16) +
                           std::size_t(b.color.automatic));
        return h;
    }
};

struct FontHash {
    std::size_t operator()(const Font& f) const { return HashOf(f); }
};

// Turns the model's formats into the library's, one library format per distinct look.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* book) : m_book(book) {}

    lxw_format* ForCell(const CellFormat& cf, const Font& font) {
        CellLook key(cf, font);
        auto it = m_cells.find(key);
        if (it != m_cells.end()) return it->second;
        lxw_format* f = NewFontFormat(font);
        if (!f) return nullptr;
        if (!cf.numberFormat.isEmpty()) format_set_num_format(f, cf.numberFormat.toUtf8().constData());
        if (const uint8_t h = Horizontal(cf.horizontal)) format_set_align(f, h);
        if (const uint8_t v = Vertical(cf.vertical)) format_set_align(f, v);
        if (cf.wrapText) format_set_text_wrap(f);
        if (cf.shrinkToFit) format_set_shrink(f);
        SetEdge(f, cf.border(Edge::Left), format_set_left, format_set_left_color);
        SetEdge(f, cf.border(Edge::Top), format_set_top, format_set_top_color);
        SetEdge(f, cf.border(Edge::Bottom), format_set_bottom, format_set_bottom_color);
        SetEdge(f, cf.border(Edge::Right), format_set_right, format_set_right_color);
        const Border& down = cf.border(Edge::DiagonalDown);
        const Border& up = cf.border(Edge::DiagonalUp);
        // The file keeps one style and colour for both diagonals of a cell.
        if (down.IsVisible() || up.IsVisible()) {
            const Border& shown = down.IsVisible() ? down : up;
            format_set_diag_type(f, uint8_t((down.IsVisible() ? int(LXW_DIAGONAL_BORDER_DOWN) : 0) |
                                            (up.IsVisible() ? int(LXW_DIAGONAL_BORDER_UP) : 0)));
            format_set_diag_border(f, BorderStyle(shown));
            if (!shown.color.automatic) format_set_diag_color(f, shown.color.rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : shown.color.rgb);
        }
        m_cells.emplace(std::move(key), f);
        return f;
    }

    // The format of a run's font, with the run properties that a shared string gives it.
    const detail::RunFont& ForFont(const Font& font) {
        auto it = m_fonts.find(font);
        if (it != m_fonts.end()) return it->second;
        lxw_format* f = NewFontFormat(font);
        return m_fonts.emplace(font, detail::RunFont{f, f ? detail::RunProperties(*f) : QByteArray()}).first->second;
    }

private:
    lxw_format* NewFontFormat(const Font& font) {
        lxw_format* f = workbook_add_format(m_book);
        if (!f) return nullptr;
        format_set_font_name(f, font.name.toUtf8().constData());
        format_set_font_size(f, font.size);
        if (font.bold) format_set_bold(f);
        if (font.italic) format_set_italic(f);
        if (const uint8_t u = Underline(font.underline)) format_set_underline(f, u);
        if (!font.color.automatic) format_set_font_color(f, font.color.rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : font.color.rgb);
        return f;
    }

    static void SetEdge(lxw_format* f, const Border& b, void (*style)(lxw_format*, uint8_t),
                        void (*color)(lxw_format*, lxw_color_t)) {
        if (!b.IsVisible()) return;
        style(f, BorderStyle(b));
        // The library takes 0 for "no colour"; black must still be written as black.
        if (!b.color.automatic) color(f, b.color.rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(b.color.rgb));
    }

    lxw_workbook* m_book;
    std::unordered_map<CellLook, lxw_format*, CellLookHash> m_cells;
    std::unordered_map<Font, detail::RunFont, FontHash> m_fonts;
};

double NumberOf(const Variant& v) {
    switch (v.vt()) {
    case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_INT: case VT_UI1: case VT_UI2: case VT_UI4:
    case VT_UI8: case VT_UINT:
        return double(v.intBits());
    default:
        return v.realValue();
    }
}

QString Describe(lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); }

class SheetWriter {
public:
    SheetWriter(lxw_workbook* book, FormatCache& formats, RichStrings richStrings)
        : m_book(book), m_formats(formats), m_richStrings(richStrings) {}

    lxw_error Write(const Worksheet& sheet) {
        lxw_worksheet* ws = workbook_add_worksheet(m_book, sheet.Name().toUtf8().constData());
        if (!ws) return LXW_ERROR_PARAMETER_VALIDATION;
        for (const auto& [column, width] : sheet.ColumnWidths())
            Keep(worksheet_set_column(ws, lxw_col_t(column - 1), lxw_col_t(column - 1), width, nullptr));
        WriteRows(sheet, ws);
        // Merges first: the library fills a merge with blanks, which the cells below overwrite
        // with their own values and formats.
        for (const CellRange& m : sheet.MergedRanges())
            Keep(worksheet_merge_range(ws, lxw_row_t(m.top - 1), lxw_col_t(m.left - 1), lxw_row_t(m.bottom - 1),
                                       lxw_col_t(m.right - 1), "", nullptr));
        for (const auto& [pos, cell] : sheet.CellMap()) WriteCell(sheet, ws, pos.first, pos.second, cell);
        const CellRange& sel = sheet.Selection();
        if (auto frozen = sheet.FrozenAt())
            worksheet_freeze_panes(ws, lxw_row_t(frozen->first - 1), lxw_col_t(frozen->second - 1));
        if (!(sel == CellRange{}))
            worksheet_set_selection(ws, lxw_row_t(sel.top - 1), lxw_col_t(sel.left - 1), lxw_row_t(sel.bottom - 1),
                                    lxw_col_t(sel.right - 1));
        return m_first;
    }

private:
    void Keep(lxw_error e) {
        if (e != LXW_NO_ERROR && m_first == LXW_NO_ERROR) m_first = e;
    }

    void WriteRows(const Worksheet& sheet, lxw_worksheet* ws) {
        std::map<int, double> rows = sheet.RowHeights();
        for (const auto& [row, hidden] : sheet.HiddenRows())
            if (hidden) rows.emplace(row, LXW_DEF_ROW_HEIGHT);
        for (const auto& [row, height] : rows) {
            lxw_row_col_options options{};
            options.hidden = sheet.RowHidden(row) ? LXW_TRUE : LXW_FALSE;
            Keep(worksheet_set_row_opt(ws, lxw_row_t(row - 1), height, nullptr, &options));
        }
    }

    void WriteCell(const Worksheet& sheet, lxw_worksheet* ws, int row, int column, const CellData& cell) {
        const auto r = lxw_row_t(row - 1);
        const auto c = lxw_col_t(column - 1);
        const Font font = sheet.FontOf(row, column);
        const Variant& v = cell.value;
        // A text of several lines wraps, so that its lines stand one under the other.
        CellFormat cf = cell.format;
        if (v.vt() == VT_BSTR && detail::HasLineBreak(v.text()))
            cf.wrapText = true;
        lxw_format* format = m_formats.ForCell(cf, font);
        switch (v.vt()) {
        case VT_EMPTY:
        case VT_NULL:
            Keep(worksheet_write_blank(ws, r, c, format));
            return;
        case VT_BOOL:
            Keep(worksheet_write_boolean(ws, r, c, v.intBits() != 0, format));
            return;
        case VT_BSTR:
            WriteText(sheet, ws, row, column, cf, format);
            return;
        default:
            Keep(worksheet_write_number(ws, r, c, NumberOf(v), format));
            return;
        }
    }

    void WriteText(const Worksheet& sheet, lxw_worksheet* ws, int row, int column, const CellFormat& cf,
                   lxw_format* format) {
        const auto r = lxw_row_t(row - 1);
        const auto c = lxw_col_t(column - 1);
        const std::vector<TextFragment> fragments = detail::WithLineFeeds(sheet.Fragments(row, column));
        if (fragments.empty()) {
            Keep(worksheet_write_blank(ws, r, c, format));
            return;
        }
        if (fragments.size() == 1) {
            // One font for the whole text (a run may have held only a dropped carriage return).
            const TextFragment& only = fragments.front();
            lxw_format* whole = only.font == sheet.FontOf(row, column) ? format : m_formats.ForCell(cf, only.font);
            Keep(worksheet_write_string(ws, r, c, detail::TextBytes(only.text).constData(), whole));
            return;
        }
        std::vector<detail::RichRun> runs;
        runs.reserve(fragments.size());
        for (const TextFragment& f : fragments) {
            const detail::RunFont& font = m_formats.ForFont(f.font);
            if (!font.format) {
                Keep(LXW_ERROR_MEMORY_MALLOC_FAILED);
                return;
            }
            runs.push_back({detail::RunTextBytes(f.text), font});
        }
        if (m_richStrings == RichStrings::Ours && !ws->optimize)
            Keep(WriteSharedRichString(ws, r, c, detail::RichStringXml(runs), format));
        else
            Keep(WriteRichStringByLibrary(ws, r, c, runs, format));
    }

    // The library builds a rich string's XML in a temporary file of its own for every text (a
    // file created, written, read back and deleted), which costs more than all the rest of an
    // export. The same XML built here and entered in the shared strings as a rich string makes
    // the plain write below find it and refer to it, as the library's routine would.
    static lxw_error WriteSharedRichString(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const QByteArray& xml,
                                           lxw_format* format) {
        if (!lxw_get_sst_index(ws->sst, xml.constData(), LXW_TRUE)) return LXW_ERROR_MEMORY_MALLOC_FAILED;
        --ws->sst->string_count;  // the write below counts this use of the string
        // Like the library's routine, it refuses an XML longer than a cell's text may be; the
        // whole file fails then.
        return worksheet_write_string(ws, r, c, xml.constData(), format);
    }

    static lxw_error WriteRichStringByLibrary(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c,
                                              const std::vector<detail::RichRun>& runs, lxw_format* format) {
        std::vector<lxw_rich_string_tuple> tuples;
        tuples.reserve(runs.size());
        for (const detail::RichRun& run : runs)
            tuples.push_back({run.font.format, const_cast<char*>(run.text.constData())});
        std::vector<lxw_rich_string_tuple*> list;
        for (lxw_rich_string_tuple& t : tuples) list.push_back(&t);
        list.push_back(nullptr);
        return worksheet_write_rich_string(ws, r, c, list.data(), format);
    }

    lxw_workbook* m_book;
    FormatCache& m_formats;
    RichStrings m_richStrings;
    lxw_error m_first = LXW_NO_ERROR;
};

// A private folder in memory for temporary files: the session's runtime folder, else the
// shared memory folder; empty (the system's temporary folder) when neither is there.
QByteArray MemoryTempDir() {
    for (const QString& dir : {qEnvironmentVariable("XDG_RUNTIME_DIR"), QStringLiteral("/dev/shm")}) {
        const QFileInfo info(dir);
        if (!dir.isEmpty() && info.isDir() && info.isWritable())
            return QFile::encodeName(info.absoluteFilePath());
    }
    return {};
}

}  // namespace

SheetResult WriteXlsx(const Workbook& book, const QString& path) {
    return detail::WriteXlsx(book, path, RichStrings::Ours);
}

SheetResult detail::WriteXlsx(const Workbook& book, const QString& path, RichStrings richStrings) {
    const QFileInfo target(path);
    if (path.isEmpty() || target.isDir()) return SheetResult::Failed(QStringLiteral("文件名无效: %1").arg(path));
    if (!target.absoluteDir().exists())
        return SheetResult::Failed(QStringLiteral("文件夹不存在: %1").arg(target.absolutePath()));
    const QString temp = target.absoluteFilePath() + QStringLiteral(".~tmp");
    const QByteArray tempName = QFile::encodeName(temp);

    // What the file system says about the place comes first: the library only reports that
    // its file could not be created.
    if (const int refused = platform::sys::ProbeWrite(temp))
        return SheetResult::Failed(QStringLiteral("无法写入文件 %1: %2").arg(path, platform::sys::SystemErrorText(refused)));
    // The library keeps a temporary file for each part of the package (and, on its own way, for
    // every text with character runs); in a folder held in memory they cost no disk work.
    const QByteArray tempDir = MemoryTempDir();
    lxw_workbook_options options{};
    options.tmpdir = tempDir.isEmpty() ? nullptr : const_cast<char*>(tempDir.constData());
    lxw_workbook* wb = workbook_new_opt(tempName.constData(), &options);
    if (!wb) return SheetResult::Failed(QStringLiteral("无法创建工作簿: %1").arg(path));
    FormatCache formats(wb);
    lxw_error failed = LXW_NO_ERROR;
    for (int i = 1; i <= book.Count() && failed == LXW_NO_ERROR; ++i) {
        SheetWriter writer(wb, formats, richStrings);
        failed = writer.Write(book.Worksheets(i));
    }
    errno = 0;
    const lxw_error closed = workbook_close(wb);  // frees the workbook whatever happened
    const int systemError = errno;  // a full disk or a file too large shows only here
    if (failed == LXW_NO_ERROR) failed = closed;
    if (failed != LXW_NO_ERROR) {
        QFile::remove(temp);
        // The system's reason where there is one, else the library's, after a sentence.
        const QString why = systemError != 0
                                ? platform::sys::SystemErrorText(systemError)
                                : QStringLiteral("写入工作簿时出错。(详细信息:%1)").arg(Describe(failed));
        return SheetResult::Failed(QStringLiteral("无法写入文件 %1: %2").arg(path, why));
    }
    if (std::rename(tempName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        QFile::remove(temp);
        return SheetResult::Failed(QStringLiteral("无法保存文件 %1 (文件是否被其他程序打开?)").arg(path));
    }
    return {};
}

}  // namespace platform::sheet
