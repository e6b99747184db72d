#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace test_support {

// What a written .xlsx says about its first worksheet, read from the package's XML (through the
// system's unzip), so that tests see what a spreadsheet program will see: cell texts and their
// character runs, styles, merges, column widths, row heights, frozen panes and the selection.
class XlsxInspector {
public:
    struct Line {
        QString style;  // "thin", …; empty: no line
        QString color;  // "FF0000AA"; empty: automatic
        bool operator==(const Line&) const = default;
    };
    struct Style {
        QString horizontal, vertical;
        bool wrap = false;
        bool shrink = false;
        Line left, right, top, bottom, diagonal;
        bool diagonalDown = false;
        QString fontName;
        double fontSize = 0;
        bool bold = false;
    };
    struct Run {
        QString text;
        QString fontName;  // empty: the cell's font
        double size = 0;
        bool bold = false;
    };
    struct Cell {
        QString text;      // a shared string's whole text, or an inline/number value as written
        std::vector<Run> runs;  // empty for a plain string
        int style = 0;
        bool isString = false;
    };

    // True when unzip is there to read the package with.
    static bool Available();

    explicit XlsxInspector(const QString& path);
    bool Ok() const { return m_ok; }

    // The raw text of one member of the package ("xl/styles.xml").
    QString Member(const QString& member) const;

    const Cell* At(const QString& ref) const;
    QString Text(const QString& ref) const;  // empty for a missing cell
    bool Has(const QString& ref) const { return At(ref) != nullptr; }
    Style StyleOf(const QString& ref) const;
    const std::map<QString, Cell>& Cells() const { return m_cells; }

    const QStringList& Merges() const { return m_merges; }
    bool IsMerged(const QString& area) const { return m_merges.contains(area); }
    std::optional<double> ColumnWidth(int column) const;  // as stored (character units + padding)
    std::optional<double> RowHeight(int row) const;
    bool RowHidden(int row) const;
    QString FrozenAt() const { return m_frozenAt; }   // the pane's top-left cell, empty when none
    QString Selection() const { return m_selection; }  // sqref of the active pane's selection

private:
    void readStyles();
    void readStrings();
    void readSheet();

    QString m_path;
    bool m_ok = false;
    std::vector<Style> m_xfs;
    std::vector<std::pair<QString, std::vector<Run>>> m_strings;
    std::map<QString, Cell> m_cells;
    QStringList m_merges;
    std::map<int, double> m_widths;
    std::map<int, double> m_heights;
    std::map<int, bool> m_hidden;
    QString m_frozenAt;
    QString m_selection;
};

// "A1" for (1, 1).
QString CellRef(int row, int column);
// "A1:C3".
QString AreaRef(int top, int left, int bottom, int right);

}  // namespace test_support
