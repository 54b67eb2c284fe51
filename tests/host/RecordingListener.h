/*
 * Collects what an input source delivers so a test can compare the whole sequence with one
 * expected vector of strings. Pointer lines read verb, x, y and key and character lines carry the
 * integer code, so a key code of -5 pressed logs as "keydown -5". Tilt only overwrites lastTilt
 * and bumps the count.
 */
#pragma once

#include "host/InputListener.h"

#include <functional>
#include <string>
#include <vector>

namespace hosttest {

// Logs every delivery as text ("down 10 20", "pause", ...); tilt samples are counted, not logged.
class RecordingListener : public host::InputListener {
public:
    std::vector<std::string> log;
    int tiltSamples = 0;
    float lastTilt[3] = { 0, 0, 0 };
    std::function<void()> onTerminate;

    void pointerPressed(int x, int y) override { add("down", x, y); }
    void pointerDragged(int x, int y) override { add("drag", x, y); }
    void pointerReleased(int x, int y) override { add("up", x, y); }
    void keyPressed(int code) override { log.push_back("keydown " + std::to_string(code)); }
    void keyReleased(int code) override { log.push_back("keyup " + std::to_string(code)); }
    void characterTyped(int ch) override { log.push_back("char " + std::to_string(ch)); }
    void tilt(float x, float y, float z) override
    {
        ++tiltSamples;
        lastTilt[0] = x;
        lastTilt[1] = y;
        lastTilt[2] = z;
    }
    void pause() override { log.push_back("pause"); }
    void resume() override { log.push_back("resume"); }
    // The line is logged before onTerminate runs, and the callback is optional; tests use it to
    // ask the loop to stop from inside the delivery.
    void terminate() override
    {
        log.push_back("terminate");
        if (onTerminate)
            onTerminate();
    }

private:
    void add(const char* what, int x, int y)
    {
        log.push_back(std::string(what) + " " + std::to_string(x) + " " + std::to_string(y));
    }
};

} // namespace hosttest
