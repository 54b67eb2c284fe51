/*
 * Declares the test that a channel applies to each new value, plus five operator name strings
 * shared by all conditions.
 */
#pragma once
#include "java/lang/String.h"

namespace javax::microedition::sensor {

// A test on a channel's new value; an application defines its own conditions.
class Condition : public virtual ::java::lang::Smart {
public:
    TOLV_INTERFACE(Condition, "javax.microedition.sensor.Condition", ::java::lang::Smart)

    static JavaPtr<::java::lang::String, true> OP_EQUALS;
    static JavaPtr<::java::lang::String, true> OP_GREATER_THAN;
    static JavaPtr<::java::lang::String, true> OP_GREATER_THAN_OR_EQUALS;
    static JavaPtr<::java::lang::String, true> OP_LESS_THAN;
    static JavaPtr<::java::lang::String, true> OP_LESS_THAN_OR_EQUALS;

    // The operator strings are null until Condition_staticInit runs, and null again after
    // Condition_staticDestroy.
    static void Condition_staticInit();
    static void Condition_staticDestroy();

    // Answers whether the given value passes; each application's implementation decides how.
    virtual bool matches(double value) = 0;
    ~Condition() override = default;
};

} // namespace javax::microedition::sensor
