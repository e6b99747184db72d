#pragma once

#include "platform/sheet/ReadBuffers.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/variant/Variant.h"

#include <QString>

#include <array>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace platform::sheet {

// Bounds on what an imported file may make us hold. The files come from anywhere, so a file
// that would need more is refused with a message instead of exhausting the memory. The parts of a
// zipped workbook are unpacked piece by piece as they are parsed, never whole, so what a reading
// holds is the cells' text and a few buffers.
struct ReadLimits {
    qint64 maxFileBytes = 64LL * 1024 * 1024;
    qint64 maxUnpackedBytes = 512LL * 1024 * 1024;  // the parts of a zipped workbook, as their directory declares
    // What the parts may unpack to, all together (UnpackBudget): maxPackRatio times the file's
    // size, and minUnpackBudget whatever the size. The parser takes about a second for 20 MB,
    // whatever the markup. .xlsx packs 3 to 15 times, but Calc's .ods markup of register rows
    // that differ little packs far more: a school's register 35 to 40 times, registers of long
    // leaves (the same teachers, classes and reasons over weeks) 80 to 130 times, and rows that
    // differ in one name alone up to 165 times. No sheet packs much beyond that: a row of Calc's
    // markup is over a kilobyte, so each 258 bytes that repeat an earlier row still cost some 11
    // bits of the deflated file. A file packed a thousand times is built to exhaust, not to hold
    // a sheet. The bound grows with the size alone, so a smaller file of a kind is never refused
    // where a larger one is read.
    qint64 maxPackRatio = 200;
    qint64 minUnpackBudget = 40LL * 1024 * 1024;
    // The bytes beyond unearnedUnpackBytes (as many as minUnpackBudget) must also be earned by
    // what the reading delivers (EarnedUnpackBudget): unpackedPerValue for each value filled into
    // a cell and unpackedPerCharacter for each character of cell text read. A register Calc
    // writes holds a value for every 120 to 150 bytes of markup, other writers' sheets for fewer,
    // and a character written plainly takes 1 to 10 bytes, so a sheet stays a hundred times
    // within; markup packed to pass the floor with nothing in it (empty elements, comments) is
    // refused once it has used the floor, however well it packs. It is counted as the parts
    // unpack, ahead of what the parser has delivered by a piece at most.
    qint64 unearnedUnpackBytes = 40LL * 1024 * 1024;
    qint64 unpackedPerValue = 16 * 1024;
    qint64 unpackedPerCharacter = 16;
    // An empty cell with a format of its own (`<c r="B7" s="3"/>`, a border or a fill) delivers
    // no value, yet a register template framed far below its data holds millions of them: Excel
    // and openpyxl write every such cell, 17 to 30 bytes, and their markup packs some 16 times.
    // Such cells raise the floor: in place of unearnedUnpackBytes, unpackedPerFormattedCell for
    // each of them (each on the sheet after the one before; a cell written again earns nothing)
    // when that is more, to formattedCellsPackRatio times the file's size and
    // formattedCellsEarnAtMost at most. A file built of nothing but such cells to fill the floor
    // so raised must be some megabytes itself, and is refused after about the parsing that the
    // largest template read takes.
    qint64 unpackedPerFormattedCell = 32;
    qint64 formattedCellsPackRatio = 20;
    qint64 formattedCellsEarnAtMost = 80LL * 1024 * 1024;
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
    // The texts of all cells, each as often as a cell holds it: a text repeated over many cells
    // or a shared string that many cells name costs an import once per cell, as a text typed
    // into each would. The texts read and the shared strings kept are held to it apart.
    qint64 maxTextCharacters = 32LL << 20;
    long long maxScannedCells = 20'000'000;         // the rectangle from A1 to the last used cell
    long long maxValues = 2'000'000;                // values filled into cells, a repeated cell once per cell
    // Members of a zipped workbook, and relationships in one part of it: a workbook of one sheet
    // has a dozen or two of each, one of hundreds of sheets with pictures some hundreds. A file
    // holding more is built to make the reader keep much, not to hold a sheet.
    qint64 maxArchiveEntries = 10'000;
    // Not a bound: the pieces the parts are read in (left as they are but in tests).
    ReadBuffers buffers;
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
    qint64 charactersDelivered = 0;  // characters of the texts of the cells filled, each as often as it is filled
    long long valuesDelivered = 0;   // values filled into cells, each repeated cell counted
    long long formattedCells = 0;    // empty cells with a format of their own, each after the one before
    qint64 longestCell = 0;       // characters of the longest cell text met, also of one refused
    int partsRead = 0;            // parts of a zipped workbook opened for reading
    // What the reading keeps on the way besides the cells, each store counted:
    int archiveEntries = 0;           // members of a zipped workbook listed in its directory
    qint64 relationshipsRead = 0;     // relationships met in the parts of an .xlsx that list them
    qint64 relationshipsKept = 0;     // of them, those of the kinds the reading follows
    qint64 stringReferences = 0;      // cells naming a shared string, held until the table is read
    qint64 sharedStringsKept = 0;     // strings of a shared table kept: those that cells name
    long long formulasUncomputed = 0; // formula cells whose result the file does not hold
};

// The used range of a worksheet with its values. Cells are addressed as the imports address
// them: (1, 1) is the top-left cell of the used range.
//
// The values are kept dense, sixteen bytes a cell in sheet order, as a sheet of two million
// values must fit beside the program: a number or a truth value in the cell itself, a text as
// its place in a table of texts. A text that many cells hold (a repeated cell, a shared string)
// is one entry of that table, shared by all of them. Cells may be filled in any order; the first
// lookup after filling puts them in order and indexes the rows. Lookups are meant for one thread.
class SheetData {
public:
    // Where the used range lies on the sheet (rows and columns from 1); A1 for an empty sheet.
    const CellRange& Used() const { return m_used; }
    int RowsCount() const { return m_used.Rows(); }
    int ColumnsCount() const { return m_used.Columns(); }
    // Empty, a number (VT_R8), a text (VT_BSTR) or a boolean (VT_BOOL); empty outside the range.
    Variant Item(int row, int column) const;

    // Filling, used by the readers: `row` and `column` are the sheet's own, from 1, within its
    // size (kMaxRows, kMaxColumns). A value put again at a position replaces the one before.
    void Put(int row, int column, const Variant& value);
    // A cell that holds no value but a format of its own belongs to the used range too, as in
    // the spreadsheet programs: a sheet whose empty A1 is framed starts at A1.
    void Touch(int row, int column);
    // A text that cells put with PutText hold, kept once however many they are; its place in
    // the table of texts.
    quint32 AddText(const QString& text);
    void PutText(int row, int column, quint32 slot);
    // A cell whose text is read later (a shared string, read after the cells that name it): it
    // holds `key` until ResolveLater gives each key its place in the table of texts. Nothing
    // is kept per key, only the key in the cell.
    void PutLater(int row, int column, quint32 key);
    void ResolveLater(const std::function<quint32(quint32 key)>& slotOf);
    // A formula cell whose result the file does not hold: it belongs to the used range, holds
    // no value, and is listed (sheet positions, in the order met).
    void PutUncomputed(int row, int column);
    const std::vector<std::pair<int, int>>& Uncomputed() const { return m_uncomputed; }
    // The cells holding a value.
    std::size_t ValueCount() const;
    // The values at their sheet positions (row, column), in sheet order; made on each call.
    std::vector<std::pair<std::pair<int, int>, Variant>> Values() const;
    void Clear() { *this = SheetData(); }

private:
    enum Kind : quint16 { kNumber, kText, kTruth, kOther, kLater };
    struct Cell {
        quint32 row;
        quint16 column;
        quint16 kind;
        union {
            double number;  // kNumber
            quint32 slot;   // kText: m_texts, kOther: m_others, kTruth: 0 or 1, kLater: the key
        };
        quint64 Key() const { return quint64(row) << 16 | column; }
    };
    static_assert(sizeof(Cell) == 16);
    quint32 TextSlot(const QString& text);
    void Add(const Cell& cell);
    Variant ValueOf(const Cell& cell) const;
    // Puts the cells in sheet order, the last value put at a position kept, and indexes the rows.
    void Order() const;

    CellRange m_used;
    bool m_any = false;
    // In blocks, not one array: an array grown to millions of cells is copied and its memory
    // touched anew at every growth, which costs more than the cells themselves.
    mutable std::deque<Cell> m_cells;
    mutable bool m_ordered = true;                   // in sheet order, one value a position
    mutable std::vector<quint32> m_rowStarts;         // the first cell of each used row, and the end
    std::deque<QString> m_texts;
    std::deque<Variant> m_others;                     // values of other types, as put
    std::vector<std::pair<int, int>> m_uncomputed;    // formula cells without their result
    std::array<quint32, 64> m_recentTexts{};          // slots of texts just put, by where their characters lie
};

// The text of a cell for a text field: texts as stored, whole numbers as their digits ("1", not
// "1.00000000": a class short name or an ID that the spreadsheet took for a number), other
// numbers in their shortest exact form, booleans as TRUE/FALSE, an empty cell as "".
QString CellText(const Variant& value);

// What an import says when the first worksheet holds nothing at all.
inline constexpr char16_t kEmptySheetText[] = u"工作表是空的,没有导入任何数据。";

// What the parts of a zipped workbook of `fileBytes` may unpack to, all together (see ReadLimits).
qint64 UnpackBudget(const ReadLimits& limits, qint64 fileBytes);
// What they may unpack to once the reading has delivered what `counters` hold, the file being
// `fileBytes` long (see ReadLimits).
qint64 EarnedUnpackBudget(const ReadLimits& limits, const ReadCounters& counters, qint64 fileBytes);

// Reads the first worksheet of an .xlsx, .ods or .xls file. The kind is told from the content,
// not from the name. On failure `out` is empty and the result says why.
// `counters`, when given, says what the reading used, also when it was refused.
SheetResult ReadFirstWorksheet(const QString& path, SheetData& out, const ReadLimits& limits = {},
                               ReadCounters* counters = nullptr);

}  // namespace platform::sheet
