#pragma once

#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/variant/Variant.h"

#include <QString>

#include <map>
#include <utility>

namespace platform::sheet {

// Bounds on what an imported file may make us hold. The files come from anywhere, so a file
// that would need more is refused with a message instead of exhausting the memory. The parts of a
// zipped workbook are unpacked piece by piece as they are parsed, never whole, so what a reading
// holds is the cells' text and a few buffers.
struct ReadLimits {
    qint64 maxFileBytes = 64LL * 1024 * 1024;
    qint64 maxUnpackedBytes = 512LL * 1024 * 1024;  // the parts of a zipped workbook, as their directory declares
    // What the parts may unpack to, all together (UnpackBudget). The parser takes about a
    // second for 20 MB, whatever the markup, so a file under packRatioFrom bytes may unpack to
    // minUnpackBudget and is read or refused in about two seconds. .xlsx packs 3 to 15 times,
    // but Calc's verbose .ods markup of rows that differ little up to 80 times: 20,000 register
    // rows in 330 KB unpack to 25 MB, and some 30,000 such rows fit. A larger file may unpack
    // to maxPackRatio times its size; a file packed a thousand times is built to exhaust, not
    // to hold a sheet.
    qint64 maxPackRatio = 100;
    qint64 minUnpackBudget = 40LL * 1024 * 1024;
    qint64 packRatioFrom = 1LL * 1024 * 1024;
    // What the XML parser may hold or do for one part, judged as it reads. It must have a tag
    // (with its attributes), a comment or an instruction whole before it can read it: a number
    // format or a cell's text written as an attribute may take some megabytes.
    qint64 maxMarkupBytes = 8LL * 1024 * 1024;
    // It keeps a record for each element open at once, for each attribute of an element, and
    // for each name met until the part ends: no sheet nests its markup this deep, gives one
    // element this many attributes (LibreOffice's content root has some forty declarations),
    // or uses this many names or names this long.
    int maxNesting = 256;
    int maxAttributes = 256;
    int maxNameBytes = 1024;  // a namespace included
    int maxNames = 4096;
    // All it holds at once: a few times the longest piece of markup, and the names.
    qint64 maxParserBytes = 96LL * 1024 * 1024;
    // A number as written: a double holds 17 significant digits, and a writer adds at most a
    // sign, a point and an exponent. Longer ones cost time to convert and mean nothing more.
    qint64 maxNumberCharacters = 256;
    qint64 maxCellCharacters = 1LL << 20;  // the text of one cell, paragraphs and repeated spaces included
    qint64 maxTextCharacters = 32LL << 20;  // the texts of all cells and shared strings kept
    long long maxScannedCells = 20'000'000;         // the rectangle from A1 to the last used cell
    long long maxValues = 2'000'000;                // cells holding a value
};

// What a reading used, for callers that watch the bounds (tests, diagnostics).
struct ReadCounters {
    qint64 bytesUnpacked = 0;     // bytes unpacked from the parts of a zipped workbook, all together
    qint64 longestMarkup = 0;     // bytes of markup the XML parser held unfinished at once, at most
    qint64 parserBytes = 0;       // memory the XML parser held at once, at most
    int deepestNesting = 0;       // the most elements of a part open at once
    int mostAttributes = 0;       // the most attributes of one element
    qint64 longestNumber = 0;     // characters of the longest number (or date, time, truth value) met
    qint64 formatCharacters = 0;  // characters of number formats examined for dates
    qint64 charactersRead = 0;    // characters of cell text read (the shared strings the cells use, once)
    qint64 longestCell = 0;       // characters of the longest cell text met, also of one refused
    int partsRead = 0;            // parts of a zipped workbook opened for reading
};

// The used range of a worksheet with its values. Cells are addressed as the imports address
// them: (1, 1) is the top-left cell of the used range.
class SheetData {
public:
    // Where the used range lies on the sheet (rows and columns from 1); A1 for an empty sheet.
    const CellRange& Used() const { return m_used; }
    int RowsCount() const { return m_used.Rows(); }
    int ColumnsCount() const { return m_used.Columns(); }
    // Empty, a number (VT_R8), a text (VT_BSTR) or a boolean (VT_BOOL); empty outside the range.
    Variant Item(int row, int column) const;

    // Filling, used by the readers: `row` and `column` are the sheet's own, from 1.
    void Put(int row, int column, const Variant& value);
    // A cell that holds no value but a format of its own belongs to the used range too, as in
    // the spreadsheet programs: a sheet whose empty A1 is framed starts at A1.
    void Touch(int row, int column);
    std::size_t ValueCount() const { return m_cells.size(); }
    const std::map<std::pair<int, int>, Variant>& Values() const { return m_cells; }  // sheet positions
    void Clear() { *this = SheetData(); }

private:
    CellRange m_used;
    bool m_any = false;
    std::map<std::pair<int, int>, Variant> m_cells;
};

// The text of a cell for a text field: texts as stored, whole numbers as their digits ("1", not
// "1.00000000": a class short name or an ID that the spreadsheet took for a number), other
// numbers in their shortest exact form, booleans as TRUE/FALSE, an empty cell as "".
QString CellText(const Variant& value);

// What an import says when the first worksheet holds nothing at all.
inline constexpr char16_t kEmptySheetText[] = u"工作表是空的,没有导入任何数据。";

// What the parts of a zipped workbook of `fileBytes` may unpack to, all together (see ReadLimits).
qint64 UnpackBudget(const ReadLimits& limits, qint64 fileBytes);

// Reads the first worksheet of an .xlsx, .ods or .xls file. The kind is told from the content,
// not from the name. On failure `out` is empty and the result says why.
// `counters`, when given, says what the reading used, also when it was refused.
SheetResult ReadFirstWorksheet(const QString& path, SheetData& out, const ReadLimits& limits = {},
                               ReadCounters* counters = nullptr);

}  // namespace platform::sheet
