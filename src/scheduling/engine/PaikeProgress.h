#pragma once

#include <atomic>

// The counters and flags of one scheduling run, shared by the user-interface thread and the
// scheduling thread without locks: each field is one integer read and written whole.
class CPaikeProgress {
public:
    CPaikeProgress() = default;
    CPaikeProgress(const CPaikeProgress& other) { *this = other; }
    CPaikeProgress& operator=(const CPaikeProgress& other) {
        nTotal.store(other.nTotal.load());
        nPlaced.store(other.nPlaced.load());
        bStop.store(other.bStop.load());
        bChanged.store(other.bChanged.load());
        return *this;
    }

    std::atomic<int> nTotal{0};    // lesson rows the run has to place
    std::atomic<int> nPlaced{0};   // lesson rows placed so far in the run
    std::atomic<int> bStop{0};     // the user asked to stop, or the run is over
    std::atomic<int> bChanged{0};  // nPlaced or nTotal changed since the display last showed them
};
