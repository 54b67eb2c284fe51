#pragma once
// A shared static reference that one thread replaces while others read it (the current MIDlet, the current
// displayable). A JavaPtr is two words and its copy counts the object, so an unguarded copy can see a torn
// pair or count an object that is already dying. Readers take a counted copy under the lock and use it
// outside; a writer swaps under the lock and releases the old object outside it, so no destructor runs
// with the lock held.
#include "JavaPtr.h"
#include <mutex>
#include <utility>

namespace platform {

template <class T> class SharedRef {
public:
    SharedRef() = default;
    SharedRef(const SharedRef&) = delete;
    SharedRef& operator=(const SharedRef&) = delete;

    JavaPtr<T, true> load() const
    {
        std::lock_guard lock(m_mutex);
        return m_ref;
    }

    void store(JavaPtr<T, true> value) { exchange(std::move(value)); }

    // Returns the previous reference; the caller's copy is released after the lock is let go.
    JavaPtr<T, true> exchange(JavaPtr<T, true> value)
    {
        std::lock_guard lock(m_mutex);
        std::swap(m_ref.smart, value.smart);
        std::swap(m_ref.typed, value.typed);
        return value;
    }

    bool isNull() const
    {
        std::lock_guard lock(m_mutex);
        return m_ref.typed == nullptr;
    }

private:
    mutable std::mutex m_mutex;
    JavaPtr<T, true> m_ref;
};

} // namespace platform
