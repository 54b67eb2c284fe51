#pragma once
#include "JArray.h"
#include "java/lang/String.h"
#include "javax/microedition/io/Connection.h"
#include "javax/microedition/sensor/SensorInfo.h"
#include "javax/microedition/sensor/SensorListener.h"

namespace javax::microedition::sensor {

// The registry and the poller of the sensor API. Everything lives in class statics, guarded by one lock that
// callers' operations and the poll take only to read or replace the arrays: the poll works on what it read
// and calls every listener, condition and connection with the lock released.
class SensorManager : public ::java::lang::Object {
public:
    TOLV_CLASS(SensorManager, "javax.microedition.sensor.SensorManager", ::java::lang::Object)

    using SensorInfos = JArray<JavaPtr<SensorInfo, true>>;
    using Connections = JArray<JavaPtr<::javax::microedition::io::Connection, true>>;

    static JavaPtr<SensorInfos, true> allSensors;
    static JavaPtr<Connections, true> allConnections;
    static JavaPtr<JArray<JavaPtr<SensorListener, true>>, true> allSensorListeners;
    static JavaPtr<SensorInfos, true> allSensorListenerInfos;
    static JavaPtr<JArray<JavaPtr<::java::lang::String, true>>, true> allSensorListenerQuantities;
    static JavaPtr<JArray<bool>, true> allSensorListenerAvailabilities;

    // The registry itself, made on the first call with the one tilt sensor.
    static JavaPtr<SensorInfos, true> findAllSensors();
    // The sensors whose URL has exactly this text; a null URL finds none.
    static JavaPtr<SensorInfos, true> findSensors(JavaPtr<::java::lang::String, true> url);
    // Both null: the registry itself.
    static JavaPtr<SensorInfos, true> findSensors(
        JavaPtr<::java::lang::String, true> quantity, JavaPtr<::java::lang::String, true> contextType);
    // A new connection for the tilt sensor's URL in any mode but WRITE; null for everything else.
    static JavaPtr<::javax::microedition::io::Connection, true> openConnection(
        JavaPtr<::java::lang::String, true> url, int mode, bool timeouts);
    static void removeConnection(JavaPtr<::javax::microedition::io::Connection, true> connection);
    // A null listener is refused with NullPointerException: the poll would call through it.
    static void addSensorListener(JavaPtr<SensorListener, true> listener, JavaPtr<::java::lang::String, true> quantity);
    static void addSensorListener(JavaPtr<SensorListener, true> listener, JavaPtr<SensorInfo, true> info);
    static void removeSensorListener(JavaPtr<SensorListener, true> listener);
    // One poll, on the ticker thread.
    static void checkListeners();

    static void SensorManager_staticInit();
    static void SensorManager_staticDestroy();
};

} // namespace javax::microedition::sensor

// The accelerometer's sample in units of g, from the platform's main thread.
void setTilt(float x, float y, float z);
