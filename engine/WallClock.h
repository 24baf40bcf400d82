#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

// The calendar clock the game reads for its time seeds and local dates. Frame
// timing never reads it. A clock follows real time, or for tests stays at a
// fixed reading, or runs with the director's total time from a base reading.
class WallClock {
public:
    // Seconds and microseconds, as the C library's timeval.
    struct Timeval {
        std::int64_t tv_sec = 0;
        std::int64_t tv_usec = 0;
    };

    // A clock in the default mode (real time unless a test default is set).
    WallClock();
    ~WallClock();
    WallClock(const WallClock&) = delete;
    WallClock& operator=(const WallClock&) = delete;

    // Whole seconds since the epoch (the time seed).
    std::time_t nowSeconds() const;
    // Seconds and microseconds since the epoch.
    Timeval nowTimeval() const;
    // Whole milliseconds since the epoch.
    std::int64_t nowMillis() const;
    // The local calendar time of the current reading.
    std::tm localTime() const;

    // Follows the system clock.
    void useRealTime();
    // Stays at this reading (seconds since the epoch) until changed.
    void setFixed(double seconds);
    // Moves a fixed or director-tied clock on by the seconds.
    void advance(double seconds);
    // Reads base + the director's total time from now on.
    void tieToDirector(double baseSeconds);
    // Back to the default mode.
    void reset();

    // Makes clocks start fixed at this reading, and resets every clock to it (tests).
    static void setTestDefault(double seconds);
    // Makes clocks start in real time again, and resets every clock.
    static void clearTestDefault();
    // Resets every existing clock to the default mode.
    static void resetAllClocks();

private:
    enum class Mode { Real, Fixed, Director };

    double _seconds() const;

    Mode m_mode = Mode::Real;
    double m_base = 0;
};

}  // namespace engine
