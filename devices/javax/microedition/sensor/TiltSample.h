#pragma once
// The newest accelerometer sample as roll and pitch, handed from the platform's main thread (setTilt) to the
// sensor poll under a lock.

namespace javax::microedition::sensor::tilt {

struct Sample {
    double pitch = 0;
    double roll = 0;
    long long timestamp = 0;
};

// The sample stored since the last take, which is then taken; false when none is new.
bool take(Sample& sample);
// Forgets a sample nobody took.
void clear();

} // namespace javax::microedition::sensor::tilt
