/*
 * Gives each tilt channel its name, its single measurement range and its unit, radians.
 */
#include "javax/microedition/sensor/channelinfo_internal.h"

#include "java/lang/Math.h"
#include "javax/microedition/sensor/MeasurementRange.h"
#include "javax/microedition/sensor/Unit.h"

namespace javax::microedition::sensor {

using ::java::lang::Math;

channelinfo_internal* channelinfo_internal::TOLVinvokeconstructor(int channelId)
{
    Object::TOLVinvokeconstructor();
    id = channelId;
    name = jstr(channelId == 1 ? "roll" : "pitch");
    return this;
}

JavaPtr<JArray<JavaPtr<MeasurementRange, true>>, true> channelinfo_internal::getMeasurementRanges()
{
    // The resolution is a float constant widened to double.
    const double resolution = 0.005f;
    // Roll spans -pi to pi because it is mirrored past ±pi/2 when the screen faces down. Pitch
    // comes straight from asin and stays within -pi/2 to pi/2.
    JavaPtr<JArray<JavaPtr<MeasurementRange, true>>, true> ranges = new JArray<JavaPtr<MeasurementRange, true>>(1);
    if (id == 1)
        ranges->span()[0] = jnew<MeasurementRange>(-Math::PI, Math::PI, resolution);
    else
        ranges->span()[0] = jnew<MeasurementRange>(Math::PI * -0.5, Math::PI * 0.5, resolution);
    return ranges;
}

// Each call yields a distinct Unit, so units from two calls are different objects.
JavaPtr<Unit, true> channelinfo_internal::getUnit() { return Unit::getUnit(jstr("rad")); }

} // namespace javax::microedition::sensor
