/*
 * Keeps the process-wide sensor registry, the list of open connections and the sensor-listener
 * registrations, and drives them from checkListeners on each poll pass. These statics change only
 * under registryMutex. Additions and removals build new arrays and swap them in, so a reader that
 * copied a pointer under the lock can walk it after releasing the lock. The registrations are four
 * parallel arrays sharing one index: listener, sensor info, quantity and an already-told flag.
 * checkListeners announces the first sensor to matching registrations. Then, for each open
 * connection, it stores a new tilt sample, evaluates conditions and hands due data to listeners,
 * calling every listener outside the lock.
 */
#include "javax/microedition/sensor/SensorManager.h"

#include "DevicesClock.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/sensor/ChannelImpl.h"
#include "javax/microedition/sensor/DataImpl.h"
#include "javax/microedition/sensor/TiltSample.h"
#include "javax/microedition/sensor/sensorconnection_internal.h"
#include "javax/microedition/sensor/sensorinfo_plane_tilt_internal.h"

#include <mutex>
#include <vector>

namespace javax::microedition::sensor {

using ::java::lang::String;
using ::javax::microedition::io::Connection;

JavaPtr<SensorManager::SensorInfos, true> SensorManager::allSensors;
JavaPtr<SensorManager::Connections, true> SensorManager::allConnections;
JavaPtr<JArray<JavaPtr<SensorListener, true>>, true> SensorManager::allSensorListeners;
JavaPtr<SensorManager::SensorInfos, true> SensorManager::allSensorListenerInfos;
JavaPtr<JArray<JavaPtr<String, true>>, true> SensorManager::allSensorListenerQuantities;
JavaPtr<JArray<bool>, true> SensorManager::allSensorListenerAvailabilities;

namespace {
    using Listeners = JArray<JavaPtr<SensorListener, true>>;
    using Quantities = JArray<JavaPtr<String, true>>;

    // Guards every static list in this file; it is never held while a listener runs, since
    // std::mutex is not recursive.
    std::mutex registryMutex;

    // The platform's reference comparison of quantities: both null, or two literal-made strings of equal text.
    bool sameQuantity(const JavaPtr<String, true>& stored, const JavaPtr<String, true>& given)
    {
        if (!stored)
            return !given;
        return *stored == given;
    }

    // A null first argument never matches, so a null url finds no sensor and opens no connection.
    bool sameText(const JavaPtr<String, true>& a, const JavaPtr<String, true>& b) { return a && a->equals(b); }

    // The listener registrations after appending one entry; new arrays, so nothing read earlier changes.
    void appendRegistration(const JavaPtr<SensorListener, true>& listener, const JavaPtr<SensorInfo, true>& info,
        const JavaPtr<String, true>& quantity)
    {
        // Requires registryMutex held and the four arrays existing with equal lengths. Example:
        // with 2 registrations, arrays of length 3 are made, and the new entry sits at index 2
        // with its told flag false.
        const int n = SensorManager::allSensorListeners->length;
        JavaPtr<Listeners, true> listeners = new Listeners(n + 1);
        JavaPtr<SensorManager::SensorInfos, true> infos = new SensorManager::SensorInfos(n + 1);
        JavaPtr<Quantities, true> quantities = new Quantities(n + 1);
        JavaPtr<JArray<bool>, true> availabilities = new JArray<bool>(n + 1);
        for (int i = 0; i < n; ++i) {
            listeners->span()[i] = SensorManager::allSensorListeners->span()[i];
            infos->span()[i] = SensorManager::allSensorListenerInfos->span()[i];
            quantities->span()[i] = SensorManager::allSensorListenerQuantities->span()[i];
            availabilities->span()[i] = SensorManager::allSensorListenerAvailabilities->span()[i];
        }
        infos->span()[n] = info;
        quantities->span()[n] = quantity;
        availabilities->span()[n] = false;
        listeners->span()[n] = listener;
        // All four are swapped under the same lock, so a reader under the lock never sees arrays
        // of different lengths.
        SensorManager::allSensorListenerInfos = infos;
        SensorManager::allSensorListenerQuantities = quantities;
        SensorManager::allSensorListenerAvailabilities = availabilities;
        SensorManager::allSensorListeners = listeners;
    }

    void createRegistrationsIfNone()
    {
        // The four arrays are always made together, so testing one is enough.
        if (SensorManager::allSensorListeners)
            return;
        SensorManager::allSensorListenerInfos = new SensorManager::SensorInfos();
        SensorManager::allSensorListenerQuantities = new Quantities();
        SensorManager::allSensorListenerAvailabilities = new JArray<bool>();
        SensorManager::allSensorListeners = new Listeners();
    }
} // namespace

JavaPtr<SensorManager::SensorInfos, true> SensorManager::findAllSensors()
{
    std::lock_guard guard(registryMutex);
    // Built once on first use and holding one sensor; later calls return the same array.
    if (!allSensors) {
        allSensors = new SensorInfos(1);
        allSensors->span()[0] = jnew<sensorinfo_plane_tilt_internal>();
    }
    return allSensors;
}

JavaPtr<SensorManager::SensorInfos, true> SensorManager::findSensors(JavaPtr<String, true> url)
{
    // Matched by exact url text against every registry entry.
    JavaPtr<SensorInfos, true> registry = findAllSensors();
    JavaPtr<SensorInfos, true> found = new SensorInfos();
    for (int i = 0; i < registry->length; ++i) {
        JavaPtr<SensorInfo, true> info = registry->span()[i];
        if (sameText(url, info->getUrl()))
            found->append(info);
    }
    return found;
}

JavaPtr<SensorManager::SensorInfos, true> SensorManager::findSensors(
    JavaPtr<String, true> quantity, JavaPtr<String, true> contextType)
{
    JavaPtr<SensorInfos, true> registry = findAllSensors();
    // With no filter, the registry array itself is returned, not a copy.
    if (!quantity && !contextType)
        return registry;
    JavaPtr<SensorInfos, true> found = new SensorInfos();
    for (int i = 0; i < registry->length; ++i) {
        JavaPtr<SensorInfo, true> info = registry->span()[i];
        // A null filter accepts every sensor; a given one must equal the sensor's value.
        if (quantity && !quantity->equals(info->getQuantity()))
            continue;
        if (contextType && !contextType->equals(info->getContextType()))
            continue;
        found->append(info);
    }
    return found;
}

JavaPtr<Connection, true> SensorManager::openConnection(JavaPtr<String, true> url, int mode, bool)
{
    JavaPtr<SensorInfos, true> registry = findAllSensors();
    // Only the first registry sensor can be opened; mode 2 or any other url gives null.
    if (mode == 2 || registry->length < 1 || !sameText(url, registry->span()[0]->getUrl()))
        return nullptr;
    // Made before the lock is taken: the connection asks the registry for its sensor while it is built.
    JavaPtr<Connection, true> connection = jnew<sensorconnection_internal>(0);
    // Declared before the guard, so the old list is released after the mutex.
    JavaPtr<Connections, true> replaced;
    std::lock_guard guard(registryMutex);
    const int n = allConnections ? allConnections->length : 0;
    // Copy plus one slot, so readers still holding the old array see it unchanged.
    JavaPtr<Connections, true> grown = new Connections(n + 1);
    for (int i = 0; i < n; ++i)
        grown->span()[i] = allConnections->span()[i];
    grown->span()[n] = connection;
    replaced = std::move(allConnections);
    allConnections = grown;
    return connection;
}

void SensorManager::removeConnection(JavaPtr<Connection, true> connection)
{
    JavaPtr<Connections, true> replaced;
    std::lock_guard guard(registryMutex);
    if (!allConnections)
        return;
    JavaPtr<Connections, true> kept = new Connections();
    for (int i = 0; i < allConnections->length; ++i) {
        // Every entry equal to the connection is dropped; an unknown connection yields a new list
        // with the same entries.
        if (!(allConnections->span()[i] == connection))
            kept->append(allConnections->span()[i]);
    }
    replaced = std::move(allConnections);
    allConnections = kept;
}

void SensorManager::addSensorListener(JavaPtr<SensorListener, true> listener, JavaPtr<String, true> quantity)
{
    if (!listener)
        throw ::java::lang::NullPointerException();
    std::lock_guard guard(registryMutex);
    // The same listener with the same quantity is registered once. Example: adding L for q twice
    // keeps one entry, while L for q and L for null keep two.
    if (allSensorListeners) {
        for (int i = 0; i < allSensorListeners->length; ++i) {
            if (allSensorListeners->span()[i] == listener
                && sameQuantity(allSensorListenerQuantities->span()[i], quantity))
                return;
        }
    }
    createRegistrationsIfNone();
    // Registered by quantity only; the info slot stays null.
    appendRegistration(listener, nullptr, quantity);
}

void SensorManager::addSensorListener(JavaPtr<SensorListener, true> listener, JavaPtr<SensorInfo, true> info)
{
    if (!listener)
        throw ::java::lang::NullPointerException();
    std::lock_guard guard(registryMutex);
    if (allSensorListeners) {
        for (int i = 0; i < allSensorListeners->length; ++i) {
            // Here a duplicate means the same listener with the same info object.
            if (allSensorListeners->span()[i] == listener && allSensorListenerInfos->span()[i] == info)
                return;
        }
    }
    createRegistrationsIfNone();
    // Registered by info only; the quantity slot stays null.
    appendRegistration(listener, info, nullptr);
}

void SensorManager::removeSensorListener(JavaPtr<SensorListener, true> listener)
{
    // The replaced arrays go after the lock, with the last references to removed listeners.
    JavaPtr<Listeners, true> oldListeners;
    JavaPtr<SensorInfos, true> oldInfos;
    JavaPtr<Quantities, true> oldQuantities;
    std::lock_guard guard(registryMutex);
    if (!allSensorListeners)
        return;
    JavaPtr<Listeners, true> listeners = new Listeners();
    JavaPtr<SensorInfos, true> infos = new SensorInfos();
    JavaPtr<Quantities, true> quantities = new Quantities();
    JavaPtr<JArray<bool>, true> availabilities = new JArray<bool>();
    // Removes every registration of the listener, whether by quantity or by info, and keeps the
    // others in order with their told flags.
    for (int i = 0; i < allSensorListeners->length; ++i) {
        if (allSensorListeners->span()[i] == listener)
            continue;
        listeners->append(allSensorListeners->span()[i]);
        infos->append(allSensorListenerInfos->span()[i]);
        quantities->append(allSensorListenerQuantities->span()[i]);
        availabilities->append(allSensorListenerAvailabilities->span()[i]);
    }
    oldListeners = std::move(allSensorListeners);
    oldInfos = std::move(allSensorListenerInfos);
    oldQuantities = std::move(allSensorListenerQuantities);
    allSensorListeners = listeners;
    allSensorListenerInfos = infos;
    allSensorListenerQuantities = quantities;
    allSensorListenerAvailabilities = availabilities;
}

namespace {
    // Tells each registration that matches the first sensor, once. The flags are set under the lock before
    // the listeners hear it, so a registration replaced meanwhile is never told twice.
    void announceAvailability(const JavaPtr<SensorInfo, true>& first)
    {
        // Asked once, before the lock, so the sensor's own getter runs without registryMutex held.
        const JavaPtr<String, true> firstQuantity = first->getQuantity();
        std::vector<JavaPtr<SensorListener, true>> toTell;
        {
            std::lock_guard guard(registryMutex);
            if (!SensorManager::allSensorListeners)
                return;
            for (int i = 0; i < SensorManager::allSensorListeners->length; ++i) {
                // A reference into the live flags array, so setting it changes the registry in
                // place.
                bool& told = SensorManager::allSensorListenerAvailabilities->span()[i];
                if (told)
                    continue;
                // A registration matches by the same info object or by an equal quantity.
                const bool matches = SensorManager::allSensorListenerInfos->span()[i] == first
                    || sameQuantity(SensorManager::allSensorListenerQuantities->span()[i], firstQuantity);
                if (!matches)
                    continue;
                told = true;
                toTell.push_back(SensorManager::allSensorListeners->span()[i]);
            }
        }
        // Called after the lock is released, so a listener can add or remove listeners itself.
        for (const JavaPtr<SensorListener, true>& listener : toTell)
            listener->sensorAppeared(first);
    }

    // A one-sample block for a condition that held.
    JavaPtr<Data, true> oneSample(const JavaPtr<ChannelInfo, true>& info, double value, long long timestamp)
    {
        JavaPtr<JArray<double>, true> values = new JArray<double>(1);
        values->span()[0] = value;
        JavaPtr<JArray<long long>, true> times = new JArray<long long>(1);
        times->span()[0] = timestamp;
        JavaPtr<JArray<float>, true> uncertainties = new JArray<float>(1);
        JavaPtr<JArray<bool>, true> validities = new JArray<bool>(1);
        // Marked valid; the uncertainty keeps whatever value the new array holds.
        validities->span()[0] = true;
        return jnew<DataImpl>(info, values, nullptr, nullptr, times, uncertainties, validities);
    }

    // Each pair of the channel whose condition holds for the value is told once and removed. The pairs are
    // read one at a time, so pairs that a listener adds or removes meanwhile are seen as they stand.
    void evaluateConditions(const JavaPtr<SensorConnection, true>& connection, const JavaPtr<ChannelInfo, true>& info,
        double value, long long timestamp)
    {
        // A channel of another kind has no condition pairs to evaluate here.
        JavaPtr<ChannelImpl, true> channel = java_cast<ChannelImpl>(connection->getChannel(info));
        if (!channel)
            return;
        JavaPtr<ConditionListener, true> listener;
        JavaPtr<Condition, true> condition;
        // m advances only when the pair stays. After a matched pair is removed, the same index is
        // read again, and the loop ends when pairAt finds no pair at m.
        for (int m = 0; channel->pairAt(m, listener, condition);) {
            if (condition->matches(value)) {
                // The listener is told before its pair is removed.
                listener->conditionMatched(connection, oneSample(info, value, timestamp), condition);
                channel->removeCondition(listener, condition);
            } else {
                ++m;
            }
        }
    }

    void pollConnection(const JavaPtr<sensorconnection_internal, true>& connection, const tilt::Sample* sample)
    {
        JavaPtr<SensorInfo, true> info = connection->getSensorInfo();
        JavaPtr<JArray<JavaPtr<ChannelInfo, true>>, true> infos = info->getChannelInfos();
        if (sample) {
            // Channel 0 gets pitch and channel 1 roll, both here and in the condition checks
            // below.
            const double values[2] = { sample->pitch, sample->roll };
            connection->storeSample(values, 2, sample->timestamp, info->getMaxBufferSize(), infos);
            for (int k = 0; k < infos->length; ++k)
                evaluateConditions(
                    connection, infos->span()[k], k == 0 ? sample->pitch : sample->roll, sample->timestamp);
        }
        // Runs even without a sample, so a waiting getData rechecks its end conditions on every
        // pass.
        connection->wakeWaiters();
        JavaPtr<DataListener, true> listener;
        JavaPtr<SensorConnection::Blocks, true> blocks;
        bool lost = false;
        // takeDelivery has released the connection's lock by the time it returns, so the listener
        // runs with no lock held.
        if (connection->takeDelivery(devices::monotonicMillis(), listener, blocks, lost))
            listener->dataReceived(connection, blocks, lost);
    }
} // namespace

void SensorManager::checkListeners()
{
    // The registry exists before anything reads it.
    JavaPtr<SensorInfos, true> registry = findAllSensors();
    JavaPtr<Listeners, true> listeners;
    JavaPtr<Connections, true> connections;
    {
        std::lock_guard guard(registryMutex);
        // Only pointers are copied under the lock; the arrays are walked afterwards, because
        // changes replace them rather than edit them.
        listeners = allSensorListeners;
        connections = allConnections;
    }
    if (listeners && listeners->length > 0 && registry->length > 0)
        announceAvailability(registry->span()[0]);
    if (!connections || connections->length == 0)
        return;
    // The first open tilt connection takes each sample; later ones see none in this pass.
    bool sampleTaken = false;
    for (int i = 0; i < connections->length; ++i) {
        JavaPtr<sensorconnection_internal, true> connection
            = java_cast<sensorconnection_internal>(connections->span()[i]);
        // Only connections whose sensorIndex is 0 are polled.
        if (!connection || connection->sensorIndex != 0)
            continue;
        tilt::Sample sample;
        // sampleTaken becomes true even when take fails, so take runs at most once per pass.
        // Example: with two such connections and a sample ready, the first gets the sample and the
        // second is polled with none, still getting wakeups and deadline deliveries.
        const bool fresh = !sampleTaken && tilt::take(sample);
        sampleTaken = true;
        pollConnection(connection, fresh ? &sample : nullptr);
    }
}

// Nothing to set up: the registry and lists are built on first use.
void SensorManager::SensorManager_staticInit() { }

void SensorManager::SensorManager_staticDestroy()
{
    JavaPtr<SensorInfos, true> sensors;
    JavaPtr<Listeners, true> listeners;
    JavaPtr<SensorInfos, true> infos;
    JavaPtr<Quantities, true> quantities;
    JavaPtr<JArray<bool>, true> availabilities;
    JavaPtr<Connections, true> connections;
    {
        // Moving each static out empties it, so a later findAllSensors builds a new registry.
        std::lock_guard guard(registryMutex);
        sensors = std::move(allSensors);
        listeners = std::move(allSensorListeners);
        infos = std::move(allSensorListenerInfos);
        quantities = std::move(allSensorListenerQuantities);
        availabilities = std::move(allSensorListenerAvailabilities);
        connections = std::move(allConnections);
    }
    tilt::clear();
    // Released in this order, outside the lock: a connection held only by the list closes itself as it goes.
    sensors = nullptr;
    listeners = nullptr;
    infos = nullptr;
    quantities = nullptr;
    availabilities = nullptr;
    connections = nullptr;
}

} // namespace javax::microedition::sensor
