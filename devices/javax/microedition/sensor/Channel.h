/*
 * Declares the interface for one sensor channel: registering, listing and removing (listener,
 * condition) pairs, and reporting the channel's description and URL. ChannelImpl keeps these pairs
 * in two parallel arrays under a lock it can share with its connection.
 */
#pragma once
#include "JArray.h"
#include "java/lang/String.h"

namespace javax::microedition::sensor {

class ChannelInfo;
class Condition;
class ConditionListener;

// One channel of an open sensor connection, with its (listener, condition) pairs.
class Channel : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(Channel, "javax.microedition.sensor.Channel", ::java::lang::Smart)

    virtual void addCondition(JavaPtr<ConditionListener, true> listener, JavaPtr<Condition, true> condition) = 0;
    virtual JavaPtr<ChannelInfo, true> getChannelInfo() = 0;
    virtual JavaPtr<::java::lang::String, true> getChannelUrl() = 0;
    // Returns only the conditions paired with the given listener.
    virtual JavaPtr<JArray<JavaPtr<Condition, true>>, true> getConditions(JavaPtr<ConditionListener, true> listener)
        = 0;
    virtual void removeAllConditions() = 0;
    // Removes the one pair made of this listener and this condition; other pairs of either stay.
    virtual void removeCondition(JavaPtr<ConditionListener, true> listener, JavaPtr<Condition, true> condition) = 0;
    // Drops every pair whose listener is the given one, whatever its condition.
    virtual void removeConditionListener(JavaPtr<ConditionListener, true> listener) = 0;
    ~Channel() override = default;
};

} // namespace javax::microedition::sensor
