#pragma once
#include <mutex>

namespace javax::microedition::rms {

// The one lock of the record stores. Every store and enumeration operation holds it for its whole run, so the
// game thread's saves and the loading thread's loads never interleave, two rewrites never pick the same
// temporary file, and the store table is never grown under a reader. It is recursive because listeners run
// inside the changing operation and may call back into the store.
std::recursive_mutex& recordStoreMutex();

class RecordStoreLock {
public:
    RecordStoreLock()
        : m_guard(recordStoreMutex())
    {
    }

private:
    std::lock_guard<std::recursive_mutex> m_guard;
};

} // namespace javax::microedition::rms
