/*
 * Derives calendar time in several units from one reading in seconds, which _seconds picks by
 * mode: the system clock, a fixed base, or a base plus the director's total time. Living clocks
 * are listed in shared defaults, so a change of the test default reaches them as well as clocks
 * made later.
 */
#include "engine/WallClock.h"

#include "engine/Director.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace engine {
namespace {

struct Defaults {
    bool fixed = false;
    double seconds = 0;
    std::vector<WallClock*> clocks;
};

Defaults& defaults() {
    // Built during the first clock's constructor at the latest, so it outlives clocks of static
    // lifetime, whose destructors still use the list.
    static Defaults d;
    return d;
}

}  // namespace

WallClock::WallClock() {
    defaults().clocks.push_back(this);
    reset();
}

WallClock::~WallClock() {
    auto& clocks = defaults().clocks;
    clocks.erase(std::remove(clocks.begin(), clocks.end(), this), clocks.end());
}

std::time_t WallClock::nowSeconds() const {
    return static_cast<std::time_t>(std::floor(_seconds()));
}

WallClock::Timeval WallClock::nowTimeval() const {
    // Rounds to the nearest microsecond: 1.9999999 s gives 2000000, so tv_sec is 2 and tv_usec 0.
    const std::int64_t micros = static_cast<std::int64_t>(std::floor(_seconds() * 1e6 + 0.5));
    Timeval tv;
    tv.tv_sec = micros / 1000000;
    tv.tv_usec = micros % 1000000;
    // Division truncates toward zero, so a reading before the epoch leaves a negative remainder:
    // -0.25 s gives 0 and -250000, which becomes -1 and 750000.
    if (tv.tv_usec < 0) {
        tv.tv_usec += 1000000;
        tv.tv_sec -= 1;
    }
    return tv;
}

std::int64_t WallClock::nowMillis() const {
    // The slack lifts a product that rounding left just under a whole number: 1000.9999999999
    // still gives 1001.
    return static_cast<std::int64_t>(std::floor(_seconds() * 1000.0 + 1e-6));
}

std::tm WallClock::localTime() const {
    const std::time_t t = nowSeconds();
    std::tm out{};
    // std::localtime returns shared storage that a later call may overwrite, hence the copy; on
    // null the zeroed value is returned.
    if (const std::tm* local = std::localtime(&t)) {
        out = *local;
    }
    return out;
}

void WallClock::useRealTime() {
    m_mode = Mode::Real;
}

void WallClock::setFixed(double seconds) {
    m_mode = Mode::Fixed;
    m_base = seconds;
}

void WallClock::advance(double seconds) {
    if (m_mode == Mode::Real) {
        return;
    }
    m_base += seconds;
}

void WallClock::tieToDirector(double baseSeconds) {
    m_mode = Mode::Director;
    m_base = baseSeconds;
}

void WallClock::reset() {
    const Defaults& d = defaults();
    m_mode = d.fixed ? Mode::Fixed : Mode::Real;
    m_base = d.seconds;
}

void WallClock::setTestDefault(double seconds) {
    defaults().fixed = true;
    defaults().seconds = seconds;
    resetAllClocks();
}

void WallClock::clearTestDefault() {
    defaults().fixed = false;
    defaults().seconds = 0;
    resetAllClocks();
}

void WallClock::resetAllClocks() {
    for (WallClock* clock : defaults().clocks) {
        clock->reset();
    }
}

double WallClock::_seconds() const {
    switch (m_mode) {
    case Mode::Fixed: return m_base;
    case Mode::Director: return m_base + Director::getInstance()->getTotalTime();
    case Mode::Real: break;
    }
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

}  // namespace engine
