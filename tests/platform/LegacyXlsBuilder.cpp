/*
 * Serializes the builder's cells, blanks, formulas and settings into BIFF records and wraps them
 * in a compound document. Build writes the globals substream first, then the sheet's, and joins
 * them into one workbook stream. It then lets the optional encryptor rewrite that stream in place
 * and pads it to whole 512-byte sectors. The container is laid out as header, allocation-table
 * sectors, the stream's sectors, then one directory sector, so every sector number is known before
 * anything is written.
 */
#include "LegacyXlsBuilder.h"

#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace {

// Writes the low 16 bits of v, low byte first; higher bits are dropped, so callers pass values
// that fit.
void U16(QByteArray& b, std::uint32_t v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
// Low half first, so 0x00012345 becomes the bytes 45 23 01 00.
void U32(QByteArray& b, std::uint32_t v) {
    U16(b, v & 0xFFFF);
    U16(b, v >> 16);
}
// A BIFF record is its type, its body length and the body; the length has only 16 bits, so bodies
// stay under 65,536 bytes, and the SST keeps to that by splitting at 8,224.
void Record(QByteArray& stream, std::uint16_t type, const QByteArray& body) {
    U16(stream, type);
    U16(stream, std::uint32_t(body.size()));
    stream.append(body);
}
// kind is the substream code the caller passes for the globals or the worksheet; biff5 chooses
// only the version word, and the rest of the body is the same for both.
QByteArray Bof(std::uint16_t kind, bool biff5) {
    QByteArray b;
    U16(b, biff5 ? 0x0500 : 0x0600);
    U16(b, kind);
    U16(b, 0x0DBB);
    U16(b, 0x07CC);
    U32(b, 0);
    U32(b, 0x06);
    return b;
}
// The number format of the workbook's own that a cell format may name.
constexpr std::uint32_t kOwnFormat = 164;

// Cell formats: the fifteen style formats and one cell format that every cell uses.
QByteArray Xf(bool style, std::uint32_t format = 0) {
    QByteArray b;
    U16(b, 0);                                    // font
    U16(b, format);                               // number format: General or the workbook's own
    U16(b, style ? 0xFFF5 : 0x0001);              // style flag / parent
    // Fourteen zero bytes end the body, making each cell-format record 20 bytes long.
    b.append(QByteArray(14, '\0'));
    return b;
}

}  // namespace

QByteArray LegacyXlsBuilder::Build() const {
    QByteArray globals;
    Record(globals, 0x0809, Bof(0x0005, m_biff5));
    // Each Encrypted call adds one FILEPASS straight after BOF; the encryptor leaves every record
    // up to and including the first FILEPASS in the clear.
    for (const QByteArray& filePass : m_filePasses) Record(globals, 0x002F, filePass);
    QByteArray codepage;
    U16(codepage, m_codePage);
    Record(globals, 0x0042, codepage);
    QByteArray datemode;
    U16(datemode, m_date1904 ? 1 : 0);
    Record(globals, 0x0022, datemode);
    // Written only in the Excel 97 form: index kOwnFormat, the character count, the option byte,
    // then UTF-16 units.
    if (!m_format.isEmpty() && !m_biff5) {
        QByteArray format;
        U16(format, kOwnFormat);
        U16(format, std::uint32_t(m_format.size()));
        format.append(char(0x01));  // UTF-16
        for (QChar ch : m_format) U16(format, ch.unicode());
        Record(globals, 0x041E, format);
    }
    // One font body, recorded five times below; its name is the five one-byte characters of Arial
    // behind a length byte and an option byte.
    QByteArray font;
    U16(font, 200);
    U16(font, 0);
    U16(font, 0x7FFF);
    U16(font, 400);
    U16(font, 0);
    font.append(char(0));
    font.append(char(0));
    font.append(char(0));
    font.append(char(0));
    font.append(char(5));
    font.append(char(0));
    font.append(QByteArray("Arial", 5));
    for (int i = 0; i < 5; ++i) Record(globals, 0x0031, font);
    for (int i = 0; i < 15; ++i) Record(globals, 0x00E0, Xf(true));
    // The fifteen style formats take indexes 0 to 14, so this cell format is index 15, the value
    // every cell, blank and formula record below writes.
    Record(globals, 0x00E0, Xf(false, m_format.isEmpty() ? 0 : kOwnFormat));

    // Distinct texts in order of first use; a text's position here is the index its Excel 97 cell
    // writes.
    std::vector<QString> strings;
    for (const Cell& c : m_cells)
        if (c.isText && std::find(strings.begin(), strings.end(), c.text) == strings.end()) strings.push_back(c.text);
    // The table in records of at most 8,224 bytes, as Excel writes it: the SST, then CONTINUE
    // records; a text split between two goes on with its option byte again.
    std::vector<QByteArray> sst(1);
    // Total and unique counts, both including the unused strings; the cells' texts are already
    // deduplicated, so the two agree.
    U32(sst[0], std::uint32_t(strings.size() + std::size_t(m_unusedStrings)));
    U32(sst[0], std::uint32_t(strings.size() + std::size_t(m_unusedStrings)));
    // Bytes still free in the current record, out of 8,224.
    const auto room = [&sst] { return 8224 - sst.back().size(); };
    for (const QString& s : strings) {
        // A string starts only where its length, option byte and first character fit in 5 bytes;
        // otherwise a CONTINUE record begins.
        if (room() < 5) sst.emplace_back();
        U16(sst.back(), std::uint32_t(s.size()));
        sst.back().append(char(0x01));  // UTF-16
        for (QChar ch : s) {
            // With 7 bytes free, a three-character text puts its length, option byte and two
            // characters here, and the third after a fresh option byte in a new CONTINUE.
            if (room() < 2) sst.emplace_back(1, char(0x01));
            U16(sst.back(), ch.unicode());
        }
    }
    for (int i = 0; i < m_unusedStrings; ++i) {
        // Each unused string takes 4 bytes (length 1, option 0, one byte) and is never split; its
        // letters cycle from a to z.
        if (room() < 4) sst.emplace_back();
        U16(sst.back(), 1);
        sst.back().append(char(0x00));  // one byte a character
        sst.back().append(char('a' + i % 26));
    }
    qsizetype sstSize = 0;
    // Each record adds its 4-byte header to the size.
    for (const QByteArray& r : sst) sstSize += 4 + r.size();
    // Excel 5 and 95 have no shared strings: texts stand in their cells, in the code page.
    QStringEncoder encoder(("windows-" + QByteArray::number(m_codePage)).constData());

    // The sheet's position goes into its BOUNDSHEET record, written before the SST and EOF.
    const QByteArray sheetName("Sheet1");
    // Header 4, position 4, two flag bytes, the name length (plus an option byte in Excel 97) and
    // the name: for Sheet1 in Excel 97 that is 4+4+2+2+6 = 18.
    const int boundsheetSize = 4 + 4 + 2 + (m_biff5 ? 1 : 2) + int(sheetName.size());
    // The sheet begins after the globals written so far, this record, the SST records (Excel 97
    // only) and the empty EOF record's 4 bytes, so no globals record may be added after this
    // point.
    const std::uint32_t sheetOffset =
        std::uint32_t(globals.size() + boundsheetSize + (m_biff5 ? 0 : sstSize) + 4);
    QByteArray boundsheet;
    U32(boundsheet, sheetOffset);
    boundsheet.append(char(0));
    boundsheet.append(char(0));
    boundsheet.append(char(sheetName.size()));
    if (!m_biff5) boundsheet.append(char(0));
    boundsheet.append(sheetName);
    Record(globals, 0x0085, boundsheet);
    if (!m_biff5)
        for (std::size_t i = 0; i < sst.size(); ++i) Record(globals, i == 0 ? 0x00FC : 0x003C, sst[i]);
    Record(globals, 0x000A, {});

    QByteArray sheet;
    Record(sheet, 0x0809, Bof(0x0010, m_biff5));
    // Undeclared sizes come from the cells and blanks, so a cell in row 2 and a blank in row 5
    // give 6 rows; the blank loops test the members because rows and columns may already have
    // grown.
    std::uint32_t rows = m_rows;
    std::uint16_t columns = m_columns;
    if (rows == 0)
        for (const Cell& c : m_cells) rows = std::max<std::uint32_t>(rows, std::uint32_t(c.row + 1));
    if (m_rows == 0)
        for (const Blanks& b : m_blanks) rows = std::max<std::uint32_t>(rows, std::uint32_t(b.row + 1));
    if (columns == 0)
        for (const Cell& c : m_cells) columns = std::max<std::uint16_t>(columns, std::uint16_t(c.column + 1));
    if (m_columns == 0)
        for (const Blanks& b : m_blanks) columns = std::max<std::uint16_t>(columns, std::uint16_t(b.last + 1));
    QByteArray dimension;
    // Excel 5 stores the row bounds in 16 bits and Excel 97 in 32, each as the first row and one
    // past the last; the columns follow the same way, then a zero.
    if (m_biff5) {
        U16(dimension, 0);
        U16(dimension, rows);
    } else {
        U32(dimension, 0);
        U32(dimension, rows);
    }
    U16(dimension, 0);
    U16(dimension, columns);
    U16(dimension, 0);
    Record(sheet, 0x0200, dimension);
    if (m_uncalced) Record(sheet, 0x005E, QByteArray(2, '\0'));
    for (const FormulaCell& f : m_formulas) {
        QByteArray body;
        U16(body, std::uint32_t(f.row));
        U16(body, std::uint32_t(f.column));
        // Format 15, then the cached result's 8 bytes, the option flags and four zero bytes.
        U16(body, 15);
        char bytes[8];
        std::memcpy(bytes, &f.cached, 8);
        body.append(bytes, 8);
        U16(body, f.flags);
        U32(body, 0);
        // The expression: the number 1 (tNum).
        U16(body, 9);
        // The 9 bytes are this token byte and the 8-byte number that follows it.
        body.append(char(0x1F));
        const double one = 1;
        std::memcpy(bytes, &one, 8);
        body.append(bytes, 8);
        Record(sheet, 0x0006, body);
    }
    for (const Cell& c : m_cells) {
        QByteArray body;
        U16(body, std::uint32_t(c.row));
        U16(body, std::uint32_t(c.column));
        U16(body, 15);
        // Excel 5 keeps a text in its own cell as code-page bytes behind a 16-bit byte count.
        if (c.isText && m_biff5) {
            const QByteArray bytes = encoder.encode(c.text);
            U16(body, std::uint32_t(bytes.size()));
            body.append(bytes);
            Record(sheet, 0x0204, body);
        } else if (c.isText) {
            // strings holds every cell text by construction, so the search always finds it.
            U32(body, std::uint32_t(std::find(strings.begin(), strings.end(), c.text) - strings.begin()));
            Record(sheet, 0x00FD, body);
        } else {
            char bytes[8];
            std::memcpy(bytes, &c.number, 8);
            body.append(bytes, 8);
            Record(sheet, 0x0203, body);
        }
    }
    for (const Blanks& b : m_blanks) {
        QByteArray body;
        U16(body, std::uint32_t(b.row));
        U16(body, std::uint32_t(b.first));
        // One format word per column from first to last inclusive; several columns end with the
        // last one, so first 1 and last 3 give row, 1, 15, 15, 15, 3.
        for (int c = b.first; c <= b.last; ++c) U16(body, 15);
        if (b.first == b.last) {
            Record(sheet, 0x0201, body);
        } else {
            U16(body, std::uint32_t(b.last));
            Record(sheet, 0x00BE, body);
        }
    }
    Record(sheet, 0x000A, {});

    QByteArray workbook = globals + sheet;
    // The encryptor sees only the records, before any padding, so the padding zeros stay
    // unencrypted.
    if (m_encrypt) m_encrypt(workbook);
    // Streams under 4096 bytes would live in the mini stream; padding keeps to plain sectors.
    if (workbook.size() < 4096) workbook.append(QByteArray(4096 - workbook.size(), '\0'));
    // The declared size includes the padding to 4096 bytes but not the rounding to whole sectors
    // below.
    const std::uint32_t streamSize = std::uint32_t(workbook.size());
    const int streamSectors = int((workbook.size() + 511) / 512);
    workbook.append(QByteArray(streamSectors * 512 - workbook.size(), '\0'));

    // Sectors 0..f-1: the allocation table (128 sectors each, up to the header's 109); f..: the
    // workbook stream; then the directory.
    const std::uint32_t endOfChain = 0xFFFFFFFE, freeSector = 0xFFFFFFFF, noStream = 0xFFFFFFFF;
    int fatSectors = 1;
    while (fatSectors * 128 < fatSectors + streamSectors + 1) ++fatSectors;
    const std::uint32_t firstStreamSector = std::uint32_t(fatSectors);
    const std::uint32_t dirSector = std::uint32_t(fatSectors + streamSectors);
    QByteArray header;
    header.append(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    header.append(QByteArray(16, '\0'));
    U16(header, 0x003E);
    U16(header, 0x0003);
    U16(header, 0xFFFE);
    U16(header, 0x0009);
    U16(header, 0x0006);
    header.append(QByteArray(6, '\0'));
    U32(header, 0);
    U32(header, std::uint32_t(fatSectors));
    U32(header, dirSector);
    U32(header, 0);
    U32(header, 0x1000);
    U32(header, endOfChain);
    U32(header, 0);
    U32(header, endOfChain);
    U32(header, 0);
    // The header's slots name allocation sectors 0 to fatSectors-1, and the rest are marked free.
    for (int i = 0; i < 109; ++i) U32(header, i < fatSectors ? std::uint32_t(i) : freeSector);

    QByteArray fat;
    for (int i = 0; i < fatSectors; ++i) U32(fat, 0xFFFFFFFD);
    // Each stream sector points to the next and the last ends the chain: with one allocation
    // sector and 8 stream sectors, sectors 1 to 7 hold 2 to 8 and sector 8 holds the end. The
    // entry after them is the directory's one-sector chain.
    for (int i = 1; i <= streamSectors; ++i)
        U32(fat, i == streamSectors ? endOfChain : firstStreamSector + std::uint32_t(i));
    U32(fat, endOfChain);
    while (fat.size() < fatSectors * 512) U32(fat, freeSector);

    // Builds a 128-byte entry: the UTF-16 name padded to 64 bytes, its byte length with the
    // terminator ((8+1)×2 = 18 for Workbook), type, a byte of 1, no siblings, the child, 36 zero
    // bytes, start sector, size and a zero high word.
    auto entry = [&](const QString& name, char type, std::uint32_t child, std::uint32_t start, std::uint32_t size) {
        QByteArray e;
        for (QChar ch : name) U16(e, ch.unicode());
        e.append(QByteArray(64 - e.size(), '\0'));
        U16(e, name.isEmpty() ? 0 : std::uint32_t((name.size() + 1) * 2));
        e.append(type);
        e.append(char(1));
        U32(e, noStream);
        U32(e, noStream);
        U32(e, child);
        e.append(QByteArray(16 + 4 + 16, '\0'));
        U32(e, start);
        U32(e, size);
        U32(e, 0);
        return e;
    };
    // The root has no stream of its own and names entry 1, the workbook stream, as its child; two
    // empty entries fill out the directory's 512-byte sector.
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, endOfChain, 0) +
                           entry(!m_streamName.isEmpty() ? m_streamName : m_biff5 ? QStringLiteral("Book") : QStringLiteral("Workbook"),
                                 2, noStream, firstStreamSector, streamSize) +
                           entry(QString(), 0, noStream, 0, 0) + entry(QString(), 0, noStream, 0, 0);
    // Concatenated in sector order: the header, then sector 0 onwards.
    return header + fat + workbook + directory;
}
