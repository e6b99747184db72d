#pragma once

#include "data/TimeSlice.h"

#include <array>
#include <functional>
#include <vector>

// The order in which a placement engine tries the slots of the week for one work item.
//
// Slots are sorted into preference groups by the slot states of the item's parties (a subject
// for a class's grade, a teacher): for each level 1 尽量排, 0 可排, 3 尽量不排, first the slots
// where every party has that state ("both"), then those where some party has it ("either").
// Each group is shuffled by keys from the runtime generator, seeded afresh from the tick count
// at every engine call, so that two calls at the same tick draw the same keys. Slots where
// every party is 2 一定排 or 4 不可排 never stand in the order.

// One candidate slot with its random sort key.
struct TS_LONG {
    tagTIMESLICE slot;
    int key = 0;
};

// The preference levels, in the order their groups are built.
inline constexpr std::array<int, 3> kPreferenceLevels = {1, 0, 3};

// Inserts the item before the first element whose key is less than or equal to its key, or
// appends it: the list stays in descending key order and among equal keys the newest comes
// first. Returns the index where the item now stands.
int InsertCandidateSlot(std::vector<TS_LONG>& list, const TS_LONG& item);

// The list that inserting the items one after another with InsertCandidateSlot builds, in
// O(n log n): descending keys, equal keys newest first.
void SortCandidateSlots(std::vector<TS_LONG>& items);

// Index of the first element whose slot has the same code as the slot, -1 when none.
int FindCandidateSlot(const std::vector<TS_LONG>& list, const tagTIMESLICE& slot);

// One party's slot state at a slot (0 to 4; 0 where none is stored).
using SlotStateFn = std::function<int(const tagTIMESLICE&)>;

// What distinguishes the engines: which slots they admit, whose states they compare, whether
// a level has an "either" group, and how many draws they throw away after seeding.
struct CandidateOrderRule {
    // Slots the engine may use at all (usually by part of the day); every slot when empty.
    std::function<bool(const tagTIMESLICE&)> admits;
    // The parties. "both": every party's state equals the level; "either": some party's does.
    // Parties are asked in their order and only as far as the answer is open.
    std::vector<SlotStateFn> parties;
    // Without an "either" group each level has one group: the slots where every party's
    // state equals the level (the self-study engine, which has one party).
    bool eitherGroup = true;
    // Draws thrown away right after seeding.
    int discardedDraws = 0;
};

// A slot filter admitting the given parts of the day (Wubie).
std::function<bool(const tagTIMESLICE&)> AdmitParts(std::vector<int> parts);

// Builds the order of trial: the slots of `timeslices` (the week in school order) that the
// rule admits, each at most once, with the generator seeded from `tick`.
//
// The order is built by prepending, as the engines have always read it: its LAST element is
// the first choice (level 1 "both", highest key), its first element the last choice. Among
// equal keys within a group the slot standing later in `timeslices` comes first when read
// from the end.
std::vector<tagTIMESLICE> BuildCandidateOrder(const std::vector<tagTIMESLICE>& timeslices,
                                              const CandidateOrderRule& rule, unsigned tick);

// The same, seeded from the tick count of the system (platform::sys::GetTickCount, which
// tests can fix).
std::vector<tagTIMESLICE> BuildCandidateOrder(const std::vector<tagTIMESLICE>& timeslices,
                                              const CandidateOrderRule& rule);

// How an engine walks the order of trial.
enum class CandidateWalk {
    FromLast,   // first choice first: level 1 "both" … level 3 "either", keys descending
    FromFirst,  // the reverse: level 3 "either" first, keys ascending within a group
};

// The order of trial as the sequence of slots the engine tries, in its walk.
std::vector<tagTIMESLICE> CandidateSequence(const std::vector<tagTIMESLICE>& order, CandidateWalk walk);
