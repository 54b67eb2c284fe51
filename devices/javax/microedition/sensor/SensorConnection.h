#pragma once
#include "JArray.h"
#include "javax/microedition/io/Connection.h"
#include "javax/microedition/sensor/Channel.h"
#include "javax/microedition/sensor/ChannelInfo.h"
#include "javax/microedition/sensor/Data.h"
#include "javax/microedition/sensor/DataListener.h"
#include "javax/microedition/sensor/SensorInfo.h"
#include "javax/microedition/sensor/SensorLock.h"

namespace javax::microedition::sensor {

// An open sensor connection: its state and everything data delivery needs. The caller's operations and the
// sensor poll (SensorManager::checkListeners, on the ticker thread) share these fields; every read and write
// of them happens under the connection's lock, and neither side holds it while a listener runs.
//
// Blocks belong to one collection: starting a collection (setDataListener, getData) drops blocks left from an
// earlier one, so a sample is never stored past the end of a block built for another buffer size and a
// delivery never carries samples of an earlier collection.
class SensorConnection : public virtual ::javax::microedition::io::Connection {
public:
    TOLV_INTERFACE(
        SensorConnection, "javax.microedition.sensor.SensorConnection", ::javax::microedition::io::Connection)

    static constexpr int STATE_OPENED = 1;
    static constexpr int STATE_LISTENING = 2;
    static constexpr int STATE_CLOSED = 4;

    using Blocks = JArray<JavaPtr<Data, true>>;

    JavaPtr<SensorLock, true> lock = new SensorLock();
    int state = STATE_OPENED;
    JavaPtr<DataListener, true> dataListener;
    bool collecting = false;
    int sampleCount = 0;
    int bufferSize = 0;
    long long bufferingPeriod = 0;
    // On the devices' monotonic clock.
    long long deliveryDeadline = 0;
    int dataLost = 0;
    bool timestampsIncluded = false;
    bool uncertaintiesIncluded = false;
    bool validitiesIncluded = false;
    JavaPtr<Blocks, true> bufferedBlocks;

    ~SensorConnection() override = default;

    virtual JavaPtr<Channel, true> getChannel(JavaPtr<ChannelInfo, true> channelInfo) = 0;
    virtual JavaPtr<Blocks, true> getData(int bufferSize);
    virtual JavaPtr<Blocks, true> getData(int bufferSize, long long bufferingPeriod, bool isTimestampIncluded,
        bool isUncertaintyIncluded, bool isValidityIncluded);
    virtual JavaPtr<JArray<int>, true> getErrorCodes() = 0;
    virtual JavaPtr<::java::lang::String, true> getErrorText(int errorCode) = 0;
    virtual JavaPtr<SensorInfo, true> getSensorInfo() = 0;
    virtual int getState();
    virtual void removeDataListener();
    virtual void setDataListener(JavaPtr<DataListener, true> listener, int bufferSize);
    virtual void setDataListener(JavaPtr<DataListener, true> listener, int bufferSize, long long bufferingPeriod,
        bool isTimestampIncluded, bool isUncertaintyIncluded, bool isValidityIncluded);
    virtual void pruneDataReceived();

    // The poll's side. A new sample, one value per channel: stored in the blocks (built first when there are
    // none) while collecting; dropped with the data-lost flag when they are full.
    void storeSample(const double* values, int channels, long long timestamp, int maxBufferSize,
        const JavaPtr<JArray<JavaPtr<ChannelInfo, true>>, true>& channelInfos);
    // When a delivery to the data listener is due at now, sets the next deadline; when blocks hold samples too,
    // hands out the listener, the pruned blocks and the data-lost flag and answers true.
    bool takeDelivery(long long now, JavaPtr<DataListener, true>& listener, JavaPtr<Blocks, true>& blocks, bool& lost);
    // Wakes a waiting getData so it looks at the clock and the blocks again.
    void wakeWaiters();

protected:
    // Cuts partly filled blocks to the samples they hold. Lock held.
    void pruneLocked();
    // Marks the connection closed and wakes a waiting getData.
    void markClosed();
};

} // namespace javax::microedition::sensor
