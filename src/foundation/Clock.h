#pragma once

#include <QDateTime>

#include <cstdint>

namespace corvane {

// The time source of everything that shows or waits on the clock, so tests can fix it.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // A monotonic millisecond counter.
    virtual std::int64_t ticks() const = 0;
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    std::int64_t ticks() const override;
};

} // namespace corvane
