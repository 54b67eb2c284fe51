#include "host/Clock.h"

namespace host {

int64_t SystemClock::wallMillis() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

FixedClock::FixedClock(int64_t startMillis)
    : m_startMillis(startMillis)
    , m_origin(std::chrono::steady_clock::now())
{
}

int64_t FixedClock::wallMillis() const
{
    using namespace std::chrono;
    return m_startMillis + duration_cast<milliseconds>(steady_clock::now() - m_origin).count();
}

} // namespace host
