/*
 * Builds a driver's work items from its assignment rows and keeps the slack of each waiting item
 * current in the exchange order. Forget and ForgetAll only mark what a lesson change can have
 * moved: a whole item goes into m_Forgotten, or a single (item, slot) pair goes into m_Recheck.
 * MeasureForgotten then runs the per-slot test for just those marks and stores each answer in
 * m_Passed, so one slot can later be corrected by difference. Take stops an item waiting at once,
 * but EndBatch is what removes it from the order.
 */
#include "scheduling/engine/KeptSlacks.h"

#include <algorithm>

namespace {

// Slots compare by their codes, as the lesson tables do.
bool slotBefore(const std::pair<tagTIMESLICE, std::uint32_t>& a, const std::pair<tagTIMESLICE, std::uint32_t>& b) {
    return a.first.Code() < b.first.Code();
}

}  // namespace

// Every item starts with known false and sits in m_Forgotten, so the first MeasureForgotten tests
// each item against all slots; m_Order is sized to the row count before any item is set in it.
KeptSlacks::KeptSlacks(std::vector<tagTEACHERSUBJECT> rows, const QSet<QString>& limitedSubjects,
                       std::vector<tagTIMESLICE> partSlots, SlotTest passes)
    : m_Slots(std::move(partSlots)), m_Passes(std::move(passes)), m_Order(rows.size()) {
    // m_SlotPlaces pairs each slot with its position in m_Slots. The stable sort by code keeps
    // equal codes in their original order, so Forget can find every position sharing one code with
    // a single equal_range.
    for (size_t k = 0; k < m_Slots.size(); ++k)
        m_SlotPlaces.emplace_back(m_Slots[k], std::uint32_t(k));
    std::stable_sort(m_SlotPlaces.begin(), m_SlotPlaces.end(), slotBefore);
    // One byte per item per slot. With 3 items and 10 slots that is 30 bytes, and item 2 at slot 4
    // sits at 2*10+4 = 24.
    m_Passed.assign(rows.size() * m_Slots.size(), 0);
    m_Items.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto item = std::uint32_t(i);
        m_ByTeacher[rows[i].TeacherID].push_back(item);
        m_ByBanji[rows[i].BanjiID].push_back(item);
        if (limitedSubjects.contains(rows[i].SubjectID))
            m_ByLimitedSubject[rows[i].SubjectID].push_back(item);
        m_Items.push_back(Item{std::move(rows[i])});
        m_Forgotten.push_back(item);
    }
}

void KeptSlacks::forget(std::uint32_t item) {
    Item& it = m_Items[item];
    // An item that is already forgotten is not pushed again, so m_Forgotten holds each item at
    // most once; items no longer waiting are never queued.
    if (it.waiting && it.known) {
        it.known = false;
        m_Forgotten.push_back(item);
    }
}

void KeptSlacks::forgetEach(const Index& index, const QString& id) {
    const auto at = index.find(id);
    if (at != index.end())
        for (const std::uint32_t item : at->second)
            forget(item);
}

void KeptSlacks::ForgetAll() {
    for (size_t i = 0; i < m_Items.size(); ++i)
        forget(std::uint32_t(i));
}

void KeptSlacks::Forget(const QString& teacherID, const QString& banjiID, const QString& subjectID,
                        const tagTIMESLICE& slot) {
    forgetEach(m_ByTeacher, teacherID);
    forgetEach(m_ByBanji, banjiID);
    const auto subject = m_ByLimitedSubject.find(subjectID);
    if (subject == m_ByLimitedSubject.end())
        return;
    // slotBefore compares only codes, so the 0 paired with the searched slot does not narrow the
    // match.
    const auto [first, last] =
        std::equal_range(m_SlotPlaces.begin(), m_SlotPlaces.end(), std::make_pair(slot, std::uint32_t(0)), slotBefore);
    // Items forgotten just above through their teacher or class already have known false, so they
    // are left to the full measure instead.
    for (auto place = first; place != last; ++place)
        for (const std::uint32_t item : subject->second)
            if (m_Items[item].waiting && m_Items[item].known)
                m_Recheck.emplace_back(item, place->second);
}

bool KeptSlacks::test(std::uint32_t item, size_t slot) {
    const bool passed = m_Passes(m_Slots[slot], m_Items[item].row);
    passedAt(item, slot) = passed ? 1 : 0;
    return passed;
}

void KeptSlacks::MeasureForgotten() {
    // Single slots of items otherwise unchanged; an item measured in full below needs none.
    for (const auto& [i, slot] : m_Recheck) {
        Item& item = m_Items[i];
        // A pair whose item was forgotten after it was queued is skipped here; the item's full
        // measure below covers this slot.
        if (!item.waiting || !item.known)
            continue;
        const int before = passedAt(i, slot);
        // Adding the difference corrects the count. A slot that passed before and fails now adds 0
        // - 1 = -1; an unchanged answer adds 0.
        item.feasible += int(test(i, slot)) - before;
        m_Order.Set(i, item.feasible - item.row.Num);
    }
    m_Recheck.clear();
    // Sorting makes the items be measured in ascending item order.
    std::sort(m_Forgotten.begin(), m_Forgotten.end());
    for (const std::uint32_t i : m_Forgotten) {
        Item& item = m_Items[i];
        // An item taken since it was forgotten gets no new slack.
        if (!item.waiting)
            continue;
        item.feasible = 0;
        for (size_t slot = 0; slot < m_Slots.size(); ++slot)
            item.feasible += int(test(i, slot));
        item.known = true;
        m_Order.Set(i, item.feasible - item.row.Num);
    }
    m_Forgotten.clear();
}

void KeptSlacks::Take(size_t item) {
    m_Items[item].waiting = false;
    m_Taken.push_back(std::uint32_t(item));
}

void KeptSlacks::EndBatch() {
    for (const std::uint32_t i : m_Taken)
        m_Order.Remove(i);
    m_Taken.clear();
}
