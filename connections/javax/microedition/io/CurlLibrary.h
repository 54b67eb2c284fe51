#pragma once
// libcurl, loaded at the first HTTP exchange rather than with the program: it brings some thirty libraries
// (TLS, Kerberos, LDAP, SSH) whose loading would otherwise delay every start, HTTP or not.
#include <curl/curl.h>
#include <string>

namespace javax::microedition::io {

struct CurlLibrary {
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
    CURLcode (*global_init)(long);
    void (*global_cleanup)();
    curl_version_info_data* (*version_info)(CURLversion);
    // OpenSSL's, found beside libcurl when its TLS is OpenSSL's; both null otherwise. Through them the further
    // CA files go into each TLS connection's context as libcurl sets it up (TlsTrust.h).
    int (*ssl_ctx_load_verify_locations)(void* context, const char* file, const char* directory);
    void (*err_clear_error)();
};

// Loads and initialises libcurl once (again after curlGlobalCleanup); null, with the reason in error, when it
// cannot be loaded. Any thread.
const CurlLibrary* curlLibrary(std::string& error);
// Undoes the initialisation if there was one; the library stays loaded.
void curlGlobalCleanup();

} // namespace javax::microedition::io
