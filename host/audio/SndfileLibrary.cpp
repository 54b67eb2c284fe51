#include "audio/SndfileLibrary.h"

#include "host/LazyLibrary.h"

namespace host {

namespace {

    template <typename F> bool resolve(void* library, F& f, const char* name)
    {
        f = reinterpret_cast<F>(dlsym(library, name));
        return f != nullptr;
    }

    bool fill(void* library, SndfileLibrary& f, std::string& error)
    {
        if (resolve(library, f.open_virtual, "sf_open_virtual") && resolve(library, f.strerror, "sf_strerror")
            && resolve(library, f.readf_float, "sf_readf_float") && resolve(library, f.close, "sf_close"))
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
