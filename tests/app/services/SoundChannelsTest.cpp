// The sound channels over the real media players, with a platform player double that records what it is asked
// to play: the order of sounds, the limit of eight at once with priority eviction, loop counts, pause and
// resume, format recognition.
#include "engine/sound/SoundChannels.h"
#include "../../media/MediaTestSupport.h"
#include "java/lang/Thread.h"
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::sound::SoundChannels;
using javax::microedition::media::AbstractPlatformPlayer;
using javax::microedition::media::Manager;
using javax::microedition::media::Player;

// Everything the platform players were asked, as "play 12", "pause 12", "seek 12", "resume 12".
struct PlayLog {
    // Guards entries and playersMade, since the threads test reaches the players from several
    // threads at once.
    std::mutex mutex;
    std::vector<std::string> entries;
    // Counts RecordingPlatformPlayer constructions; the fixture's SetUp resets it to zero.
    int playersMade = 0;

    void add(const std::string& e)
    {
        std::lock_guard lock(mutex);
        entries.push_back(e);
    }
    std::vector<std::string> take()
    {
        std::lock_guard lock(mutex);
        // Returns the entries so far and leaves the log empty, so each take shows only what
        // happened since the previous one.
        return std::exchange(entries, {});
    }
};
// A single global log, because the factory lambda in SetUp captures nothing and so cannot hand
// each player a log of its own.
PlayLog playLog;

// Sound resource bytes: a four-byte signature, then the resource id as the sound's tag.
constexpr int kTagAt = 4;

class RecordingPlatformPlayer : public AbstractPlatformPlayer {
public:
    RecordingPlatformPlayer()
    {
        std::lock_guard lock(playLog.mutex);
        ++playLog.playersMade;
    }
    bool setSoundData(void* data, long long length) override
    {
        // Data of kTagAt bytes or fewer keeps the tag "?". Reading the byte as unsigned char turns
        // the stored signed byte back into ids 0 to 255, so id 150 logs as "150".
        if (length > kTagAt)
            m_tag = std::to_string(static_cast<unsigned char*>(data)[kTagAt]);
        return true;
    }
    bool playSoundData() override { return note("play", true); }
    bool pausePlayback() override { return note("pause", false); }
    bool resumePlayback() override { return note("resume", true); }
    // Busy is set by play and resume, cleared by pause and destroy, and left as it was by seek.
    // The channels see it as an unfinished playback task.
    bool hasIncompletePlaybackTask() override { return m_busy; }
    long long seekToTime(long long t) override
    {
        note("seek", m_busy);
        return t;
    }
    long long getPlaybackPos() override { return 0; }
    bool setVolume(int level) override
    {
        m_volume = static_cast<unsigned short>(level);
        return true;
    }
    unsigned short getVolume() override { return m_volume; }
    void destroy() override { m_busy = false; }
    bool canBeDeleted() override { return true; }
    void markInterrupted() override { }

private:
    // Logs "<what> <tag>" and sets busy as given; every call succeeds.
    bool note(const char* what, bool busy)
    {
        playLog.add(std::string(what) + " " + m_tag);
        m_busy = busy;
        return true;
    }
    std::string m_tag = "?";
    bool m_busy = false;
    unsigned short m_volume = 100;
};

JavaPtr<JArray<signed char>> soundBytes(const char* signature, int id)
{
    // Six bytes: the four signature characters, the id as tag byte, then 0. The signature must
    // have at least four characters.
    JavaPtr<JArray<signed char>> a = new JArray<signed char>(kTagAt + 2);
    for (int i = 0; i < kTagAt; ++i)
        a->span()[i] = static_cast<signed char>(signature[i]);
    a->span()[kTagAt] = static_cast<signed char>(id);
    a->span()[kTagAt + 1] = 0;
    return a;
}

class SoundChannelsTest : public ::testing::Test {
protected:
    // Ids from 100 on are sounds; others are missing resources.
    SoundChannels sounds { [](int id) { return id >= 100 && id < 200 ? soundBytes("RIFF", id) : nullptr; }, nullptr };

    void SetUp() override
    {
        // Media statics are set up before the factory is swapped in. The log is emptied and
        // playersMade zeroed, so each test counts from nothing.
        mediatest::initStatics();
        javax::microedition::media::setPlatformPlayerFactory(
            []() -> AbstractPlatformPlayer* { return new RecordingPlatformPlayer(); });
        playLog.take();
        playLog.playersMade = 0;
    }
    void TearDown() override
    {
        // The factory is reset after tidying up, so later tests do not get recording players.
        Manager::tidyUp();
        javax::microedition::media::setPlatformPlayerFactory(nullptr);
    }

    // Counts channels whose player exists and is STARTED; this is the number the tests compare
    // against the limit.
    int startedCount()
    {
        int n = 0;
        for (int c = 0; c < SoundChannels::kChannels; ++c) {
            JavaPtr<Player> p = sounds.channel(c).player;
            n += p && p->getState() == Player::STARTED;
        }
        return n;
    }
};

TEST_F(SoundChannelsTest, SoundsPlayInTheOrderAskedAndAReplayRewinds)
{
    // Loading builds and feeds the players; take drops whatever that logged, so the check below
    // sees only playing.
    for (int id : { 100, 101, 102 })
        sounds.loadSound(id);
    playLog.take();

    // A fresh play logs a seek to the start, then play.
    sounds._FuSeD_mThD_1_playSound(101, 0, 1);
    sounds._FuSeD_mThD_1_playSound(100, 0, 1);
    sounds._FuSeD_mThD_1_playSound(102, 0, 1);
    sounds._FuSeD_mThD_1_playSound(100, 0, 1);

    EXPECT_EQ(playLog.take(),
        (std::vector<std::string> { "seek 101", "play 101", "seek 100", "play 100", "seek 102", "play 102",
            // Already playing: stopped, rewound, started again.
            "pause 100", "seek 100", "resume 100" }));
}

TEST_F(SoundChannelsTest, LoadingIsOncePerSoundAndAMissingSoundPlaysNothing)
{
    // A second load of the same id returns the same channel and builds no second player.
    int channel = sounds.loadSound(100);
    EXPECT_EQ(sounds.loadSound(100), channel);
    EXPECT_EQ(playLog.playersMade, 1);

    sounds.unloadSound(100);
    EXPECT_FALSE(sounds.channel(channel).hasData);
    EXPECT_EQ(sounds.alreadyLoadedChannel(100), channel); // the player stays bound
    EXPECT_EQ(sounds.loadSound(100), channel);

    // Ids outside 100 to 199 have no resource, so loading 7 or −1 returns −1. Playing 7 still
    // returns true while −1 returns false; neither builds a player or starts a sound.
    EXPECT_EQ(sounds.loadSound(7), -1);
    EXPECT_EQ(sounds.loadSound(-1), -1);
    EXPECT_TRUE(sounds.playResumeSound(7, 0, 1, false));
    EXPECT_FALSE(sounds.playResumeSound(-1, 0, 1, false));
    EXPECT_EQ(playLog.playersMade, 1);
    EXPECT_EQ(startedCount(), 0);
}

TEST_F(SoundChannelsTest, EightPlayAtOnceAndTheLowestPriorityGivesWay)
{
    // Loaded first, as the quiz loads its whole sound set before playing any.
    for (int id : { 100, 101, 102, 103, 104, 105, 106, 107, 120, 121 })
        sounds.loadSound(id);
    // The only priority-0 sounds are 102 and 103, on channels 2 and 3, because channels follow
    // load order. Every sound plays with loop count 0.
    const int priorities[] = { 2, 2, 0, 0, 2, 2, 2, 2 };
    for (int c = 0; c < 8; ++c)
        ASSERT_TRUE(sounds.playResumeSound(100 + c, priorities[c], 0, false));
    ASSERT_EQ(startedCount(), 8);
    playLog.take();

    // The ninth sound, at priority 1, outranks the two priority-0 sounds. 102, the first of them,
    // is paused and 120 plays, so the count stays at 8.
    EXPECT_TRUE(sounds.playResumeSound(120, 1, 1, false));

    EXPECT_EQ(playLog.take(), (std::vector<std::string> { "pause 102", "seek 120", "play 120" }));
    EXPECT_EQ(startedCount(), 8);
    EXPECT_NE(sounds.channel(2).player->getState(), Player::STARTED);

    // Every started sound now outranks priority -1.
    EXPECT_FALSE(sounds.playResumeSound(121, -1, 1, false));
    EXPECT_EQ(playLog.take(), std::vector<std::string> {});
    EXPECT_EQ(startedCount(), 8);
}

TEST_F(SoundChannelsTest, LoopCountsAndPauseKeepsTheCountForResume)
{
    struct Case {
        int asked;
        int kept;
    };
    // Each round replays sound 100 on its same channel. An asked count of 0 is kept as −1, while 1
    // and 3 are kept as they are.
    for (const Case& c : { Case { 0, -1 }, Case { 1, 1 }, Case { 3, 3 } }) {
        sounds.playResumeSound(100, 0, c.asked, false);
        EXPECT_EQ(sounds.channel(sounds.alreadyLoadedChannel(100)).loopCount, c.kept) << c.asked;
    }
    int channel = sounds.alreadyLoadedChannel(100);
    playLog.take();

    sounds.pauseSound(100);
    EXPECT_EQ(sounds.channel(channel).loopCount, 3);
    EXPECT_TRUE(sounds.resumeSound(100));
    EXPECT_EQ(playLog.take(), (std::vector<std::string> { "pause 100", "resume 100" })); // no rewind
    EXPECT_EQ(startedCount(), 1);

    // Stopping resets the loop count to 0 and leaves no sound started.
    sounds.stopSound(100);
    EXPECT_EQ(sounds.channel(channel).loopCount, 0);
    EXPECT_EQ(startedCount(), 0);
    EXPECT_FALSE(sounds.resumeSound(150)); // never loaded
}

TEST_F(SoundChannelsTest, StopAllStopsEverySoundAndDoesNothingWithoutSounds)
{
    // With no sound loaded, stopping everything asks no player anything.
    sounds.stopAllSounds();
    EXPECT_EQ(playLog.take(), std::vector<std::string> {});

    for (int id : { 100, 101 })
        sounds.playResumeSound(id, 0, 0, false);
    playLog.take();
    sounds.stopAllSounds();

    // The pauses come in channel order, which here is load order.
    EXPECT_EQ(playLog.take(), (std::vector<std::string> { "pause 100", "pause 101" }));
    EXPECT_EQ(startedCount(), 0);
}

TEST(SoundFormats, ContentTypeComesFromTheFirstFourBytes)
{
    struct Case {
        const char* signature;
        const char* type;
    };
    // Each signature is followed by the id tag; the expected type depends only on the first four
    // bytes.
    for (const Case& c : { Case { "#!AM", "audio/amr" }, Case { "MThd", "audio/midi" }, Case { "RIFF", "audio/x-wav" },
             Case { "caff", "audio/x-caf" }, Case { "OggS", "application/ogg" }, Case { "VAGp", "audio/x-vag" },
             Case { "MMMD", "application/vnd.smaf" }, Case { "ID3\x03", "audio/mpeg" } })
        EXPECT_STREQ(SoundChannels::contentTypeOf(soundBytes(c.signature, 1)), c.type) << c.signature;
    // A two-byte array, too short for a signature, and null both fall back to "audio/mpeg", the
    // same type as "ID3\x03".
    JavaPtr<JArray<signed char>> shortSound = new JArray<signed char>(2);
    EXPECT_STREQ(SoundChannels::contentTypeOf(shortSound), "audio/mpeg");
    EXPECT_STREQ(SoundChannels::contentTypeOf(nullptr), "audio/mpeg");
}

// The game thread plays, the loading thread loads and unloads, the platform's pause path stops everything, all
// at once: the channel tables stay consistent and never more than eight sounds play.
using ThreadsSoundChannels = SoundChannelsTest;

TEST_F(ThreadsSoundChannels, PlayLoadAndStopAtOnce)
{
    constexpr int kRounds = 200;
    // The game thread cycles through ids 100 to 111 with priorities 0 to 2 and loop counts 1 to 2.
    std::thread game([&] {
        for (int i = 0; i < kRounds; ++i)
            sounds.playResumeSound(100 + i % 12, i % 3, 1 + i % 2, false);
    });
    // The loader loads the same ids, and every fifth round unloads the id three ahead.
    std::thread loader([&] {
        for (int i = 0; i < kRounds; ++i) {
            sounds.loadSound(100 + i % 12);
            if (i % 5 == 0)
                sounds.unloadSound(100 + (i + 3) % 12);
        }
    });
    // Meanwhile the main thread stops everything and changes the volume.
    for (int i = 0; i < kRounds / 4; ++i) {
        sounds.stopAllSounds();
        sounds.setVolume(i % 100);
    }
    game.join();
    loader.join();

    EXPECT_LE(startedCount(), SoundChannels::PARAM_VZ_SOUND_AUDIO_MAX_CONCURRENT_CHANNELS);
    // Every id is loaded within the first twelve rounds, and unloading keeps a sound bound to its
    // channel, so each id must still have a channel that names it.
    for (int id = 100; id < 112; ++id) {
        int channel = sounds.alreadyLoadedChannel(id);
        ASSERT_GE(channel, 0) << id;
        EXPECT_EQ(sounds.channel(channel).id, id);
    }
}

} // namespace
