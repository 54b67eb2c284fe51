#pragma once
#include "javax/microedition/sensor/Channel.h"
#include "javax/microedition/sensor/ChannelInfo.h"
#include "javax/microedition/sensor/Condition.h"
#include "javax/microedition/sensor/ConditionListener.h"
#include "javax/microedition/sensor/SensorLock.h"

namespace javax::microedition::sensor {

// The registry of (listener, condition) pairs of one channel. Entry i of the two arrays forms pair i, in the
// order of registration; listeners and conditions are compared by identity. The arrays are read and changed
// only under the lock, which the owning connection shares; the poll reads one pair at a time under it and
// calls the condition and the listener outside it.
class ChannelImpl : public ::java::lang::Object, public virtual Channel {
public:
    TOLV_CLASS(ChannelImpl, "javax.microedition.sensor.ChannelImpl", ::java::lang::Object, Channel)

    using Listeners = JArray<JavaPtr<ConditionListener, true>>;
    using Conditions = JArray<JavaPtr<Condition, true>>;

    JavaPtr<ChannelInfo, true> channelInfo;
    JavaPtr<Listeners, true> conditionListeners;
    JavaPtr<Conditions, true> conditions;
    // Its own lock until a connection gives it the connection's.
    JavaPtr<SensorLock, true> lock = new SensorLock();

    ChannelImpl* TOLVinvokeconstructor()
    {
        Object::TOLVinvokeconstructor();
        return this;
    }

    // A null listener or condition is refused with NullPointerException: the poll would call through it.
    void addCondition(JavaPtr<ConditionListener, true> listener, JavaPtr<Condition, true> condition) override;
    JavaPtr<ChannelInfo, true> getChannelInfo() override;
    JavaPtr<::java::lang::String, true> getChannelUrl() override;
    JavaPtr<Conditions, true> getConditions(JavaPtr<ConditionListener, true> listener) override;
    void removeAllConditions() override;
    void removeCondition(JavaPtr<ConditionListener, true> listener, JavaPtr<Condition, true> condition) override;
    void removeConditionListener(JavaPtr<ConditionListener, true> listener) override;

    // Pair m as it stands now; false when there is no such pair.
    bool pairAt(int m, JavaPtr<ConditionListener, true>& listener, JavaPtr<Condition, true>& condition);

private:
    // Keeps the pairs for which drop answers false, in new arrays; hands back the old ones. Lock held.
    template <class Drop>
    void keepPairs(Drop drop, JavaPtr<Conditions, true>& oldConditions, JavaPtr<Listeners, true>& oldListeners);
};

} // namespace javax::microedition::sensor
