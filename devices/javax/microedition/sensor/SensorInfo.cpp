/*
 * Defines SensorInfo's static context-type and property-name strings and fills them from one table
 * of slot and text pairs. Because of the shared table, creation and release walk the same entries
 * in the same order. Each string is null until SensorInfo_staticInit runs.
 */
#include "javax/microedition/sensor/SensorInfo.h"

namespace javax::microedition::sensor {

using ::java::lang::String;

JavaPtr<String, true> SensorInfo::CONTEXT_TYPE_AMBIENT;
JavaPtr<String, true> SensorInfo::CONTEXT_TYPE_DEVICE;
JavaPtr<String, true> SensorInfo::CONTEXT_TYPE_USER;
JavaPtr<String, true> SensorInfo::CONTEXT_TYPE_VEHICLE;
JavaPtr<String, true> SensorInfo::PROP_IS_CONTROLLABLE;
JavaPtr<String, true> SensorInfo::PROP_IS_REPORTING_ERRORS;
JavaPtr<String, true> SensorInfo::PROP_LATITUDE;
JavaPtr<String, true> SensorInfo::PROP_LOCATION;
JavaPtr<String, true> SensorInfo::PROP_LONGITUDE;
JavaPtr<String, true> SensorInfo::PROP_MAX_RATE;
JavaPtr<String, true> SensorInfo::PROP_VENDOR;
JavaPtr<String, true> SensorInfo::PROP_VERSION;

namespace {
    // Pairs the storage of one static string with the text it receives.
    struct Constant {
        JavaPtr<String, true>* slot;
        const char* text;
    };
    const Constant constants[] = {
        { &SensorInfo::CONTEXT_TYPE_AMBIENT, "ambient" },
        { &SensorInfo::CONTEXT_TYPE_DEVICE, "device" },
        { &SensorInfo::CONTEXT_TYPE_USER, "user" },
        { &SensorInfo::CONTEXT_TYPE_VEHICLE, "vehicle" },
        { &SensorInfo::PROP_IS_CONTROLLABLE, "controllable" },
        { &SensorInfo::PROP_IS_REPORTING_ERRORS, "errorsReported" },
        { &SensorInfo::PROP_LATITUDE, "latitude" },
        { &SensorInfo::PROP_LOCATION, "location" },
        { &SensorInfo::PROP_LONGITUDE, "longitude" },
        { &SensorInfo::PROP_MAX_RATE, "maxSamplingRate" },
        { &SensorInfo::PROP_VENDOR, "vendor" },
        { &SensorInfo::PROP_VERSION, "version" },
    };
} // namespace

void SensorInfo::SensorInfo_staticInit()
{
    // Each call replaces every slot with a new string from jstr.
    for (const Constant& c : constants)
        *c.slot = jstr(c.text);
}

void SensorInfo::SensorInfo_staticDestroy()
{
    // Nulls every slot and releases the strings; reading one afterwards gives null.
    for (const Constant& c : constants)
        *c.slot = nullptr;
}

} // namespace javax::microedition::sensor
