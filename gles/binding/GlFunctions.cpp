/*
 * Builds and hands out the table of OpenGL ES entry points. gl() prefers a table installed through
 * installGlFunctions; otherwise driverTable() gives the core entries, and once a context is
 * current and the extension string is readable it fills one full table with the OES entries the
 * driver names. That table is then published through an atomic so later calls skip the lock.
 */
#include "binding/GlFunctions.h"

#include <EGL/egl.h>
#include <atomic>
#include <cstring>
#include <mutex>

namespace gles {

namespace {

    // Set by installGlFunctions; while non-null it overrides the driver table in gl().
    std::atomic<const GlFunctions*> installed { nullptr };
    // Stays null until the full table is filled, so every call before then re-enters the locked
    // path.
    std::atomic<const GlFunctions*> driverLoaded { nullptr };

    GlFunctions coreOnly()
    {
        GlFunctions table;
#define GLES_CORE_ASSIGN(Name) table.Name = &::gl##Name;
        GLES_CORE_FUNCTIONS(GLES_CORE_ASSIGN)
#undef GLES_CORE_ASSIGN
        return table;
    }

    // The OES entries can only be trusted once the extension string of a current context has been read; until
    // then callers get the core entries and a later call tries again.
    const GlFunctions& driverTable()
    {
        if (const GlFunctions* loaded = driverLoaded.load(std::memory_order_acquire))
            return *loaded;
        // Function-local statics are built once on first entry; core needs no context, since it
        // only takes addresses of linked functions.
        static const GlFunctions core = coreOnly();
        static GlFunctions full;
        static std::mutex mutex;
        std::lock_guard lock(mutex);
        // Checked again under the lock, because another thread may have published the table since
        // the first load; the store also happens under this mutex.
        if (const GlFunctions* loaded = driverLoaded.load(std::memory_order_relaxed))
            return *loaded;
        if (eglGetCurrentContext() == EGL_NO_CONTEXT)
            return core;
        const char* extensions = reinterpret_cast<const char*>(::glGetString(GL_EXTENSIONS));
        if (!extensions)
            return core;
        // The copy of core carries null OES members, so extensions the driver does not name stay
        // null.
        full = core;
#define GLES_OES_ASSIGN(Name, Type, Extension)                                                                         \
    if (extensionListNames(extensions, Extension))                                                                     \
        full.Name = reinterpret_cast<Type>(eglGetProcAddress("gl" #Name));
        GLES_OES_FUNCTIONS(GLES_OES_ASSIGN)
#undef GLES_OES_ASSIGN
        full.pvrtc = extensionListNames(extensions, "GL_IMG_texture_compression_pvrtc");
        // Release pairs with the acquire at the top, so a thread that sees the pointer also sees
        // every entry written above.
        driverLoaded.store(&full, std::memory_order_release);
        return full;
    }

} // namespace

const GlFunctions& gl()
{
    if (const GlFunctions* table = installed.load(std::memory_order_acquire))
        return *table;
    return driverTable();
}

// Passing null returns gl() to the driver table.
void installGlFunctions(const GlFunctions* table) { installed.store(table, std::memory_order_release); }

bool extensionListNames(const char* list, const char* name)
{
    // A null list, a null name or an empty name all answer false.
    if (!list || !name || !*name)
        return false;
    size_t length = std::strlen(name);
    for (const char* p = list; *p;) {
        while (*p == ' ')
            ++p;
        const char* end = p;
        while (*end && *end != ' ')
            ++end;
        // Comparing the length first rules out prefixes: looking for GL_AB in "GL_ABC GL_AB", the
        // first word has length 6, not 5, so only the second matches.
        if (size_t(end - p) == length && std::strncmp(p, name, length) == 0)
            return true;
        p = end;
    }
    return false;
}

} // namespace gles
