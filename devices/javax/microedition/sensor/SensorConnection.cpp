/*
 * Implements both sides of a sensor connection's data delivery over fields guarded by the
 * connection's shared lock. A collection starts in setDataListener or getData, which reset the
 * counters, drop the old blocks and set the deadline. The poll then calls storeSample, which fills
 * one block per channel, built when the first sample arrives, at the buffer size. From there
 * either takeDelivery hands full or overdue blocks to the listener, or a waiting getData wakes on
 * the condition variable and takes them itself. pruneLocked trims blocks to the stored sample
 * count before they leave, and markClosed ends any wait.
 */
#include "javax/microedition/sensor/SensorConnection.h"

#include "DevicesClock.h"
#include "java/io/IOException.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/IllegalStateException.h"
#include "java/lang/NullPointerException.h"
#include "javax/microedition/sensor/DataImpl.h"

#include <chrono>
#include <cstring>

namespace javax::microedition::sensor {

using ::java::lang::Object;

// Read under the lock because markClosed may change the state from another thread.
int SensorConnection::getState()
{
    std::lock_guard guard(lock->mutex);
    return state;
}

void SensorConnection::setDataListener(JavaPtr<DataListener, true> listener, int size)
{
    // Delivery on a full buffer only, with no period; a size below 1 later becomes the sensor's
    // maximum buffer size.
    setDataListener(listener, size, 0, false, false, false);
}

void SensorConnection::setDataListener(JavaPtr<DataListener, true> listener, int size, long long period,
    bool isTimestampIncluded, bool isUncertaintyIncluded, bool isValidityIncluded)
{
    if (!listener)
        throw ::java::lang::NullPointerException();
    // Checked before the guard is taken, because getState locks the same mutex and std::mutex is
    // not recursive.
    if (getState() == STATE_CLOSED)
        throw ::java::io::IOException();
    // A size below 1 passes here, because storeSample replaces it with the sensor's maximum when
    // the first sample arrives. Example: with a maximum of 256, size 300 throws, while size 0 is
    // kept and later becomes 256.
    if (size >= 1 && size > getSensorInfo()->getMaxBufferSize())
        throw ::java::lang::IllegalArgumentException();
    // Released after the lock: the old listener's and blocks' destructors run outside it.
    JavaPtr<DataListener, true> oldListener;
    JavaPtr<Blocks, true> oldBlocks;
    std::lock_guard guard(lock->mutex);
    state = STATE_LISTENING;
    bufferSize = size;
    bufferingPeriod = period;
    timestampsIncluded = isTimestampIncluded;
    uncertaintiesIncluded = isUncertaintyIncluded;
    // Counters restart so the new collection begins empty and without a data-lost report.
    sampleCount = 0;
    dataLost = 0;
    validitiesIncluded = isValidityIncluded;
    oldBlocks = std::move(bufferedBlocks);
    // With period 0 the deadline is never consulted, because takeDelivery and getData test it only
    // for a positive period.
    deliveryDeadline = devices::monotonicMillis() + period;
    collecting = true;
    oldListener = std::move(dataListener);
    dataListener = listener;
}

void SensorConnection::removeDataListener()
{
    JavaPtr<DataListener, true> oldListener;
    std::lock_guard guard(lock->mutex);
    oldListener = std::move(dataListener);
    // A closed connection stays closed; otherwise listening ends, so getData is allowed again.
    if (state != STATE_CLOSED)
        state = STATE_OPENED;
    // Stops storeSample; blocks already stored stay until the next collection starts.
    collecting = false;
}

JavaPtr<SensorConnection::Blocks, true> SensorConnection::getData(int size)
{
    // Waits for size samples; a size below 1 with no period throws IllegalArgumentException below.
    return getData(size, 0, false, false, false);
}

JavaPtr<SensorConnection::Blocks, true> SensorConnection::getData(
    int size, long long period, bool isTimestampIncluded, bool isUncertaintyIncluded, bool isValidityIncluded)
{
    // Declared before the guard, so the dropped blocks of an earlier collection are destroyed
    // after the mutex is released.
    JavaPtr<Blocks, true> oldBlocks;
    std::unique_lock guard(lock->mutex);
    if (state == STATE_LISTENING)
        throw ::java::lang::IllegalStateException();
    if (state == STATE_CLOSED)
        throw ::java::io::IOException();
    // At least one end condition is needed. Example: size 0 with period 500 waits about 500 ms,
    // but size 0 with period 0 throws.
    if (size < 1 && period < 1)
        throw ::java::lang::IllegalArgumentException();
    bufferSize = size;
    bufferingPeriod = period;
    timestampsIncluded = isTimestampIncluded;
    uncertaintiesIncluded = isUncertaintyIncluded;
    sampleCount = 0;
    dataLost = 0;
    validitiesIncluded = isValidityIncluded;
    oldBlocks = std::move(bufferedBlocks);
    deliveryDeadline = devices::monotonicMillis() + period;
    collecting = true;
    // The poll wakes this wait after every pass over a collecting connection. Closing the connection ends the
    // wait too, with what has arrived, so a closed connection never holds its caller for ever.
    for (;;) {
        // bufferSize can change during the wait. A size of 0 becomes the sensor's maximum when
        // storeSample builds the blocks, so a period-only wait also ends early if that maximum
        // fills.
        if (bufferSize >= 1 && sampleCount >= bufferSize)
            break;
        if (state == STATE_CLOSED)
            break;
        if (bufferingPeriod >= 1) {
            // Recomputed after every wake, since wakeups come on each poll pass and not only at
            // the deadline.
            long long left = deliveryDeadline - devices::monotonicMillis();
            if (left <= 0)
                break;
            lock->changed.wait_for(guard, std::chrono::milliseconds(left));
        } else {
            // Without a period, only a full buffer or close ends the wait.
            lock->changed.wait(guard);
        }
    }
    // Set under the lock before the blocks are taken, so the poll stores nothing into the returned
    // arrays.
    collecting = false;
    // No sample arrived since the collection started, so an empty array is returned with no
    // per-channel blocks.
    if (!bufferedBlocks)
        return new Blocks();
    pruneLocked();
    JavaPtr<Blocks, true> result = std::move(bufferedBlocks);
    guard.unlock();
    return result;
}

void SensorConnection::pruneDataReceived()
{
    std::lock_guard guard(lock->mutex);
    // Trims the current blocks under the same lock the poll uses.
    pruneLocked();
}

namespace {
    // Copies the first n entries into a new array of length n. A null array stays null, as with
    // the int and object arrays storeSample never creates. The byte copy relies on the element
    // types used here (double, long long, float, bool) being trivially copyable.
    template <class T> JavaPtr<JArray<T>, true> firstEntries(const JavaPtr<JArray<T>, true>& values, int n)
    {
        if (!values)
            return nullptr;
        JavaPtr<JArray<T>, true> cut = new JArray<T>(n);
        if (n > 0)
            std::memcpy(cut->span(), values->span(), sizeof(T) * size_t(n));
        return cut;
    }

    // Same cut for reference arrays, copied element by element through JavaPtr assignment rather
    // than as raw bytes.
    JavaPtr<JArray<JavaPtr<Object, true>>, true> firstReferences(
        const JavaPtr<JArray<JavaPtr<Object, true>>, true>& values, int n)
    {
        if (!values)
            return nullptr;
        JavaPtr<JArray<JavaPtr<Object, true>>, true> cut = new JArray<JavaPtr<Object, true>>(n);
        for (int i = 0; i < n; ++i)
            cut->span()[i] = values->span()[i];
        return cut;
    }
} // namespace

void SensorConnection::pruneLocked()
{
    // Full blocks go out as built, and no blocks means nothing to cut. Example: with buffer size
    // 10 and 3 samples stored, every array is cut to length 3.
    if (!bufferedBlocks || sampleCount == bufferSize)
        return;
    const int n = sampleCount;
    // Same channel count; an entry that is not a DataImpl stays null in the cut.
    JavaPtr<Blocks, true> cut = new Blocks(bufferedBlocks->length);
    for (int k = 0; k < bufferedBlocks->length; ++k) {
        JavaPtr<DataImpl, true> block = java_cast<DataImpl>(bufferedBlocks->span()[k]);
        if (!block)
            continue;
        // n never exceeds an array's length: sampleCount stops at bufferSize, which is the length
        // every array was built with.
        cut->span()[k] = jnew<DataImpl>(block->channelInfo, firstEntries(block->doubleValues, n),
            firstEntries(block->intValues, n), firstReferences(block->objectValues, n),
            firstEntries(block->timestamps, n), firstEntries(block->uncertainties, n),
            firstEntries(block->validities, n));
    }
    bufferedBlocks = cut;
}

void SensorConnection::storeSample(const double* values, int channels, long long timestamp, int maxBufferSize,
    const JavaPtr<JArray<JavaPtr<ChannelInfo, true>>, true>& channelInfos)
{
    std::lock_guard guard(lock->mutex);
    // Outside a collection, such as after removeDataListener or a finished getData, samples are
    // dropped.
    if (!collecting)
        return;
    if (!bufferedBlocks) {
        // A size below 1 means the sensor's maximum; the value fixed here holds for the rest of
        // the collection.
        if (bufferSize < 1)
            bufferSize = maxBufferSize;
        const int n = bufferSize;
        // One block per channel, each with a double array of length n. Timestamp, uncertainty and
        // validity arrays are made only when requested; the int and object arrays stay null.
        bufferedBlocks = new Blocks(channelInfos->length);
        for (int k = 0; k < channelInfos->length; ++k) {
            bufferedBlocks->span()[k] = jnew<DataImpl>(channelInfos->span()[k], new JArray<double>(n), nullptr, nullptr,
                timestampsIncluded ? new JArray<long long>(n) : nullptr,
                uncertaintiesIncluded ? new JArray<float>(n) : nullptr,
                validitiesIncluded ? new JArray<bool>(n) : nullptr);
        }
    }
    // Buffer full: the sample is dropped and the next delivery reports data lost. Example: with
    // size 4, the fifth sample sets dataLost.
    if (sampleCount >= bufferSize) {
        dataLost = 1;
        return;
    }
    const int i = sampleCount;
    // Both bounds guard against a mismatch between the channels passed and the blocks built from
    // channelInfos.
    for (int k = 0; k < bufferedBlocks->length && k < channels; ++k) {
        JavaPtr<DataImpl, true> block = java_cast<DataImpl>(bufferedBlocks->span()[k]);
        // Every array of a block has the length the block was built with.
        if (!block || !block->doubleValues || i >= block->doubleValues->length)
            return;
        // Every block writes at the same index i, so all channels share one sample count.
        block->doubleValues->span()[i] = values[k];
        if (block->timestamps)
            block->timestamps->span()[i] = timestamp;
        if (block->uncertainties)
            block->uncertainties->span()[i] = 0.0f;
        if (block->validities)
            block->validities->span()[i] = true;
    }
    // Counted once per sample, not per channel; an early return above leaves the sample uncounted.
    ++sampleCount;
}

bool SensorConnection::takeDelivery(
    long long now, JavaPtr<DataListener, true>& listener, JavaPtr<Blocks, true>& blocks, bool& lost)
{
    std::lock_guard guard(lock->mutex);
    // Without a listener nothing is delivered here; getData takes the blocks instead.
    if (!dataListener)
        return false;
    // Example: with size 10 and period 1000, delivery is due at the tenth sample or at the
    // deadline, whichever comes first.
    const bool due = (bufferSize >= 1 && sampleCount >= bufferSize) || (bufferingPeriod > 0 && now >= deliveryDeadline);
    if (!due)
        return false;
    // The next deadline counts from this check, even when nothing is delivered.
    deliveryDeadline = now + bufferingPeriod;
    // Blocks without a sample are never handed on: a listener reads the last entry of each.
    if (!bufferedBlocks || sampleCount < 1) {
        // Emptied, so the next sample builds fresh blocks.
        bufferedBlocks = nullptr;
        return false;
    }
    pruneLocked();
    listener = dataListener;
    // Moved out, so the listener gets these arrays and the next storeSample builds new ones.
    blocks = std::move(bufferedBlocks);
    // True when any sample was dropped since the last delivery.
    lost = dataLost == 1;
    sampleCount = 0;
    dataLost = 0;
    return true;
}

// Notifies without the lock; the woken getData retakes it before reading any field.
void SensorConnection::wakeWaiters() { lock->changed.notify_all(); }

void SensorConnection::markClosed()
{
    {
        std::lock_guard guard(lock->mutex);
        state = STATE_CLOSED;
    }
    // Notified after the guard is released, so the woken getData can take the mutex at once.
    lock->changed.notify_all();
}

} // namespace javax::microedition::sensor
