/*
 * Keeps a channel's (listener, condition) pairs in two parallel arrays that are created together
 * on the first add, appended to on later adds and replaced as a whole on removal. Every method
 * takes the channel's lock. Removals build new arrays through keepPairs and hold the old ones in
 * locals that end after the guard. pairAt lets a caller read one pair at a time by index, so the
 * arrays may change between two reads.
 */
#include "javax/microedition/sensor/ChannelImpl.h"

#include "java/lang/NullPointerException.h"

namespace javax::microedition::sensor {

using ::java::lang::String;

void ChannelImpl::addCondition(JavaPtr<ConditionListener, true> listener, JavaPtr<Condition, true> condition)
{
    // Checked before the lock, so a refused call changes nothing.
    if (!listener || !condition)
        throw ::java::lang::NullPointerException();
    std::lock_guard guard(lock->mutex);
    // Both arrays are created together, and every check tests conditions alone for both.
    if (!conditions) {
        conditions = new Conditions();
        conditionListeners = new Listeners();
    } else {
        // A pair already present, with the same listener and the same condition by identity, makes
        // the call do nothing. The same condition with another listener is a new pair. Example:
        // adding (L, C) twice leaves one pair, and adding (L2, C) after that gives two.
        for (int i = 0; i < conditions->length; ++i) {
            if (conditions->span()[i] == condition && conditionListeners->span()[i] == listener)
                return;
        }
    }
    conditions->append(condition);
    conditionListeners->append(listener);
}

JavaPtr<ChannelInfo, true> ChannelImpl::getChannelInfo()
{
    std::lock_guard guard(lock->mutex);
    return channelInfo;
}

JavaPtr<String, true> ChannelImpl::getChannelUrl()
{
    JavaPtr<ChannelInfo, true> info = getChannelInfo();
    // Concatenates the fixed prefix with the channel's name; a channel named x gives channel=x.
    return jstr("channel=") + JavaPtr<::java::lang::Object, true>(info->getName());
}

JavaPtr<ChannelImpl::Conditions, true> ChannelImpl::getConditions(JavaPtr<ConditionListener, true> listener)
{
    // Allocated before the lock, so a listener with no pairs, or a channel with none, gets an
    // empty array rather than null.
    JavaPtr<Conditions, true> found = new Conditions();
    std::lock_guard guard(lock->mutex);
    if (conditions) {
        for (int i = 0; i < conditions->length; ++i) {
            // Compared by identity; the result keeps registration order.
            if (conditionListeners->span()[i] == listener)
                found->append(conditions->span()[i]);
        }
    }
    return found;
}

void ChannelImpl::removeAllConditions()
{
    JavaPtr<Conditions, true> oldConditions;
    JavaPtr<Listeners, true> oldListeners;
    {
        std::lock_guard guard(lock->mutex);
        // Both fields change in one locked step, so no reader sees one array without the other.
        oldConditions = std::move(conditions);
        oldListeners = std::move(conditionListeners);
    }
    // Released here, after the lock.
}

template <class Drop>
void ChannelImpl::keepPairs(Drop drop, JavaPtr<Conditions, true>& oldConditions, JavaPtr<Listeners, true>& oldListeners)
{
    // The old arrays go to the caller's locals before the fields are replaced, so their last
    // references outlive the lock.
    oldConditions = conditions;
    oldListeners = conditionListeners;
    JavaPtr<Conditions, true> keptConditions = new Conditions();
    JavaPtr<Listeners, true> keptListeners = new Listeners();
    // Copies the surviving pairs in order and drops every match, not just the first. Example: for
    // pairs (L,A), (M,B), (L,C), dropping on listener L leaves only (M,B).
    for (int i = 0; i < conditions->length; ++i) {
        if (drop(conditionListeners->span()[i], conditions->span()[i]))
            continue;
        keptConditions->append(conditions->span()[i]);
        keptListeners->append(conditionListeners->span()[i]);
    }
    // New arrays replace the fields even when nothing was dropped.
    conditions = keptConditions;
    conditionListeners = keptListeners;
}

void ChannelImpl::removeCondition(JavaPtr<ConditionListener, true> listener, JavaPtr<Condition, true> condition)
{
    // The replaced arrays are released after the lock: a listener's destructor may come back to this channel.
    JavaPtr<Conditions, true> oldConditions;
    JavaPtr<Listeners, true> oldListeners;
    std::lock_guard guard(lock->mutex);
    // With no pairs there is nothing to drop; keepPairs reads conditions->length and needs it
    // non-null.
    if (!conditions)
        return;
    keepPairs([&](const JavaPtr<ConditionListener, true>& l,
                  const JavaPtr<Condition, true>& c) { return l == listener && c == condition; },
        oldConditions, oldListeners);
}

void ChannelImpl::removeConditionListener(JavaPtr<ConditionListener, true> listener)
{
    JavaPtr<Conditions, true> oldConditions;
    JavaPtr<Listeners, true> oldListeners;
    // As in removeCondition, the guard is declared after the locals, so it ends first and the old
    // arrays are released outside the lock.
    std::lock_guard guard(lock->mutex);
    if (!conditions)
        return;
    keepPairs([&](const JavaPtr<ConditionListener, true>& l, const JavaPtr<Condition, true>&) { return l == listener; },
        oldConditions, oldListeners);
}

bool ChannelImpl::pairAt(int m, JavaPtr<ConditionListener, true>& listener, JavaPtr<Condition, true>& condition)
{
    std::lock_guard guard(lock->mutex);
    // A missing array, a negative m or an m past the end answers false instead of throwing, so a
    // caller walking m = 0, 1, 2, ... stops at the first false even when pairs were removed in
    // between. Example: with three pairs, m = 3 returns false and leaves listener and condition as
    // they were.
    if (!conditions || m < 0 || m >= conditions->length)
        return false;
    listener = conditionListeners->span()[m];
    condition = conditions->span()[m];
    return true;
}

} // namespace javax::microedition::sensor
