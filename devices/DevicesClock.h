#pragma once
// The clock the sensor and location polls time their deliveries with: milliseconds on the monotonic clock, so
// a change of the wall clock never makes a delivery early or late. Tests put a clock of their own in its place.

namespace devices {

long long monotonicMillis();

using MillisSource = long long (*)();
// A null source restores the steady clock. Set while no poll or waiting caller runs.
void setMonotonicSource(MillisSource source);

} // namespace devices
