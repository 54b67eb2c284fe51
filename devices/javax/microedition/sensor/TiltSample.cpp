/*
 * Converts each accelerometer sample into pitch and roll angles and keeps only the newest under a
 * mutex until one take consumes it. A sample set twice before a take loses the first one.
 */
#include "javax/microedition/sensor/TiltSample.h"

#include "java/lang/Math.h"
#include "java/lang/System.h"
#include "javax/microedition/sensor/SensorManager.h"

#include <cmath>
#include <mutex>

namespace javax::microedition::sensor::tilt {

namespace {
    std::mutex sampleMutex;
    Sample latest;
    bool sampleJustSet = false;

    // Clamps to [-1, 1] so asin never gets a value outside its domain. For example, 1.03 becomes
    // 1.0 and gives pi/2.
    double limited(float v)
    {
        if (v < -1)
            return -1.0;
        if (v > 1)
            return 1.0;
        return v;
    }
} // namespace

bool take(Sample& sample)
{
    std::lock_guard guard(sampleMutex);
    if (!sampleJustSet)
        return false;
    sample = latest;
    sampleJustSet = false;
    return true;
}

void clear()
{
    std::lock_guard guard(sampleMutex);
    sampleJustSet = false;
}

} // namespace javax::microedition::sensor::tilt

void setTilt(float x, float y, float z)
{
    using namespace javax::microedition::sensor::tilt;
    using java::lang::Math;
    // Roll covers a full turn: with the screen facing down (z > 0) it is mirrored beyond ±pi/2.
    const double side = std::asin(limited(x));
    double roll = side;
    // Example: x = 0.5 and z = 0.3 give side pi/6, so roll is 5pi/6; x = -0.5 instead gives
    // -5pi/6.
    if (limited(z) > 0)
        roll = side < 0 ? -Math::PI - side : Math::PI - side;
    const double pitch = std::asin(limited(y));
    const long long now = java::lang::System::currentTimeMillis();
    std::lock_guard guard(sampleMutex);
    latest = { pitch, roll, now };
    sampleJustSet = true;
}
