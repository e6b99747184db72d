#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Builds a small legacy .xls file (one worksheet in a compound document), so that the reader
// of that format can be tested without a program that writes it.
class LegacyXlsBuilder {
public:
    // Cells are 0-based here, as in the file.
    void Text(int row, int column, const QString& text) { m_cells.push_back({row, column, 0, text, true}); }
    void Number(int row, int column, double value) { m_cells.push_back({row, column, value, {}, false}); }
    // The sheet's declared size; by default just around the cells.
    void DeclareDimensions(std::uint32_t rows, std::uint16_t columns) {
        m_rows = rows;
        m_columns = columns;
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
    std::vector<Cell> m_cells;
    std::uint32_t m_rows = 0;
    std::uint16_t m_columns = 0;
};
