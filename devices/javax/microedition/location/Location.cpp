/*
 * The constructor resets a location to an invalid one with timestamp -1. getExtraInfo hands out
 * the extra text only for a type of exactly "text/plain".
 */
#include "javax/microedition/location/Location.h"

namespace javax::microedition::location {

Location* Location::TOLVinvokeconstructor()
{
    Object::TOLVinvokeconstructor();
    course = 0;
    speed = 0;
    locationMethod = 0;
    timestamp = -1;
    valid = false;
    return this;
}

JavaPtr<::java::lang::String, true> Location::getExtraInfo(JavaPtr<::java::lang::String, true> mimeType)
{
    // A null type returns null instead of throwing.
    if (mimeType && mimeType->equals(jstr("text/plain")))
        return extraInfo;
    return nullptr;
}

} // namespace javax::microedition::location
