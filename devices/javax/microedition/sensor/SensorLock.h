#pragma once
#include "java/lang/Object.h"

#include <condition_variable>
#include <mutex>

namespace javax::microedition::sensor {

// The one lock of an open connection, shared with its channels: it guards the connection's delivery fields and
// every channel's condition pairs. Counted, so a channel kept by the application outlives its connection safely.
// Nobody holds it while calling a listener or a condition.
class SensorLock : public ::java::lang::Object {
public:
    TOLV_CLASS(SensorLock, "javax.microedition.sensor.SensorLock", ::java::lang::Object)

    std::mutex mutex;
    // Signalled by the poll after it stored a sample, and by close: a waiting getData looks again.
    std::condition_variable changed;
};

} // namespace javax::microedition::sensor
