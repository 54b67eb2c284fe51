/*
 * Resolves libsndfile's four decoder functions into a SndfileLibrary through a LazyLibrary made on
 * the first call.
 */
#include "audio/SndfileLibrary.h"

#include "host/LazyLibrary.h"

namespace host {

namespace {

    bool fill(void* library, SndfileLibrary& f, std::string& error)
    {
        // The chain stops at the first missing symbol, and every such failure gives the same
        // message.
        if (resolveFunction(library, f.open_virtual, "sf_open_virtual")
            && resolveFunction(library, f.strerror, "sf_strerror")
            && resolveFunction(library, f.readf_float, "sf_readf_float")
            && resolveFunction(library, f.close, "sf_close"))
            return true;
        error = "libsndfile lacks a function the decoder needs";
        return false;
    }

} // namespace

const SndfileLibrary* sndfileLibrary(std::string& error)
{
    static LazyLibrary<SndfileLibrary> library("libsndfile.so.1", "libsndfile", fill);
    return library.get(error);
}

} // namespace host
