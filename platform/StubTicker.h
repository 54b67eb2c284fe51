#pragma once
#include "host/Clock.h"
#include "java/lang/Object.h"
#include "java/lang/Runnable.h"
#include <chrono>

// The framework thread that drives the display tick and the libraries' polling, and tears the runtime down
// once the MIDlet has notified its destruction.
class StubTicker : public java::lang::Object, public java::lang::Runnable {
public:
    TOLV_CLASS_WITH_ID(StubTicker, "StubTicker", 0x0df84a1d, Object, Runnable)
    void run() override;
};

// The ticker loop and the tear-down after it; the argument is ignored. Returns 0.
int startapp_thread(void* argument);

void preStopMIDletTearDown();
void postStopMIDletTearDown();

namespace platform {

// What one ticker pass remembers between passes.
struct TickerState {
    bool showNotifyCalled = false;
    bool masterGraphicsGiven = false;
};

// The pass's place of the processor yield: the loop sleeps there until the next 10 ms boundary and answers
// whether 50 ms of real time have gathered for a display tick.
using TickerYield = bool (*)(void* context);

// One pass of the ticker, steps in their fixed order. True when the MIDlet has quit and the loop must end.
bool tickerPassOnce(TickerState& state, TickerYield yield, void* context);

// The paced clock of the loop: a pass every 10 ms, a display tick per 50 ms, on the process's clock (real
// time, or the simulated time of a fixed-step run).
class TickerPacer {
public:
    static constexpr std::chrono::milliseconds passPeriod { 10 };
    static constexpr std::chrono::milliseconds tickPeriod { 50 };

    TickerPacer();
    // Sleeps until the next pass is due and answers whether a display tick is due.
    bool waitForPass();

private:
    host::MonotonicClock::Duration m_nextPass;
    host::MonotonicClock::Duration m_nextTick;
};

// Called by the ticker once the tear-down is over; the program then ends.
void setTearDownDoneHandler(void (*handler)());

// The tear-down's wait for the application's threads: until none runs with the termination wait, else up to
// the limit (3 s unless a test sets another), and never past the deadline of a stop. True when none runs any
// more.
bool waitForApplicationThreads();
void setApplicationThreadsWait(std::chrono::milliseconds limit);

// A stop from outside (SIGTERM, SIGINT, the window closed, the script's terminate, --exit-after) has one
// deadline, fixed as it begins: the application threads' limit from then. The tear-down waits for no thread
// past it, and the shell ends a program that has still not ended a little after it.
void beginStop();
// The deadline; the farthest time point while no stop has begun.
std::chrono::steady_clock::time_point stopDeadline();

} // namespace platform
