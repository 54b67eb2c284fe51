#pragma once
// Shared libraries opened at their first use rather than with the program, so that a start that never needs
// them does not pay for mapping and relocating them and everything they bring.
#include <dlfcn.h>

#include <mutex>
#include <string>

namespace host {

// dlopen in a scope of its own; null, with "<what> cannot be loaded: <why>" in error.
void* openLibrary(const char* soname, const char* what, std::string& error);

// One function of a library the program has no other use for; null when either is missing. Looked up at each
// call: callers keep the answer.
template <typename F> F libraryFunction(const char* soname, const char* name)
{
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    return library ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
}

// Looks name up in an open library into f; false when the library lacks it. For a LazyLibrary's fill.
template <typename F> bool resolveFunction(void* library, F& f, const char* name)
{
    f = reinterpret_cast<F>(dlsym(library, name));
    return f != nullptr;
}

// A table of a library's functions, filled once by the first get that can load them all. A failed load is
// tried again by the next get. Any thread; the table never changes once filled.
template <typename Table> class LazyLibrary {
public:
    // Fills the table from the open library; false, with the reason in error, when a function is missing.
    using Fill = bool (*)(void* library, Table& table, std::string& error);

    LazyLibrary(const char* soname, const char* what, Fill fill)
        : m_soname(soname)
        , m_what(what)
        , m_fill(fill)
    {
    }

    const Table* get(std::string& error)
    {
        std::lock_guard lock(m_mutex);
        if (!m_loaded) {
            void* library = openLibrary(m_soname, m_what, error);
            if (!library)
                return nullptr;
            Table table {};
            if (!m_fill(library, table, error)) {
                dlclose(library);
                return nullptr;
            }
            m_table = table;
            m_loaded = true;
        }
        return &m_table;
    }

private:
    const char* m_soname;
    const char* m_what;
    Fill m_fill;
    std::mutex m_mutex;
    bool m_loaded = false;
    Table m_table {};
};

} // namespace host
