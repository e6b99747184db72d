/*
 * Builds the randomised order in which an engine tries slots. Admitted slots are sorted into
 * preference groups by the states of their parties, each group is shuffled by random keys, and the
 * result is stored so that the first choice stands last. Helpers keep a TS_LONG list in descending
 * key order and find slots by code. CandidateSequence turns the stored order into the walk an
 * engine takes.
 */
#include "scheduling/engine/CandidateOrder.h"

#include "platform/sys/CRand.h"
#include "platform/sys/Clock.h"

#include <algorithm>

// A linear scan that stops at the first key less than or equal to the new one, so the new item
// lands before older equal keys. For keys 9, 5, 5, a new 5 goes in at index 1.
int InsertCandidateSlot(std::vector<TS_LONG>& list, const TS_LONG& item) {
    const auto at = std::find_if(list.begin(), list.end(), [&](const TS_LONG& e) { return e.key <= item.key; });
    const auto index = at - list.begin();
    list.insert(at, item);
    return int(index);
}

// Reversing first and then sorting stably by descending key reproduces the insertion order: among
// equal keys the later item comes first. For example, A(5), B(5) becomes B, A.
void SortCandidateSlots(std::vector<TS_LONG>& items) {
    std::reverse(items.begin(), items.end());
    std::stable_sort(items.begin(), items.end(), [](const TS_LONG& a, const TS_LONG& b) { return a.key > b.key; });
}

// Slots are compared by code only, so two slot values with the same code count as the same slot.
int FindCandidateSlot(const std::vector<TS_LONG>& list, const tagTIMESLICE& slot) {
    const int code = slot.Code();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].slot.Code() == code)
            return int(i);
    return -1;
}

std::function<bool(const tagTIMESLICE&)> AdmitParts(std::vector<int> parts) {
    return [parts = std::move(parts)](const tagTIMESLICE& slot) {
        return std::find(parts.begin(), parts.end(), slot.Wubie) != parts.end();
    };
}


std::vector<tagTIMESLICE> BuildCandidateOrder(const std::vector<tagTIMESLICE>& timeslices,
                                              const CandidateOrderRule& rule, unsigned tick) {
    // Seeding from the tick, then throwing away discardedDraws values, means the same tick and the
    // same rule give the same order.
    platform::sys::srand(tick);
    for (int i = 0; i < rule.discardedDraws; ++i)
        (void)platform::sys::rand();

    // The slots already given a place, by slot code: what the taken list is asked, in one step.
    std::vector<bool> taken;
    // The taken list grows only when a slot is taken; a code beyond its size counts as not taken.
    const auto isTaken = [&](const tagTIMESLICE& slot) {
        const int code = slot.Code();
        return code >= 0 && size_t(code) < taken.size() && taken[size_t(code)];
    };
    const auto take = [&](const tagTIMESLICE& slot) {
        const int code = slot.Code();
        if (code < 0)
            return;  // a slot code is never negative in a school week
        if (size_t(code) >= taken.size())
            taken.resize(size_t(code) + 1, false);
        taken[size_t(code)] = true;
    };
    std::vector<TS_LONG> group;
    group.reserve(timeslices.size());
    // Built from its end: the first slot moved in stands last.
    std::vector<tagTIMESLICE> reversed;
    reversed.reserve(timeslices.size());

    // Each party's state at each slot, asked once: the groups of every level read them again.
    const size_t parties = rule.parties.size();
    // -1 marks a state not yet asked. Real states run from 0 to 4, so -1 never clashes with one.
    std::vector<int> states(timeslices.size() * parties, -1);
    const auto stateAt = [&](size_t slot, size_t party) {
        int& state = states[slot * parties + party];
        if (state < 0)
            state = rule.parties[party](timeslices[slot]);
        return state;
    };
    // With no parties this is always false, and somePartyAt finds nothing either, so a rule
    // without parties yields an empty order.
    const auto everyPartyAt = [&](size_t slot, int level) {
        for (size_t p = 0; p < parties; ++p)
            if (stateAt(slot, p) != level)
                return false;
        return parties > 0;
    };
    const auto somePartyAt = [&](size_t slot, int level) {
        for (size_t p = 0; p < parties; ++p)
            if (stateAt(slot, p) == level)
                return true;
        return false;
    };
    std::vector<char> admitted(timeslices.size());
    for (size_t i = 0; i < timeslices.size(); ++i)
        admitted[i] = !rule.admits || rule.admits(timeslices[i]);

    // One group: every admitted slot not yet placed in the order that the rule accepts, with
    // a fresh key, then moved into the order and the taken list.
    const auto buildGroup = [&](auto&& accepts) {
        group.clear();
        for (size_t i = 0; i < timeslices.size(); ++i) {
            const tagTIMESLICE& slot = timeslices[i];
            if (!admitted[i])
                continue;
            if (isTaken(slot))
                continue;
            if (!accepts(i))
                continue;
            // Keys are drawn in timeslices order, only for the slots this group accepts, so each
            // group's draws depend on which slots earlier groups have already taken.
            group.push_back(TS_LONG{slot, platform::sys::rand()});
        }
        SortCandidateSlots(group);
        for (const TS_LONG& candidate : group) {
            reversed.push_back(candidate.slot);
            take(candidate.slot);
        }
    };

    // A slot placed by a "both" group is taken, so the "either" group and all later levels skip
    // it. A slot whose party states are only 2 or 4 matches no level and stays out of the order.
    for (const int level : kPreferenceLevels) {
        buildGroup([&](size_t slot) { return everyPartyAt(slot, level); });
        if (rule.eitherGroup)
            buildGroup([&](size_t slot) { return somePartyAt(slot, level); });
    }
    // reversed holds the first choice first; returning it backwards puts the first choice last,
    // which is how the engines read the order.
    return std::vector<tagTIMESLICE>(reversed.rbegin(), reversed.rend());
}

std::vector<tagTIMESLICE> BuildCandidateOrder(const std::vector<tagTIMESLICE>& timeslices,
                                              const CandidateOrderRule& rule) {
    return BuildCandidateOrder(timeslices, rule, platform::sys::GetTickCount());
}

// FromFirst returns the stored order unchanged; FromLast reverses it so that the first choice
// comes first.
std::vector<tagTIMESLICE> CandidateSequence(const std::vector<tagTIMESLICE>& order, CandidateWalk walk) {
    if (walk == CandidateWalk::FromFirst)
        return order;
    return std::vector<tagTIMESLICE>(order.rbegin(), order.rend());
}
