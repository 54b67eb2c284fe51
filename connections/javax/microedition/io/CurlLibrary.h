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
};

// Loads and initialises libcurl once (again after curlGlobalCleanup); null, with the reason in error, when it
// cannot be loaded. Any thread.
const CurlLibrary* curlLibrary(std::string& error);
// Undoes the initialisation if there was one; the library stays loaded.
void curlGlobalCleanup();

} // namespace javax::microedition::io
