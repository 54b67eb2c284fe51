/*
 * Tests the volume and tone controls that a player hands out. It covers name lookup and caching,
 * level clamping and repeat suppression, and the mute and unmute values sent to the scripted
 * platform player. It also covers how controls detach when their player closes, and confirms that
 * tone sequences have no effect. Each test starts from a fixture that builds a player, keeps its
 * scripted platform player through ScriptedPlatformPlayer::latest, prefetches it and fetches its
 * volume control.
 */
#include "FakePlayerFixture.h"
#include "java/lang/IllegalStateException.h"
#include "javax/microedition/media/control/ToneControlImpl.h"
#include "javax/microedition/media/control/VolumeControlImpl.h"

using namespace mediatest;
using namespace javax::microedition::media::control;
using Ints = std::vector<int>;

namespace {

class Controls : public FakePlayerFixture {
protected:
    JavaPtr<PlayerImpl> player;
    ScriptedPlatformPlayer* platform = nullptr;
    JavaPtr<VolumeControl> volume;

    void SetUp() override
    {
        FakePlayerFixture::SetUp();
        player = createPlayer();
        // Read right after createPlayer, because the next scripted player constructed would
        // replace latest.
        platform = ScriptedPlatformPlayer::latest;
        // Prefetched so the control reads the platform's level; the realized-only player in the
        // third test gets -1 instead.
        player->prefetch();
        volume = java_cast<VolumeControl>(player->getControl(jstr("VolumeControl")));
        ASSERT_TRUE(volume);
    }
};

TEST_F(Controls, TheCacheHandsOutOneObjectPerKindUnderEitherName)
{
    EXPECT_EQ(player->getControl(jstr("javax.microedition.media.control.VolumeControl")), volume);
    JavaPtr<Control> tone = player->getControl(jstr("ToneControl"));
    ASSERT_TRUE(java_cast<ToneControlImpl>(tone));
    EXPECT_EQ(player->getControl(jstr("javax.microedition.media.control.ToneControl")), tone);
    // Lookup is exact and case-sensitive: the lowercase name, a kind with no control and a null
    // name all give null.
    EXPECT_FALSE(player->getControl(jstr("volumecontrol")));
    EXPECT_FALSE(player->getControl(jstr("MetaDataControl")));
    EXPECT_FALSE(player->getControl(nullptr));
    EXPECT_TRUE(java_cast<VolumeControlImpl>(volume));
    EXPECT_FALSE(java_cast<ToneControl>(volume));
}

TEST_F(Controls, LevelsAreClampedAndRepeatsDoNotReachThePlayer)
{
    JavaPtr<RecordingListener> heard = listenTo(player);
    // 150 clamps to 100 and -5 to 0; the second setLevel(50) repeats the current level, so the
    // platform and the listener each see three changes, not four.
    EXPECT_EQ(volume->setLevel(150), 100);
    EXPECT_EQ(volume->setLevel(-5), 0);
    EXPECT_EQ(volume->setLevel(50), 50);
    EXPECT_EQ(volume->setLevel(50), 50);
    EXPECT_EQ(platform->volumesSent, Ints({ 100, 0, 50 }));
    EXPECT_EQ(heard->heard.size(), 3u);
    EXPECT_EQ(volume->getLevel(), 50);
}

TEST_F(Controls, UnsetLevelIsUnknownWhileRealizedAndThePlayersOtherwise)
{
    JavaPtr<PlayerImpl> realized = createPlayer();
    realized->realize();
    JavaPtr<VolumeControl> v = java_cast<VolumeControl>(realized->getControl(jstr("VolumeControl")));
    EXPECT_EQ(v->getLevel(), -1);
    EXPECT_EQ(v->setLevel(30), 30);
    EXPECT_EQ(v->getLevel(), 30);
    realized->close();

    // Prefetched and never set: the platform's "no level" value, remembered from then on.
    EXPECT_EQ(volume->getLevel(), 65535);
    // A later change on the platform side is not seen, because the first answer is kept.
    platform->volume = 12;
    EXPECT_EQ(volume->getLevel(), 65535);
}

TEST_F(Controls, MuteSendsSilenceAndUnmuteTheLevel)
{
    // Sequence traced against volumesSent: 70 is sent, mute sends 0, the second mute sends
    // nothing, 30 is sent while muted, and unmute resends 30.
    volume->setLevel(70);
    volume->setMute(true);
    EXPECT_TRUE(volume->isMuted());
    EXPECT_EQ(volume->getLevel(), 70);
    volume->setMute(true);
    volume->setLevel(30); // heard although still muted
    EXPECT_TRUE(volume->isMuted());
    volume->setMute(false);
    EXPECT_FALSE(volume->isMuted());
    EXPECT_EQ(platform->volumesSent, Ints({ 70, 0, 30, 30 }));
}

TEST_F(Controls, UnmuteWithoutALevelRestoresTheDefaultLevel)
{
    volume->setMute(true);
    volume->setMute(false);
    // With no level ever set, mute sends 0 and unmute sends the default of 100.
    EXPECT_EQ(platform->volumesSent, Ints({ 0, 100 }));
    EXPECT_FALSE(volume->isMuted());
}

TEST_F(Controls, ClosingThePlayerDetachesItsControls)
{
    JavaPtr<Control> tone = player->getControl(jstr("ToneControl"));
    volume->setLevel(40);
    volume->setMute(true);
    // After close, setLevel answers -1 and sends nothing, getLevel keeps the last level of 40, and
    // mute reads false.
    player->close();
    EXPECT_EQ(volume->setLevel(80), -1);
    EXPECT_EQ(volume->getLevel(), 40);
    EXPECT_FALSE(volume->isMuted());
    volume->setMute(false);
    EXPECT_TRUE(java_cast<VolumeControlImpl>(volume)->isParentClosed());
    EXPECT_EQ(platform->volumesSent, Ints({ 40, 0 }));
    // The detached tone control must still accept a call without throwing.
    java_cast<ToneControl>(tone)->setSequence(nullptr);
    // Neither control holds the player any more: the test's reference and the table's are the only ones.
    EXPECT_EQ(player->refCount.load(), 2);
}

TEST_F(Controls, ToneSequencesAreAcceptedAndIgnored)
{
    JavaPtr<ToneControl> tone = java_cast<ToneControl>(player->getControl(jstr("ToneControl")));
    // A four-byte sequence built from ToneControl's own constants, passed in and then replaced by
    // null.
    JavaPtr<JArray<signed char>> sequence = new JArray<signed char>(4);
    sequence->data[0] = ToneControl::VERSION;
    sequence->data[1] = 1;
    sequence->data[2] = ToneControl::C4;
    sequence->data[3] = 8;
    tone->setSequence(sequence);
    tone->setSequence(nullptr);
    // Neither the sequence nor its removal reaches the platform as a volume or a play.
    EXPECT_TRUE(platform->volumesSent.empty());
    EXPECT_EQ(platform->plays, 0);
}

} // namespace
