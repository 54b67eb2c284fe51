/*
 * Drives each PlayerImpl operation from each of the five states through a table. Each cell expects
 * either the resulting state, or an IllegalStateException with the state unchanged. Further tests
 * cover loop count checks, stop of a closed player during teardown, refused starts and pauses,
 * seek and media-time answers, MediaException's message and type family, and the type identity of
 * players.
 */
#include "FakePlayerFixture.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/IllegalStateException.h"
#include "java/lang/RuntimeException.h"
#include "javax/microedition/media/MediaException.h"

using namespace mediatest;
using java::lang::IllegalArgumentException;
using java::lang::IllegalStateException;

namespace {

class FakePlayerTest : public FakePlayerFixture {
protected:
    // Reaches each state with a single call from a fresh player, since start goes straight from
    // UNREALIZED to STARTED; UNREALIZED itself falls to the default case.
    JavaPtr<PlayerImpl> inState(int state)
    {
        JavaPtr<PlayerImpl> p = createPlayer();
        switch (state) {
        case Player::CLOSED:
            p->close();
            break;
        case Player::REALIZED:
            p->realize();
            break;
        case Player::PREFETCHED:
            p->prefetch();
            break;
        case Player::STARTED:
            p->start();
            break;
        default:
            break;
        }
        EXPECT_EQ(p->getState(), state);
        return p;
    }
};

// Sentinel in the outcome table, which must differ from every Player state constant.
constexpr int ISE = -1;
constexpr int C = Player::CLOSED, U = Player::UNREALIZED, R = Player::REALIZED, P = Player::PREFETCHED,
              S = Player::STARTED;
constexpr int kStates[] = { C, U, R, P, S };

struct Operation {
    const char* name;
    std::function<void(PlayerImpl&)> run;
    int outcome[5]; // per state in kStates order: the state afterwards, or ISE
};

TEST_F(FakePlayerTest, EveryOperationInEveryStateFollowsTheTable)
{
    JavaPtr<RecordingListener> extra = new RecordingListener();
    // Example row: stop moves only STARTED to PREFETCHED and leaves other live states unchanged;
    // close, removePlayerListener, getContentType and getTimeBase never throw, even when closed.
    const Operation operations[] = {
        { "realize", [](PlayerImpl& p) { p.realize(); }, { ISE, R, R, P, S } },
        { "prefetch", [](PlayerImpl& p) { p.prefetch(); }, { ISE, P, P, P, S } },
        { "start", [](PlayerImpl& p) { p.start(); }, { ISE, S, S, S, S } },
        { "start(true)", [](PlayerImpl& p) { p.start(true); }, { ISE, S, S, S, S } },
        { "stop", [](PlayerImpl& p) { p.stop(); }, { ISE, U, R, P, P } },
        { "deallocate", [](PlayerImpl& p) { p.deallocate(); }, { ISE, U, R, R, R } },
        { "close", [](PlayerImpl& p) { p.close(); }, { C, C, C, C, C } },
        { "setLoopCount", [](PlayerImpl& p) { p.setLoopCount(2); }, { ISE, U, R, P, ISE } },
        { "setMediaTime", [](PlayerImpl& p) { EXPECT_EQ(p.setMediaTime(0), 0); }, { ISE, ISE, R, P, S } },
        { "getMediaTime", [](PlayerImpl& p) { p.getMediaTime(); }, { ISE, U, R, P, S } },
        { "getDuration", [](PlayerImpl& p) { EXPECT_EQ(p.getDuration(), -1); }, { ISE, U, R, P, S } },
        { "getControl", [](PlayerImpl& p) { EXPECT_TRUE(p.getControl(jstr("VolumeControl"))); },
            { ISE, ISE, R, P, S } },
        { "getControls", [](PlayerImpl& p) { EXPECT_FALSE(p.getControls()); }, { ISE, ISE, R, P, S } },
        { "addPlayerListener", [&](PlayerImpl& p) { p.addPlayerListener(extra); }, { ISE, U, R, P, ISE } },
        { "removePlayerListener", [&](PlayerImpl& p) { p.removePlayerListener(extra); }, { C, U, R, P, S } },
        { "getContentType", [](PlayerImpl& p) { EXPECT_EQ(p.getContentType()->length(), 0); }, { C, U, R, P, S } },
        { "getTimeBase", [](PlayerImpl& p) { EXPECT_FALSE(p.getTimeBase()); }, { C, U, R, P, S } },
    };
    for (const Operation& op : operations) {
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(std::string(op.name) + " in state " + std::to_string(kStates[i]));
            // A fresh player per cell keeps one operation's effect from reaching the next, and
            // each is closed at the end.
            JavaPtr<PlayerImpl> p = inState(kStates[i]);
            const int expected = op.outcome[i];
            if (expected == ISE) {
                EXPECT_THROW(op.run(*p), IllegalStateException);
                EXPECT_EQ(p->getState(), kStates[i]) << "an illegal call changed the state";
            } else {
                EXPECT_NO_THROW(op.run(*p));
                EXPECT_EQ(p->getState(), expected);
            }
            p->close();
        }
    }
}

TEST_F(FakePlayerTest, LoopCountZeroIsRefusedAndOtherCountsAreStored)
{
    for (int state : { U, R, P }) {
        JavaPtr<PlayerImpl> p = inState(state);
        // Zero is refused and the default of 1 is kept; negative counts are stored as given.
        EXPECT_THROW(p->setLoopCount(0), IllegalArgumentException);
        EXPECT_EQ(p->loopCount(), 1);
        p->setLoopCount(-7);
        EXPECT_EQ(p->loopCount(), -7);
    }
}

TEST_F(FakePlayerTest, StopOfAClosedPlayerIsQuietOnlyDuringTearDown)
{
    JavaPtr<PlayerImpl> p = inState(C);
    EXPECT_THROW(p->stop(), IllegalStateException);
    // Set directly as tidyUp would; the next test's initStatics clears it.
    Manager::terminating = true;
    EXPECT_NO_THROW(p->stop());
}

TEST_F(FakePlayerTest, ARefusedStartThrowsAndLeavesThePlayerPrefetchedAndRetryable)
{
    JavaPtr<PlayerImpl> p = createPlayer();
    JavaPtr<RecordingListener> heard = listenTo(p);
    ScriptedPlatformPlayer* platform = ScriptedPlatformPlayer::latest;
    // The refused play throws a MediaException with no message, leaves the player PREFETCHED with
    // a failed play state, and sends no event.
    platform->playOk = false;
    try {
        p->start();
        FAIL() << "no exception";
    } catch (MediaException& e) {
        EXPECT_FALSE(e.getMessage());
        EXPECT_EQ(e.toString()->length(), 0);
    }
    EXPECT_EQ(p->getState(), P);
    EXPECT_EQ(p->playState(), PlayerImpl::PLAY_FAILED);
    EXPECT_TRUE(heard->heard.empty());
    // A failed player is not polled.
    Manager::tick();
    EXPECT_TRUE(heard->heard.empty());

    // Retrying works: the platform sees a second play, and the listener gets a single started with
    // data 0.
    platform->playOk = true;
    p->start();
    EXPECT_EQ(p->getState(), S);
    EXPECT_EQ(platform->plays, 2);
    ASSERT_EQ(heard->names(), std::vector<std::string>({ "started" }));
    EXPECT_EQ(heard->heard[0].data, 0);
}

TEST_F(FakePlayerTest, ARefusedPauseThrowsUnlessTearingDown)
{
    JavaPtr<PlayerImpl> p = inState(S);
    // A refused pause makes stop throw and leaves the player STARTED; during teardown the same
    // refusal is silent.
    ScriptedPlatformPlayer::latest->pauseOk = false;
    EXPECT_THROW(p->stop(), MediaException);
    EXPECT_EQ(p->getState(), S);
    EXPECT_EQ(p->playState(), PlayerImpl::PLAY_FAILED);
    Manager::terminating = true;
    EXPECT_NO_THROW(p->stop());
}

TEST_F(FakePlayerTest, SeekTimesAndFailures)
{
    JavaPtr<PlayerImpl> p = inState(P);
    // setMediaTime returns whatever the platform's seek answers, so 500 and -7 both give 0, and an
    // answer of -1 throws.
    ScriptedPlatformPlayer::latest->seekAnswer = 0;
    EXPECT_EQ(p->setMediaTime(500), 0);
    EXPECT_EQ(p->setMediaTime(-7), 0);
    ScriptedPlatformPlayer::latest->seekAnswer = -1;
    EXPECT_THROW(p->setMediaTime(0), MediaException);
}

TEST_F(FakePlayerTest, MediaTimeIsZeroWhenIdleAndThePositionWhilePlaying)
{
    JavaPtr<PlayerImpl> p = inState(P);
    // Idle gives 0; while playing, the platform's position is returned, which the scripted player
    // always reports as -1.
    EXPECT_EQ(p->getMediaTime(), 0);
    p->start();
    EXPECT_EQ(p->getMediaTime(), -1);
}

TEST(MediaExceptionTest, CarriesAnOptionalMessageAndBelongsToTheExceptionFamily)
{
    MediaException plain;
    EXPECT_FALSE(plain.getMessage());
    EXPECT_EQ(plain.toString()->length(), 0);
    MediaException withText(jstr("no device"));
    // With a message, toString is a colon followed by the message; without one, it is empty.
    EXPECT_STREQ(withText.toString()->val(), ":no device");
    EXPECT_STREQ(withText.getClassTypeName(), "javax.microedition.media.MediaException");
    // MediaException is an Exception but not a RuntimeException, so it can be caught as Exception.
    EXPECT_NE(plain.castAsTypeID(java::lang::Exception::TOLVclassTypeID), nullptr);
    EXPECT_EQ(plain.castAsTypeID(java::lang::RuntimeException::TOLVclassTypeID), nullptr);
    bool caught = false;
    try {
        throw MediaException();
    } catch (java::lang::Exception&) {
        caught = true;
    }
    EXPECT_TRUE(caught);
}

TEST(MediaIdentity, PlayersAndControlsAnswerTheirFamilies)
{
    // PlayerImpl answers castAsTypeID for its interface and base types, and gives null for the
    // unrelated Manager.
    JavaPtr<PlayerImpl> p = new PlayerImpl();
    for (int id : { Player::TOLVclassTypeID, Controllable::TOLVclassTypeID, Object::TOLVclassTypeID,
             java::lang::Smart::TOLVclassTypeID })
        EXPECT_NE(p->castAsTypeID(id), nullptr) << id;
    EXPECT_EQ(p->castAsTypeID(Manager::TOLVclassTypeID), nullptr);
    JavaPtr<Player> asPlayer = p;
    EXPECT_EQ(java_cast<PlayerImpl>(asPlayer).get(), p.get());
    EXPECT_STREQ(p->getClassTypeName(), "javax.microedition.media.PlayerImpl");
}

} // namespace
