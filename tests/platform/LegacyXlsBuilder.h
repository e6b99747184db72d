#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Builds a small legacy .xls file (one worksheet in a compound document), so that the reader
// of that format can be tested without a program that writes it.
class LegacyXlsBuilder {
public:
    // Cells are 0-based here, as in the file.
    void Text(int row, int column, const QString& text) { m_cells.push_back({row, column, 0, text, true}); }
    void Number(int row, int column, double value) { m_cells.push_back({row, column, value, {}, false}); }
    // A cell with a format but no value (a BLANK record), or a row of them (MULBLANK).
    void Blank(int row, int column, int lastColumn = -1) { m_blanks.push_back({row, column, lastColumn < 0 ? column : lastColumn}); }
    // Writes the format of Excel 5 and 95 instead of Excel 97: texts as bytes in `codePage`
    // (936 for simplified Chinese), in a stream named Book.
    void Biff5(std::uint16_t codePage) {
        m_biff5 = true;
        m_codePage = codePage;
    }
    // The name of the workbook's stream in the compound document (Workbook by default).
    void StreamName(const QString& name) { m_streamName = name; }
    // The sheet's declared size; by default just around the cells.
    void DeclareDimensions(std::uint32_t rows, std::uint16_t columns) {
        m_rows = rows;
        m_columns = columns;
    }
    // A formula cell holding the number `cached` as its result, with the FORMULA record's option
    // flags (0x0002 marks it to be computed when the file is opened).
    void Formula(int row, int column, double cached, std::uint16_t flags = 0) {
        m_formulas.push_back({row, column, cached, flags});
    }
    // An UNCALCED record in the sheet: its formulas were saved without being computed.
    void Uncalced() { m_uncalced = true; }
    // `count` strings of one character in the shared table after the cells' own, named by no cell.
    void UnusedStrings(int count) { m_unusedStrings = count; }
    // Dates counted from 1904, and a number format of the workbook's own that every cell uses.
    void Date1904() { m_date1904 = true; }
    void NumberFormat(const QString& code) { m_format = code; }
    // A FILEPASS record with `filePass` as its data after the workbook's BOF (one for each
    // call), and what encrypts the whole workbook stream in place before it is stored.
    void Encrypted(const QByteArray& filePass, std::function<void(QByteArray&)> encrypt) {
        m_filePasses.push_back(filePass);
        m_encrypt = std::move(encrypt);
    }
    QByteArray Build() const;

private:
    struct Cell {
        int row;
        int column;
        double number;
        QString text;
        bool isText;
    };
    struct Blanks {
        int row;
        int first;
        int last;
    };
    struct FormulaCell {
        int row;
        int column;
        double cached;
        std::uint16_t flags;
    };
    std::vector<Cell> m_cells;
    std::vector<FormulaCell> m_formulas;
    bool m_uncalced = false;
    int m_unusedStrings = 0;
    std::vector<Blanks> m_blanks;
    bool m_biff5 = false;
    std::uint16_t m_codePage = 1200;
    QString m_streamName;
    std::uint32_t m_rows = 0;
    std::uint16_t m_columns = 0;
    bool m_date1904 = false;
    QString m_format;
    std::vector<QByteArray> m_filePasses;
    std::function<void(QByteArray&)> m_encrypt;
};
