// The audio session's category follows the build's choice, and reaches the output as its stream role.
#include "MediaTestSupport.h"
#include "host/AudioOutput.h"
#include "javax/microedition/media/player_internalPF.h"
#include "platform/BuildConstants.h"
#include <SDL.h>

using namespace mediatest;

namespace {

TEST(AudioSession, TheFirstSoundSetsTheCategoryTheBuildChoosesAsTheStreamsRole)
{
    host::audioOutput().useManualClock();
    host::AudioCategory expected
        = KEEP_MP3S_PLAYING_IN_BACKGROUND ? host::AudioCategory::Ambient : host::AudioCategory::MediaPlayback;
    EXPECT_EQ(audioSessionCategory(), expected);

    SDL_ResetHints();
    player_internalPF::initialised_audio_session.store(false);
    std::vector<uint8_t> sound = constantWav(441, 1000);
    player_internalPF player;
    ASSERT_TRUE(player.setSoundData(sound.data(), static_cast<long long>(sound.size())));
    const char* role = SDL_GetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE);
    ASSERT_NE(role, nullptr);
    EXPECT_STREQ(role, KEEP_MP3S_PLAYING_IN_BACKGROUND ? "game" : "music");
    const char* category = SDL_GetHint(SDL_HINT_AUDIO_CATEGORY);
    ASSERT_NE(category, nullptr);
    EXPECT_STREQ(category, KEEP_MP3S_PLAYING_IN_BACKGROUND ? "ambient" : "playback");

    // Set once per process: a later sound leaves it alone.
    SDL_ResetHints();
    player_internalPF second;
    ASSERT_TRUE(second.setSoundData(sound.data(), static_cast<long long>(sound.size())));
    EXPECT_EQ(SDL_GetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE), nullptr);
}

} // namespace
