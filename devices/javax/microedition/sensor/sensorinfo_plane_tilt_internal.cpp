/*
 * Builds the tilt sensor's two channel descriptions lazily and assembles its URL from its
 * quantity, context type and model.
 */
#include "javax/microedition/sensor/sensorinfo_plane_tilt_internal.h"

#include "javax/microedition/sensor/channelinfo_internal.h"

namespace javax::microedition::sensor {

using ::java::lang::Object;

JavaPtr<JArray<JavaPtr<ChannelInfo, true>>, true> sensorinfo_plane_tilt_internal::getChannelInfos()
{
    std::lock_guard guard(m_channelInfosMutex);
    // Index 0 gets id 0 (pitch) and index 1 gets id 1 (roll). The mutex makes concurrent first
    // calls share one array.
    if (!m_channelInfos) {
        m_channelInfos = new JArray<JavaPtr<ChannelInfo, true>>(2);
        m_channelInfos->span()[0] = jnew<channelinfo_internal>(0);
        m_channelInfos->span()[1] = jnew<channelinfo_internal>(1);
    }
    return m_channelInfos;
}

JavaPtr<::java::lang::String, true> sensorinfo_plane_tilt_internal::getUrl()
{
    // With the getters below this gives "sensor:plane_angle;context_type=device;model=iPhone", the
    // text findSensors(url) must match exactly.
    return jstr("sensor:") + JavaPtr<Object, true>(getQuantity()) + JavaPtr<Object, true>(jstr(";context_type="))
        + JavaPtr<Object, true>(getContextType()) + JavaPtr<Object, true>(jstr(";model="))
        + JavaPtr<Object, true>(getModel());
}

} // namespace javax::microedition::sensor
