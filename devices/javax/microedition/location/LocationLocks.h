#pragma once
// The location statics' locks. Each guards its own statics; no code holds two at once, and none is held while
// a listener or the platform's location service runs.
#include <condition_variable>
#include <mutex>

namespace javax::microedition::location::locks {

// lastKnownLocation and lastUnreportedLocation; fixTaken is signalled when the poll takes a fix over.
extern std::mutex fix;
extern std::condition_variable fixTaken;
// allLocationProviders.
extern std::mutex table;
// Every provider's listener fields.
extern std::mutex listeners;
// The three proximity arrays.
extern std::mutex proximity;
// locationMechanismUsageCount, together with the start or stop of the service it decides.
extern std::mutex usage;

} // namespace javax::microedition::location::locks
