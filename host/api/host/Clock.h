#pragma once

#include <chrono>
#include <cstdint>

namespace host {

// Wall-clock milliseconds since 1970.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t wallMillis() const = 0;
};

class SystemClock final : public Clock {
public:
    int64_t wallMillis() const override;
};

// Starts at a fixed instant and advances with the monotonic clock, so scripted runs repeat their dates.
class FixedClock final : public Clock {
public:
    explicit FixedClock(int64_t startMillis);
    int64_t wallMillis() const override;

private:
    int64_t m_startMillis;
    std::chrono::steady_clock::time_point m_origin;
};

} // namespace host
