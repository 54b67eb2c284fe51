#pragma once

namespace host {

// While one lives, ALSA's library keeps its error messages to itself. Opening the default device on a
// machine without a sound card makes ALSA print a screenful of "ALSA lib ..." lines before it fails; the
// failure still reaches us through SDL, and we report it in one line of our own.
class AlsaQuiet {
public:
    AlsaQuiet();
    ~AlsaQuiet();
    AlsaQuiet(const AlsaQuiet&) = delete;
    AlsaQuiet& operator=(const AlsaQuiet&) = delete;
};

} // namespace host
