/*
 * Checks ChannelImpl's registry of (listener, condition) pairs: each pair registers once, in
 * insertion order, and can be removed singly, by listener or all at once. The fixture gives each
 * test a fresh channel, two recording listeners and two AtLeast conditions, and reads the registry
 * back through getConditions and pairAt. Several tests also check the conditions storage itself,
 * which exists only while a pair is held. The last test opens the tilt sensor and checks a
 * channel's URL.
 */
#include "DevicesTestSupport.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/sensor/ChannelImpl.h"

using namespace devicestest;

namespace {

class Channels : public DevicesFixture {
protected:
    // Fresh per test, so no pair carries over between tests.
    JavaPtr<ChannelImpl> channel = jnew<ChannelImpl>();
    JavaPtr<RecordingConditionListener> l = new RecordingConditionListener();
    JavaPtr<RecordingConditionListener> m = new RecordingConditionListener();
    JavaPtr<AtLeast> c1 = new AtLeast(1);
    JavaPtr<AtLeast> c2 = new AtLeast(2);

    // Copies raw pointers out of the returned array so the result can be compared with plain
    // vectors.
    std::vector<Condition*> conditionsOf(const JavaPtr<RecordingConditionListener>& listener)
    {
        auto found = channel->getConditions(listener);
        std::vector<Condition*> out;
        for (int i = 0; i < found->length; ++i)
            out.push_back(found->span()[i].get());
        return out;
    }

    // Every pair in order, as (listener, condition).
    std::vector<std::pair<ConditionListener*, Condition*>> pairs()
    {
        std::vector<std::pair<ConditionListener*, Condition*>> out;
        JavaPtr<ConditionListener> listener;
        JavaPtr<Condition> condition;
        // pairAt fills both outputs and returns false once i passes the last pair.
        for (int i = 0; channel->pairAt(i, listener, condition); ++i)
            out.emplace_back(listener.get(), condition.get());
        return out;
    }
};

} // namespace

TEST_F(Channels, StartsWithoutPairsAndAnswersEmptyArrays)
{
    EXPECT_EQ(channel->getConditions(l)->length, 0);
    channel->removeCondition(l, c1);
    channel->removeConditionListener(l);
    // Queries and removals on an empty channel leave the conditions storage unallocated.
    EXPECT_FALSE(channel->conditions);
}

TEST_F(Channels, RegistersEachPairOnceInOrder)
{
    channel->addCondition(l, c1);
    // Kept to check that later additions grow this same storage object rather than replacing it.
    JavaPtr<ChannelImpl::Conditions> grownInPlace = channel->conditions;
    // A repeat of an existing pair is ignored, so l keeps c1 once.
    channel->addCondition(l, c1);
    channel->addCondition(l, c2);
    channel->addCondition(m, c1);
    EXPECT_EQ(channel->conditions.get(), grownInPlace.get());
    EXPECT_EQ(conditionsOf(l), (std::vector<Condition*> { c1.get(), c2.get() }));
    EXPECT_EQ(conditionsOf(m), (std::vector<Condition*> { c1.get() }));

    // Removing (l, c1) keeps the remaining pairs in their original order.
    channel->removeCondition(l, c1);
    EXPECT_EQ(pairs(),
        (std::vector<std::pair<ConditionListener*, Condition*>> { { l.get(), c2.get() }, { m.get(), c1.get() } }));
    channel->removeConditionListener(l);
    EXPECT_EQ(pairs(), (std::vector<std::pair<ConditionListener*, Condition*>> { { m.get(), c1.get() } }));
}

TEST_F(Channels, RemovingAllStartsRegistrationAfresh)
{
    channel->addCondition(l, c1);
    // removeAllConditions drops the storage itself, and the next addCondition starts a new one
    // holding only the new pair.
    channel->removeAllConditions();
    EXPECT_FALSE(channel->conditions);
    EXPECT_EQ(channel->getConditions(l)->length, 0);
    channel->addCondition(m, c2);
    EXPECT_EQ(pairs(), (std::vector<std::pair<ConditionListener*, Condition*>> { { m.get(), c2.get() } }));
}

TEST_F(Channels, RefusesNullPairs)
{
    EXPECT_THROW(channel->addCondition(nullptr, c1), java::lang::NullPointerException);
    EXPECT_THROW(channel->addCondition(l, nullptr), java::lang::NullPointerException);
    // A refused pair allocates nothing.
    EXPECT_FALSE(channel->conditions);
}

TEST_F(Channels, UrlNamesTheChannel)
{
    JavaPtr<SensorConnection> c = openTilt();
    auto infos = c->getSensorInfo()->getChannelInfos();
    // Channel info 1 is roll, and its URL is "channel=roll".
    EXPECT_STREQ(c->getChannel(infos->span()[1])->getChannelUrl()->val(), "channel=roll");
}
