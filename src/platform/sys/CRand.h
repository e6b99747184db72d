#pragma once

// The C runtime's pseudo-random generator as the scheduler relies on it: values 0 to 32767, one
// sequence per thread, the linear congruential step x = x * 214013 + 2531011 with bits 16 to 30
// as the value, and a fresh seed from the tick count at every engine call. Our own copy, so that
// the sequence is the same on every system and tests can script it.
namespace platform::sys {

inline constexpr int RAND_MAX_VALUE = 32767;

// Seeds the calling thread's generator.
void srand(unsigned seed);
// The next value of the calling thread's generator, 0 to 32767.
int rand();

// Tests may script every draw of every thread: a source returns the next value. nullptr restores
// the generator. Install before starting the threads that draw.
using RandSource = int (*)();
void SetRandSourceForTesting(RandSource source);

}  // namespace platform::sys
