/*
 * Resolves libcurl's functions into a CurlLibrary table through a lazily loaded library, then runs
 * curl_global_init once before handing the table out. fill checks the TLS library first. Only when
 * curl_version_info resolves and reports an OpenSSL-style library are the two OpenSSL functions
 * looked up, and they are kept only as a pair. curlLibrary and curlGlobalCleanup share initMutex
 * and the initialised flag, so initialisation and cleanup alternate. A curlLibrary call after
 * cleanup initialises again.
 */
#include "javax/microedition/io/CurlLibrary.h"

#include "host/LazyLibrary.h"

#include <cstring>

namespace javax::microedition::io {

namespace {

    // libcurl's TLS library is OpenSSL's, or one with OpenSSL's interface, when its version says so.
    bool tlsIsOpenSsl(const CurlLibrary& c)
    {
        const curl_version_info_data* info = c.version_info(CURLVERSION_NOW);
        const char* tls = info ? info->ssl_version : nullptr;
        return tls && (std::strncmp(tls, "OpenSSL/", 8) == 0 || std::strncmp(tls, "LibreSSL/", 9) == 0);
    }

    bool fill(void* library, CurlLibrary& c, std::string& error)
    {
        if (host::resolveFunction(library, c.version_info, "curl_version_info") && tlsIsOpenSsl(c)) {
            // Looked up through libcurl, which brought OpenSSL in; absent, no further CA file can be trusted.
            if (!host::resolveFunction(library, c.ssl_ctx_load_verify_locations, "SSL_CTX_load_verify_locations")
                || !host::resolveFunction(library, c.err_clear_error, "ERR_clear_error")) {
                // Both are nulled together, so either both can be called or neither.
                c.ssl_ctx_load_verify_locations = nullptr;
                c.err_clear_error = nullptr;
            }
        }
        // The OpenSSL pair is optional, but these nine and version_info are required. One missing
        // fails the load with the message below.
        if (host::resolveFunction(library, c.easy_init, "curl_easy_init")
            && host::resolveFunction(library, c.easy_setopt, "curl_easy_setopt")
            && host::resolveFunction(library, c.easy_perform, "curl_easy_perform")
            && host::resolveFunction(library, c.easy_cleanup, "curl_easy_cleanup")
            && host::resolveFunction(library, c.easy_strerror, "curl_easy_strerror")
            && host::resolveFunction(library, c.slist_append, "curl_slist_append")
            && host::resolveFunction(library, c.slist_free_all, "curl_slist_free_all")
            && host::resolveFunction(library, c.global_init, "curl_global_init")
            && host::resolveFunction(library, c.global_cleanup, "curl_global_cleanup") && c.version_info)
            return true;
        error = "libcurl lacks a function the exchange needs";
        return false;
    }

    // fill receives the opened library handle and resolves every entry of the table from it.
    host::LazyLibrary<CurlLibrary> library("libcurl.so.4", "libcurl", fill);
    std::mutex initMutex;
    bool initialised = false;

} // namespace

const CurlLibrary* curlLibrary(std::string& error)
{
    const CurlLibrary* functions = library.get(error);
    if (!functions)
        return nullptr;
    // The lock lets one thread run global_init while others wait. A failed init leaves initialised
    // false, so the next call tries again.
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
    // The error text from get is ignored: initialised only becomes true after get has returned a
    // table.
    std::string unused;
    std::lock_guard lock(initMutex);
    if (initialised)
        library.get(unused)->global_cleanup();
    initialised = false;
}

} // namespace javax::microedition::io
