#pragma once

#include "data/SelectionIndex.h"

// The self-study periods still due, by class and subject; the key's own Num is not read.
// A copy of the entry, or an entry with empty IDs and Num 0 when there is none.
tagZixike GetZixiEntry(const CPairCountList& list, const tagZixike& key);
// Lowers the entry's periods by n; the entry leaves the list at 0 or less.
void SubtractZixiNum(CPairCountList& list, const tagZixike& key, int n);
