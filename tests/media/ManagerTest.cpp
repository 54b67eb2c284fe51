/*
 * Tests Manager's player table and its poll. Slots are handed out lowest-free-first from a
 * 100-slot table that grows by one when full, and a slot is freed only by a tick after close, once
 * the platform player can be deleted. Also covers refused locators and sources, a tick re-entered
 * from a listener, tidyUp closing every player, the paired static init and destroy calls, and the
 * shell hook registration.
 */
#include "FakePlayerFixture.h"
#include "MediaShellHooks.h"
#include "java/io/IOException.h"
#include "java/lang/IllegalArgumentException.h"
#include "javax/microedition/media/protocol/DataSource.h"
#include "platform/ShellHooks.h"

using namespace mediatest;
using Names = std::vector<std::string>;

namespace {

using PlayerTable = FakePlayerFixture;

// Linear search by pointer identity, giving -1 when the player is not in the table; it requires
// the table to exist.
int slotOf(const JavaPtr<PlayerImpl>& p)
{
    for (int i = 0; i < Manager::players->length; ++i) {
        if (Manager::players->data[i] == p)
            return i;
    }
    return -1;
}

TEST_F(PlayerTable, SlotsAreHandedOutLowestFirstAndFreedByThePollAfterClose)
{
    // A tick before any player exists must not create the table.
    Manager::tick(); // no table yet: nothing to do
    EXPECT_FALSE(Manager::players);
    JavaPtr<PlayerImpl> first = createPlayer();
    ASSERT_TRUE(Manager::players);
    // The first player creates a table of 100 slots.
    EXPECT_EQ(Manager::players->length, 100);
    JavaPtr<PlayerImpl> second = createPlayer();
    EXPECT_EQ(slotOf(first), 0);
    EXPECT_EQ(slotOf(second), 1);

    JavaPtr<RecordingListener> heard = listenTo(first);
    first->start();
    first->close();
    EXPECT_EQ(slotOf(first), 0) << "a closed player keeps its slot until the next poll";
    // The poll sees the closed player's platform player can be deleted and frees slot 0, which the
    // third player then reuses as the lowest free slot.
    Manager::tick();
    EXPECT_EQ(slotOf(first), -1);
    EXPECT_EQ(heard->names(), Names({ "started", "closed" }));

    JavaPtr<PlayerImpl> third = createPlayer();
    EXPECT_EQ(slotOf(third), 0);
}

TEST_F(PlayerTable, APlayerThatKeepsItsAudioKeepsItsSlot)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    // With deletable false, canBeDeleted stays false even after destroy, so repeated ticks keep
    // the slot.
    ScriptedPlatformPlayer::latest->deletable = false;
    p->close();
    Manager::tick();
    Manager::tick();
    EXPECT_EQ(slotOf(p), 0);
    ScriptedPlatformPlayer::latest->deletable = true;
    Manager::tick();
    EXPECT_EQ(slotOf(p), -1);
    // Only one scripted player was made here, so zero alive shows the freed player's was deleted.
    EXPECT_EQ(ScriptedPlatformPlayer::alive, 0) << "the freed player's platform player was deleted";
}

TEST_F(PlayerTable, GrowsByOneSlotWhenFull)
{
    std::vector<JavaPtr<PlayerImpl>> held;
    // The first 100 players fill the table; the 101st grows it by one and lands at index 100.
    for (int i = 0; i < 101; ++i)
        held.push_back(createPlayer());
    EXPECT_EQ(Manager::players->length, 101);
    EXPECT_EQ(slotOf(held.back()), 100);
    // With the table full again, the lookup itself grows it to 102 and returns the new last index,
    // 101.
    EXPECT_EQ(Manager::findUnusedSlot(), 101);
    EXPECT_EQ(Manager::players->length, 102);
}

TEST_F(PlayerTable, TheTypeIsIgnoredAndEmptyStreamsStillGiveAPlayer)
{
    // The content type is not used: a typed stream and an empty untyped one both give an
    // unrealized player with an empty content type.
    JavaPtr<Player> typed = Manager::createPlayer(streamOf({ 1, 2 }), jstr("audio/x-wav"));
    JavaPtr<Player> untyped = Manager::createPlayer(streamOf({}), nullptr);
    ASSERT_TRUE(typed);
    ASSERT_TRUE(untyped);
    EXPECT_EQ(untyped->getState(), Player::UNREALIZED);
    EXPECT_EQ(untyped->getContentType()->length(), 0);
}

TEST_F(PlayerTable, LocatorsNameFilesAndOtherSourcesAreRefused)
{
    // A null locator is an argument error; the tone device, a file path and a DataSource are each
    // refused with IOException.
    EXPECT_THROW(Manager::createPlayer(JavaPtr<String>()), java::lang::IllegalArgumentException);
    EXPECT_THROW(Manager::createPlayer(Manager::TONE_DEVICE_LOCATOR), java::io::IOException);
    EXPECT_THROW(Manager::createPlayer(jstr("/no/such/sound.wav")), java::io::IOException);
    EXPECT_THROW(Manager::createPlayer(jnew<protocol::DataSource>()), java::io::IOException);
    EXPECT_FALSE(Manager::players) << "a refused locator adds nothing to the table";
    EXPECT_STREQ(Manager::MIDI_DEVICE_LOCATOR->val(), "device://midi");
    EXPECT_EQ(Manager::getSupportedContentTypes(nullptr)->length, 0);
    EXPECT_EQ(Manager::getSupportedProtocols(jstr("audio/x-wav"))->length, 0);
    // Expected to return without throwing.
    Manager::playTone(60, 100, 100);
}

TEST_F(PlayerTable, APollEnteredAgainFromAListenerReturnsAtOnce)
{
    JavaPtr<PlayerImpl> a = createPlayer();
    ScriptedPlatformPlayer* platformA = ScriptedPlatformPlayer::latest;
    JavaPtr<PlayerImpl> b = createPlayer();
    ScriptedPlatformPlayer* platformB = ScriptedPlatformPlayer::latest;
    std::string log;
    JavaPtr<RecordingListener> heardA = listenTo(a), heardB = listenTo(b);
    // A's listener re-enters the poll from inside its end-of-media event.
    heardA->onEvent = [&](JavaPtr<Player>, const std::string& event) {
        if (event != "endOfMedia")
            return;
        log += "A(";
        Manager::tick();
        log += ")";
    };
    heardB->onEvent = [&](JavaPtr<Player>, const std::string& event) {
        if (event == "endOfMedia")
            log += "B";
    };
    a->start();
    b->start();
    platformA->finish();
    platformB->finish();
    // The outer tick reports A's end, during which the inner tick returns at once, and only then
    // reports B's end.
    Manager::tick();
    // B's end comes from the outer poll, not from one entered inside A's event.
    EXPECT_EQ(log, "A()B");
}

TEST_F(PlayerTable, TidyUpClosesEveryPlayerAndDropsTheTable)
{
    JavaPtr<PlayerImpl> a = createPlayer(), b = createPlayer();
    JavaPtr<RecordingListener> heardA = listenTo(a), heardB = listenTo(b);
    a->start();
    // Every player is closed: A, which was started, hears started then closed, and B hears only
    // closed.
    Manager::tidyUp();
    EXPECT_EQ(heardA->names(), Names({ "started", "closed" }));
    EXPECT_EQ(heardB->names(), Names({ "closed" }));
    EXPECT_FALSE(Manager::players);
    // After tidyUp the terminating flag is set, which makes stop on a closed player quiet instead
    // of throwing.
    EXPECT_TRUE(Manager::soundSystemTerminating());
    EXPECT_NO_THROW(a->stop());
    EXPECT_EQ(ScriptedPlatformPlayer::alive, 0);
}

TEST_F(PlayerTable, TidyUpReturnsEvenWhenAPlayerNeverLetsGoOfItsAudio)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    ScriptedPlatformPlayer::latest->deletable = false;
    // An undeletable platform player must not keep tidyUp from returning; the table is still
    // dropped and the player closed.
    Manager::tidyUp();
    EXPECT_FALSE(Manager::players);
    EXPECT_EQ(p->getState(), Player::CLOSED);
}

TEST_F(PlayerTable, StaticsAreMadeAndReleasedInPairs)
{
    EXPECT_STREQ(PlayerListener::END_OF_MEDIA->val(), "endOfMedia");
    EXPECT_STREQ(PlayerListener::STOPPED_AT_TIME->val(), "stoppedAtTime");
    EXPECT_STREQ(control::MetaDataControl::TITLE_KEY->val(), "title");
    createPlayer();
    // Each staticDestroy clears only its own class's statics; Manager's clears both the table and
    // the locator strings.
    Manager::Manager_staticDestroy();
    EXPECT_FALSE(Manager::players);
    EXPECT_FALSE(Manager::TONE_DEVICE_LOCATOR);
    PlayerListener::PlayerListener_staticDestroy();
    EXPECT_FALSE(PlayerListener::CLOSED);
    control::MetaDataControl_staticDestroy();
    EXPECT_FALSE(control::MetaDataControl::AUTHOR_KEY);
    // Restores the statics so the fixture's TearDown can call tidyUp.
    initStatics();
}

} // namespace

namespace {

TEST(MediaShellHooksTest, TheShellReachesThePollTearDownAndStatics)
{
    // Registers Manager's tick, tidyUp and the static init and destroy functions of three classes
    // into the platform hook table.
    registerMediaShellHooks();
    const platform::ShellHooks& hooks = platform::shellHooks();
    EXPECT_EQ(hooks.media.tick, &Manager::tick);
    EXPECT_EQ(hooks.media.tidyUp, &Manager::tidyUp);
    const auto& manager = hooks.statics[static_cast<int>(platform::StaticsOf::Manager)];
    EXPECT_EQ(manager.staticInit, &Manager::Manager_staticInit);
    EXPECT_EQ(manager.staticDestroy, &Manager::Manager_staticDestroy);
    EXPECT_TRUE(hooks.statics[static_cast<int>(platform::StaticsOf::PlayerListener)].staticInit);
    EXPECT_TRUE(hooks.statics[static_cast<int>(platform::StaticsOf::MetaDataControl)].staticDestroy);
}

} // namespace
