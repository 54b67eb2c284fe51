#pragma once
#include "java/lang/String.h"

namespace javax::microedition::sensor {

// A unit of measurement, named by its symbol. Every getUnit call makes a new one; equality is identity.
class Unit : public ::java::lang::Object {
public:
    TOLV_CLASS(Unit, "javax.microedition.sensor.Unit", ::java::lang::Object)

    JavaPtr<::java::lang::String, true> symbol;

    Unit* TOLVinvokeconstructor(JavaPtr<::java::lang::String, true> unitSymbol);

    // The symbol itself, the same string object.
    JavaPtr<::java::lang::String, true> toString() override { return symbol; }

    static JavaPtr<Unit, true> getUnit(JavaPtr<::java::lang::String, true> symbol);
};

} // namespace javax::microedition::sensor
