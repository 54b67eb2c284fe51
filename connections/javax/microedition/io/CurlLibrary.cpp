#include "javax/microedition/io/CurlLibrary.h"

#include <dlfcn.h>
#include <mutex>

namespace javax::microedition::io {

namespace {

    std::mutex curlMutex;
    void* handle = nullptr;
    CurlLibrary functions {};
    bool initialised = false;

    template <typename F> bool resolve(F& f, const char* name)
    {
        f = reinterpret_cast<F>(dlsym(handle, name));
        return f != nullptr;
    }

    bool load(std::string& error)
    {
        handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            error = std::string("libcurl cannot be loaded: ") + (why ? why : "unknown reason");
            return false;
        }
        CurlLibrary& c = functions;
        if (resolve(c.easy_init, "curl_easy_init") && resolve(c.easy_setopt, "curl_easy_setopt")
            && resolve(c.easy_perform, "curl_easy_perform") && resolve(c.easy_cleanup, "curl_easy_cleanup")
            && resolve(c.easy_strerror, "curl_easy_strerror") && resolve(c.slist_append, "curl_slist_append")
            && resolve(c.slist_free_all, "curl_slist_free_all") && resolve(c.global_init, "curl_global_init")
            && resolve(c.global_cleanup, "curl_global_cleanup"))
            return true;
        error = "libcurl lacks a function the exchange needs";
        dlclose(handle);
        handle = nullptr;
        return false;
    }

} // namespace

const CurlLibrary* curlLibrary(std::string& error)
{
    std::lock_guard lock(curlMutex);
    if (!handle && !load(error))
        return nullptr;
    if (!initialised) {
        if (functions.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            error = "libcurl cannot be initialised";
            return nullptr;
        }
        initialised = true;
    }
    return &functions;
}

void curlGlobalCleanup()
{
    std::lock_guard lock(curlMutex);
    if (initialised)
        functions.global_cleanup();
    initialised = false;
}

} // namespace javax::microedition::io
