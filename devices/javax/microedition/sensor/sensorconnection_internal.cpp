#include "javax/microedition/sensor/sensorconnection_internal.h"

#include "java/lang/IllegalArgumentException.h"
#include "javax/microedition/sensor/ChannelImpl.h"
#include "javax/microedition/sensor/SensorManager.h"

namespace javax::microedition::sensor {

sensorconnection_internal* sensorconnection_internal::TOLVinvokeconstructor(int index)
{
    Object::TOLVinvokeconstructor();
    sensorIndex = index;
    channels = new JArray<JavaPtr<Channel, true>>(getSensorInfo()->getChannelInfos()->length);
    state = STATE_OPENED;
    return this;
}

sensorconnection_internal::~sensorconnection_internal()
{
    // Only the connection list could still hold it, and it no longer does: closing needs no removal here.
    markClosed();
}

void sensorconnection_internal::close()
{
    markClosed();
    SensorManager::removeConnection(JavaPtr<::javax::microedition::io::Connection, true>(this));
}

JavaPtr<Channel, true> sensorconnection_internal::getChannel(JavaPtr<ChannelInfo, true> channelInfo)
{
    JavaPtr<JArray<JavaPtr<ChannelInfo, true>>, true> infos = getSensorInfo()->getChannelInfos();
    int slot = -1;
    for (int k = 0; k < infos->length; ++k) {
        if (infos->span()[k] == channelInfo && channelInfo) {
            slot = k;
            break;
        }
    }
    if (slot < 0 || slot >= channels->length)
        throw ::java::lang::IllegalArgumentException();
    // The slot is filled under the connection's lock, so the application and the poll asking at once get
    // the same channel.
    std::lock_guard guard(lock->mutex);
    JavaPtr<Channel, true>& kept = channels->span()[slot];
    if (!kept) {
        JavaPtr<ChannelImpl, true> channel = jnew<ChannelImpl>();
        channel->channelInfo = channelInfo;
        channel->lock = lock;
        kept = channel;
    }
    return kept;
}

JavaPtr<JArray<int>, true> sensorconnection_internal::getErrorCodes() { return new JArray<int>(); }

JavaPtr<::java::lang::String, true> sensorconnection_internal::getErrorText(int)
{
    throw ::java::lang::IllegalArgumentException();
}

JavaPtr<SensorInfo, true> sensorconnection_internal::getSensorInfo()
{
    return (*SensorManager::findAllSensors())[sensorIndex];
}

} // namespace javax::microedition::sensor
