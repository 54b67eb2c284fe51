/*
 * Declares the interface every sensor description implements: connection-type flags, shared
 * context-type and property-name strings, and getters for the sensor's channels, buffer limit,
 * identity and availability. The strings are static members, filled by SensorInfo_staticInit and
 * emptied by SensorInfo_staticDestroy, so they are null outside that span.
 */
#pragma once
#include "JArray.h"
#include "java/lang/String.h"

namespace javax::microedition::sensor {

class ChannelInfo;

// Describes one sensor: what it measures, where it is and how to reach it.
class SensorInfo : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(SensorInfo, "javax.microedition.sensor.SensorInfo", ::java::lang::Smart)

    static constexpr int CONN_EMBEDDED = 1;
    static constexpr int CONN_REMOTE = 2;
    static constexpr int CONN_SHORT_RANGE_WIRELESS = 4;
    static constexpr int CONN_WIRED = 8;

    // Null until SensorInfo_staticInit runs, and null again after SensorInfo_staticDestroy.
    static JavaPtr<::java::lang::String, true> CONTEXT_TYPE_AMBIENT;
    static JavaPtr<::java::lang::String, true> CONTEXT_TYPE_DEVICE;
    static JavaPtr<::java::lang::String, true> CONTEXT_TYPE_USER;
    static JavaPtr<::java::lang::String, true> CONTEXT_TYPE_VEHICLE;
    static JavaPtr<::java::lang::String, true> PROP_IS_CONTROLLABLE;
    static JavaPtr<::java::lang::String, true> PROP_IS_REPORTING_ERRORS;
    static JavaPtr<::java::lang::String, true> PROP_LATITUDE;
    static JavaPtr<::java::lang::String, true> PROP_LOCATION;
    static JavaPtr<::java::lang::String, true> PROP_LONGITUDE;
    static JavaPtr<::java::lang::String, true> PROP_MAX_RATE;
    static JavaPtr<::java::lang::String, true> PROP_VENDOR;
    static JavaPtr<::java::lang::String, true> PROP_VERSION;

    static void SensorInfo_staticInit();
    static void SensorInfo_staticDestroy();

    // One entry per channel; SensorConnection builds one data block per entry.
    virtual JavaPtr<JArray<JavaPtr<ChannelInfo, true>>, true> getChannelInfos() = 0;
    virtual int getConnectionType() = 0;
    virtual JavaPtr<::java::lang::String, true> getContextType() = 0;
    virtual JavaPtr<::java::lang::String, true> getDescription() = 0;
    // SensorConnection rejects a listener buffer size above this value. It also uses this value as
    // the buffer size when the caller gave one below 1.
    virtual int getMaxBufferSize() = 0;
    virtual JavaPtr<::java::lang::String, true> getModel() = 0;
    virtual JavaPtr<::java::lang::Object, true> getProperty(JavaPtr<::java::lang::String, true> key) = 0;
    virtual JavaPtr<JArray<JavaPtr<::java::lang::String, true>>, true> getPropertyNames() = 0;
    virtual JavaPtr<::java::lang::String, true> getQuantity() = 0;
    virtual JavaPtr<::java::lang::String, true> getUrl() = 0;
    virtual bool isAvailable() = 0;
    virtual bool isAvailabilityPushSupported() = 0;
    virtual bool isConditionPushSupported() = 0;
    ~SensorInfo() override = default;
};

} // namespace javax::microedition::sensor
