#pragma once
// libsndfile, loaded by the first sound decoded rather than with the program: it brings its codecs' libraries
// (FLAC, Vorbis, Opus, MPEG) whose loading would otherwise delay every start.
#include <sndfile.h>

#include <string>

namespace host {

struct SndfileLibrary {
    decltype(&::sf_open_virtual) open_virtual;
    decltype(&::sf_strerror) strerror;
    decltype(&::sf_readf_float) readf_float;
    decltype(&::sf_close) close;
};

// Loads libsndfile once and for all; null, with the reason in error, when it or one of its functions is
// missing (tried again at the next call). Any thread.
const SndfileLibrary* sndfileLibrary(std::string& error);

} // namespace host
