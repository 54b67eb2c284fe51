#include "javax/microedition/io/CurlLibrary.h"

#include "host/LazyLibrary.h"

namespace javax::microedition::io {

namespace {

    bool fill(void* library, CurlLibrary& c, std::string& error)
    {
        if (host::resolveFunction(library, c.easy_init, "curl_easy_init")
            && host::resolveFunction(library, c.easy_setopt, "curl_easy_setopt")
            && host::resolveFunction(library, c.easy_perform, "curl_easy_perform")
            && host::resolveFunction(library, c.easy_cleanup, "curl_easy_cleanup")
            && host::resolveFunction(library, c.easy_strerror, "curl_easy_strerror")
            && host::resolveFunction(library, c.slist_append, "curl_slist_append")
            && host::resolveFunction(library, c.slist_free_all, "curl_slist_free_all")
            && host::resolveFunction(library, c.global_init, "curl_global_init")
            && host::resolveFunction(library, c.global_cleanup, "curl_global_cleanup"))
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
