// Tilt input: the canvas listens to the tilt sensor and keeps the newest roll and pitch as radians x 1024.
#include "HookCanvas.h"
#include "java/lang/Exception.h"
#include "javax/microedition/io/Connector.h"
#include "javax/microedition/sensor/ChannelInfo.h"
#include "javax/microedition/sensor/Data.h"
#include "javax/microedition/sensor/SensorConnection.h"
#include "javax/microedition/sensor/SensorInfo.h"
#include "javax/microedition/sensor/SensorManager.h"

using namespace javax::microedition::sensor;

namespace {

constexpr int kBufferSize = 0; // the sensor's largest buffer
constexpr long long kBufferingPeriodMs = 50;

} // namespace

// Looks up the first device-context sensor of type "plane_angle", opens its URL and registers this
// canvas as its data listener; an empty result or a failed cast returns with nothing kept.
// tilt_connection is stored before setDataListener, so endSteering can still reach the connection
// if that call throws.
void HookCanvas::prepForSteering()
{
    try {
        JavaPtr<JArray<JavaPtr<SensorInfo>>> infos
            = SensorManager::findSensors(jstr("plane_angle"), SensorInfo::CONTEXT_TYPE_DEVICE);
        if (!infos || infos->length == 0)
            return;
        JavaPtr<SensorConnection> connection
            = java_cast<SensorConnection>(javax::microedition::io::Connector::open(infos->span()[0]->getUrl()));
        if (!connection)
            return;
        tilt_connection = connection;
        connection->setDataListener(JavaPtr<DataListener>(static_cast<DataListener*>(this)), kBufferSize,
            kBufferingPeriodMs, false, false, false);
    } catch (java::lang::Exception&) {
        // A device without a usable tilt sensor plays without tilt.
    }
}

// Keeps the last sample of each block, scaled by 1024 and truncated toward zero: 0.5 becomes 512,
// -0.25 becomes -256 and 0.0009 becomes 0. Blocks without channel info names other than roll and
// pitch are ignored.
void HookCanvas::dataReceived(JavaPtr<SensorConnection, true>, JavaPtr<JArray<JavaPtr<Data, true>>, true> data, bool)
{
    if (!data)
        return;
    bool gotRoll = false;
    bool gotPitch = false;
    int roll = 0;
    int pitch = 0;
    for (int k = 0; k < data->length; ++k) {
        JavaPtr<Data> block = data->span()[k];
        if (!block)
            continue;
        JavaPtr<JArray<double>> values = block->getDoubleValues();
        // An empty block has no newest sample.
        if (!values || values->length == 0)
            continue;
        JavaPtr<java::lang::String> name = block->getChannelInfo()->getName();
        int newest = static_cast<int>(values->span()[values->length - 1] * 1024.0);
        if (name->equals(jstr("roll"))) {
            gotRoll = true;
            roll = newest;
        } else if (name->equals(jstr("pitch"))) {
            gotPitch = true;
            pitch = newest;
        }
    }
    // Stores only when both channels arrived in this delivery and at least one is non-zero;
    // otherwise tilt_roll and tilt_pitch keep their previous values.
    if (gotRoll && gotPitch && (roll != 0 || pitch != 0)) {
        tilt_roll.store(roll);
        tilt_pitch.store(pitch);
    }
}

// tilt_connection is cleared before the listener is removed, so a second call, or a call with no
// connection, does nothing.
void HookCanvas::endSteering()
{
    JavaPtr<SensorConnection> connection = tilt_connection;
    tilt_connection = nullptr;
    if (!connection)
        return;
    try {
        connection->removeDataListener();
    } catch (java::lang::Exception&) {
        // A closed connection has no listener left.
    }
}
