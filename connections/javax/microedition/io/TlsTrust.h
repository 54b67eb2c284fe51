#pragma once
// The further CA files trusted by an exchange's TLS connections, added to each connection's OpenSSL context
// while libcurl sets the connection up (CURLOPT_SSL_CTX_FUNCTION). So they are read when, and only when, an
// exchange makes a TLS connection: at an https address, or where an http one is redirected to https.
#include "javax/microedition/io/CaFiles.h"
#include <string>
#include <vector>

namespace javax::microedition::io {

struct CurlLibrary;

// One exchange's further CA files, and why a TLS connection was refused for them.
struct CaTrust {
    const CurlLibrary* lib = nullptr;
    std::vector<CaFile> files;
    std::string failure;
};

// Has the transfer trust trust.files, in place of the default bundle file (the system's certificates stay
// trusted through the default certificate directory): each TLS connection reads them (CaFiles.h), and one that
// cannot be read, or holds no PEM certificate, refuses the connection with its reason in trust.failure. trust
// outlives the transfer. False, and the transfer left as it was, when libcurl's TLS library cannot take them
// this way (it is not OpenSSL's).
bool trustOnTls(const CurlLibrary& lib, void* curl, CaTrust& trust);

} // namespace javax::microedition::io
