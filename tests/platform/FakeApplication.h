#pragma once
// A fake application and fake upper layers for the shell's tests: every hook and every lifecycle call is
// written to one ordered log, so tests can check what the shell called, in which order and on which thread.
#include "javax/microedition/midlet/MIDlet.h"
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace fakeapp {

class EventLog {
public:
    void add(const std::string& line);
    std::vector<std::string> lines() const;
    void clear();
    // Also append every line to this file, flushed at once (the program's tests read it from outside).
    void mirrorTo(const std::string& path);

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::string m_mirror;
};

EventLog& events();

// Ticks and polls come every pass; they are logged only when a test asks for them.
extern std::atomic<bool> tracePolling;
// Whether startApp starts a game thread that draws frames and quits on the fire key (the program's tests).
extern std::atomic<bool> gameThreadEnabled;
// A canvas is current once the application has started.
extern std::atomic<bool> canvasCurrent;
extern std::atomic<int> tiltSamples;
extern std::atomic<int> deviceFamily;
// A FIFO that startApp's thread opens for reading, which no one ever writes: that thread stays blocked in the
// system, and destroyApp waits for it, as an application waits for its threads. Empty for none.
void setBlockingFifo(const std::string& path);

// Whether destroyApp raises SIGTERM and SIGINT again, as a stop that comes again while the program ends.
extern std::atomic<bool> stopAgain;
// Raises SIGTERM and SIGINT, logging that it did.
void raiseStopsAgain(const char* when);

// Fills every shell hook with its logging fake.
void registerFakeHooks();

// The name of the class the calling runtime thread runs ("StubTicker", "MIDletStarter"), or "main".
std::string currentThreadKind();

class FakeAppMidlet : public javax::microedition::midlet::MIDlet {
public:
    TOLV_CLASS(FakeAppMidlet, "FakeAppMidlet", MIDlet)
    ~FakeAppMidlet() override;
    void startApp() override;
    void pauseApp() override;
    void destroyApp(bool unconditional) override;
};

} // namespace fakeapp
