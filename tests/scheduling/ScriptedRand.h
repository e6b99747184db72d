#pragma once

#include "platform/sys/CRand.h"
#include "platform/sys/Clock.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace paike_test {

// Scripts every draw of the runtime generator while in scope. Draws beyond the script give 0,
// or, with `cyclic`, start the script again (for engines called several times that draw the
// same number of keys each time); `Drawn` tells how many were taken.
class ScriptedRand {
public:
    explicit ScriptedRand(std::vector<int> values, bool cyclic = false) {
        script() = std::move(values);
        position() = 0;
        isCyclic() = cyclic;
        platform::sys::SetRandSourceForTesting(&next);
    }
    ~ScriptedRand() { platform::sys::SetRandSourceForTesting(nullptr); }
    ScriptedRand(const ScriptedRand&) = delete;
    ScriptedRand& operator=(const ScriptedRand&) = delete;

    static size_t Drawn() { return position(); }

private:
    static std::vector<int>& script() {
        static std::vector<int> values;
        return values;
    }
    static size_t& position() {
        static size_t at = 0;
        return at;
    }
    static bool& isCyclic() {
        static bool cyclic = false;
        return cyclic;
    }
    static int next() {
        const size_t at = position()++;
        if (isCyclic() && !script().empty())
            return script()[at % script().size()];
        return at < script().size() ? script()[at] : 0;
    }
};

// Fixes the tick count, and with it every seed an engine call takes, while in scope.
class FixedTick {
public:
    explicit FixedTick(std::uint32_t tick) {
        value() = tick;
        platform::sys::SetTickSourceForTesting(&read);
    }
    ~FixedTick() { platform::sys::SetTickSourceForTesting(nullptr); }
    FixedTick(const FixedTick&) = delete;
    FixedTick& operator=(const FixedTick&) = delete;

private:
    static std::uint32_t& value() {
        static std::uint32_t tick = 0;
        return tick;
    }
    static std::uint32_t read() { return value(); }
};

}  // namespace paike_test
