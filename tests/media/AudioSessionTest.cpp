// The audio session's category follows the build's choice, and reaches the output as its stream role.
#include "MediaTestSupport.h"
#include "host/AudioOutput.h"
#include "javax/microedition/media/player_internalPF.h"
#include "platform/BuildConstants.h"
#include <SDL.h>
#include <dlfcn.h>

using namespace mediatest;

namespace {

// SDL's hints as the output reads them, from the library the host loads at run time (this binary links no SDL
// of its own).
struct Hints {
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    decltype(&SDL_ResetHints) reset = reinterpret_cast<decltype(reset)>(dlsym(library, "SDL_ResetHints"));
    decltype(&SDL_GetHint) get = reinterpret_cast<decltype(get)>(dlsym(library, "SDL_GetHint"));
};

TEST(AudioSession, TheFirstSoundSetsTheCategoryTheBuildChoosesAsTheStreamsRole)
{
    host::audioOutput().useManualClock();
    host::AudioCategory expected
        = KEEP_MP3S_PLAYING_IN_BACKGROUND ? host::AudioCategory::Ambient : host::AudioCategory::MediaPlayback;
    EXPECT_EQ(audioSessionCategory(), expected);

    Hints hints;
    ASSERT_TRUE(hints.library && hints.reset && hints.get);
    hints.reset();
    player_internalPF::initialised_audio_session.store(false);
    std::vector<uint8_t> sound = constantWav(441, 1000);
    player_internalPF player;
    ASSERT_TRUE(player.setSoundData(sound.data(), static_cast<long long>(sound.size())));
    const char* role = hints.get(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE);
    ASSERT_NE(role, nullptr);
    EXPECT_STREQ(role, KEEP_MP3S_PLAYING_IN_BACKGROUND ? "game" : "music");
    const char* category = hints.get(SDL_HINT_AUDIO_CATEGORY);
    ASSERT_NE(category, nullptr);
    EXPECT_STREQ(category, KEEP_MP3S_PLAYING_IN_BACKGROUND ? "ambient" : "playback");

    // Set once per process: a later sound leaves it alone.
    hints.reset();
    player_internalPF second;
    ASSERT_TRUE(second.setSoundData(sound.data(), static_cast<long long>(sound.size())));
    EXPECT_EQ(hints.get(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE), nullptr);
}

} // namespace
