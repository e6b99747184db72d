/*
 * Keeps a shared string only if some cell names it. Name records each naming cell's index after
 * checking it against Bound. The table is then read in order: Wanted tells whether an index is
 * next in the sorted list, and Give stores that string once and charges it for every cell naming
 * it. Finish refuses names still unmet and maps each key to its kept slot.
 */
#include "platform/sheet/SharedStrings.h"

#include <algorithm>

namespace platform::sheet::detail {

QString BadSharedIndex() { return QStringLiteral("文件已损坏(共享文字的序号无效)"); }

void SharedStrings::Name(long long row, long long column, qint64 index) {
    if (index < 0 || index >= m_bound) throw ReadRefused(m_beyond.isEmpty() ? BadSharedIndex() : m_beyond);
    m_filler.PutLater(row, column, quint32(index));
    m_named.push_back(quint32(index));
    m_filler.Counters().stringReferences = qint64(m_named.size());
}

void SharedStrings::Sort() {
    if (m_sorted) return;
    std::sort(m_named.begin(), m_named.end());
    m_sorted = true;
}

bool SharedStrings::Wanted(quint32 index) {
    Sort();
    return m_at < m_named.size() && m_named[m_at] == index;
}

void SharedStrings::Give(const QString& text) {
    const quint32 index = m_named[m_at];
    const std::size_t from = m_at;
    while (m_at < m_named.size() && m_named[m_at] == index) ++m_at;
    m_filler.Text(text.size(), text.size());
    m_slots.push_back(m_filler.GiveText(text, qint64(m_at - from)));
    ++m_filler.Counters().sharedStringsKept;
}

void SharedStrings::Finish() {
    Sort();
    if (m_at < m_named.size()) throw ReadRefused(BadSharedIndex());
    m_named.erase(std::unique(m_named.begin(), m_named.end()), m_named.end());
    m_filler.Out().ResolveLater([this](quint32 key) {
        // Slots are in unique sorted order, so key 7 in {3,7} resolves to m_slots[1].
        return m_slots[std::size_t(std::lower_bound(m_named.begin(), m_named.end(), key) - m_named.begin())];
    });
    m_named = {};
    m_slots = {};
}

}  // namespace platform::sheet::detail
