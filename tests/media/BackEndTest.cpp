// The real audio back end, with the host mixer driven by hand: time passes only as the test mixes frames.
#include "MediaTestSupport.h"
#include "host/AudioOutput.h"
#include "javax/microedition/media/MediaException.h"
#include "javax/microedition/media/control/VolumeControl.h"
#include "javax/microedition/media/player_internalPF.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace mediatest;
using Names = std::vector<std::string>;

namespace {

// Sample rate of the WAVs made by ramp. Frame counts such as kRate / 2 stand for half a second.
constexpr int kRate = 44100;

class BackEnd : public ::testing::Test {
protected:
    // Switched once for the whole suite: the shared host output then advances only when render or
    // renderFor mixes frames.
    static void SetUpTestSuite() { host::audioOutput().useManualClock(); }
    void SetUp() override
    {
        initStatics();
        setPlatformPlayerFactory(nullptr);
    }
    // tidyUp closes every player and clears Manager::players, which the TidyUp test checks, so no
    // sound carries over into the next test.
    void TearDown() override { Manager::tidyUp(); }

    // Mixes frames and returns the left channel.
    static std::vector<float> render(int frames)
    {
        // The output holds kMixChannels interleaved floats per frame, and only the left one of
        // each frame is returned.
        std::vector<float> out(size_t(frames) * host::kMixChannels);
        EXPECT_TRUE(host::audioOutput().renderManually(out.data(), frames));
        std::vector<float> left(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            left[size_t(i)] = out[size_t(i) * host::kMixChannels];
        return left;
    }
    // Mixes frames in device-sized pieces.
    static void renderFor(int frames)
    {
        while (frames > 0) {
            // 1024 frames at most per call. The tests that use this only check state and events
            // afterwards, not the samples.
            const int n = std::min(frames, 1024);
            render(n);
            frames -= n;
        }
    }
    // The same 16-bit to float scaling that the tests expect from the mixer, so 16384 becomes 0.5
    // and 24576 becomes 0.75.
    static float sample(int16_t v) { return float(v) / 32768.0f; }

    static std::vector<uint8_t> ramp(int frames)
    {
        std::vector<int16_t> samples(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            samples[size_t(i)] = int16_t(i * 8);
        return makeWav(kRate, samples);
    }
};

TEST_F(BackEnd, HalfASecondEndsAfterHalfASecondOfMixedFramesAndThePollThenReportsIt)
{
    JavaPtr<PlayerImpl> p = createPlayer(constantWav(kRate / 2, 16384));
    JavaPtr<RecordingListener> heard = listenTo(p);
    p->start();
    std::vector<float> first = render(10);
    EXPECT_EQ(first[0], 0.5f);
    EXPECT_EQ(first[9], 0.5f);
    // 10 + kRate / 2 - 11 = kRate / 2 - 1 frames have now been mixed, one short of the sound's
    // length. The tick therefore reports nothing new, and getMediaTime gives -1 while the sound
    // plays.
    renderFor(kRate / 2 - 11);
    Manager::tick();
    EXPECT_EQ(heard->names(), Names({ "started" }));
    EXPECT_EQ(p->getMediaTime(), -1) << "still playing";
    EXPECT_EQ(render(1)[0], 0.5f) << "the last frame";
    EXPECT_EQ(render(1)[0], 0.0f) << "nothing after the end";
    // Only after the last frame has been mixed does the tick report endOfMedia, with data 0, and
    // the player go back to PREFETCHED.
    Manager::tick();
    EXPECT_EQ(heard->names(), Names({ "started", "endOfMedia" }));
    EXPECT_EQ(heard->heard[1].data, 0);
    EXPECT_EQ(p->getState(), Player::PREFETCHED);
}

TEST_F(BackEnd, LoopingRestartsFromThePoll)
{
    JavaPtr<PlayerImpl> p = createPlayer(constantWav(100, 16384));
    JavaPtr<RecordingListener> heard = listenTo(p);
    p->setLoopCount(2);
    p->start();
    renderFor(100);
    Manager::tick();
    // After 100 frames the first play has ended. The second play starts only at the tick, so the
    // next frame is 0.5 again rather than silence.
    EXPECT_EQ(render(1)[0], 0.5f) << "the second play began at the poll";
    renderFor(99);
    Manager::tick();
    Manager::tick();
    EXPECT_EQ(heard->names(), Names({ "started", "endOfMedia", "started", "endOfMedia" }));
}

TEST_F(BackEnd, VolumeScalesTheSamplesAndTheSumIsClamped)
{
    JavaPtr<PlayerImpl> p = createPlayer(constantWav(kRate, 24576)); // 0.75
    p->prefetch();
    JavaPtr<control::VolumeControl> volume = java_cast<control::VolumeControl>(p->getControl(jstr("VolumeControl")));
    volume->setLevel(50);
    p->start();
    // A level of 50 halves 0.75 to 0.375, already on the fourth mixed frame. Muting gives 0, and
    // unmuting brings back the same scaled value.
    EXPECT_EQ(render(4)[3], 0.375f);
    volume->setMute(true);
    EXPECT_EQ(render(1)[0], 0.0f);
    volume->setMute(false);
    EXPECT_EQ(render(1)[0], 0.375f);
    // Levels above 100 only reach the player directly; the result saturates instead of wrapping.
    p->setVolume(200);
    // A volume of 200 doubles 0.75 to 1.5, which is clamped to 1.0.
    EXPECT_EQ(render(1)[0], 1.0f);
}

TEST_F(BackEnd, TwoSoundsMix)
{
    JavaPtr<PlayerImpl> a = createPlayer(constantWav(1000, 8192)); // 0.25
    JavaPtr<PlayerImpl> b = createPlayer(constantWav(500, 4096)); // 0.125
    a->start();
    b->start();
    std::vector<float> mixed = render(600);
    // a contributes 0.25 for 1000 frames and b contributes 0.125 for 500. Frames 0 to 499 sum to
    // 0.375, and from frame 500 only a's 0.25 is left.
    EXPECT_EQ(mixed[0], 0.375f);
    EXPECT_EQ(mixed[499], 0.375f);
    EXPECT_EQ(mixed[500], 0.25f);
}

TEST_F(BackEnd, PauseKeepsThePlaceAndARewindGoesBackToTheStart)
{
    JavaPtr<PlayerImpl> p = createPlayer(ramp(4000));
    JavaPtr<RecordingListener> heard = listenTo(p);
    p->start();
    EXPECT_EQ(render(1000)[999], sample(999 * 8));
    // stop acts as a pause: the next 100 frames are silent, and start goes on from frame 1000.
    p->stop();
    EXPECT_EQ(render(100)[99], 0.0f);
    p->start();
    EXPECT_EQ(render(1)[0], sample(1000 * 8));
    p->stop();
    // setMediaTime(0) on the stopped player rewinds it, so the next start plays frames 0 and then
    // 8 / 32768.
    p->setMediaTime(0);
    p->start();
    EXPECT_EQ(render(1)[0], sample(0));
    EXPECT_EQ(render(1)[0], sample(8));
    ASSERT_EQ(heard->names(), Names({ "started", "stopped", "started", "stopped", "started" }));
    EXPECT_EQ(heard->heard[2].data, -1) << "a resumed sound cannot say where it is";
}

TEST_F(BackEnd, BytesThatAreNoSoundMakeStartFail)
{
    for (const std::vector<uint8_t>& bytes :
        { std::vector<uint8_t>(), std::vector<uint8_t>({ 'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd' }),
            std::vector<uint8_t>({ 'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E' }) }) {
        JavaPtr<PlayerImpl> p = createPlayer(bytes);
        JavaPtr<RecordingListener> heard = listenTo(p);
        EXPECT_THROW(p->start(), MediaException);
        EXPECT_EQ(p->getState(), Player::PREFETCHED);
        EXPECT_TRUE(heard->heard.empty());
        p->close();
    }
}

TEST_F(BackEnd, AnInterruptionPausesEverySoundAndTheNextStartPlaysAfresh)
{
    JavaPtr<PlayerImpl> a = createPlayer(ramp(4000));
    JavaPtr<PlayerImpl> b = createPlayer(constantWav(4000, 4096));
    JavaPtr<RecordingListener> heard = listenTo(a);
    a->start();
    b->start();
    render(100);
    // A begun interruption (1) silences both sounds at once. The ending (0) that follows does not
    // resume them.
    interruptionListenerCallback(nullptr, 1);
    EXPECT_EQ(render(10)[9], 0.0f);
    interruptionListenerCallback(nullptr, 0);
    // Still marked interrupted: neither sound is reported ended, and the players stay started.
    renderFor(5000);
    Manager::tick();
    EXPECT_EQ(heard->names(), Names({ "started" }));
    EXPECT_EQ(a->getState(), Player::STARTED);
    a->stop();
    // stop followed by start after an interruption plays from frame 0 rather than from frame 100.
    // The stopped event's data is -1.
    a->start();
    EXPECT_EQ(render(1)[0], sample(0));
    EXPECT_EQ(heard->names(), Names({ "started", "stopped", "started" }));
    EXPECT_EQ(heard->heard[1].data, -1);
}

TEST_F(BackEnd, AClosedPlayerIsFreedEvenWhenAnInterruptionMarksIt)
{
    JavaPtr<PlayerImpl> p = createPlayer(constantWav(100, 100));
    p->start();
    p->close();
    interruptionListenerCallback(nullptr, 1);
    interruptionListenerCallback(nullptr, 0);
    Manager::tick();
    ASSERT_TRUE(Manager::players);
    // Slot 0 held the only player. Once the tick has run, the slot is empty, even though the
    // interruption marked that closed player.
    EXPECT_FALSE(Manager::players->data[0]);
}

TEST_F(BackEnd, TidyUpReturnsAndLaterInterruptionsFindNothing)
{
    JavaPtr<PlayerImpl> a = createPlayer(constantWav(kRate, 100));
    JavaPtr<PlayerImpl> b = createPlayer(constantWav(kRate, 100));
    a->start();
    b->start();
    interruptionListenerCallback(nullptr, 1);
    Manager::tidyUp();
    EXPECT_FALSE(Manager::players);
    // With Manager::players gone, later interruption callbacks have nothing to walk and must
    // return without effect.
    interruptionListenerCallback(nullptr, 0);
    interruptionListenerCallback(nullptr, 1);
    interruptionListenerCallback(nullptr, 0);
    EXPECT_EQ(a->getState(), Player::CLOSED);
}

// The application's threads, the ticker, the audio thread and the thread that reports a lost device all at
// once: nothing may deadlock, crash or leak, and tear-down still finishes.
TEST_F(BackEnd, PlayersSurviveEveryThreadAtOnce)
{
    std::atomic<bool> done { false };
    std::thread audio([&] {
        // Stands in for the device thread, mixing 256 frames at a time until done is set.
        std::vector<float> out(256 * host::kMixChannels);
        while (!done)
            host::audioOutput().renderManually(out.data(), 256);
    });
    std::thread ticker([&] {
        while (!done) {
            Manager::tick();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    std::thread device([&] {
        // 50 cycles of interruption begin and end. Each begin lasts 300 microseconds, and each end
        // is followed by 700.
        for (int i = 0; i < 50 && !done; ++i) {
            interruptionListenerCallback(nullptr, 1);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
            interruptionListenerCallback(nullptr, 0);
            std::this_thread::sleep_for(std::chrono::microseconds(700));
        }
    });
    std::vector<JavaPtr<PlayerImpl>> open;
    int started = 0;
    for (int i = 0; i < 300; ++i) {
        JavaPtr<PlayerImpl> p = createPlayer(constantWav(300, 1000));
        JavaPtr<RecordingListener> heard = listenTo(p);
        // Every third player loops without end (-1). The others play twice.
        p->setLoopCount(i % 3 == 0 ? -1 : 2);
        try {
            // start throws MediaException while an interruption is in progress. started counts
            // only the calls that succeeded, and it must end up above zero.
            p->start();
            ++started;
            java_cast<control::VolumeControl>(p->getControl(jstr("VolumeControl")))->setLevel(i % 101);
            p->stop();
            p->start();
        } catch (MediaException&) {
            // Refused while the device was away.
        }
        // Even-numbered players are closed at once. Odd ones stay open, with the oldest closed
        // once more than 20 are open, so close races with playback at both ages.
        if (i % 2 == 0)
            p->close();
        else
            open.push_back(p);
        if (open.size() > 20) {
            open.front()->close();
            open.erase(open.begin());
        }
    }
    done = true;
    audio.join();
    ticker.join();
    device.join();
    interruptionListenerCallback(nullptr, 0);
    EXPECT_GT(started, 0);
    Manager::tidyUp();
    EXPECT_FALSE(Manager::players);
    // tidyUp closed the players the test still holds as well.
    for (const JavaPtr<PlayerImpl>& p : open)
        EXPECT_EQ(p->getState(), Player::CLOSED);
}

TEST(PlatformPlayer, AFreshPlayerAnswersAsItsContractSays)
{
    host::audioOutput().useManualClock();
    const std::vector<uint8_t> wav = mediatest::constantWav(100, 100);
    std::vector<uint8_t> bytes = wav;
    player_internalPF pf;
    pf.setSoundData(bytes.data(), static_cast<long long>(bytes.size()));
    // A fresh player reports 65535 as its volume and -1 as its playback position.
    EXPECT_EQ(pf.getVolume(), 65535);
    EXPECT_EQ(pf.getPlaybackPos(), -1);
    EXPECT_FALSE(pf.canBeDeleted());
    EXPECT_FALSE(pf.hasIncompletePlaybackTask());
    // A negative volume is accepted (true) but leaves the volume at 65535.
    EXPECT_TRUE(pf.setVolume(-1));
    EXPECT_EQ(pf.getVolume(), 65535);
    EXPECT_EQ(pf.seekToTime(1000), 0);
    EXPECT_TRUE(pf.playSoundData());
    EXPECT_TRUE(pf.hasIncompletePlaybackTask());
    EXPECT_TRUE(pf.pausePlayback());
    // Pausing clears the incomplete playback task that playSoundData set.
    EXPECT_FALSE(pf.hasIncompletePlaybackTask());
    pf.destroy();
    // destroy may be called twice. Afterwards the player can be deleted and refuses to play.
    pf.destroy();
    EXPECT_TRUE(pf.canBeDeleted());
    EXPECT_FALSE(pf.playSoundData());
}

} // namespace
