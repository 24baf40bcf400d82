#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace engine {

// The C library's 48-bit linear congruential generator, defined here so that a
// seed gives the same run on every platform. Engine code never draws from the
// game's instance; tests use the hooks (draw counter, trace, scripted values).
class Rand48 {
public:
    // Sets the state from a seed as srand48 does.
    void srand48(long seed);
    // Next value in [0, 2^31), as lrand48.
    long lrand48();
    // Next value in [0, 1), as drand48.
    double drand48();

    // Number of draws since construction or the last reset.
    std::uint64_t drawCount() const { return m_draws; }
    // The raw 48-bit state.
    std::uint64_t state() const { return m_state; }

    // Records every lrand48 result (drand48 records its 48-bit state) while on.
    void setTrace(bool on);
    const std::vector<long>& trace() const { return m_trace; }

    // Serves these values from lrand48 (and value / 2^31 from drand48) before the generator.
    void queueScripted(const std::vector<long>& values);
    // Seeds passed to srand48, oldest first.
    const std::vector<long>& seeds() const { return m_seeds; }

    // Back to the state of a fresh generator, hooks cleared.
    void reset();

private:
    // Moves the state one step.
    void advance();
    // Serves the next scripted value, if any is queued.
    bool takeScripted(long& value);
    // Adds a result to the trace while tracing.
    void record(long value);

    std::uint64_t m_state = 0x1234ABCD330EULL;
    std::uint64_t m_draws = 0;
    bool m_tracing = false;
    std::vector<long> m_trace;
    std::deque<long> m_scripted;
    std::vector<long> m_seeds;
};

}  // namespace engine
