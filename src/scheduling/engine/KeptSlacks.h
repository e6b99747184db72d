#pragma once

#include "data/Records.h"
#include "data/TimeSlice.h"
#include "scheduling/engine/ExchangeOrder.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

// The work items of an ordinary-lesson driver between its batches: one per teaching
// assignment, in the order of the driver's local table, with its slack (the slots of the
// driver at which its per-slot test passes, minus the lessons it needed). The items waiting
// are read in the exchange order of their slacks, from its end.
//
// A slack is measured again only where a lesson change can have moved it. A lesson of the
// item's teacher or class can change any of its slots (clashes, daily and weekly counts): all
// are tested again. A lesson of its subject in another class with another teacher counts
// only towards the subject's simultaneous limit at the lesson's own slot: when the subject
// has such a limit, that one slot is tested again. No other change reaches the test.
class KeptSlacks {
public:
    using SlotTest = std::function<bool(const tagTIMESLICE&, const tagTEACHERSUBJECT&)>;
    KeptSlacks(std::vector<tagTEACHERSUBJECT> rows, const QSet<QString>& limitedSubjects,
               std::vector<tagTIMESLICE> partSlots, SlotTest passes);

    // Every slack is to be measured again (an option the per-slot test reads has changed).
    void ForgetAll();
    // A lesson of this teacher, class and subject at this slot was recorded or taken back.
    void Forget(const QString& teacherID, const QString& banjiID, const QString& subjectID, const tagTIMESLICE& slot);
    // Measures again what the changes since the last call can have moved, for the items still
    // waiting.
    void MeasureForgotten();

    // The items still waiting, least slack first as the exchange order ends.
    ExchangeOrderTail::Reading FromEnd() const { return m_Order.FromEnd(); }
    const tagTEACHERSUBJECT& Row(size_t item) const { return m_Items[item].row; }
    int Slack(size_t item) const { return m_Items[item].feasible - m_Items[item].row.Num; }
    // The item has had its turn; it leaves the order at the end of the batch, so that a
    // reading in use stays valid.
    void Take(size_t item);
    void EndBatch();

private:
    struct Item {
        tagTEACHERSUBJECT row;
        int feasible = 0;
        bool known = false;
        bool waiting = true;
    };
    using Index = std::unordered_map<QString, std::vector<std::uint32_t>>;
    void forget(std::uint32_t item);
    void forgetEach(const Index& index, const QString& id);
    bool test(std::uint32_t item, size_t slot);
    std::uint8_t& passedAt(std::uint32_t item, size_t slot) { return m_Passed[size_t(item) * m_Slots.size() + slot]; }

    std::vector<Item> m_Items;
    std::vector<tagTIMESLICE> m_Slots;
    std::vector<std::pair<tagTIMESLICE, std::uint32_t>> m_SlotPlaces;  // by slot code
    SlotTest m_Passes;
    std::vector<std::uint8_t> m_Passed;  // per item, per slot: the last answer of the test
    Index m_ByTeacher, m_ByBanji;
    Index m_ByLimitedSubject;  // the items of subjects with a simultaneous limit
    std::vector<std::uint32_t> m_Forgotten;                          // items to measure, each once
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_Recheck;  // (item, slot) to test again
    std::vector<std::uint32_t> m_Taken;                              // this batch's
    ExchangeOrderTail m_Order;
};
