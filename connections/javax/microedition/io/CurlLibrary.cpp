#include "javax/microedition/io/CurlLibrary.h"

#include "host/LazyLibrary.h"

namespace javax::microedition::io {

namespace {

    template <typename F> bool resolve(void* library, F& f, const char* name)
    {
        f = reinterpret_cast<F>(dlsym(library, name));
        return f != nullptr;
    }

    bool fill(void* library, CurlLibrary& c, std::string& error)
    {
        if (resolve(library, c.easy_init, "curl_easy_init") && resolve(library, c.easy_setopt, "curl_easy_setopt")
            && resolve(library, c.easy_perform, "curl_easy_perform")
            && resolve(library, c.easy_cleanup, "curl_easy_cleanup")
            && resolve(library, c.easy_strerror, "curl_easy_strerror")
            && resolve(library, c.slist_append, "curl_slist_append")
            && resolve(library, c.slist_free_all, "curl_slist_free_all")
            && resolve(library, c.global_init, "curl_global_init")
            && resolve(library, c.global_cleanup, "curl_global_cleanup"))
            return true;
        error = "libcurl lacks a function the exchange needs";
        return false;
    }

    host::LazyLibrary<CurlLibrary> library("libcurl.so.4", "libcurl", fill);
    std::mutex initMutex;
    bool initialised = false;

} // namespace

const CurlLibrary* curlLibrary(std::string& error)
{
    const CurlLibrary* functions = library.get(error);
    if (!functions)
        return nullptr;
    std::lock_guard lock(initMutex);
    if (!initialised) {
        if (functions->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            error = "libcurl cannot be initialised";
            return nullptr;
        }
        initialised = true;
    }
    return functions;
}

void curlGlobalCleanup()
{
    std::string unused;
    std::lock_guard lock(initMutex);
    if (initialised)
        library.get(unused)->global_cleanup();
    initialised = false;
}

} // namespace javax::microedition::io
