#pragma once
#include "java/lang/Object.h"

namespace java::lang {
class String;
}

namespace java::util {

// A point in time: milliseconds since 1970-01-01 00:00:00 GMT.
class Date : public ::java::lang::Object {
public:
    long long millis = 0;

    ~Date() override;
    bool equals(JavaPtr<::java::lang::Object> other) override;
    int hashCode() override;
    // "Thu Jan 01 00:00:00 GMT 1970": weekday, month, day, 24-hour time, zone, year.
    JavaPtr<::java::lang::String> toString() override;
    TOLV_CLASS(Date, "java.util.Date", ::java::lang::Object)

    Date* TOLVinvokeconstructor();
    Date* TOLVinvokeconstructor(long long ms);

    virtual long long getTime();
    virtual void setTime(long long ms);
};

} // namespace java::util
