#include "platform/sheet/XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace platform::sheet {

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

std::string FontKey(const Font& f) {
    return QStringLiteral("%1|%2|%3%4|%5|%6")
        .arg(f.name)
        .arg(f.size)
        .arg(int(f.bold))
        .arg(int(f.italic))
        .arg(f.underline)
        .arg(f.color.automatic ? -1 : qint64(f.color.rgb))
        .toStdString();
}

std::string BorderKey(const Border& b) {
    if (!b.IsVisible()) return "-";
    return std::to_string(b.lineStyle) + ':' + std::to_string(b.weight) + ':' +
           (b.color.automatic ? std::string("a") : std::to_string(b.color.rgb));
}

// Turns the model's formats into the library's, one library format per distinct look.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* book) : m_book(book) {}

    lxw_format* ForCell(const CellFormat& cf, const Font& font) {
        std::string key = FontKey(font) + '#' + cf.numberFormat.toStdString() + '#' + std::to_string(cf.horizontal) +
                          ',' + std::to_string(cf.vertical) + ',' + std::to_string(int(cf.wrapText)) +
                          std::to_string(int(cf.shrinkToFit));
        for (const Border& b : cf.borders) key += '#' + BorderKey(b);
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
        m_cells.emplace(key, f);
        return f;
    }

    lxw_format* ForFont(const Font& font) {
        const std::string key = FontKey(font);
        auto it = m_fonts.find(key);
        if (it != m_fonts.end()) return it->second;
        lxw_format* f = NewFontFormat(font);
        m_fonts.emplace(key, f);
        return f;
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
    std::map<std::string, lxw_format*> m_cells;
    std::map<std::string, lxw_format*> m_fonts;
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

// A text that itself looks like the format's _xHHHH_ escape would come back as that character;
// escaping its underscore keeps it as typed. The library escapes the control characters.
QByteArray TextBytes(const QString& text) {
    static const QRegularExpression escape(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    if (!text.contains(QLatin1String("_x"))) return text.toUtf8();
    QString copy = text;
    return copy.replace(escape, QStringLiteral("_x005F_\\1")).toUtf8();
}

QString Describe(lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); }

class SheetWriter {
public:
    SheetWriter(lxw_workbook* book, FormatCache& formats) : m_book(book), m_formats(formats) {}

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
        lxw_format* format = m_formats.ForCell(cell.format, font);
        const Variant& v = cell.value;
        switch (v.vt()) {
        case VT_EMPTY:
        case VT_NULL:
            Keep(worksheet_write_blank(ws, r, c, format));
            return;
        case VT_BOOL:
            Keep(worksheet_write_boolean(ws, r, c, v.intBits() != 0, format));
            return;
        case VT_BSTR:
            WriteText(sheet, ws, row, column, cell, format);
            return;
        default:
            Keep(worksheet_write_number(ws, r, c, NumberOf(v), format));
            return;
        }
    }

    void WriteText(const Worksheet& sheet, lxw_worksheet* ws, int row, int column, const CellData& cell,
                   lxw_format* format) {
        const auto r = lxw_row_t(row - 1);
        const auto c = lxw_col_t(column - 1);
        const std::vector<TextFragment> fragments = sheet.Fragments(row, column);
        if (fragments.empty()) {
            Keep(worksheet_write_blank(ws, r, c, format));
            return;
        }
        if (fragments.size() == 1) {
            Keep(worksheet_write_string(ws, r, c, TextBytes(cell.value.text()).constData(), format));
            return;
        }
        std::vector<QByteArray> texts;
        std::vector<lxw_rich_string_tuple> tuples;
        texts.reserve(fragments.size());
        tuples.reserve(fragments.size());
        for (const TextFragment& f : fragments) {
            texts.push_back(TextBytes(f.text));
            tuples.push_back({m_formats.ForFont(f.font), const_cast<char*>(texts.back().constData())});
        }
        std::vector<lxw_rich_string_tuple*> list;
        for (lxw_rich_string_tuple& t : tuples) list.push_back(&t);
        list.push_back(nullptr);
        Keep(worksheet_write_rich_string(ws, r, c, list.data(), format));
    }

    lxw_workbook* m_book;
    FormatCache& m_formats;
    lxw_error m_first = LXW_NO_ERROR;
};

}  // namespace

SheetResult WriteXlsx(const Workbook& book, const QString& path) {
    const QFileInfo target(path);
    if (path.isEmpty() || target.isDir()) return SheetResult::Failed(QStringLiteral("文件名无效: %1").arg(path));
    if (!target.absoluteDir().exists())
        return SheetResult::Failed(QStringLiteral("文件夹不存在: %1").arg(target.absolutePath()));
    const QString temp = target.absoluteFilePath() + QStringLiteral(".~tmp");
    const QByteArray tempName = QFile::encodeName(temp);

    // What the file system says about the place comes first: the library only reports that
    // its file could not be created.
    {
        QFile probe(temp);
        if (!probe.open(QIODevice::WriteOnly))
            return SheetResult::Failed(QStringLiteral("无法写入文件 %1: %2").arg(path, probe.errorString()));
        probe.close();
        probe.remove();
    }
    lxw_workbook* wb = workbook_new(tempName.constData());
    if (!wb) return SheetResult::Failed(QStringLiteral("无法创建工作簿: %1").arg(path));
    FormatCache formats(wb);
    lxw_error failed = LXW_NO_ERROR;
    for (int i = 1; i <= book.Count() && failed == LXW_NO_ERROR; ++i) {
        SheetWriter writer(wb, formats);
        failed = writer.Write(book.Worksheets(i));
    }
    errno = 0;
    const lxw_error closed = workbook_close(wb);  // frees the workbook whatever happened
    const int systemError = errno;  // a full disk or a file too large shows only here
    if (failed == LXW_NO_ERROR) failed = closed;
    if (failed != LXW_NO_ERROR) {
        QFile::remove(temp);
        QString why = Describe(failed);
        if (systemError != 0) why += QStringLiteral(" (%1)").arg(qt_error_string(systemError));
        return SheetResult::Failed(QStringLiteral("无法写入文件 %1: %2").arg(path, why));
    }
    if (std::rename(tempName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        QFile::remove(temp);
        return SheetResult::Failed(QStringLiteral("无法保存文件 %1 (文件是否被其他程序打开?)").arg(path));
    }
    return {};
}

}  // namespace platform::sheet
