/*
 * Produces random numbers from a 48-bit state, unless scripted values are queued; those are served
 * first and leave the state untouched. Both draw methods share the queue, the draw counter and the
 * trace.
 */
#include "engine/Rand48.h"

namespace engine {
namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kIncrement = 0xBULL;
constexpr std::uint64_t kMask = (1ULL << 48) - 1;

}  // namespace

void Rand48::srand48(long seed) {
    m_seeds.push_back(seed);
    // The seed's low 32 bits fill the upper part of the state: seed 1 gives 0x1330E.
    m_state = ((static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 16) | 0x330EULL) & kMask;
}

void Rand48::advance() {
    // Unsigned wrap-around at 64 bits is harmless, as only the low 48 bits are kept.
    m_state = (kMultiplier * m_state + kIncrement) & kMask;
    ++m_draws;
}

bool Rand48::takeScripted(long& value) {
    if (m_scripted.empty()) {
        return false;
    }
    value = m_scripted.front();
    m_scripted.pop_front();
    ++m_draws;
    record(value);
    return true;
}

void Rand48::record(long value) {
    if (m_tracing) {
        m_trace.push_back(value);
    }
}

long Rand48::lrand48() {
    long value = 0;
    if (takeScripted(value)) {
        return value;
    }
    advance();
    // Dropping 17 of 48 bits leaves 31, so the value is never negative.
    value = static_cast<long>(m_state >> 17);
    record(value);
    return value;
}

double Rand48::drand48() {
    long value = 0;
    if (takeScripted(value)) {
        return static_cast<double>(value) / 2147483648.0;
    }
    advance();
    record(static_cast<long>(m_state));
    return static_cast<double>(m_state) / static_cast<double>(1ULL << 48);
}

void Rand48::setTrace(bool on) {
    m_tracing = on;
}

void Rand48::queueScripted(const std::vector<long>& values) {
    m_scripted.insert(m_scripted.end(), values.begin(), values.end());
}

void Rand48::reset() {
    *this = Rand48();
}

}  // namespace engine
