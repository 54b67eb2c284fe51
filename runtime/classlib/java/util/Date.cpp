/*
 * Wraps a millisecond count. toString formats that count through a fresh Calendar in the default
 * zone, taking month and weekday names from stringTableGet.
 */
#include "java/util/Date.h"
#include "java/lang/String.h"
#include "java/lang/System.h"
#include "java/util/Calendar.h"
#include "java/util/DateText.h"
#include "java/util/TimeZone.h"

using java::lang::Object;
using java::lang::String;

namespace java::util {

Date::~Date() = default;

Date* Date::TOLVinvokeconstructor() { return TOLVinvokeconstructor(::java::lang::System::currentTimeMillis()); }

Date* Date::TOLVinvokeconstructor(long long ms)
{
    Object::TOLVinvokeconstructor();
    millis = ms;
    return this;
}

long long Date::getTime() { return millis; }

void Date::setTime(long long ms) { millis = ms; }

bool Date::equals(JavaPtr<Object> other)
{
    JavaPtr<Date> d = java_cast<Date>(other);
    return d && d->millis == millis;
}

// The hash is the low 32 bits of the count: 0x100000005 hashes to 5.
int Date::hashCode() { return static_cast<int>(static_cast<unsigned long long>(millis) & 0xFFFFFFFFu); }

static JavaPtr<String> twoDigits(int v) { return (v <= 9 ? jstr("0") : jstr("")) + static_cast<long long>(v); }

JavaPtr<String> Date::toString()
{
    JavaPtr<Calendar> c = Calendar::getInstance();
    // The calendar applies its zone's raw offset, so the text shows local fields.
    c->setTimeInMillis(millis);
    JavaPtr<String> space = jstr(" ");
    JavaPtr<String> colon = jstr(":");
    // DAY_OF_WEEK 1-7 maps to ids 31-37 and MONTH 0-11 to ids 12-23, so a Thursday reads id 35.
    JavaPtr<String> text = stringTableGet(30 + c->get(Calendar::DAY_OF_WEEK));
    text = text + space + stringTableGet(12 + c->get(Calendar::MONTH));
    text = text + space + twoDigits(c->get(Calendar::DATE));
    text = text + space + twoDigits(c->get(Calendar::HOUR_OF_DAY));
    text = text + colon + twoDigits(c->get(Calendar::MINUTE));
    text = text + colon + twoDigits(c->get(Calendar::SECOND));
    text = text + space + c->getTimeZone()->getID();
    return text + space + static_cast<long long>(c->get(Calendar::YEAR));
}

} // namespace java::util
