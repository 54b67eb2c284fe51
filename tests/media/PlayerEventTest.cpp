/*
 * Tests the events players send to their listeners and how Manager::tick drives playback. It
 * covers start, stop and resume data, end-of-media reported only by a poll, loop counts, a failed
 * restart inside the poll, and close notifying each listener once. It also covers reuse of
 * listener places, listeners that remove themselves, call back into the player or throw,
 * deallocate of a started player, volume events and interrupted sounds. Each test reads its
 * scripted platform player through ScriptedPlatformPlayer::latest right after creating the player.
 */
#include "FakePlayerFixture.h"
#include "javax/microedition/media/MediaException.h"
#include "javax/microedition/media/control/VolumeControl.h"

using namespace mediatest;
using Names = std::vector<std::string>;

namespace {

using PlayerEvents = FakePlayerFixture;

TEST_F(PlayerEvents, StartStopResumeAndEndCarryTheirData)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    JavaPtr<RecordingListener> heard = listenTo(p);
    ScriptedPlatformPlayer* platform = ScriptedPlatformPlayer::latest;

    // The first start plays (plays 1) and the stop pauses; the next start resumes (resumes 1)
    // instead of playing.
    p->start();
    p->stop();
    // Resumed before the poll: the paused sound continues, and its position is unknown.
    p->start();
    EXPECT_EQ(platform->plays, 1);
    EXPECT_EQ(platform->resumes, 1);
    p->stop();
    // The poll after a stop reports the end and leaves the player idle, so the next start plays afresh.
    Manager::tick();
    p->start();
    EXPECT_EQ(platform->plays, 2);

    ASSERT_EQ(heard->names(), Names({ "started", "stopped", "started", "stopped", "endOfMedia", "started" }));
    // Each event carries 0 except the resumed start, which carries -1 for an unknown position.
    const long long data[] = { 0, 0, -1, 0, 0, 0 };
    for (size_t i = 0; i < heard->heard.size(); ++i) {
        EXPECT_EQ(heard->heard[i].data, data[i]) << i;
        EXPECT_EQ(heard->heard[i].player, static_cast<Player*>(p.get()));
    }
    // Events are sent with the very name objects of PlayerListener.
    EXPECT_EQ(heard->heard[0].eventObject, PlayerListener::STARTED.get());
    EXPECT_EQ(heard->heard[1].eventObject, PlayerListener::STOPPED.get());
    EXPECT_EQ(heard->heard[4].eventObject, PlayerListener::END_OF_MEDIA.get());
}

TEST_F(PlayerEvents, RestartOfAStartedPlayerPlaysAgainAndPlainStartDoesNothing)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    JavaPtr<RecordingListener> heard = listenTo(p);
    p->start();
    // A second plain start on a started player neither plays nor sends an event; start(true) plays
    // again and sends a second started.
    p->start();
    p->start(true);
    EXPECT_EQ(ScriptedPlatformPlayer::latest->plays, 2);
    EXPECT_EQ(heard->names(), Names({ "started", "started" }));
}

TEST_F(PlayerEvents, APlayingSoundIsReportedEndedOnlyByThePollAfterItsEnd)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    JavaPtr<RecordingListener> heard = listenTo(p);
    p->start();
    // While the platform player is busy the tick reports nothing; after finish, the first tick
    // reports the end and the second finds nothing more.
    Manager::tick();
    EXPECT_EQ(heard->names(), Names({ "started" }));
    ScriptedPlatformPlayer::latest->finish();
    Manager::tick();
    Manager::tick();
    EXPECT_EQ(heard->names(), Names({ "started", "endOfMedia" }));
    EXPECT_EQ(p->getState(), Player::PREFETCHED);
    EXPECT_EQ(p->playState(), PlayerImpl::PLAY_IDLE);
}

TEST_F(PlayerEvents, LoopCountGivesThatManyPlays)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    JavaPtr<RecordingListener> heard = listenTo(p);
    // With a count of 3, each tick after finish reports the end and restarts until the third play;
    // the last two ticks find the player idle.
    p->setLoopCount(3);
    p->start();
    for (int i = 0; i < 5; ++i) {
        ScriptedPlatformPlayer::latest->finish();
        Manager::tick();
    }
    EXPECT_EQ(heard->names(), Names({ "started", "endOfMedia", "started", "endOfMedia", "started", "endOfMedia" }));
    EXPECT_EQ(ScriptedPlatformPlayer::latest->plays, 3);
    // After the loops run out the count reads 1 again, so the next start plays only once.
    EXPECT_EQ(p->loopCount(), 1);
    heard->heard.clear();
    p->start();
    ScriptedPlatformPlayer::latest->finish();
    Manager::tick();
    Manager::tick();
    EXPECT_EQ(heard->names(), Names({ "started", "endOfMedia" }));
}

TEST_F(PlayerEvents, EndlessLoopRepeatsUntilStopped)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    JavaPtr<RecordingListener> heard = listenTo(p);
    // An endless count restarts on every tick after finish: 1 play plus 10 restarts gives 11.
    p->setLoopCount(-1);
    p->start();
    for (int i = 0; i < 10; ++i) {
        ScriptedPlatformPlayer::latest->finish();
        Manager::tick();
    }
    EXPECT_EQ(ScriptedPlatformPlayer::latest->plays, 11);
    EXPECT_EQ(p->getState(), Player::STARTED);
    EXPECT_EQ(p->loopCount(), -1);
    heard->heard.clear();
    p->stop();
    Manager::tick();
    Manager::tick();
    // The stop pauses the sound, so the next tick reports the end without restarting, and plays
    // stays at 11.
    EXPECT_EQ(heard->names(), Names({ "stopped", "endOfMedia" }));
    EXPECT_EQ(ScriptedPlatformPlayer::latest->plays, 11);
}

TEST_F(PlayerEvents, AFailedRestartInsideThePollIsDropped)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    JavaPtr<RecordingListener> heard = listenTo(p);
    p->setLoopCount(2);
    p->start();
    // The restart inside the poll fails to play; no exception escapes the tick, no second started
    // is sent, and the player falls back to PREFETCHED.
    ScriptedPlatformPlayer::latest->playOk = false;
    ScriptedPlatformPlayer::latest->finish();
    EXPECT_NO_THROW(Manager::tick());
    EXPECT_EQ(heard->names(), Names({ "started", "endOfMedia" }));
    EXPECT_EQ(p->getState(), Player::PREFETCHED);
}

TEST_F(PlayerEvents, CloseTellsEachListenerOnceAndForgetsThem)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    JavaPtr<RecordingListener> a = listenTo(p);
    JavaPtr<RecordingListener> b = listenTo(p);
    int stateSeen = -1;
    a->onEvent = [&](JavaPtr<Player> player, const std::string&) { stateSeen = player->getState(); };
    p->close();
    // The second close sends nothing further.
    p->close();
    for (auto* l : { a.get(), b.get() }) {
        ASSERT_EQ(l->names(), Names({ "closed" }));
        EXPECT_EQ(l->heard[0].dataObject, nullptr);
        EXPECT_EQ(l->heard[0].eventObject, PlayerListener::CLOSED.get());
    }
    // The listener ran with the player unlocked and already closed.
    EXPECT_EQ(stateSeen, Player::CLOSED);
    // The player released its reference to the listener on close, leaving only the test's.
    EXPECT_EQ(a->refCount.load(), 1);
}

TEST_F(PlayerEvents, ListenerRegistrationKeepsOnePlaceEachAndReusesTheLastFreeOne)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    std::string order;
    auto named = [&](char name) {
        JavaPtr<RecordingListener> l = listenTo(p);
        l->onEvent = [&order, name](JavaPtr<Player>, const std::string&) { order += name; };
        return l;
    };
    JavaPtr<RecordingListener> a = named('a'), b = named('b'), c = named('c');
    // Adding a listener already present does not give it a second place.
    p->addPlayerListener(a);
    p->removePlayerListener(a);
    p->removePlayerListener(c);
    // Places are now [free, b, free]: d takes the last free place, e the one left, and f goes on the end.
    JavaPtr<RecordingListener> d = named('d'), e = named('e'), f = named('f');
    p->start();
    // Listeners are called in place order: e at 0, b at 1, d at 2, f at 3.
    EXPECT_EQ(order, "ebdf");
    // Two references: the test's and the player's; removal drops the player's.
    EXPECT_EQ(b->refCount.load(), 2);
    p->removePlayerListener(b);
    EXPECT_EQ(b->refCount.load(), 1);
    p->close(); // while `order` still exists
}

TEST_F(PlayerEvents, AListenerThatRemovesItselfLivesUntilItsCallReturns)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    RecordingListener* raw = nullptr;
    {
        // The test's reference ends with this scope, so the player's becomes the only one.
        JavaPtr<RecordingListener> only = new RecordingListener();
        raw = only.get();
        p->addPlayerListener(only);
    }
    bool survived = false;
    raw->onEvent = [&](JavaPtr<Player> player, const std::string&) {
        player->removePlayerListener(JavaPtr<PlayerListener>(raw));
        // Still alive here: ASan reports the use otherwise.
        survived = !raw->heard.empty();
    };
    p->start();
    EXPECT_TRUE(survived);
}

TEST_F(PlayerEvents, AListenerMayCallThePlayerFromInsideAnEvent)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    JavaPtr<RecordingListener> heard = listenTo(p);
    heard->onEvent = [&](JavaPtr<Player> player, const std::string& event) {
        if (event == "started")
            player->stop();
    };
    // The listener's stop runs during the started event, before start sets its play state.
    p->start();
    EXPECT_EQ(heard->names(), Names({ "started", "stopped" }));
    EXPECT_EQ(p->getState(), Player::PREFETCHED);
    // The stop inside the event wins over the play state the start would have set after it.
    EXPECT_EQ(p->playState(), PlayerImpl::PLAY_PAUSED);
}

TEST_F(PlayerEvents, AThrowingListenerLeavesTheStateChangeButNotThePlayStateChange)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    JavaPtr<RecordingListener> heard = listenTo(p);
    heard->onEvent = [](JavaPtr<Player>, const std::string&) { throw MediaException(); };
    // The listener's exception propagates out of start after the state has changed, but before the
    // play state is set, so the later tick reports no end.
    EXPECT_THROW(p->start(), MediaException);
    EXPECT_EQ(p->getState(), Player::STARTED);
    EXPECT_EQ(p->playState(), PlayerImpl::PLAY_IDLE);
    heard->onEvent = nullptr;
    ScriptedPlatformPlayer::latest->finish();
    Manager::tick();
    EXPECT_EQ(heard->names(), Names({ "started" }));
}

TEST_F(PlayerEvents, DeallocateOfAStartedPlayerStopsIt)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    JavaPtr<RecordingListener> heard = listenTo(p);
    p->start();
    // Deallocate of a started player stops it first, sending stopped, and leaves it REALIZED.
    p->deallocate();
    EXPECT_EQ(heard->names(), Names({ "started", "stopped" }));
    EXPECT_EQ(p->getState(), Player::REALIZED);
}

TEST_F(PlayerEvents, VolumeChangesCarryTheVolumeControl)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    p->prefetch();
    JavaPtr<RecordingListener> heard = listenTo(p);
    // The player's own setVolume sends volumeChanged with null data, while the control's setLevel
    // sends the control as data.
    EXPECT_TRUE(p->setVolume(40));
    JavaPtr<control::VolumeControl> vc = java_cast<control::VolumeControl>(p->getControl(jstr("VolumeControl")));
    ASSERT_TRUE(vc);
    EXPECT_EQ(vc->setLevel(60), 60);
    ASSERT_EQ(heard->names(), Names({ "volumeChanged", "volumeChanged" }));
    EXPECT_EQ(heard->heard[0].dataObject, nullptr);
    EXPECT_EQ(heard->heard[1].dataObject, static_cast<Object*>(java_cast<Object>(vc).get()));
    EXPECT_EQ(p->getVolume(), 60);
}

TEST_F(PlayerEvents, AnInterruptedSoundIsNotReportedEnded)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    JavaPtr<RecordingListener> heard = listenTo(p);
    p->start();
    // The scripted player is marked interrupted, so it keeps reporting an incomplete task and the
    // tick reports no end.
    Manager::pauseAllSounds();
    Manager::tick();
    EXPECT_EQ(heard->names(), Names({ "started" }));
    EXPECT_EQ(p->getState(), Player::STARTED);
    EXPECT_TRUE(ScriptedPlatformPlayer::latest->interrupted);
}

} // namespace
