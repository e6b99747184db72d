#pragma once

#include "platform/sheet/SheetFiller.h"

#include <vector>

namespace platform::sheet::detail {

// The strings of a shared table that the cells name before the table is read (an .xlsx sheet
// is read before its table, an .xls table is read after its sheet), so that only the strings
// some cell names are kept. What is held until then is the index each naming cell names, four
// bytes a cell, counted with the cell as a value: nothing is kept per index, and an index the
// table cannot hold is refused as soon as a cell names it.
class SharedStrings {
public:
    explicit SharedStrings(SheetFiller& filler) : m_filler(filler) {}
    // The table holds at most `count` strings; a cell naming one beyond is refused, with `why`
    // when given (a table missing from the file says so).
    void Bound(qint64 count, const QString& why = {}) {
        m_bound = count;
        m_beyond = why;
    }
    // The cell at (row, column), from 0, holds string `index` of the table.
    void Name(long long row, long long column, qint64 index);
    bool Any() const { return !m_named.empty(); }
    // The table is then read in its order: Wanted says whether string `index` is named by a
    // cell, Give keeps the string Wanted last said was, and Done whether every one is given.
    bool Wanted(quint32 index);
    void Give(const QString& text);
    bool Done() const { return m_sorted && m_at == m_named.size(); }
    // Puts the strings given into their cells; refused when a cell names one the table lacks.
    void Finish();

private:
    void Sort();
    SheetFiller& m_filler;
    qint64 m_bound = 0;
    QString m_beyond;
    std::vector<quint32> m_named;  // one per naming cell; sorted once the table is read
    bool m_sorted = false;
    std::size_t m_at = 0;          // the first of m_named not given yet
    std::vector<quint32> m_slots;  // where each string given is kept, in the table's order
};

// What a reading says of a cell naming a string its table does not hold.
QString BadSharedIndex();

}  // namespace platform::sheet::detail
