/*
 * Every zone request gets a new TimeZoneImpl named GMT, whose offsets are always 0 and which never
 * uses daylight time; getTimeZone ignores its identifier, and getAvailableIDs lists GMT alone.
 */
#include "java/util/TimeZone.h"
#include "java/lang/String.h"
#include "java/util/TimeZoneImpl.h"

namespace java::util {

TimeZone::~TimeZone() = default;

JavaPtr<::java::lang::String> TimeZone::getID() { return zoneId; }

JavaPtr<TimeZone> TimeZone::getDefault() { return jnew<TimeZoneImpl>(jstr("GMT")); }

JavaPtr<TimeZone> TimeZone::getTimeZone(JavaPtr<::java::lang::String>) { return getDefault(); }

JavaPtr<JArray<JavaPtr<::java::lang::String>>> TimeZone::getAvailableIDs()
{
    JavaPtr<JArray<JavaPtr<::java::lang::String>>> ids = new JArray<JavaPtr<::java::lang::String>>(1);
    ids->data[0] = jstr("GMT");
    return ids;
}

TimeZoneImpl::~TimeZoneImpl() = default;

// The base constructor runs first; the id is stored as given, null included.
TimeZoneImpl* TimeZoneImpl::TOLVinvokeconstructor(JavaPtr<::java::lang::String> id)
{
    Object::TOLVinvokeconstructor();
    zoneId = id;
    return this;
}

// Every argument is ignored.
int TimeZoneImpl::getOffset(int, int, int, int, int, int) { return 0; }

int TimeZoneImpl::getRawOffset() { return 0; }

bool TimeZoneImpl::useDaylightTime() { return false; }

} // namespace java::util
