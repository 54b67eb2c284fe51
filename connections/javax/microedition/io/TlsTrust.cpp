#include "javax/microedition/io/TlsTrust.h"
#include "host/WriteAll.h"
#include "javax/microedition/io/CurlLibrary.h"

#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace javax::microedition::io {

namespace {

    bool addFile(const CurlLibrary& lib, void* sslContext, const CaFile& file, std::string& error)
    {
        std::string bytes;
        if (!readCaFile(file, bytes, error))
            return false;
        // OpenSSL reads certificates from a named file: it is given one of exactly the bytes read and judged,
        // whatever the name leads to by now.
        int fd = memfd_create("plimsett-ca-file", MFD_CLOEXEC);
        if (fd < 0 || !host::writeAll(fd, bytes)) {
            error = file.said() + " cannot be handed to TLS: " + std::strerror(errno);
            if (fd >= 0)
                close(fd);
            return false;
        }
        const std::string copy = "/proc/self/fd/" + std::to_string(fd);
        const int loaded = lib.ssl_ctx_load_verify_locations(sslContext, copy.c_str(), nullptr);
        // Its reasons would otherwise be taken for those of the connection's next step.
        lib.err_clear_error();
        close(fd);
        if (loaded != 1) {
            error = file.said() + " is not a file of PEM certificates";
            return false;
        }
        return true;
    }

    CURLcode onTlsContext(CURL*, void* sslContext, void* data)
    {
        auto* trust = static_cast<CaTrust*>(data);
        try {
            for (const CaFile& file : trust->files)
                if (!addFile(*trust->lib, sslContext, file, trust->failure))
                    return CURLE_SSL_CACERT_BADFILE;
            return CURLE_OK;
        } catch (...) {
            // Nothing may unwind through libcurl.
            trust->failure = "the CA files could not be read (out of memory)";
            return CURLE_SSL_CACERT_BADFILE;
        }
    }

} // namespace

bool trustOnTls(const CurlLibrary& lib, void* curl, CaTrust& trust)
{
    if (!lib.ssl_ctx_load_verify_locations || !lib.err_clear_error)
        return false;
    if (lib.easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &onTlsContext) != CURLE_OK)
        return false;
    trust.lib = &lib;
    lib.easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &trust);
    lib.easy_setopt(curl, CURLOPT_CAINFO, static_cast<const char*>(nullptr));
    return true;
}

} // namespace javax::microedition::io
